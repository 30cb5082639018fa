/*
 * Tests the atomic-write helpers: WriteFileAtomically replaces a target whole by way of a
 * temporary file, TAtomicFile exposes that temporary and drops it unless committed, and
 * RemoveStaleTemporaries clears old leftovers of one target. Each test works in a fresh TTempDir
 * and checks both the target's bytes and, through Names, that no extra entries remain beside it.
 * The short-write test forks, so the file-size limit and the ignored SIGXFSZ affect only the
 * child. The umask test puts the previous mask back before it checks the resulting modes.
 */
#include "model/AtomicFile.h"

#include "support/Samples.h"
#include "support/TempDir.h"

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vl {
namespace {

using test::ReadWholeFile;
using test::TTempDir;
using test::WriteWholeFile;

// Sorted so that a whole listing can be compared with a fixed vector whatever order the directory
// yields; any leftover temporary shows up as an extra name.
std::vector<std::string> Names(const TTempDir& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// lstat reports a link's own mode rather than its target's.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    return st.st_mode & 07777;
}

TEST(AtomicFile, AShortWriteLeavesTheOldFileAndNothingElse) {
    TTempDir dir;
    const std::string target = dir / "menu.exe";
    WriteWholeFile(target, std::vector<uint8_t>(50, 'o'));
    // a file-size limit makes the write come up short, as a full disk would
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The 50-byte old file is under the 100-byte limit, so only the 1000-byte replacement runs
    // into it.
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        int error = 0;
        bool ok = WriteFileAtomically(target, std::string(1000, 'n'), 0777, &error);
        // Exit 0 only when the call reported failure with EFBIG; 1 means it claimed success, 2
        // means any other error.
        _exit(ok ? 1 : error == EFBIG ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadWholeFile(target), std::vector<uint8_t>(50, 'o'));
    EXPECT_EQ(Names(dir), std::vector<std::string>{"menu.exe"});
}

TEST(AtomicFile, ReplacesWholeKeepingTheModeOrGivingTheUmasksOne) {
    TTempDir dir;
    const std::string kept = dir / "private.ini";
    WriteWholeFile(kept, {1, 2, 3});
    ASSERT_EQ(chmod(kept.c_str(), 0600), 0);
    // The existing file's 0600 survives a request for 0666.
    ASSERT_TRUE(WriteFileAtomically(kept, "new", 0666));
    EXPECT_EQ(ReadWholeFile(kept), (std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(ModeOf(kept), 0600u);

    // Under mask 027, a requested 0777 becomes 0777 & ~027 = 0750, and the call without a mode
    // gives 0640.
    const mode_t mask = umask(027);
    EXPECT_EQ(CurrentUmask(), 027u);
    ASSERT_TRUE(WriteFileAtomically(dir / "fresh.exe", "x", 0777));
    ASSERT_TRUE(WriteFileAtomically(dir / "fresh.txt", "x"));
    // Restored before the mode checks, so that a failing expectation cannot leave the mask changed
    // for later tests.
    umask(mask);
    EXPECT_EQ(CurrentUmask(), mask);
    EXPECT_EQ(ModeOf(dir / "fresh.exe"), 0750u);
    EXPECT_EQ(ModeOf(dir / "fresh.txt"), 0640u);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"fresh.exe", "fresh.txt", "private.ini"}));
}

TEST(AtomicFile, LinksFoldersAndDevicesAreRefusedUntouched) {
    TTempDir dir;
    WriteWholeFile(dir / "victim", {7});
    ASSERT_EQ(symlink("victim", (dir / "link").c_str()), 0);
    ASSERT_EQ(symlink("missing", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    const struct {
        const char* name;
        int error;
    } cases[] = {{"link", kErrorSymbolicLink},
                 {"dangling", kErrorSymbolicLink},
                 {"folder", EISDIR},
                 {"fifo", kErrorNotRegularFile}};
    for (const auto& c : cases) {
        int error = 0;
        // Each special entry is refused with its own error code, and FileErrorText has text for
        // every one of them.
        EXPECT_FALSE(WriteFileAtomically(dir / c.name, "written", 0666, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_FALSE(FileErrorText(error).empty());
    }
    // Nothing was written through the link, the dangling link's target was not created, and the
    // listing is unchanged.
    EXPECT_EQ(ReadWholeFile(dir / "victim"), std::vector<uint8_t>{7});
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_EQ(Names(dir),
              (std::vector<std::string>{"dangling", "fifo", "folder", "link", "victim"}));
}

TEST(AtomicFile, TheTemporaryNameIsFreshEachTimeAndDiscardedUnlessCommitted) {
    TTempDir dir;
    std::string first, second;
    {
        // Two opens on the same target get distinct temporaries in the target's folder. Leaving
        // the scope without committing removes both, even the one holding written data.
        TAtomicFile a(dir / "f"), b(dir / "f");
        ASSERT_TRUE(a.Open());
        ASSERT_TRUE(b.Open());
        first = a.TemporaryName();
        second = b.TemporaryName();
        EXPECT_NE(first, second);
        EXPECT_EQ(std::filesystem::path(first).parent_path(), dir.Path());
        EXPECT_TRUE(a.Write("abc", 3));
    }
    EXPECT_TRUE(Names(dir).empty());
}

// Sets the modification time secondsAgo in the past (negative: in the future), never following a
// link.
void Age(const std::string& path, long secondsAgo) {
    // times[0] is the access time and times[1] the modification time; both are set alike.
    timespec times[2] = {};
    times[0].tv_sec = times[1].tv_sec = time(nullptr) - secondsAgo;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Removal needs every condition: a regular file, the name "." + target + "." + twelve lowercase
// characters + ".tmp", and a modification time past the threshold. Here 601 seconds is old enough
// and 30 is not. A future time, uppercase, eleven or thirteen characters, a different prefix or
// suffix, and links, fifos or folders with a matching name all stay.
TEST(AtomicFile, OnlyOldStrayTemporariesOfTheTargetAreRemoved) {
    TTempDir dir;
    const std::string target = dir / "autorun.vlrprj";
    WriteWholeFile(target, std::vector<uint8_t>(10, 'p'));
    const std::string stray = ".autorun.vlrprj.0123456789ab.tmp";
    WriteWholeFile(dir / "victim", std::vector<uint8_t>(3, 'v'));
    mkdir((dir / ".autorun.vlrprj.folder000000.tmp").c_str(), 0700);
    mkfifo((dir / ".autorun.vlrprj.fifo00000000.tmp").c_str(), 0600);
    ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / ".autorun.vlrprj.link00000000.tmp").c_str()),
              0);
    struct {
        const char* name;
        long age;
        bool goes;
    } const cases[] = {
        {".autorun.vlrprj.0123456789ab.tmp", 3600, true},
        {".autorun.vlrprj.zzzzzzzzzzzz.tmp", 601, true},
        {".autorun.vlrprj.abcdefabcdef.tmp", 30, false},    // a save still writing elsewhere
        {".autorun.vlrprj.abcdefabcdee.tmp", -3600, false}, // from a clock ahead of ours
        {".autorun.vlrprj.ABCDEFABCDEF.tmp", 3600, false},  // not a name we make
        {".autorun.vlrprj.0123456789a.tmp", 3600, false},
        {".autorun.vlrprj.0123456789abc.tmp", 3600, false},
        {".autorun.vlrprj.0123456789ab.tmpx", 3600, false},
        {"autorun.vlrprj.0123456789ab.tmp", 3600, false},
        {".other.vlrprj.0123456789ab.tmp", 3600, false},
        {".autorun.vlrprj.link00000000.tmp", 3600, false},
        {".autorun.vlrprj.fifo00000000.tmp", 3600, false},
        {".autorun.vlrprj.folder000000.tmp", 3600, false},
        {"autorun.vlrprj", 3600, false},
        {"victim", 3600, false},
    };
    for (const auto& c : cases) {
        // symlink_status keeps existing links, fifos and folders from being overwritten, and lets
        // a dangling name count as present.
        if (!std::filesystem::exists(std::filesystem::symlink_status(dir / c.name)))
            WriteWholeFile(dir / c.name, std::vector<uint8_t>(5, 't'));
        Age(dir / c.name, c.age);
    }
    // Two cases are marked to go, so two removals are expected.
    int expected = 0;
    for (const auto& c : cases)
        expected += c.goes;
    EXPECT_EQ(RemoveStaleTemporaries(target), expected);
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(dir / c.name)), !c.goes)
            << c.name;
    EXPECT_EQ(ReadWholeFile(dir / "victim"), std::vector<uint8_t>(3, 'v'));
    EXPECT_EQ(ReadWholeFile(target), std::vector<uint8_t>(10, 'p'));

    // somebody else's stray in a shared folder is theirs to clear
    if (geteuid() == 0) {
        WriteWholeFile(dir / stray, std::vector<uint8_t>(5, 't'));
        ASSERT_EQ(chown((dir / stray).c_str(), 54321, 54321), 0);
        Age(dir / stray, 3600);
        EXPECT_EQ(RemoveStaleTemporaries(target), 0);
        EXPECT_TRUE(std::filesystem::exists(dir / stray));
    }
    // a missing folder and an empty path remove nothing
    EXPECT_EQ(RemoveStaleTemporaries(dir / "missing/autorun.vlrprj"), 0);
    EXPECT_EQ(RemoveStaleTemporaries(""), 0);
}

} // namespace
} // namespace vl
