/*
 * Tests how a file picked in the designer becomes a project-relative name and back. A picked path
 * under the project folder is stored with backslashes and a leading backslash, and a path outside
 * it is refused with a message. The picker's start folder and file are derived from a stored name.
 * The fixture resets the shared application state before and after each test and points it at a
 * saved project in /work/menu.
 */
#include "designer/props/FilePicks.h"

#include "app/AppState.h"
#include "model/Utf16.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::TRecordingMessages;

class FilePicks : public ::testing::Test {
protected:
    void SetUp() override {
        AppState() = TAppState{};
        AppState().DesignerMode = true;
        AppState().CurrentProjectFile = "/work/menu/autorun.vlrprj";
    }
    void TearDown() override { AppState() = TAppState{}; }
    // Recorder for the tests that expect no message or exactly one.
    TRecordingMessages Messages;
};

TEST_F(FilePicks, APickedPathIsStoredRelativeToTheProjectFolder) {
    // Dot and dot-dot segments are resolved before the path is made relative, and the folder
    // itself is stored as a lone backslash.
    const std::pair<const char*, const char16_t*> cases[] = {
        {"/work/menu/docs/manual.pdf", u"\\docs\\manual.pdf"},
        {"/work/menu/a.swf", u"\\a.swf"},
        {"/work/menu", u"\\"},
        {"/work/menu/", u"\\"},
        {"/work/menu/sub/../b.avi", u"\\b.avi"},
        {"/work/menu/./c.mp3", u"\\c.mp3"},
    };
    for (auto [path, stored] : cases)
        EXPECT_EQ(PickedName(path), stored) << path;
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(FilePicks, APathOutsideTheProjectFolderIsRefusedWithItsMessage) {
    // menuX shares the folder's text as a prefix but is another folder, and ../ leaves the folder,
    // so both are refused.
    for (const char* path :
         {"/work/other/x.pdf", "/work/menuX/x.pdf", "/work/menu/../x.pdf", "/"}) {
        // A recorder per path, so each refusal is counted on its own.
        TRecordingMessages messages;
        EXPECT_EQ(PickedName(path), u"") << path;
        ASSERT_EQ(messages.Messages.size(), 1u) << path;
        EXPECT_EQ(messages.Messages[0].Text,
                  "The file or folder you selected is not in the project folder.");
        EXPECT_EQ(messages.Messages[0].Caption, "Information");
    }
}

TEST_F(FilePicks, ThePickerStartsInTheProjectFolderAtTheStoredFile) {
    // The leading backslash is optional, and an empty name or a backslash between spaces starts
    // with no file chosen.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"", ""},
        {u" \\ ", ""},
        {u"\\docs\\manual.pdf", "/work/menu/docs/manual.pdf"},
        {u"docs\\manual.pdf", "/work/menu/docs/manual.pdf"},
    };
    for (auto [stored, file] : cases) {
        TPickerStart start;
        ASSERT_TRUE(PickerStart(stored, start));
        EXPECT_EQ(start.Folder, "/work/menu");
        EXPECT_EQ(start.File, file) << ToUtf8(stored);
    }
    // With no saved project file there is no folder to start in.
    AppState().CurrentProjectFile.clear();
    TPickerStart start;
    EXPECT_FALSE(PickerStart(u"\\a.pdf", start));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Text,
              "The project has not been saved. Please save your project first.");
    EXPECT_EQ(Messages.Messages[0].Caption, "Project Folder");
}

} // namespace
} // namespace vl
