/*
 * Tests the publish command end to end through RunCommand, the same entry the program's command
 * line uses. It covers copying a saved project to a folder with an autorun label and icon, writing
 * an ISO image and burning to a "stdio:" target, and refusing bad arguments or failing runs. Each
 * test builds a fresh Saved project in its own temporary folder. An exit status of 2 marks a usage
 * error, which also prints the usage text, and 1 marks any other failure.
 */
#include "cli/PublishCommand.h"

#include "app/IniFile.h"
#include "cli/CommandLine.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace vl {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::TTempDir;

// A saved project with a media file and an icon to choose. The sample refers to files and a form
// it does not have, so the commands below pass --force to get past the check.
struct Saved {
    TTempDir dir;
    std::string folder = dir / "Demo";
    Saved() {
        fs::create_directories(folder);
        TAutoRunProject project;
        test::BuildSampleProject(project);
        project.AppOutputFileName = u"Menu";
        EXPECT_TRUE(project.WriteProjectFile(folder + "/autorun.vlrprj", ""));
        dir.WriteFile("Demo/media/chime.wav", "RIFF");
        dir.WriteFile("icon.ico", "ICON");
    }
};

// True when the file holds the ISO 9660 identifier "CD001" at byte 32769, which is just past the
// type byte of the volume descriptor at sector 16 (16 × 2048 = 32768); the size test keeps those
// five bytes inside the file.
bool IsImage(const std::string& path) {
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    return bytes.size() > 32774 &&
           std::string(bytes.begin() + 32769, bytes.begin() + 32774) == "CD001";
}

TEST(PublishCommand, BuildsThenCopiesWithTheLabelAndIcon) {
    Saved s;
    const std::string usb = s.dir / "usb";
    fs::create_directories(usb);
    std::string out, err;
    ASSERT_EQ(RunCommand({"velloran", "publish", s.folder, "--to", usb, "--label", "My Menu",
                          "--icon", s.dir / "icon.ico", "--force"},
                         out, err),
              0)
        << err;
    // nothing but the check's findings and its summary, and the build's word that the test
    // program has no Windows runtime beside it
    std::istringstream lines(err);
    // Every stderr line must be one of the allowed kinds, so any other error or warning from the
    // command fails the test.
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.starts_with("error\t") || line.starts_with("warning\t") ||
                    line.starts_with("check:") ||
                    line.starts_with("velloran publish: warning: No Windows player was made"))
            << line;
    EXPECT_NE(out.find("published " + s.folder + " to " + usb), std::string::npos) << out;
    TAutoRunProject played;
    // The player is written under the AppOutputFileName set in Saved, and it must read back as a
    // player file.
    EXPECT_TRUE(played.ReadPlayerFile(usb + "/Menu"));
    EXPECT_EQ(ReadWholeFile(usb + "/autorun.ico"), ReadWholeFile(s.dir / "icon.ico"));
    EXPECT_EQ(ReadWholeFile(usb + "/media/chime.wav"),
              ReadWholeFile(s.folder + "/media/chime.wav"));
    // The project file itself is never part of what gets published.
    EXPECT_FALSE(fs::exists(usb + "/autorun.vlrprj"));
    TIniFile inf(usb + "/autorun.inf");
    // The [autorun] keys come from the command: the player to open, the --label text and the
    // installed icon's name.
    EXPECT_EQ(inf.ReadString("autorun", "open", ""), "Menu.exe");
    EXPECT_EQ(inf.ReadString("autorun", "label", ""), "My Menu");
    EXPECT_EQ(inf.ReadString("autorun", "icon", ""), "autorun.ico");
}

TEST(PublishCommand, WritesAnImageAndBurnsIt) {
    Saved s;
    std::string out, err;
    const std::string image = s.dir / "menu.iso", disc = s.dir / "disc.img";
    ASSERT_EQ(RunCommand({"velloran", "publish", s.folder, "--iso", image, "--force"}, out, err), 0)
        << err;
    EXPECT_TRUE(IsImage(image));
    // A "stdio:" drive writes the disc to a plain file, so the burnt result can be checked like
    // the image above.
    ASSERT_EQ(RunCommand({"velloran", "publish", s.folder, "--burn", "stdio:" + disc, "--force"},
                         out, err),
              0)
        << err;
    EXPECT_TRUE(IsImage(disc));
    // Burning goes through the same image, so both files must have the same size.
    EXPECT_EQ(fs::file_size(disc), fs::file_size(image));
    EXPECT_NE(out.find("burnt " + s.folder + " to stdio:" + disc), std::string::npos) << out;
    // the temporary image is gone again
    for (auto& e : fs::directory_iterator(s.dir.Path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST(PublishCommand, NothingIsPublishedWhenTheCommandOrTheBuildFails) {
    Saved s;
    const std::string usb = s.dir / "usb";
    fs::create_directories(usb);
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 covers usage errors: no folder, no destination, two destinations, a --to with no
    // value, a repeated --to, an unknown option and two folders. Status 1 covers a run that starts
    // but fails: a missing project, a target inside the project, a missing icon, an absent target
    // folder and an unknown drive.
    const Case cases[] = {
        {{"publish"}, 2},
        {{"publish", s.folder}, 2},
        {{"publish", s.folder, "--to", usb, "--iso", s.dir / "x.iso"}, 2},
        {{"publish", s.folder, "--to"}, 2},
        {{"publish", s.folder, "--to", usb, "--to", usb}, 2},
        {{"publish", s.folder, "--to", usb, "--eject"}, 2},
        {{"publish", s.folder, s.folder, "--to", usb}, 2},
        {{"publish", s.dir / "missing", "--to", usb}, 1},
        {{"publish", s.folder, "--to", s.folder + "/media"}, 1},
        {{"publish", s.folder, "--to", usb, "--icon", s.dir / "missing.ico"}, 1},
        {{"publish", s.folder, "--to", s.dir / "not-there"}, 1},
        {{"publish", s.folder, "--burn", "/dev/no-such-drive"}, 1},
    };
    for (const Case& c : cases) {
        // past the check, so that each case fails for its own reason
        std::vector<std::string> args{"velloran", c.args[0], "--force"};
        // The case's own arguments follow "--force", with the subcommand name kept first.
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        std::string trace;
        for (const std::string& a : args)
            trace += a + " ";
        SCOPED_TRACE(trace);
        test::TRecordingMessages messages;
        std::string out, err;
        EXPECT_EQ(RunCommand(args, out, err), c.status);
        // Whatever the reason, no case leaves a copy in the target, a player in the media folder
        // or an image behind.
        EXPECT_TRUE(fs::is_empty(usb));
        EXPECT_FALSE(fs::exists(s.folder + "/media/Menu.exe"));
        EXPECT_FALSE(fs::exists(s.dir / "x.iso"));
        // The usage text appears exactly for the status-2 cases and for no others.
        EXPECT_EQ(err.find("Usage: velloran publish") != std::string::npos, c.status == 2) << err;
    }
}

TEST(PublishCommand, TheProgressLineShowsShareAndSizes) {
    // A zero total still gives 0% instead of dividing by zero.
    EXPECT_EQ(ProgressLine("copying", 0, 0), "\rcopying 0% (0.00 MB of 0.00 MB)");
    // 1 MiB done of 4 MiB is 25%, and sizes are shown in units of 2^20 bytes with two decimals.
    EXPECT_EQ(ProgressLine("writing", 1 << 20, 4 << 20), "\rwriting 25% (1.00 MB of 4.00 MB)");
}

} // namespace
} // namespace vl
