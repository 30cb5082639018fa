#include "app/ProjectPaths.h"

#include "app/AppState.h"
#include "support/AppStateGuard.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vl {
namespace {

const char kNotSaved[] = "The project has not been saved. Please save your project first.";
const char kNotInFolder[] = "The file or folder you selected is not in the project folder.";

class ProjectPaths : public ::testing::Test {
protected:
    void Designer(std::string projectFile) {
        AppState().DesignerMode = true;
        AppState().ExeFolder = "/opt/velloran/bin";
        AppState().CurrentProjectFile = std::move(projectFile);
    }
    void Player(std::string exeFolder) {
        AppState().DesignerMode = false;
        AppState().ExeFolder = std::move(exeFolder);
        AppState().CurrentProjectFile = "/elsewhere/menu.exe";
    }

    test::TAppStateGuard FGuard;
    test::TRecordingMessages FMessages;
};

TEST_F(ProjectPaths, FolderOfTheModeWithoutTrailingSeparator) {
    Designer("/menu/Menu/autorun.vlrprj");
    EXPECT_EQ(ProjectFolder(), "/menu/Menu");
    Designer("/autorun.vlrprj");
    EXPECT_EQ(ProjectFolder(), "/");
    Player("/media/cdrom");
    EXPECT_EQ(ProjectFolder(), "/media/cdrom");
    EXPECT_TRUE(FMessages.Messages.empty());
}

TEST_F(ProjectPaths, UnsavedProjectShowsOneMessageAndGivesEmpty) {
    Designer("");
    EXPECT_EQ(ProjectFolder(), "");
    EXPECT_EQ(MakeProjectRelative("/menu/Menu/a.pdf"), u"");
    EXPECT_EQ(ResolveProjectRelative(u"\\a.pdf"), "");
    ASSERT_EQ(FMessages.Messages.size(), 3u);
    for (const auto& m : FMessages.Messages) {
        EXPECT_EQ(m.Text, kNotSaved);
        EXPECT_EQ(m.Caption, "Project Folder");
        EXPECT_EQ(m.Icon, TMsgIcon::Information);
    }
    // An empty name needs no folder and asks for none.
    EXPECT_EQ(ResolveProjectRelative(u""), "");
    EXPECT_EQ(FMessages.Messages.size(), 3u);
}

TEST_F(ProjectPaths, ResolveWithAndWithoutLeadingBackslash) {
    const struct {
        std::u16string Name;
        std::string Expected;
    } cases[] = {
        {u"\\a.pdf", "/menu/Menu/a.pdf"},
        {u"a.pdf", "/menu/Menu/a.pdf"},
        {u"\\docs\\manual.pdf", "/menu/Menu/docs/manual.pdf"},
        {u"docs\\Übersicht.pdf", "/menu/Menu/docs/Übersicht.pdf"},
        {u"\\", "/menu/Menu/"},
        {u"", ""},
    };
    Designer("/menu/Menu/autorun.vlrprj");
    for (const auto& c : cases)
        EXPECT_EQ(ResolveProjectRelative(c.Name), c.Expected);
    Player("/media/cdrom");
    EXPECT_EQ(ResolveProjectRelative(u"\\pics\\a.png"), "/media/cdrom/pics/a.png");
    Player("/");
    EXPECT_EQ(ResolveProjectRelative(u"\\a.pdf"), "/a.pdf");
    EXPECT_TRUE(FMessages.Messages.empty());
}

TEST_F(ProjectPaths, MakeRelative) {
    const struct {
        const char* Path;
        std::u16string Expected; // empty: refused with the message
    } cases[] = {
        {"/MENU/MENU/Docs/x.txt", u"\\Docs\\x.txt"}, // the folder's letter case does not matter
        {"/menu/Menu/Docs/Sub/x.txt", u"\\Docs\\Sub\\x.txt"},
        {"/menu/Menu/Übersicht.pdf", u"\\Übersicht.pdf"},
        {"/menu/Menu", u"\\"},
        {"/menu/MENU", u"\\"},
        {"/menu/Menu/", u"\\"},
        {"/menu/Other/x.txt", u""},
        {"/menu/MenuX/a.txt", u""}, // shares the folder's name as a prefix only
        {"/menu/Men", u""},
        {"", u""},
    };
    for (const auto& c : cases) {
        Designer("/menu/Menu/autorun.vlrprj");
        FMessages.Messages.clear();
        EXPECT_EQ(MakeProjectRelative(c.Path), c.Expected) << c.Path;
        if (c.Expected.empty()) {
            ASSERT_EQ(FMessages.Messages.size(), 1u) << c.Path;
            EXPECT_EQ(FMessages.Messages[0].Text, kNotInFolder);
            EXPECT_EQ(FMessages.Messages[0].Caption, "Information");
            EXPECT_EQ(FMessages.Messages[0].Icon, TMsgIcon::Information);
        } else {
            EXPECT_TRUE(FMessages.Messages.empty()) << c.Path;
        }
    }
}

TEST_F(ProjectPaths, MakeRelativeRoundTripsThroughResolve) {
    Player("/media/cdrom");
    EXPECT_EQ(ResolveProjectRelative(MakeProjectRelative("/media/cdrom/docs/a b.pdf")),
              "/media/cdrom/docs/a b.pdf");
    Player("/");
    EXPECT_EQ(MakeProjectRelative("/docs/a.pdf"), u"\\docs\\a.pdf");
    EXPECT_EQ(MakeProjectRelative("/"), u"\\");
}

TEST(ValidFileName, Cases) {
    const struct {
        std::u16string Text;
        bool Valid;
    } cases[] = {
        {u"menu", true},   {u"my menu", true}, {u"  menu  ", true}, {u"Menü.exe", true},
        {u"", false},      {u"   ", false},    {u"\t\r\n", false},  {u"a:b", false},
        {u"a/b", false},   {u"a\\b", false},   {u"a*", false},      {u"a?", false},
        {u"\"a\"", false}, {u"<a", false},     {u"a>", false},      {u"a|b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidFileName(c.Text), c.Valid) << ToUtf8(c.Text);
}

TEST(ListFolder, FoldersOrFilesByNameOnly) {
    test::TTempDir dir;
    dir.WriteFile("a.png", "x");
    dir.WriteFile("b.jpg", "x");
    dir.WriteFile(".hidden", "x");
    dir.WriteFile("sub/c.png", "x");
    std::filesystem::create_directory(dir / "empty");

    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    std::vector<std::string> list{"stale"};
    ListFolder(dir.Path(), false, list);
    EXPECT_EQ(sorted(list), (std::vector<std::string>{".hidden", "a.png", "b.jpg"}));
    ListFolder(dir.Path(), true, list);
    EXPECT_EQ(sorted(list), (std::vector<std::string>{"empty", "sub"}));
    ListFolder(dir / "missing", false, list);
    EXPECT_TRUE(list.empty());
}

} // namespace
} // namespace vl
