#include "app/AppState.h"

#include "support/AppStateGuard.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vl {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFilePath, UserFolderCreatedWithMissingParents) {
    test::TTempDir root;
    const std::string exeFolder = root / "bin";
    for (const std::string& localAppData : {root.Path(), root / "a/b/c"}) {
        EXPECT_EQ(SettingsFilePath(localAppData, exeFolder),
                  localAppData + "/Velloran/Velloran.ini");
        EXPECT_TRUE(fs::is_directory(localAppData + "/Velloran")) << localAppData;
    }
    // An existing folder is simply used again.
    EXPECT_EQ(SettingsFilePath(root.Path(), exeFolder), root / "Velloran/Velloran.ini");
}

TEST(SettingsFilePath, ExecutableFolderWhenNoUserFolderCanBeMade) {
    test::TTempDir root;
    root.WriteFile("file", "x");
    root.WriteFile("taken/Velloran", "a file, not a folder");
    const std::string exeFolder = root / "bin";
    for (const std::string& localAppData :
         {std::string(), root / "file", root / "file/deeper", root / "taken"})
        EXPECT_EQ(SettingsFilePath(localAppData, exeFolder), exeFolder + "/Velloran.ini")
            << localAppData;
}

TEST(SettingsFilePath, ExecutableFolderWhenUserFolderIsReadOnly) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    test::TTempDir root;
    fs::create_directory(root / "config");
    fs::permissions(root / "config", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(SettingsFilePath(root / "config", "/opt/bin"), "/opt/bin/Velloran.ini");
    EXPECT_FALSE(fs::exists(root / "config/Velloran"));
}

class RunModePreparation : public ::testing::Test {
protected:
    test::TAppStateGuard FGuard;
    test::TTempDir FHome;
    TEnvLookup FEnv = [this](std::string_view name) -> std::optional<std::string> {
        if (name == "HOME") return FHome.Path();
        return std::nullopt;
    };
};

TEST_F(RunModePreparation, DesignerFindsItsFolders) {
    FHome.WriteFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    AppState().ExitRequest = AppState().RunLook = AppState().PdfUsed = true;
    AppState().CurrentProjectFile = "/left/over.vlrprj";

    PrepareAppState("/opt/velloran/bin/Velloran", FEnv);
    const TAppState& s = AppState();
    EXPECT_TRUE(s.DesignerMode);
    EXPECT_EQ(s.ProjectExt, "vlrprj");
    EXPECT_EQ(s.ProjectDataFileName, "autorun.vlrprj");
    EXPECT_EQ(s.ExeFolder, "/opt/velloran/bin");
    EXPECT_EQ(s.ExeFileName, "Velloran");
    EXPECT_EQ(s.CurrentProjectFile, "");
    EXPECT_EQ(s.DocumentsFolder, FHome / "Dokumente");
    EXPECT_EQ(s.SettingsFile, FHome / ".config/Velloran/Velloran.ini");
    EXPECT_TRUE(fs::is_directory(FHome / ".config/Velloran"));
    EXPECT_EQ(s.ExeFolderSettingsFile, "/opt/velloran/bin/Velloran.ini");
    EXPECT_FALSE(s.ExitRequest || s.RunLook || s.PdfUsed || s.ProjectUntouched);
}

TEST_F(RunModePreparation, PlayerPlaysItsOwnFile) {
    PrepareAppState("/media/cdrom/Menu.exe", FEnv);
    const TAppState& s = AppState();
    EXPECT_FALSE(s.DesignerMode);
    EXPECT_EQ(s.ExeFolder, "/media/cdrom");
    EXPECT_EQ(s.ExeFileName, "Menu.exe");
    EXPECT_EQ(s.CurrentProjectFile, "/media/cdrom/Menu.exe");
    EXPECT_EQ(s.DocumentsFolder, "");
    EXPECT_EQ(s.SettingsFile, "");
    EXPECT_EQ(s.ExeFolderSettingsFile, "");
    // The player never creates the designer's settings folder.
    EXPECT_FALSE(fs::exists(FHome / ".config/Velloran"));
}

} // namespace
} // namespace vl
