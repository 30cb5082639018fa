/*
 * Tests the publishing library below the command. It covers editing autorun.inf for a label and
 * icon, turning an icon value into a file inside the folder, and IsInsideFolder on resolved paths.
 * It also covers PublishToFolder, which copies a project folder without its project file. The copy
 * tests check that targets inside the project are refused, system errors are reported, cancelling
 * works, and links and special files are handled. Each test builds its tree with the Project
 * fixture. Failure cases run inside a child process so that dropped rights and file-size limits
 * never touch the test process.
 */
#include "publish/Publish.h"

#include "app/IniFile.h"
#include "publish/Autorun.h"
#include "publish/ChildRun.h"
#include "publish/TreeSnapshot.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {
namespace {

namespace fs = std::filesystem;
using test::TTempDir;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Autorun, LabelAndIconKeepEveryOtherLine) {
    TTempDir dir;
    // A hand-written file with a comment, other keys, a blank line and a second section, all of
    // which must survive the edits.
    dir.WriteFile("autorun.inf", "; made by hand\r\n[autorun]\r\nopen=Menu.exe\r\nlabel=Old\r\n"
                                 "action=Start the menu\r\n\r\n[Content]\r\nMusicFiles=false\r\n");
    dir.WriteFile("pick.ico", "ICONBYTES");
    EXPECT_EQ(ReadAutorunInfo(dir.Path()).Label, "Old");
    // With no icon key the icon reads as empty.
    EXPECT_EQ(ReadAutorunInfo(dir.Path()).Icon, "");

    test::TRecordingMessages messages;
    // The label is trimmed and its CR and LF are dropped. The injected "open=evil.exe" therefore
    // stays part of the label value and never becomes a key of its own.
    ASSERT_TRUE(WriteAutorunLabel(dir.Path(), "  New\r\nopen=evil.exe  "));
    ASSERT_TRUE(InstallAutorunIcon(dir.Path(), dir / "pick.ico"));
    // Successful edits raise no message at all.
    EXPECT_TRUE(messages.Messages.empty());

    EXPECT_EQ(ReadText(dir / "autorun.ico"), "ICONBYTES");
    // The label is replaced where it stood, and the new icon key goes at the end of the [autorun]
    // section, before its blank line. Every other line is kept byte for byte.
    EXPECT_EQ(ReadText(dir / "autorun.inf"),
              "; made by hand\r\n[autorun]\r\nopen=Menu.exe\r\nlabel=Newopen=evil.exe\r\n"
              "action=Start the menu\r\nicon=autorun.ico\r\n\r\n[Content]\r\nMusicFiles=false\r\n");
    TAutorunInfo info = ReadAutorunInfo(dir.Path());
    EXPECT_EQ(info.Label, "Newopen=evil.exe");
    EXPECT_EQ(info.Icon, "autorun.ico");
    // The stored icon value resolves to the copied file inside the folder.
    EXPECT_EQ(AutorunIconFile(dir.Path(), info.Icon), dir / "autorun.ico");

    // choosing the installed icon again copies nothing onto itself
    EXPECT_TRUE(InstallAutorunIcon(dir.Path(), dir / "autorun.ico"));
    EXPECT_EQ(ReadText(dir / "autorun.ico"), "ICONBYTES");
}

TEST(Autorun, AFailedIconCopyIsReportedAndChangesNothing) {
    TTempDir dir;
    dir.WriteFile("autorun.inf", "[autorun]\r\nopen=Menu.exe\r\n");
    ASSERT_EQ(mkdir((dir / "folder.ico").c_str(), 0755), 0);
    // A named pipe is neither missing nor a folder, yet it must be refused like them.
    ASSERT_EQ(mkfifo((dir / "pipe.ico").c_str(), 0644), 0);
    for (const char* icon : {"missing.ico", "folder.ico", "pipe.ico"}) {
        SCOPED_TRACE(icon);
        test::TRecordingMessages messages;
        EXPECT_FALSE(InstallAutorunIcon(dir.Path(), dir / icon));
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Text, "Failed to copy icon file.");
        EXPECT_EQ(messages.Messages[0].Caption, "CD Icon");
        // A failed copy leaves autorun.inf untouched and creates no autorun.ico.
        EXPECT_EQ(ReadText(dir / "autorun.inf"), "[autorun]\r\nopen=Menu.exe\r\n");
        EXPECT_FALSE(fs::exists(dir / "autorun.ico"));
    }
}

