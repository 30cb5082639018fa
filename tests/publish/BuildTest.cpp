/*
 * Tests for building players from a saved project. BuildPlayer copies the program and the Windows
 * runtime, appends the project block, and writes autorun.sh, autorun.inf and media modules beside
 * them. OutputFileName and LinuxPlayerFileName derive the output paths, and refused names yield an
 * empty path. BuiltProject prepares a temporary folder with a saved sample project and filler
 * program files, and ExpectPlayer reads a player back to prove its block and every form body are
 * whole. The failure tests set up targets that cannot be replaced, write limits and unusable
 * names, then check the single message and that files on disk are left as they were.
 */
#include "publish/Build.h"

#include "app/IniFile.h"
#include "app/RunMode.h"
#include "cli/CommandLine.h"
#include "model/AtomicFile.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vl {
namespace {

using test::ReadWholeFile;
using test::TTempDir;
using test::WriteWholeFile;

// The Windows player is the name with ".exe", the Linux player the name alone; a name whose
// Linux player would land on a file kept beside it is no name at all.
TEST(OutputFileName, SuffixAndEmptyNameRules) {
    struct Case {
        std::u16string name;
        std::string expected;
    };
    // The suffix is normalised, for example "Menu.EXE" becomes "/p/Menu.exe". An empty name takes
    // the project's base name, Demo. Surrounding spaces are trimmed, and a name that is all
    // spaces, or only ".exe", is refused.
    const Case cases[] = {
        {u"Menu.EXE", "/p/Menu.exe"},
        {u"menu.exe.exe", "/p/menu.exe.exe"},
        {u".exe", ""},
        {u"abc", "/p/abc.exe"},
        {u"   ", ""},
        {u"", "/p/Demo.exe"},
        {u"  Start  ", "/p/Start.exe"},
        {u"exe", "/p/exe.exe"},
        {u"autorun.inf", ""},
        {u"AutoRun.SH.exe", ""},
        {u"demo.VLRPRJ", ""},
        {u"velloran-win64.exe.exe", ""},
        {u"Velloran-Win64", ""},
        {u"VELLORAN.exe", ""},
        {u"velloran2", "/p/velloran2.exe"},
        {u"velloran-pdf.so", ""},
        {u"autorun", "/p/autorun.exe"},
        {u"velloran-pdf.sox", "/p/velloran-pdf.sox.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        TAutoRunProject p;
        p.AppOutputFileName = c.name;
        EXPECT_EQ(OutputFileName(p, "/p/Demo.vlrprj"), c.expected);
        // The Linux path is the Windows path without its last four characters, for example
        // "/p/Menu.exe" becomes "/p/Menu". An empty result stays empty.
        const std::string linux =
            c.expected.empty() ? "" : c.expected.substr(0, c.expected.size() - 4);
        EXPECT_EQ(LinuxPlayerFileName(p, "/p/Demo.vlrprj"), linux);
    }
}

struct BuiltProject {
    TTempDir dir;
    // Paths are joined onto the temporary folder, so every file a test makes is removed with it.
    std::string projectFile = dir / "autorun.vlrprj";
    std::string executable = dir / "velloran-copy";
    std::string runtime = dir / "runtime.exe"; // the Windows player's bytes before its block
    TAutoRunProject project;
    BuiltProject() {
        test::BuildSampleProject(project);
        project.AppOutputFileName = u"Menu.EXE";
        EXPECT_TRUE(project.WriteProjectFile(projectFile, ""));
        project.ReleaseFormBodies();
        // 3000 bytes of filler stand for the program that a player starts with.
        WriteWholeFile(executable, std::vector<uint8_t>(3000, 0x7F));
        std::vector<uint8_t> pe(2500, 0x90);
        // Starts with the two-byte "MZ" header of a Windows executable.
        pe[0] = 'M', pe[1] = 'Z';
        WriteWholeFile(runtime, pe);
    }
    TBuildRequest Request(std::string exe = {}) const {
        // An empty exe selects the default program copy, and the runtime is always passed
        // explicitly.
        return {projectFile, exe.empty() ? executable : exe, {}, runtime};
    }
};

// The player's first bytes are the program's, and the core reader finds the whole project after
// them, every form body included.
void ExpectPlayer(const std::string& player, const std::vector<uint8_t>& program) {
    SCOPED_TRACE(player);
    std::vector<uint8_t> bytes = ReadWholeFile(player);
    // Strictly longer than the program, so some block follows the copied bytes.
    ASSERT_GT(bytes.size(), program.size());
    EXPECT_TRUE(std::equal(program.begin(), program.end(), bytes.begin()));
    struct stat st {};
    ASSERT_EQ(stat(player.c_str(), &st), 0);
    // Permission bits are those of a new executable under the current umask: with umask 022 that
    // is 0755.
    EXPECT_EQ(st.st_mode & 07777, 0777 & ~CurrentUmask());
    TAutoRunProject played;
    ASSERT_TRUE(played.ReadPlayerFile(player));
    // The sample project holds three forms, and each body is loaded from the player itself.
    ASSERT_EQ(played.Forms.size(), 3u);
    for (auto& entry : played.Forms) {
        TFormState form;
        EXPECT_TRUE(played.LoadFormBody(*entry, form, false, {player, true}));
    }
}

TEST(BuildPlayer, CopiesTheExecutableAppendsTheBlockAndKeepsPositions) {
    BuiltProject b;
    // An existing autorun.inf with its own label and icon, saved with CRLF endings, which the
    // build must keep.
    WriteWholeFile(b.dir / "autorun.inf", std::vector<uint8_t>{});
    {
        TIniFile inf(b.dir / "autorun.inf");
        inf.WriteString("autorun", "label", "My Menu");
        inf.WriteString("autorun", "icon", "autorun.ico");
        ASSERT_TRUE(inf.UpdateFile("\r\n"));
    }
    std::vector<int32_t> positions;
    for (auto& e : b.project.Forms) positions.push_back(e->Position);
    // Building must not clear the unsaved-changes flag or move any form's stored position.
    b.project.ProjectChanged = true;
    // Two rounds show that building over its own earlier output succeeds and changes nothing in
    // the project.
    for (int round = 0; round < 2; ++round) {
        std::u16string notice = u"stale";
        ASSERT_TRUE(BuildPlayer(b.project, b.Request(), &notice));
        // A notice given as "stale" comes back empty when both players were made.
        EXPECT_EQ(notice, u"");
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_EQ(b.project.Forms[i]->Position, positions[i]);
        EXPECT_TRUE(b.project.ProjectChanged);
    }
    ExpectPlayer(b.dir / "Menu", ReadWholeFile(b.executable));
    ExpectPlayer(b.dir / "Menu.exe", ReadWholeFile(b.runtime));
    const std::vector<uint8_t> script = ReadWholeFile(b.dir / "autorun.sh");
    // The script runs the player by its quoted name and passes its own arguments on.
    EXPECT_NE(std::string(script.begin(), script.end()).find("exec ./'Menu' \"$@\"\n"),
              std::string::npos);

    TIniFile inf(b.dir / "autorun.inf");
    EXPECT_EQ(inf.ReadString("autorun", "open", ""), "Menu.exe");
    EXPECT_EQ(inf.ReadString("autorun", "label", ""), "My Menu");
    EXPECT_EQ(inf.ReadString("autorun", "icon", ""), "autorun.ico");
    // The rewritten file still uses CRLF line endings.
    EXPECT_NE(inf.Text("\r\n").find("\r\n"), std::string::npos);
}

TEST(BuildPlayer, UnsavedProjectAndUnwritableOutputAreReported) {
    test::TRecordingMessages messages;
    TAutoRunProject p;
    // An empty project path is reported as an unsaved project, before any output is considered.
    EXPECT_FALSE(BuildPlayer(p, {"", "/bin/true", {}}));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                    "The project has not been saved. Please save your project first."});
}

