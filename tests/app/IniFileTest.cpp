#include "app/IniFile.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {
namespace {

const char kSample[] = "; settings\n"
                       "[General]\n"
                       "GridSizeX=8\n"
                       "Name = Menu one \n"
                       "\n"
                       "[Recent]\n"
                       "File1=/a.vlrprj\n"
                       "# trailing comment\n";

TEST(IniFile, ReadsCaseInsensitivelyWithTrimmedValues) {
    TIniFile ini;
    ini.SetText(kSample);
    EXPECT_EQ(ini.ReadInteger("general", "GRIDSIZEX", 1), 8);
    EXPECT_EQ(ini.ReadString("General", "Name", ""), "Menu one");
    EXPECT_EQ(ini.ReadString("General", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"General", "Recent"}));
    EXPECT_EQ(ini.ReadSection("Recent"), std::vector<std::string>{"File1"});
    EXPECT_TRUE(ini.ValueExists("recent", "file1"));
    EXPECT_FALSE(ini.SectionExists("Nope"));
}

TEST(IniFile, NumbersAndBooleans) {
    TIniFile ini;
    ini.SetText("[S]\nA=12\nB=x12\nC=-7\nD=$1F\nE=1\nF=0\nG=yes\nH=99999999999\n");
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 12);
    EXPECT_EQ(ini.ReadInteger("S", "B", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "C", 0), -7);
    EXPECT_EQ(ini.ReadInteger("S", "D", 0), 31);
    EXPECT_EQ(ini.ReadInteger("S", "H", 3), 3);
    EXPECT_TRUE(ini.ReadBool("S", "E", false));
    EXPECT_FALSE(ini.ReadBool("S", "F", true));
    EXPECT_TRUE(ini.ReadBool("S", "G", true));
}

TEST(IniFile, WritingKeepsEverythingElse) {
    TIniFile ini;
    ini.SetText(kSample);
    ini.WriteInteger("General", "GridSizeX", 10);
    ini.WriteString("General", "New", "v");
    ini.WriteBool("Other", "Flag", true);
    ini.DeleteKey("Recent", "File1");
    EXPECT_EQ(ini.Text(), "; settings\n"
                          "[General]\n"
                          "GridSizeX=10\n"
                          "Name = Menu one \n"
                          "New=v\n"
                          "\n"
                          "[Recent]\n"
                          "# trailing comment\n"
                          "\n"
                          "[Other]\n"
                          "Flag=1\n");
    ini.EraseSection("recent");
    EXPECT_FALSE(ini.SectionExists("Recent"));
    EXPECT_EQ(ini.Text("\r\n"), "; settings\r\n[General]\r\nGridSizeX=10\r\nName = Menu one \r\n"
                                "New=v\r\n\r\n[Other]\r\nFlag=1\r\n");
}

TEST(IniFile, FileRoundTripAndMissingFile) {
    test::TTempDir dir;
    TIniFile missing(dir / "none.ini");
    EXPECT_TRUE(missing.ReadSections().empty());
    missing.WriteString("autorun", "open", "menu.exe");
    ASSERT_TRUE(missing.UpdateFile("\r\n"));
    TIniFile back(dir / "none.ini");
    EXPECT_EQ(back.ReadString("AUTORUN", "Open", ""), "menu.exe");
    EXPECT_EQ(back.Text("\r\n"), "[autorun]\r\nopen=menu.exe\r\n");
}

TEST(IniFile, UpdatingKeepsTheModeAndWritesThroughNoLink) {
    test::TTempDir dir;
    const std::string file = dir / "Velloran.ini";
    dir.WriteFile("Velloran.ini", "[General]\nA=1\n");
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    dir.WriteFile("victim", "private");
    ASSERT_EQ(symlink("victim", (file + ".saving-" + std::to_string(getpid())).c_str()), 0);
    TIniFile ini(file);
    ini.WriteString("General", "B", "2");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(TIniFile(dir / "victim").Text(), "private\n");
    EXPECT_EQ(TIniFile(file).Text(), "[General]\nA=1\nB=2\n");
    struct stat st {};
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // an INI file that is a link is refused: neither the link nor its target changes
    ASSERT_EQ(symlink("victim", (dir / "linked.ini").c_str()), 0);
    TIniFile linked(dir / "linked.ini");
    linked.WriteString("autorun", "open", "menu.exe");
    EXPECT_FALSE(linked.UpdateFile());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "linked.ini"));
    EXPECT_EQ(TIniFile(dir / "victim").Text(), "private\n");
}

TEST(IniFile, OnlyARegularFileOfSaneSizeIsRead) {
    test::TTempDir dir;
    dir.WriteFile("private", "[secret]\npassword=1234\n");
    ASSERT_EQ(symlink("private", (dir / "link.inf").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir / "zero.inf").c_str()), 0);
    ASSERT_EQ(mkfifo((dir / "fifo.inf").c_str(), 0644), 0); // no writer: opening it would block
    ASSERT_EQ(mkdir((dir / "folder.inf").c_str(), 0755), 0);
    dir.WriteFile("huge.inf", "[autorun]\n" + std::string(kMaxIniFileSize, ';'));
    const char* refused[] = {"link.inf", "zero.inf", "fifo.inf", "folder.inf", "huge.inf"};
    for (const char* name : refused) {
        TIniFile ini(dir / name);
        EXPECT_NE(ini.LoadError(), 0) << name;
        EXPECT_TRUE(ini.ReadSections().empty()) << name;
        // what could not be read is not replaced either
        ini.WriteString("autorun", "open", "menu.exe");
        EXPECT_FALSE(ini.UpdateFile("\r\n")) << name;
        EXPECT_EQ(ini.WriteError(), ini.LoadError()) << name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.inf"));
    EXPECT_EQ(TIniFile(dir / "private").ReadString("secret", "password", ""), "1234");
    EXPECT_EQ(std::filesystem::file_size(dir / "huge.inf"), kMaxIniFileSize + 10u);

    dir.WriteFile("fits.inf", "[autorun]\n" + std::string(kMaxIniFileSize - 10, ';'));
    TIniFile fits(dir / "fits.inf");
    EXPECT_EQ(fits.LoadError(), 0);
    EXPECT_TRUE(fits.SectionExists("autorun"));
}

} // namespace
} // namespace vl
