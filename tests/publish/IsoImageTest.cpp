/*
 * Builds ISO images from a fixture folder with WriteIsoImage and reads them back with the xorriso
 * and osirrox tools, so a fault in the image cannot be hidden by a matching fault in our own
 * reader. The fixture's names are chosen to stress each tree: case clashes, characters Windows
 * forbids, an over-long Unicode name, nesting beyond eight levels and a 3 MiB random file. The
 * first test checks the file lists, labels, bytes and run bits. The second test runs failing
 * writes in a forked child, through RunInChild, and checks that the earlier image is left
 * untouched.
 */
#include "publish/IsoImage.h"

#include "publish/ChildRun.h"
#include "publish/TreeSnapshot.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace vl {
namespace {

namespace fs = std::filesystem;
using test::TTempDir;

// The output of a shell command; the image is read back by xorriso, not by our own code.
std::string Shell(const std::string& command) {
    // Stays empty if popen fails, so a missing tool makes the comparisons fail instead of
    // crashing.
    std::string out;
    // stderr is thrown away, so only the listing on stdout is parsed.
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string Quote(const std::string& s) {
    // Single quotes turn each temporary path into one shell word, even when it holds spaces.
    return "'" + s + "'";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The files of one of the image's trees: Rock Ridge, Joliet or plain ISO 9660.
std::vector<std::string> ImageFiles(const std::string& image, const std::string& tree) {
    // "any" lets xorriso use Rock Ridge. "norock" makes it fall back to Joliet. "ecma119" gives
    // the bare ISO 9660 names.
    std::string options = tree == "rockridge" ? "-read_fs any"
                          : tree == "joliet"  ? "-read_fs norock"
                                              : "-read_fs ecma119";
    std::vector<std::string> files;
    // one quoted path a line
    for (std::string line :
         Lines(Shell("xorriso " + options + " -indev " + Quote(image) + " -find / -type f")))
        files.push_back(line.size() >= 2 ? line.substr(1, line.size() - 2) : line);
    return files;
}

// The Joliet volume label, from the supplementary descriptor (UCS-2, big-endian).
std::u16string JolietLabel(const std::string& image) {
    std::ifstream in(image, std::ios::binary);
    std::vector<char> sector(2048);
    // Volume descriptors start at sector 16 and each is 2048 bytes long. The scan stops at sector
    // 32, at a failed read or at the terminator.
    for (int n = 16; n < 32 && in.seekg(n * 2048) && in.read(sector.data(), 2048); ++n) {
        // Type 2 is a supplementary descriptor, and an escape sequence starting "%/" marks it as
        // Joliet.
        if (sector[0] == 2 && sector[88] == '%' && sector[89] == '/') {
            std::u16string label;
            // The volume identifier is bytes 40 to 71: 32 bytes, which make 16 big-endian UTF-16
            // units.
            for (int i = 40; i < 72; i += 2)
                label += char16_t((uint8_t(sector[i]) << 8) | uint8_t(sector[i + 1]));
            // Trailing padding spaces are cut. For an all-space label, find_last_not_of gives
            // npos, npos + 1 wraps to 0, and the result is empty.
            return label.substr(0, label.find_last_not_of(u' ') + 1);
        }
        // Type 255 ends the descriptor set, so no Joliet descriptor follows.
        if (sector[0] == char(255)) break;
    }
    return u"";
}

struct Fixture {
    TTempDir dir;
    std::string folder = dir / "Demo";
    std::string projectFile = folder + "/autorun.vlrprj";
    // Every path is written as "/name", the form the image reader prints, and the list is sorted
    // at the end of the constructor.
    std::vector<std::string> files; // the paths that must reach the image
    Fixture() {
        auto add = [&](const std::string& name, const std::string& content) {
            dir.WriteFile("Demo/" + name, content);
            files.push_back("/" + name);
        };
        // Written without add: the project file in the top folder must not reach the image.
        dir.WriteFile("Demo/autorun.vlrprj", "PROJECT");
        add("Menu.exe", "WINDOWS PLAYER"); // no run bit on disk: the image gives it
        add("Menu", "LINUX PLAYER");
        chmod((folder + "/Menu").c_str(), 0700);
        add("autorun.sh", "#!/bin/sh\n");
        add("autorun.inf", "[autorun]\r\nopen=Menu.exe\r\nlabel=My Menu\r\n");
        // Both names map to the same upper-case ISO 9660 name, so the plain tree has to tell them
        // apart.
        add("MENU.EXE", "same ISO 9660 name as Menu.exe");
        add("a:b*c?\"<>|.txt", "characters Windows names cannot hold");
        add("Ünïcode – a name far longer than the sixty-four characters Joliet allows.html",
            "long");
        add("empty", "");
        add("media/chime.wav", "RIFF");
        add("media/Slides/one.png", "PNG");
        // Only the top-level project file is left out; a file of the same name in a subfolder is
        // published.
        add("backup/autorun.vlrprj", "an older project: only the project file itself stays out");
        // Ten nested folders put deep.txt below the eight levels plain ISO 9660 allows.
        add("a/b/c/d/e/f/g/h/i/j/deep.txt", "nine levels and more");
        // 3 MiB of random bytes, seeded with 7 so every run is the same. The file is large enough
        // for the 1 MiB size limit and the cancel after 1 MiB to strike in the middle of the
        // write.
        std::string big(3 << 20, '\0');
        std::mt19937 random(7);
        for (char& c : big)
            c = char(random());
        add("media/movie.bin", big);
        // The empty folder is created but not added, since the image listings name regular files
        // only.
        fs::create_directories(folder + "/empty folder");
        std::sort(files.begin(), files.end());
    }
};

TEST(IsoImage, AnIndependentReaderFindsEveryFileWithItsBytesNamesLabelAndRunBits) {
    Fixture f;
    const std::string image = f.dir / "out/menu.iso";
    fs::create_directories(f.dir / "out");
    test::TRecordingMessages messages;
    TCopyStats stats;
    uint64_t done = 0, total = 0;
    TPublishCallbacks callbacks;
    callbacks.Progress = [&](uint64_t d, uint64_t t) { done = d, total = t; };
    ASSERT_EQ(WriteIsoImage({f.folder, f.projectFile, "My Menu", image}, callbacks, &stats),
              TPublishResult::Done);
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(stats.Files, f.files.size());
    // The progress count ends at the size of the finished image, with total equal to it.
    EXPECT_EQ(done, fs::file_size(image));
    EXPECT_EQ(total, done);

    // every file under its own name in Rock Ridge, and none dropped in the other two trees
    EXPECT_EQ(ImageFiles(image, "rockridge"), f.files);
    EXPECT_EQ(ImageFiles(image, "joliet").size(), f.files.size());
    // the plain tree moves folders deeper than eight levels up, leaving a placeholder file
    const std::vector<std::string> plain = ImageFiles(image, "iso9660");
    // One more entry than was added: the placeholder left where the deep folders were moved away.
    EXPECT_EQ(plain.size(), f.files.size() + 1);
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(),
                            [](const std::string& p) { return p.find("DEEP.TXT") != p.npos; }),
              1);

    // The primary volume id is upper-cased, with the space turned into an underscore: "My Menu"
    // becomes "MY_MENU".
    EXPECT_NE(Shell("xorriso -indev " + Quote(image) + " -pvd_info").find("Volume Id    : MY_MENU"),
              std::string::npos);
    // Joliet keeps the label's case and its space.
    EXPECT_EQ(JolietLabel(image), u"My Menu");

    const std::string extracted = f.dir / "extracted";
    Shell("osirrox -indev " + Quote(image) + " -extract / " + Quote(extracted));
    test::TTreeSnapshot want = test::SnapshotTree(f.folder), got = test::SnapshotTree(extracted);
    // The project file was never published, so it is taken out of the expected tree.
    want.erase("autorun.vlrprj");
    // compare names and bytes; the modes follow below
    auto strip = [](test::TTreeSnapshot& tree) {
        for (auto& [name, value] : tree)
            value = value.substr(value.find(' ') + 1);
    };
    strip(want);
    strip(got);
    EXPECT_EQ(got, want);
    // Both players and the script must come out runnable. Menu.exe and MENU.EXE had no run bit on
    // disk, so the image adds it.
    for (const char* name : {"Menu.exe", "Menu", "autorun.sh", "MENU.EXE"}) {
        struct stat st {};
        ASSERT_EQ(stat((extracted + "/" + name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0111, 0111u) << name;
    }
    struct stat st {};
    ASSERT_EQ(stat((extracted + "/autorun.inf").c_str(), &st), 0);
    // autorun.inf is data and must not get a run bit.
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST(IsoImage, AFailedOrCancelledWriteLeavesThePreviousImage) {
    for (const char* how : {"full", "cancelled", "read-only"}) {
        SCOPED_TRACE(how);
        Fixture f;
        const std::string out = f.dir / "out";
        const std::string image = out + "/menu.iso";
        // A known previous image whose first line is checked at the end.
        f.dir.WriteFile("out/menu.iso", "the previous image");
        const std::string name = how;
        // Set in the parent, before the fork, so the child inherits a folder it may not write to.
        if (name == "read-only") chmod(out.c_str(), 0555);
        // A forked child keeps the size limit and the dropped rights away from the rest of the
        // test run.
        test::TChildResult child = test::RunInChild([&](std::string& text) {
            // The superuser would write past the mode bits, so if the rights cannot be dropped the
            // child fails the case.
            if (name == "read-only" && !test::DropFileRights()) return false;
            // A 1 MiB limit is below the 3 MiB movie, so the write fails with EFBIG part way
            // through.
            if (name == "full") test::LimitFileSize(1 << 20);
            std::atomic<bool> cancel{false};
            TPublishCallbacks callbacks;
            callbacks.Cancel = &cancel;
            callbacks.Progress = [&](uint64_t done, uint64_t) {
                // Cancels once more than 1 MiB has been reported, so the output has already been
                // partly written.
                if (name == "cancelled" && done > (1 << 20)) cancel = true;
            };
            callbacks.Log = [&](TLogIcon icon, const std::string& line) {
                // Only error and success lines are kept, so the expected tail below can be matched
                // exactly.
                if (icon == TLogIcon::Error || icon == TLogIcon::Success) text += line + "\n";
            };
            test::TRecordingMessages messages;
            TPublishResult result =
                WriteIsoImage({f.folder, f.projectFile, "Menu", image}, callbacks);
            for (const auto& m : messages.Messages)
                text += m.Caption + ": " + m.Text + "\n";
            // The child exits with 0 only when the result is Cancelled for the cancel case and
            // Failed for the others.
            return result ==
                   (name == "cancelled" ? TPublishResult::Cancelled : TPublishResult::Failed);
        });
        EXPECT_EQ(child.Status, 0) << child.Text;
        // the library's own lines may come first
        const std::string expected =
            name == "full"        ? "Write error!\nError: Output File Error: File too large\n"
            : name == "cancelled" ? "Write cancelled!\n"
                                  : "Error: Error creating ISO File.\n";
        EXPECT_TRUE(
            child.Text.size() >= expected.size() &&
            child.Text.compare(child.Text.size() - expected.size(), expected.size(), expected) == 0)
            << child.Text;
        // The output folder still holds exactly one entry, so no partial or temporary file was
        // left behind.
        EXPECT_EQ(test::SnapshotTree(out).size(), 1u);
        std::ifstream in(image);
        std::string content;
        std::getline(in, content);
        EXPECT_EQ(content, "the previous image");
    }
}

} // namespace
} // namespace vl
