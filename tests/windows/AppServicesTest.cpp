// The player's services on the system: starts and failures through the shell, the known folders,
// the module's own path; every path in the '/' form the rest of the system splits.
#include "app/AppState.h"
#include "app/Paths.h"
#include "app/RunMode.h"
#include "app/ShellExecute.h"
#include "app/ShellMessages.h"
#include "app/SpecialFolders.h"
#include "model/Utf16.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace vl {
namespace {

namespace fs = std::filesystem;

fs::path Native(const std::string& utf8) {
    return fs::path(FromUtf8(utf8));
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program started with parameters gets them as its command line, split as the system splits
// it, from a folder whose name is not ASCII; the start reports success and no message.
TEST(WindowsShell, StartsAProgramWithItsParameters) {
    const char* program = std::getenv("VELLORAN_RECORD_ARGUMENTS");
    ASSERT_TRUE(program) << "VELLORAN_RECORD_ARGUMENTS names the recording program";
    test::TTempDir dir;
    const std::string folder = dir.Path() + "/M\xC3\xA9n\xC3\xBC";
    fs::create_directories(Native(folder));
    const std::string copy = folder + "/record.exe";
    fs::copy_file(fs::path(program), Native(copy));

    test::TRecordingMessages messages;
    TShell shell(messages);
    EXPECT_TRUE(shell.ShellExecute(u"open", copy, u"go \"two words\" \u00FC", folder, 1));
    EXPECT_TRUE(messages.Messages.empty());
    const fs::path record = Native(folder + "/record.txt");
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string text = ReadAll(record);
    std::erase(text, '\r');
    EXPECT_EQ(text, "go\ntwo words\n\xC3\xBC\n");
}

// What cannot start maps onto the result codes of the message table, and the service tells the
// user once.
TEST(WindowsShell, FailuresMapOntoTheResultCodes) {
    test::TTempDir dir;
    const std::string file = dir.Path() + "/present.txt";
    std::ofstream(Native(file)) << "x";
    struct TCase {
        std::u16string Verb;
        std::string File, Folder;
        int Expected;
    };
    const std::string missingFolder = dir.Path() + "/no such folder";
    for (const TCase& c : {TCase{u"open", dir.Path() + "/missing.exe", "", seFileNotFound},
                           TCase{u"open", "", "", seFileNotFound},
                           TCase{u"open", file, missingFolder, sePathNotFound},
                           TCase{u"frobnicate", file, "", seNoAssociation}}) {
        test::TRecordingMessages messages;
        TShell shell(messages);
        EXPECT_EQ(shell.Execute(c.Verb, c.File, u"", c.Folder), c.Expected) << c.File;
        EXPECT_FALSE(shell.ShellExecute(c.Verb, c.File, u"", c.Folder, 1));
        ASSERT_EQ(messages.Messages.size(), 1u) << c.File;
        EXPECT_EQ(messages.Messages[0].Text, ToUtf8(ShellExecuteErrorText(c.Expected)));
    }
}

TEST(WindowsPaths, KnownFoldersAndTheModuleInTheSlashForm) {
    for (TSpecialFolder folder : {sfPersonal, sfLocalAppData, sfAppData, sfProfile, sfWindows}) {
        const std::string path = SpecialFolderPath(folder);
        EXPECT_FALSE(path.empty()) << int(folder);
        EXPECT_EQ(path.find('\\'), std::string::npos) << path;
        EXPECT_NE(path.back(), '/') << path;
        EXPECT_TRUE(fs::is_directory(Native(path))) << path;
    }
    // virtual folders have no path
    EXPECT_EQ(SpecialFolderPath(sfDrives), "");
    EXPECT_EQ(SpecialFolderPath(sfBitBucket), "");

    const std::string self = ExecutablePath(nullptr);
    EXPECT_EQ(self.find('\\'), std::string::npos) << self;
    EXPECT_EQ(FileNameOf(self), "app_services_tests.exe");
    EXPECT_TRUE(fs::is_regular_file(Native(self)));
    PrepareAppState(self);
    EXPECT_FALSE(AppState().DesignerMode);
    EXPECT_EQ(AppState().CurrentProjectFile, self);
    EXPECT_EQ(AppState().ExeFolder, FolderOf(self));
}

} // namespace
} // namespace vl
