/*
 * Tests how designer settings are read from and written to an ini file, and how the
 * recent-projects list is kept, saved and read back. Settings go through LoadSettings,
 * LoadSettingsFile and SaveSettingsFile, and the start file's path goes through WriteDefaultFile.
 * The recent list goes through TRecentProjects, which keeps ten slots, newest first. It also
 * resolves demo folders from backslash paths. Any write to a file that is a symbolic link must
 * leave both the link and its target as they are.
 */
#include "app/IniFile.h"
#include "designer/edit/DesignerSettings.h"
#include "designer/edit/RecentProjects.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vl {
namespace {

using test::TTempDir;

// The file has a RECENT section but no SETTINGS section, so every value comes back as its default.
// A file that does not exist gives the same result as a default-constructed value.
TEST(DesignerSettings, AFileWithoutSettingsGivesADisplayedSnappingEightPixelGrid) {
    TIniFile ini;
    ini.SetText("[RECENT]\nNAME0=x\n");
    const TDesignerSettings s = LoadSettings(ini);
    EXPECT_TRUE(s.DisplayGrid);
    EXPECT_TRUE(s.SnapToGrid);
    EXPECT_EQ(s.GridSizeX, 8);
    EXPECT_EQ(s.GridSizeY, 8);
    EXPECT_EQ(s.BackgroundColor, -16777192);
    EXPECT_EQ(LoadSettingsFile("/nonexistent/Velloran.ini"), TDesignerSettings{});
}

// The cases show the accepted range is 2 to 99. Zero, one, 100, negative numbers, text and an
// empty value all fall back to 8.
TEST(DesignerSettings, GridSizesOutsideTheDialogsRangeReadAsTheDefault) {
    const std::pair<const char*, int> cases[] = {
        {"0", 8}, {"1", 8}, {"2", 2}, {"99", 99}, {"100", 8}, {"-5", 8}, {"abc", 8}, {"", 8},
    };
    for (const auto& [text, expected] : cases) {
        TIniFile ini;
        // Both keys get the same text, so each case checks the X and Y parsing alike.
        ini.SetText(std::string("[SETTINGS]\nGRIDSIZEX=") + text + "\nGRIDSIZEY=" + text + "\n");
        EXPECT_EQ(LoadSettings(ini).GridSizeX, expected) << text;
        EXPECT_EQ(LoadSettings(ini).GridSizeY, expected) << text;
    }
}

TEST(DesignerSettings, SavingWritesAllFiveKeysAndKeepsTheRestOfTheFile) {
    TTempDir dir;
    const std::string file = dir / "Velloran.ini";
    dir.WriteFile("Velloran.ini", "; mine\n[RECENT]\nNAME0=Demo\n[SETTINGS]\nOTHER=1\n");
    TDesignerSettings s;
    s.DisplayGrid = false;
    s.GridSizeX = 12;
    s.GridSizeY = 5;
    // 0x00336699 is 51·65536 + 102·256 + 153 = 3368601, the decimal text expected under
    // BACKGROUNDCOLOR below.
    s.BackgroundColor = 0x00336699;
    SaveSettingsFile(file, s);
    EXPECT_EQ(LoadSettingsFile(file), s);

    TIniFile written(file);
    EXPECT_EQ(written.ReadString("SETTINGS", "DISPLAYGRID", ""), "0");
    EXPECT_EQ(written.ReadString("SETTINGS", "SNAPTOGRID", ""), "1");
    EXPECT_EQ(written.ReadString("SETTINGS", "BACKGROUNDCOLOR", ""), "3368601");
    // A key that is not a setting, and a section that holds no settings, both survive the save.
    EXPECT_EQ(written.ReadString("SETTINGS", "OTHER", ""), "1");
    EXPECT_EQ(written.ReadString("RECENT", "NAME0", ""), "Demo");
    // The comment line at the top of the file stays in place, so saving rewrites keys rather than
    // the whole file.
    EXPECT_EQ(written.Text().substr(0, 7), "; mine\n");

    WriteDefaultFile(file, "/home/me/Menus/One");
    EXPECT_EQ(TIniFile(file).ReadString("START", "DEFAULTFILE", ""), "/home/me/Menus/One");
    // A path that holds a line break is not written, and the previous DEFAULTFILE value stays.
    WriteDefaultFile(file, "/home/me/two\nlines");
    EXPECT_EQ(TIniFile(file).ReadString("START", "DEFAULTFILE", ""), "/home/me/Menus/One");
}

// The link points at a file whose GRIDSIZEX is 20. Loading still gives the default 8, so the link
// is not read. The settings save and the recent-list write then both leave the link and the
// target's text as they were.
TEST(DesignerSettings, ASettingsFileThatIsALinkIsNeitherFollowedNorReplaced) {
    TTempDir dir;
    dir.WriteFile("target.ini", "[SETTINGS]\nGRIDSIZEX=20\n");
    ASSERT_EQ(symlink((dir / "target.ini").c_str(), (dir / "Velloran.ini").c_str()), 0);
    EXPECT_EQ(LoadSettingsFile(dir / "Velloran.ini").GridSizeX, 8);
    SaveSettingsFile(dir / "Velloran.ini", TDesignerSettings{});
    TRecentProjects recent;
    recent.AddRecentProject("One", "/p/one");
    recent.WriteFile(dir / "Velloran.ini");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Velloran.ini"));
    EXPECT_EQ(TIniFile(dir / "target.ini").Text(), "[SETTINGS]\nGRIDSIZEX=20\n");
}

// Lists the folders in slot order, including the empty strings of unused slots.
std::vector<std::string> Folders(const TRecentProjects& list) {
    std::vector<std::string> folders;
    for (const auto& item : list.Items)
        folders.push_back(item.ProjectFolder);
    return folders;
}

TEST(RecentProjects, MostRecentFirstTenAtMostNoFolderTwiceInAnyCase) {
    TRecentProjects recent;
    recent.AddRecentProject("One", "/p/one");
    EXPECT_EQ(recent.Items[0], (TRecentProject{"One", "/p/one"}));
    // Slots beyond the ones used hold default, empty records.
    EXPECT_EQ(recent.Items[1], TRecentProject{});

    // Adding P2 to P11 pushes One out, so only the ten newest remain, newest first.
    for (int i = 2; i <= 11; ++i)
        recent.AddRecentProject("P" + std::to_string(i), "/p/" + std::to_string(i));
    EXPECT_EQ(Folders(recent), (std::vector<std::string>{"/p/11", "/p/10", "/p/9", "/p/8", "/p/7",
                                                         "/p/6", "/p/5", "/p/4", "/p/3", "/p/2"}));

    // Saved again under another title and spelling: it moves up, the rest keep their order.
    recent.AddRecentProject("Renamed", "/P/5");
    // /P/5 matches the stored /p/5 although its case differs. The entry takes the new title and
    // spelling and moves to the top, and the others keep their order.
    EXPECT_EQ(Folders(recent), (std::vector<std::string>{"/P/5", "/p/11", "/p/10", "/p/9", "/p/8",
                                                         "/p/7", "/p/6", "/p/4", "/p/3", "/p/2"}));
    EXPECT_EQ(recent.Items[0].ProjectName, "Renamed");
    // Adding the top folder again only renews its name. The second slot stays /p/11.
    recent.AddRecentProject("Top", "/P/5");
    EXPECT_EQ(recent.Items[0].ProjectName, "Top");
    EXPECT_EQ(recent.Items[1].ProjectFolder, "/p/11");
}

TEST(RecentProjects, AllTenEntriesGoToTheFileAndComeBack) {
    TTempDir dir;
    const std::string file = dir / "Velloran.ini";
    TRecentProjects recent;
    recent.AddRecentProject("Old", "/p/old");
    // The name holds a CR LF pair and the last folder holds a line break, and both are still
    // written.
    recent.AddRecentProject("Two\r\nlines", "/p/new");
    recent.AddRecentProject("Broken", "/p/with\nbreak");
    recent.WriteFile(file);

    TIniFile ini(file);
    // Twenty keys are written: a name and a folder for each of the ten slots, including the empty
    // ones.
    EXPECT_EQ(ini.ReadSection("RECENT").size(), 20u);
    TRecentProjects read;
    read.ReadFile(file);
    EXPECT_EQ(read.Items[0], TRecentProject{}); // a folder no line can hold is left out
    // Each of CR and LF becomes a space, so "Two\r\nlines" reads back as "Two  lines".
    EXPECT_EQ(read.Items[1], (TRecentProject{"Two  lines", "/p/new"}));
    EXPECT_EQ(read.Items[2], (TRecentProject{"Old", "/p/old"}));
    EXPECT_EQ(read.Items[3], TRecentProject{});
}

// Backslashes become slashes, and a trailing backslash is dropped. A folder of only "\" resolves
// to the projects folder itself. A name without a FOLDER key keeps an empty folder.
TEST(RecentProjects, DemoFoldersResolveUnderTheDocumentsProjectsFolder) {
    TIniFile ini;
    ini.SetText("[DEMOPROJECTS]\nNAME0=Demo\nFOLDER0=CDROM\\Demo One\\\n"
                "NAME1=Root\nFOLDER1=\\\nNAME2=Nothing\n");
    TRecentProjects demos = ReadDemoProjects(ini, "/home/me/Documents");
    EXPECT_EQ(demos.Items[0],
              (TRecentProject{"Demo", "/home/me/Documents/Velloran Projects/CDROM/Demo One"}));
    EXPECT_EQ(demos.Items[1].ProjectFolder, "/home/me/Documents/Velloran Projects");
    EXPECT_EQ(demos.Items[2], (TRecentProject{"Nothing", ""}));
    // Slots not named in the section stay empty up to index 9.
    EXPECT_EQ(demos.Items[9], TRecentProject{});
}

} // namespace
} // namespace vl