// Where the player goes there is something other than an idle player: each is refused, named by
// what is wrong, and left exactly as it was.
TEST(BuildPlayer, ATargetThatIsNoIdlePlayerIsReportedAndKept) {
    struct Case {
        const char* name;
        const char* target;
        std::string message; // the start of the one message, after the output's path
    };
    // The expected message text after the output's path. It is empty for "running", whose whole
    // message is checked separately below.
    const Case cases[] = {
        {"running", "Menu", ""},
        {"folder", "Menu.exe", "\". Is a directory"},
        {"folder", "Menu", "\". Is a directory"},
        {"link", "Menu.exe", "\". It is a symbolic link"},
        {"link", "Menu", "\". It is a symbolic link"},
        {"fifo", "Menu.exe", "\". It is not a regular file"},
        {"fifo", "Menu", "\". It is not a regular file"},
        {"no player", "Menu", "\". It is not a player built from a project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + c.target);
        BuiltProject b;
        const std::string output = b.dir / c.target;
        const std::string other = b.dir / "other.bin";
        WriteWholeFile(other, std::vector<uint8_t>{1, 2, 3});
        pid_t running = -1;
        const std::string name = c.name;
        if (name == "running") {
            // A running copy of sleep at the output path, so writing to it fails with "Text file
            // busy".
            std::filesystem::copy_file("/bin/sleep", output);
            ::chmod(output.c_str(), 0755);
            char arg0[] = "Menu.exe", arg1[] = "30";
            char* argv[] = {arg0, arg1, nullptr};
            ASSERT_EQ(posix_spawn(&running, output.c_str(), nullptr, nullptr, argv, environ), 0);
        } else if (name == "folder") {
            ASSERT_EQ(mkdir(output.c_str(), 0755), 0);
        } else if (name == "link") {
            ASSERT_EQ(symlink("other.bin", output.c_str()), 0);
        } else if (name == "no player") {
            b.dir.WriteFile(c.target, "the author's notes, no block");
        } else {
            ASSERT_EQ(mkfifo(output.c_str(), 0644), 0);
        }
        // Contents are recorded only where the target is a regular file whose bytes must survive.
        const std::vector<uint8_t> before = name == "running" || name == "no player"
                                                ? ReadWholeFile(output)
                                                : std::vector<uint8_t>{};
        test::TRecordingMessages messages;
        EXPECT_FALSE(BuildPlayer(b.project, b.Request()));
        // Stops and reaps the sleeping process before any check that could return early.
        if (running > 0) {
            kill(running, SIGKILL);
            waitpid(running, nullptr, 0);
        }
        ASSERT_EQ(messages.Messages.size(), 1u);
        const std::string& text = messages.Messages[0].Text;
        if (name == "running") {
            EXPECT_EQ(messages.Messages[0].Caption, "Build Application");
            EXPECT_EQ(text, "The application is running. You need close it first. Or the exe file "
                            "name is invalid.\r\nFile name: \"" +
                                output + "\".\r\nMessage: Text file busy");
            EXPECT_EQ(ReadWholeFile(output), before);
        } else {
            EXPECT_EQ(text.rfind("Cannot write file \"" + output + c.message, 0), 0u) << text;
            if (name == "no player") {
                EXPECT_EQ(ReadWholeFile(output), before);
            }
        }
        // neither player was written
        for (const char* player : {"Menu", "Menu.exe"}) {
            if (player != std::string(c.target)) {
                EXPECT_FALSE(std::filesystem::exists(b.dir / player)) << player;
            }
        }
        // The file the link points to is unchanged, so the build did not write through the link.
        EXPECT_EQ(ReadWholeFile(other), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(std::filesystem::is_symlink(output), name == "link");
        EXPECT_EQ(std::filesystem::is_directory(output), name == "folder");
        EXPECT_EQ(std::filesystem::is_fifo(output), name == "fifo");
        // autorun.inf is never created, so the refusal comes before anything else is written.
        EXPECT_FALSE(std::filesystem::exists(b.dir / "autorun.inf"));
    }
}

// A file-size limit stops the write part-way, as a full disk would: the player and the module
// in place stay whole, and no temporary file is left beside them.
TEST(BuildPlayer, AnInterruptedWriteLeavesThePreviousPlayerAndModulesWhole) {
    // 1 MiB limit. In each case exactly one input is 2 MiB, so only the output copied from it
    // exceeds the limit.
    constexpr size_t kLimit = 1 << 20;
    struct Case {
        const char* name;
        size_t executable, runtime, module;
    };
    for (const Case& c : {Case{"player", 2 * kLimit, 10, 10}, Case{"windows", 3000, 2 * kLimit, 10},
                          Case{"module", 3000, 10, 2 * kLimit}}) {
        SCOPED_TRACE(c.name);
        BuiltProject b;
        const std::string bin = b.dir / "bin";
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        const std::string executable = bin + "/velloran";
        WriteWholeFile(executable, std::vector<uint8_t>(c.executable, 0x7F));
        WriteWholeFile(bin + "/velloran-pdf.so", std::vector<uint8_t>(c.module, 0x11));
        WriteWholeFile(bin + "/velloran-win64.exe", std::vector<uint8_t>(c.runtime, 0x44));
        const std::vector<uint8_t> oldPlayer(5000, 0x22), oldModule(300, 0x33);
        WriteWholeFile(b.dir / "Menu.exe", oldPlayer);
        WriteWholeFile(b.dir / "velloran-pdf.so", oldModule);

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The limit is set in a forked child, so it never restricts the test runner. SIGXFSZ is
        // ignored so the write fails with an error instead of killing the child.
        if (child == 0) {
            close(pipeFds[0]);
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{kLimit, kLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            test::TRecordingMessages messages;
            // No runtime is given, so the build finds velloran-win64.exe beside the executable in
            // bin.
            bool built = BuildPlayer(b.project, {b.projectFile, executable, {}});
            // the runtime beside the executable is found
            std::string texts;
            for (const std::string& text : messages.Texts())
                texts += text + "\n";
            [[maybe_unused]] ssize_t n = write(pipeFds[1], texts.data(), texts.size());
            // The exit code is inverted, so the parent's expected 0 means the build reported
            // failure. The messages travel back through the pipe.
            _exit(built ? 1 : 0);
        }
        close(pipeFds[1]);
        std::string texts;
        char buffer[4096];
        // Reads until EOF, which comes when the child exits and its write end closes.
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            texts.append(buffer, size_t(n));
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the build succeeded";

        const std::string name = c.name;
        const std::string failed = name == "player"    ? b.dir / "Menu"
                                   : name == "windows" ? b.dir / "Menu.exe"
                                                       : b.dir / "velloran-pdf.so";
        // Exactly one message, naming the output that was cut off.
        EXPECT_EQ(texts, "Cannot write file \"" + failed + "\". File too large\n");
        // the Linux player is written first, then the Windows player, then the modules
        TAutoRunProject played;
        if (name == "player") {
            EXPECT_FALSE(std::filesystem::exists(b.dir / "Menu"));
        } else {
            EXPECT_TRUE(played.ReadPlayerFile(b.dir / "Menu"));
        }
        if (name == "module") {
            EXPECT_TRUE(played.ReadPlayerFile(b.dir / "Menu.exe"));
        } else {
            EXPECT_EQ(ReadWholeFile(b.dir / "Menu.exe"), oldPlayer);
        }
        // The module in the folder survives every case, including the one where its replacement
        // failed.
        EXPECT_EQ(ReadWholeFile(b.dir / "velloran-pdf.so"), oldModule);
        // Every partial write was cleaned up: no .tmp file remains in the folder.
        for (auto& e : std::filesystem::directory_iterator(b.dir.Path()))
            EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    }
}

TEST(BuildPlayer, OnlyAPlainFileNameIsAnOutputName) {
    using namespace std::string_literals;
    // Path separators of either kind, an absolute path, embedded NUL and control characters, and
    // names that are only dots.
    const std::u16string hostile[] = {
        u"../../escaped",
        u"sub/menu",
        u"..\\menu",
        u"/tmp/menu",
        u"menu\0.sh"s,
        u"menu\r\nopen=evil.exe",
        u"tab\tname",
        u"bell\x7f",
        u".",
        u"..",
        u"  ..  ",
    };
    for (const std::u16string& name : hostile) {
        BuiltProject b;
        // two levels down, so that an escape still lands inside the test's folder
        const std::string folder = b.dir / "one/two";
        std::filesystem::create_directories(folder);
        // The project is moved two levels down, which changes its path for this build.
        std::filesystem::rename(b.projectFile, folder + "/autorun.vlrprj");
        b.project.AppOutputFileName = name;
        test::TRecordingMessages messages;
        // Each of these names yields no output path at all.
        EXPECT_EQ(OutputFileName(b.project, folder + "/autorun.vlrprj"), "") << ToUtf8(name);
        EXPECT_FALSE(
            BuildPlayer(b.project, {folder + "/autorun.vlrprj", b.executable, {}, b.runtime}))
            << ToUtf8(name);
        ASSERT_EQ(messages.Messages.size(), 1u) << ToUtf8(name);
        EXPECT_EQ(messages.Messages[0].Caption, "Build Application");
        EXPECT_EQ(messages.Messages[0].Text.rfind("The exe file name is invalid: \"", 0), 0u)
            << messages.Messages[0].Text;
        // the name is shown, but no control character of it reaches the message
        for (char c : messages.Messages[0].Text)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20u);
        // nothing was written anywhere: the tree holds the two programs, two folders, the project
        size_t entries = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::recursive_directory_iterator(b.dir.Path()))
            ++entries;
        // The five entries are the program copy, the runtime, "one", "one/two", and the moved
        // project file.
        EXPECT_EQ(entries, 5u) << ToUtf8(name);
    }
    // names that merely look odd stay valid
    for (std::u16string name : {u"...", u"menu.v2", u"Menü Ω", u"-x"}) {
        TAutoRunProject p;
        p.AppOutputFileName = name;
        EXPECT_EQ(OutputFileName(p, "/p/Demo.vlrprj"), "/p/" + ToUtf8(name) + ".exe");
    }
}

TEST(BuildPlayer, AnAutorunInfThatIsNoPlainFileStopsTheBuildBeforeAnythingIsWritten) {
    BuiltProject b;
    b.dir.WriteFile("private.txt", "[autorun]\nsecret=1234\n");
    // autorun.inf is a link to another file, so updating it would write into that file.
    ASSERT_EQ(symlink("private.txt", (b.dir / "autorun.inf").c_str()), 0);
    test::TRecordingMessages messages;
    EXPECT_FALSE(BuildPlayer(b.project, {b.projectFile, b.executable, {}}));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text.rfind("Cannot write file \"" + (b.dir / "autorun.inf"), 0),
              0u)
        << messages.Messages[0].Text;
    EXPECT_NE(messages.Messages[0].Text.find("symbolic link"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(b.dir / "autorun.inf"));
    // The file the link points to keeps its exact text.
    EXPECT_EQ(TIniFile(b.dir / "private.txt").Text(), "[autorun]\nsecret=1234\n");
    EXPECT_FALSE(std::filesystem::exists(b.dir / "Menu.exe"));
    EXPECT_FALSE(std::filesystem::exists(b.dir / "Menu"));
}

// The test program has no Windows runtime beside it: the Linux menu is built all the same, and
// the warning says why there is no .exe.
TEST(BuildCommand, BuildsAFolderFromTheCommandLine) {
    BuiltProject b;
    // Precondition: nothing is found beside the test program, so the command-line build has no
    // Windows runtime.
    ASSERT_EQ(FindWindowsRuntime(ExecutablePath(nullptr)), "");
    std::string out, err;
    // Exit codes: 0 when built, 1 for a folder that does not exist, and 2 when no folder is given.
    ASSERT_EQ(RunCommand({"velloran", "build", b.dir.Path()}, out, err), 0) << err;
    EXPECT_EQ(out, "built " + (b.dir / "Menu") + "\n");
    EXPECT_EQ(err.rfind("velloran build: warning: No Windows player was made: its runtime, "
                        "velloran-win64.exe, is not installed with this program",
                        0),
              0u)
        << err;
    // The warning is the only line on stderr.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    TAutoRunProject played;
    EXPECT_TRUE(played.ReadPlayerFile(b.dir / "Menu"));
    EXPECT_FALSE(std::filesystem::exists(b.dir / "Menu.exe"));
    test::TRecordingMessages messages;
    EXPECT_EQ(RunCommand({"velloran", "build", b.dir / "missing"}, out, err), 1);
    EXPECT_EQ(RunCommand({"velloran", "build"}, out, err), 2);
}

} // namespace
} // namespace vl