TEST(Autorun, TheIconValueNamesOnlyFilesInsideTheFolder) {
    TTempDir dir;
    dir.WriteFile("menu/autorun.ico", "x");
    dir.WriteFile("menu/icons/a.ico", "x");
    dir.WriteFile("outside.ico", "x");
    const std::string folder = dir / "menu";
    struct Case {
        const char* value;
        std::string expected;
    };
    // A trailing ",0" icon index is ignored and backslashes count as separators. Any value that
    // leaves the folder, starts at the root, names a missing file or a folder, or is empty
    // resolves to "".
    const Case cases[] = {
        {"autorun.ico", folder + "/autorun.ico"},
        {"autorun.ico,0", folder + "/autorun.ico"},
        {"icons\\a.ico", folder + "/icons/a.ico"},
        {"..\\outside.ico", ""},
        {"../outside.ico", ""},
        {"icons/../../outside.ico", ""},
        {"/etc/hostname", ""},
        {"\\etc\\hostname", ""},
        {"missing.ico", ""},
        {"icons", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutorunIconFile(folder, c.value), c.expected) << c.value;
}

TEST(IsInsideFolder, ComparesWholeComponentsOfTheRealPaths) {
    TTempDir dir;
    // Demo2 and DemoX begin with the text "Demo", so a plain prefix test would wrongly count them
    // as inside.
    fs::create_directories(dir / "Menus/Demo/media");
    fs::create_directories(dir / "Menus/Demo2");
    fs::create_directories(dir / "Menus/DemoX");
    // "into" is a link into Demo; "self" is a link back to Demo itself.
    ASSERT_EQ(symlink("Demo/media", (dir / "Menus/into").c_str()), 0);
    ASSERT_EQ(symlink(".", (dir / "Menus/Demo/self").c_str()), 0);
    const std::string demo = dir / "Menus/Demo";
    struct Case {
        std::string target;
        bool inside;
    };
    const Case cases[] = {
        {dir / "Menus/Demo", true},
        {dir / "Menus/Demo/", true},
        {dir / "Menus/Demo/media", true},
        {dir / "Menus/Demo/not/yet/made", true},
        {dir / "Menus/into", true},
        {dir / "Menus/into/../../Demo2", false}, // ".." of the link's target, as the system goes
        {dir / "Menus/Demo/self", true},
        {dir / "Menus/Demo/../Demo/media", true},
        {dir / "Menus/Demo2", false},
        {dir / "Menus/DemoX", false},
        {dir / "Menus/Demo/../Demo2", false},
        {dir / "Menus", false},
        {dir.Path(), false},
        {"/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInsideFolder(demo, c.target), c.inside) << c.target;
}

// A project folder with a player, media in sub-folders, a hidden file and the project file.
struct Project {
    TTempDir dir;
    std::string folder = dir / "Demo";
    std::string projectFile = folder + "/autorun.vlrprj";
    Project() {
        dir.WriteFile("Demo/autorun.vlrprj", "PROJECT");
        dir.WriteFile("Demo/Menu.exe", std::string(3 << 20, 'P')); // more than one chunk
        // The run bit is set here so the copy test can check that the published player keeps it.
        chmod((folder + "/Menu.exe").c_str(), 0755);
        dir.WriteFile("Demo/autorun.inf", "[autorun]\r\nopen=Menu.exe\r\n");
        dir.WriteFile("Demo/.hidden", "h");
        dir.WriteFile("Demo/media/slides/one.png", "PNG1");
        dir.WriteFile("Demo/media/chime.wav", "RIFF");
        dir.WriteFile("Demo/backup/autorun.vlrprj", "OLD PROJECT"); // not the project file
        fs::create_directories(folder + "/empty");
    }
};

TEST(PublishToFolder, CopiesEverythingButTheProjectFile) {
    Project p;
    // Demo2 sits beside Demo and its name begins with "Demo", yet it must not be refused.
    const std::string target = p.dir / "Demo2"; // beside the project, a name it begins with
    p.dir.WriteFile("Demo2/stale.txt", "stays");
    p.dir.WriteFile("Demo2/media/chime.wav", "old sound");
    p.dir.WriteFile("private.txt", "secret");
    ASSERT_EQ(symlink("../private.txt", (target + "/autorun.inf").c_str()), 0);
    const test::TTreeSnapshot before = test::SnapshotTree(p.folder);

    std::vector<std::string> files;
    uint64_t lastDone = 0, lastTotal = 0;
    TPublishCallbacks callbacks;
    callbacks.Log = [&](TLogIcon icon, const std::string& text) {
        if (icon == TLogIcon::File) files.push_back(text);
    };
    callbacks.Progress = [&](uint64_t done, uint64_t total) {
        // Reported progress never goes backwards.
        EXPECT_GE(done, lastDone);
        lastDone = done, lastTotal = total;
    };
    test::TRecordingMessages messages;
    TCopyStats stats;
    ASSERT_EQ(PublishToFolder(p.projectFile, target, callbacks, &stats), TPublishResult::Done);
    EXPECT_TRUE(messages.Messages.empty());

    test::TTreeSnapshot expected = before;
    // Only the top-level project file is left out; the copy in backup is published like any other
    // file.
    expected.erase("autorun.vlrprj");
    // Files already in the target are kept, while files the project also has, like the old
    // chime.wav, are overwritten.
    expected["stale.txt"] = test::SnapshotTree(target)["stale.txt"];
    test::TTreeSnapshot published = test::SnapshotTree(target);
    // folders take the target's own modes; files keep theirs, the player its run bit
    for (auto* tree : {&expected, &published})
        for (auto& [name, value] : *tree)
            if (value.find(" folder") != std::string::npos) value = "folder";
    EXPECT_EQ(published, expected);
    EXPECT_EQ(test::SnapshotTree(p.folder), before);
    EXPECT_EQ(ReadText(p.dir / "private.txt"), "secret");

    // The six files are Menu.exe, autorun.inf, .hidden, backup/autorun.vlrprj, media/chime.wav and
    // media/slides/one.png.
    EXPECT_EQ(stats.Files, 6u);
    EXPECT_EQ(stats.Skipped, 0u);
    EXPECT_EQ(files.size(), 6u);
    // Bytes per file: the 3 MiB player, then .hidden 1, PNG1 4, RIFF 4, "OLD PROJECT" 11 and
    // autorun.inf 26 (9 + 2 + 13 + 2 with its CRLFs).
    EXPECT_EQ(lastDone, (3u << 20) + 1 + 4 + 4 + 11 + 26);
    // At the end the total equals what was done.
    EXPECT_EQ(lastTotal, lastDone);
}

TEST(PublishToFolder, ATargetInTheProjectFolderIsRefusedAndNothingIsWritten) {
    Project p;
    const test::TTreeSnapshot before = test::SnapshotTree(p.folder);
    ASSERT_EQ(symlink("Demo/media", (p.dir / "link").c_str()), 0);
    // Each target reaches the project folder: the folder itself, with a trailing slash, a
    // sub-folder, through a link, or through "..".
    for (const std::string& target :
         {p.folder, p.folder + "/", p.folder + "/media", p.folder + "/media/slides", p.dir / "link",
          p.folder + "/media/../empty"}) {
        SCOPED_TRACE(target);
        test::TRecordingMessages messages;
        EXPECT_EQ(PublishToFolder(p.projectFile, target, {}), TPublishResult::Refused);
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Text,
                  "Selected folder can not be in the current project folder.");
        EXPECT_EQ(messages.Messages[0].Caption, "Publish Project");
        EXPECT_EQ(messages.Messages[0].Icon, TMsgIcon::Information);
        EXPECT_EQ(test::SnapshotTree(p.folder), before);
    }
}

// Where the copy cannot go on, the system's text says why, the copy stops at that entry, the
// project folder is as it was and no temporary file is left in the target.
TEST(PublishToFolder, AFailingTargetGivesTheSystemsTextAndLeavesNoTrace) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Causes of failure: a folder without write rights, a 1 MiB file-size limit below the 3 MiB
    // player (EFBIG), the target removed after the first file, no target at all, a plain file in
    // its place, and a link standing where a sub-folder goes.
    const Case cases[] = {
        {"read-only", "Permission denied"},
        {"full", "File too large"},
        {"vanished", "No such file or directory"},
        {"missing", "No such file or directory"},
        {"file", "Not a directory"},
        {"link where a folder goes", "It is a symbolic link, which is never written through"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        const std::string name = c.name;
        const std::string target = p.dir / "usb";
        if (name == "file") {
            p.dir.WriteFile("usb", "a file");
        } else if (name != "missing") {
            fs::create_directories(target);
        }
        if (name == "read-only") chmod(target.c_str(), 0555);
        if (name == "link where a folder goes") {
            fs::create_directories(p.dir / "elsewhere");
            ASSERT_EQ(symlink("../elsewhere", (target + "/media").c_str()), 0);
        }
        const test::TTreeSnapshot before = test::SnapshotTree(p.folder);

        // The lambda succeeds only when the publish returns Failed, and it records every message
        // shown as "Caption: Text" lines.
        test::TChildResult child = test::RunInChild([&](std::string& text) {
            // Without dropping rights, a privileged process could still write into the 0555
            // folder.
            if (name == "read-only" && !test::DropFileRights()) return false;
            if (name == "full") test::LimitFileSize(1 << 20);
            TPublishCallbacks callbacks;
            callbacks.Log = [&](TLogIcon icon, const std::string&) {
                // Removing the target mid-copy makes the next write fail on a vanished path.
                if (name == "vanished" && icon == TLogIcon::File) fs::remove_all(target);
            };
            test::TRecordingMessages messages;
            TPublishResult result = PublishToFolder(p.projectFile, target, callbacks);
            for (const auto& m : messages.Messages)
                text += m.Caption + ": " + m.Text + "\n";
            return result == TPublishResult::Failed;
        });
        EXPECT_EQ(child.Status, 0) << child.Text;
        // Exactly one message is shown, captioned "Error", carrying the system's own text.
        EXPECT_EQ(child.Text, "Error: " + c.text + "\n");
        EXPECT_EQ(test::SnapshotTree(p.folder), before);
        if (fs::is_directory(target)) {
            for (const auto& [path, value] : test::SnapshotTree(target))
                EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
        }
        // Nothing may land in "elsewhere" through the media link.
        EXPECT_TRUE(!fs::exists(p.dir / "elsewhere") || fs::is_empty(p.dir / "elsewhere"));
    }
}

TEST(PublishToFolder, CancellingStopsBetweenFilesAndChunks) {
    for (const char* when : {"after a file", "inside a file"}) {
        SCOPED_TRACE(when);
        Project p;
        const std::string target = p.dir / "usb";
        fs::create_directories(target);
        // Shared flag that PublishToFolder reads between files and between chunks.
        std::atomic<bool> cancel{false};
        TPublishCallbacks callbacks;
        callbacks.Cancel = &cancel;
        std::vector<std::string> lines;
        callbacks.Log = [&](TLogIcon icon, const std::string& text) {
            lines.push_back(text);
            // Cancels as soon as the first file has been logged.
            if (icon == TLogIcon::File && std::string(when) == "after a file") cancel = true;
        };
        callbacks.Progress = [&](uint64_t done, uint64_t) {
            // the player is the first file of more than a chunk
            if (done >= (1u << 20) && std::string(when) == "inside a file") cancel = true;
        };
        test::TRecordingMessages messages;
        EXPECT_EQ(PublishToFolder(p.projectFile, target, callbacks), TPublishResult::Cancelled);
        EXPECT_TRUE(messages.Messages.empty());
        // The log ends with the cancellation line.
        EXPECT_EQ(lines.back(), "Write cancelled!");
        test::TTreeSnapshot published = test::SnapshotTree(target);
        for (const auto& [path, value] : published)
            EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
        // sorted order: .hidden, Menu.exe, autorun.inf, ...
        EXPECT_EQ(published.count(".hidden"), 1u);
        // In both cases Menu.exe is missing: it was either never begun, or its partly written copy
        // was removed.
        EXPECT_EQ(published.count("Menu.exe"), 0u);
        EXPECT_EQ(published.count("autorun.inf"), 0u);
    }
}

TEST(PublishToFolder, LinksToFilesAreCopiedAndOtherEntriesSkipped) {
    Project p;
    p.dir.WriteFile("shared/logo.png", "LOGO");
    ASSERT_EQ(symlink("../shared/logo.png", (p.folder + "/logo.png").c_str()), 0);
    // Besides a regular file, the folder gets a link to a file, a link to a folder, a dangling
    // link and a named pipe.
    ASSERT_EQ(symlink("../shared", (p.folder + "/shared").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (p.folder + "/dangling").c_str()), 0);
    ASSERT_EQ(mkfifo((p.folder + "/pipe").c_str(), 0644), 0);
    const std::string target = p.dir / "usb";
    fs::create_directories(target);
    std::vector<std::string> errors;
    TPublishCallbacks callbacks;
    callbacks.Log = [&](TLogIcon icon, const std::string& text) {
        if (icon == TLogIcon::Error) errors.push_back(text);
    };
    test::TRecordingMessages messages;
    TCopyStats stats;
    ASSERT_EQ(PublishToFolder(p.projectFile, target, callbacks, &stats), TPublishResult::Done);
    EXPECT_EQ(ReadText(target + "/logo.png"), "LOGO");
    // A link to a file is published as an ordinary file holding the target's bytes.
    EXPECT_FALSE(fs::is_symlink(target + "/logo.png"));
    for (const char* name : {"shared", "dangling", "pipe"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(target + "/" + name))) << name;
    // The folder link, the dangling link and the pipe are each skipped and logged as an error.
    EXPECT_EQ(stats.Skipped, 3u);
    ASSERT_EQ(errors.size(), 3u);
    // Entries are visited in sorted order, so "dangling" comes before "pipe" and "shared".
    EXPECT_EQ(errors[0],
              "Skipped \"" + p.folder + "/dangling\": only files and folders are published");
}

// A file on another file system, whose size the system does not even know ahead (of /proc), is
// copied by reading it: the in-kernel copy refuses it or sees it as empty.
TEST(PublishToFolder, AFileOfAnotherFileSystemAndOfUnknownSizeIsCopiedWhole) {
    Project p;
    ASSERT_EQ(symlink("/proc/version", (p.folder + "/version.txt").c_str()), 0);
    const std::string target = p.dir / "usb";
    fs::create_directories(target);
    test::TRecordingMessages messages;
    ASSERT_EQ(PublishToFolder(p.projectFile, target, {}), TPublishResult::Done);
    const std::string copied = ReadText(target + "/version.txt");
    // The copy must hold the file's real content, not the empty result an up-front size of zero
    // would give.
    EXPECT_FALSE(copied.empty());
    EXPECT_EQ(copied, ReadText("/proc/version"));
}

} // namespace
} // namespace vl