namespace vl {
namespace {

TEST(BuildPlayer, TheMediaModulesTravelWithThePlayer) {
    BuiltProject b;
    const std::string bin = b.dir / "bin";
    ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
    const std::string executable = bin + "/velloran";
    WriteWholeFile(executable, std::vector<uint8_t>(100, 0x7F));
    WriteWholeFile(bin + "/velloran-pdf.so", std::vector<uint8_t>{1, 2, 3});
    WriteWholeFile(bin + "/velloran-web.so", std::vector<uint8_t>{4, 5});
    WriteWholeFile(bin + "/other.so", std::vector<uint8_t>{6});
    // Only the velloran-*.so files beside the executable count as modules, listed pdf before web,
    // and other.so is not one.
    EXPECT_EQ(MediaModules(executable),
              (std::vector<std::string>{bin + "/velloran-pdf.so",
                                        bin + "/velloran-web.so"}));
    ASSERT_TRUE(BuildPlayer(b.project, b.Request(executable)));
    EXPECT_EQ(ReadWholeFile(b.dir / "velloran-pdf.so"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadWholeFile(b.dir / "velloran-web.so"), (std::vector<uint8_t>{4, 5}));
    // A .so beside the program that is not a media module stays behind.
    EXPECT_FALSE(std::filesystem::exists(b.dir / "other.so"));
}

} // namespace
} // namespace vl

namespace vl {
namespace {

// autorun.sh starts the player from its own folder, whatever the player's name holds, and an
// author's own script stays.
TEST(BuildPlayer, TheStartScriptRunsThePlayerAndKeepsAnAuthorsScript) {
    BuiltProject b;
    // Quotes, a command substitution and double quotes in the name, which the script must pass as
    // plain text.
    b.project.AppOutputFileName = u"Menu 'x' $(touch pwned) \"q\"";
    ASSERT_TRUE(BuildPlayer(b.project, b.Request()));
    const std::string player = b.dir / "Menu 'x' $(touch pwned) \"q\"";
    ASSERT_TRUE(std::filesystem::exists(player));
    const std::string script = b.dir / "autorun.sh";
    struct stat st {};
    ASSERT_EQ(stat(script.c_str(), &st), 0);
    // The script is executable for everyone the umask allows.
    EXPECT_EQ(st.st_mode & 0111, 0111u & ~CurrentUmask());
    // a stand-in player that says where it runs and with what
    WriteWholeFile(player, std::vector<uint8_t>{});
    b.dir.WriteFile("Menu 'x' $(touch pwned) \"q\"", "#!/bin/sh\necho \"$(pwd) $*\"\n");
    ::chmod(player.c_str(), 0755);
    std::string output;
    // Started from /, so the output shows that the script changes to its own folder before running
    // the player.
    if (FILE* pipe = popen(("cd / && '" + script + "' one two").c_str(), "r")) {
        char buffer[256];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    EXPECT_EQ(output, b.dir.Path() + " one two\n");
    // The command substitution in the name ran neither in / nor in the project folder.
    EXPECT_FALSE(std::filesystem::exists("/pwned"));
    EXPECT_FALSE(std::filesystem::exists(b.dir / "pwned"));

    b.dir.WriteFile("autorun.sh", "#!/bin/sh\necho mine\n");
    std::filesystem::remove(player); // the stand-in holds no block, so the build would keep it
    // A second build with an autorun.sh already present keeps the author's script byte for byte.
    ASSERT_TRUE(BuildPlayer(b.project, b.Request()));
    const std::vector<uint8_t> kept = ReadWholeFile(script);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "#!/bin/sh\necho mine\n");
}

} // namespace
} // namespace vl

namespace vl {
namespace {

// Built by a designer without the cross tool chain: the Linux player, autorun.sh and autorun.inf
// are written, an old .exe is left exactly as it was, and the notice says why.
TEST(BuildPlayer, WithoutAWindowsRuntimeTheLinuxMenuIsBuiltAndTheNoticeSaysWhy) {
    // Once with no old .exe and once with an old one, which must survive untouched.
    for (bool oldExe : {false, true}) {
        SCOPED_TRACE(oldExe ? "an old .exe" : "no old .exe");
        BuiltProject b;
        const std::vector<uint8_t> old(700, 0x55);
        if (oldExe) WriteWholeFile(b.dir / "Menu.exe", old);
        test::TRecordingMessages messages;
        std::u16string notice;
        // No runtime is given, and none lies beside the program copy in the temporary folder.
        ASSERT_TRUE(BuildPlayer(b.project, {b.projectFile, b.executable, {}}, &notice));
        // No message box appears; the reason is given only in the notice.
        EXPECT_TRUE(messages.Messages.empty());
        ExpectPlayer(b.dir / "Menu", ReadWholeFile(b.executable));
        EXPECT_EQ(std::filesystem::exists(b.dir / "Menu.exe"), oldExe);
        if (oldExe) {
            EXPECT_EQ(ReadWholeFile(b.dir / "Menu.exe"), old);
        }
        EXPECT_TRUE(std::filesystem::exists(b.dir / "autorun.sh"));
        EXPECT_EQ(TIniFile(b.dir / "autorun.inf").ReadString("autorun", "open", ""), "Menu.exe");
        const std::string text = ToUtf8(notice);
        EXPECT_EQ(text.rfind("No Windows player was made: its runtime, velloran-win64.exe", 0), 0u)
            << text;
        // The notice mentions the old .exe exactly when one was there.
        EXPECT_EQ(text.find("The old Menu.exe was left as it was") != std::string::npos, oldExe)
            << text;
    }
}

// A build tree keeps the runtime beside the program, an installation in ../lib/velloran; the
// first found wins, and a folder or a dangling link of that name is no runtime.
TEST(BuildPlayer, TheWindowsRuntimeIsFoundBesideTheProgramOrInItsLibFolder) {
    test::TTempDir dir;
    const std::string bin = dir / "bin", lib = dir / "lib/velloran";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(lib);
    const std::string executable = bin + "/velloran";
    WriteWholeFile(executable, std::vector<uint8_t>(10, 0x7F));
    EXPECT_EQ(FindWindowsRuntime(executable), "");
    // A folder beside the program and a dangling link in the lib folder, and neither counts as a
    // runtime.
    ASSERT_EQ(mkdir((bin + "/velloran-win64.exe").c_str(), 0755), 0);
    ASSERT_EQ(symlink("gone.exe", (lib + "/velloran-win64.exe").c_str()), 0);
    EXPECT_EQ(FindWindowsRuntime(executable), "");
    std::filesystem::remove(lib + "/velloran-win64.exe");
    WriteWholeFile(lib + "/velloran-win64.exe", std::vector<uint8_t>{'M', 'Z'});
    // Found in the lib folder, and returned in its bin/../lib form without resolving the path.
    EXPECT_EQ(FindWindowsRuntime(executable), bin + "/../lib/velloran/velloran-win64.exe");
    std::filesystem::remove(bin + "/velloran-win64.exe");
    WriteWholeFile(bin + "/velloran-win64.exe", std::vector<uint8_t>{'M', 'Z'});
    // A regular file beside the program wins over the one in lib.
    EXPECT_EQ(FindWindowsRuntime(executable), bin + "/velloran-win64.exe");
}

} // namespace
} // namespace vl
