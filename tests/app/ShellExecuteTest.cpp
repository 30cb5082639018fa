#include "app/ShellExecute.h"

#include "app/ShellMessages.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vl {
namespace {

namespace fs = std::filesystem;

class TRecordingLauncher : public IProcessLauncher {
public:
    TLaunchOutcome Launch(const TLaunchRequest& request) override {
        Calls.push_back(request);
        return Outcome;
    }
    std::vector<TLaunchRequest> Calls;
    TLaunchOutcome Outcome{0, 0};
};

void MakeExecutable(const std::string& path) {
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The detached start writes on its own time; wait for its closing line.
std::string WaitForOutput(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        std::string text = ReadAll(path);
        if (text.ends_with("end\n")) return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadAll(path);
}

class TPathGuard {
public:
    explicit TPathGuard(const std::string& path) {
        const char* old = std::getenv("PATH");
        FHad = old != nullptr;
        if (old) FOld = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~TPathGuard() {
        if (FHad)
            setenv("PATH", FOld.c_str(), 1);
        else
            unsetenv("PATH");
    }

private:
    bool FHad = false;
    std::string FOld;
};

TEST(ShellExecute, SplitsParametersLikeAShell) {
    const struct {
        std::u16string Text;
        std::vector<std::string> Arguments;
    } cases[] = {
        {u"", {}},
        {u"   ", {}},
        {u"-a  b\tc", {"-a", "b", "c"}},
        {u"\"two words\" x", {"two words", "x"}},
        {u"a\"b c\"d", {"ab cd"}},
        {u"\"\" x", {"", "x"}},
        {u"\"unclosed quote", {"unclosed quote"}},
        {u"caf\u00e9", {"caf\xc3\xa9"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitParameters(c.Text), c.Arguments) << ToUtf8(c.Text);
}

TEST(ShellExecute, StartsOrHandsOverEachKindOfTarget) {
    test::TTempDir dir;
    dir.WriteFile("tool.sh", "#!/bin/sh\n");
    MakeExecutable(dir / "tool.sh");
    dir.WriteFile("doc.txt", "text");
    dir.WriteFile("sub/readme.txt", "text");
    dir.WriteFile("noexec.sh", "#!/bin/sh\n"); // a script without the x bit is a document

    const struct {
        std::u16string Verb;
        std::string File;
        std::u16string Parameters;
        std::string Folder;
        std::string Program;
        std::vector<std::string> Arguments;
        bool Wait;
    } cases[] = {
        {u"open",
         dir / "tool.sh",
         u"-a \"b c\" d",
         dir / "sub",
         dir / "tool.sh",
         {"-a", "b c", "d"},
         false},
        {u"open", dir / "tool.sh", u"", "", dir / "tool.sh", {}, false},
        {u"OPEN", dir / "doc.txt", u"ignored", "", "xdg-open", {dir / "doc.txt"}, true},
        {u"", dir / "doc.txt", u"", "", "xdg-open", {dir / "doc.txt"}, true},
        {u"open", dir / "noexec.sh", u"", "", "xdg-open", {dir / "noexec.sh"}, true},
        {u"open", dir / "sub", u"", "", "xdg-open", {dir / "sub"}, true},
        {u"open", "readme.txt", u"", dir / "sub", "xdg-open", {dir / "sub/readme.txt"}, true},
        {u"open",
         "https://example.com/a?b",
         u"",
         "",
         "xdg-open",
         {"https://example.com/a?b"},
         true},
        {u"open", "HTTP://example.com", u"", "", "xdg-open", {"HTTP://example.com"}, true},
        {u"open", "ftp://example.com", u"", "", "xdg-open", {"ftp://example.com"}, true},
        {u"open", "file:///tmp", u"", "", "xdg-open", {"file:///tmp"}, true},
        {u"open",
         "mailto:someone@example.com",
         u"",
         "",
         "xdg-open",
         {"mailto:someone@example.com"},
         true},
        {u"open", "www.example.com", u"", "", "xdg-open", {"http://www.example.com"}, true},
        {u"print", dir / "doc.txt", u"", "", "lp", {dir / "doc.txt"}, true},
        {u"Print", "doc.txt", u"", dir.Path(), "lp", {dir / "doc.txt"}, true},
        {u"explore", dir / "sub", u"", "", "xdg-open", {dir / "sub"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Verb) + " " + c.File);
        test::TRecordingMessages messages;
        TRecordingLauncher launcher;
        TShell shell(launcher, messages);
        EXPECT_TRUE(shell.ShellExecute(c.Verb, c.File, c.Parameters, c.Folder, 1));
        EXPECT_TRUE(messages.Messages.empty());
        ASSERT_EQ(launcher.Calls.size(), 1u);
        EXPECT_EQ(launcher.Calls[0].Program, c.Program);
        EXPECT_EQ(launcher.Calls[0].Arguments, c.Arguments);
        EXPECT_EQ(launcher.Calls[0].Folder, c.Folder);
        EXPECT_EQ(launcher.Calls[0].WaitForExit, c.Wait);
    }
}

TEST(ShellExecute, FailuresShowTheirMessageOnce) {
    test::TTempDir dir;
    dir.WriteFile("doc.txt", "text");
    dir.WriteFile("sub/x.txt", "text");
    dir.WriteFile("tool.sh", "#!/bin/sh\n");
    MakeExecutable(dir / "tool.sh");

    const std::string notFound = "The specified file was not found.";
    const std::string pathNotFound = "The specified path was not found.";
    const std::string noAssociation =
        "There is no application associated with the given filename extension.";
    const struct {
        std::u16string Verb;
        std::string File;
        std::string Folder;
        TLaunchOutcome Outcome;
        std::string Message;
        bool Launched;
    } cases[] = {
        {u"open", dir / "missing.txt", "", {0, 0}, notFound, false},
        {u"open", dir / "nofolder/x.txt", "", {0, 0}, pathNotFound, false},
        {u"open", "doc.txt", dir / "nofolder", {0, 0}, pathNotFound, false},
        {u"open", dir / "doc.txt/x", "", {0, 0}, pathNotFound, false},
        {u"print", dir / "missing.txt", "", {0, 0}, notFound, false},
        {u"explore", dir / "nofolder", "", {0, 0}, pathNotFound, false},
        {u"explore", dir / "doc.txt", "", {0, 0}, pathNotFound, false},
        {u"print", dir / "sub", "", {0, 0}, noAssociation, false},
        {u"edit", dir / "doc.txt", "", {0, 0}, noAssociation, false},
        // The opener is missing from PATH, or finds no tool, or its tool fails.
        {u"open", dir / "doc.txt", "", {ENOENT, -1}, noAssociation, true},
        {u"print", dir / "doc.txt", "", {ENOENT, -1}, noAssociation, true},
        {u"open", dir / "doc.txt", "", {0, 3}, noAssociation, true},
        {u"open",
         "https://example.com",
         "",
         {0, 4},
         "The filename association is incomplete or invalid.",
         true},
        {u"open", dir / "doc.txt", "", {0, 2}, notFound, true},
        {u"print",
         dir / "doc.txt",
         "",
         {0, 1},
         "The operating system is out of memory or resources.",
         true},
        // The program itself cannot start.
        {u"open",
         dir / "tool.sh",
         "",
         {ENOEXEC, -1},
         "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).",
         true},
        {u"open",
         dir / "tool.sh",
         "",
         {EACCES, -1},
         "The operating system denied access to the specified file.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Verb) + " " + c.File);
        test::TRecordingMessages messages;
        test::TRecordingMessages installed; // the process-wide service hears nothing
        TRecordingLauncher launcher;
        launcher.Outcome = c.Outcome;
        TShell shell(launcher, messages);
        EXPECT_FALSE(shell.ShellExecute(c.Verb, c.File, u"", c.Folder, 1));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.Message});
        EXPECT_EQ(messages.Messages.at(0).Caption, "Error");
        EXPECT_TRUE(installed.Messages.empty());
        EXPECT_EQ(launcher.Calls.size(), c.Launched ? 1u : 0u);
    }
}

TEST(ShellExecute, UnreadableDocumentIsAccessDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads everything";
    test::TTempDir dir;
    dir.WriteFile("secret.txt", "text");
    fs::permissions(dir / "secret.txt", fs::perms::none);
    test::TRecordingMessages messages;
    TRecordingLauncher launcher;
    TShell shell(launcher, messages);
    EXPECT_FALSE(shell.ShellExecute(u"open", dir / "secret.txt", u"", "", 1));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                    "The operating system denied access to the specified file."});
    EXPECT_TRUE(launcher.Calls.empty());
}

// Fake openers first on PATH write their arguments where the test can read them.
class ShellExecuteSpawn : public ::testing::Test {
protected:
    void WriteTool(const std::string& name, const std::string& body) {
        FDir.WriteFile("bin/" + name, "#!/bin/sh\n" + body);
        MakeExecutable(FDir / ("bin/" + name));
    }
    void WriteRecorder(const std::string& name, int exitCode) {
        WriteTool(name, "printf '%s\\n' \"$@\" > \"" + Output() + "\"\nexit " +
                            std::to_string(exitCode) + "\n");
    }
    std::string Output() const { return FDir / "out.txt"; }
    std::string Bin() const { return FDir / "bin"; }

    test::TTempDir FDir;
};

TEST_F(ShellExecuteSpawn, RealOpenerAndPrinterGetTheTarget) {
    FDir.WriteFile("doc.txt", "text");
    FDir.WriteFile("bin/.keep", "");
    TPathGuard path(Bin());
    test::TRecordingMessages messages;
    TShell shell(messages);

    WriteRecorder("xdg-open", 0);
    EXPECT_TRUE(shell.ShellExecute(u"open", FDir / "doc.txt", u"", "", 1));
    EXPECT_EQ(ReadAll(Output()), FDir / "doc.txt" + "\n");
    EXPECT_TRUE(shell.ShellExecute(u"open", "mailto:a@example.com", u"", "", 1));
    EXPECT_EQ(ReadAll(Output()), "mailto:a@example.com\n");
    EXPECT_TRUE(shell.ShellExecute(u"explore", FDir / "bin", u"", "", 1));
    EXPECT_EQ(ReadAll(Output()), FDir / "bin" + "\n");

    WriteRecorder("lp", 0);
    EXPECT_TRUE(shell.ShellExecute(u"print", FDir / "doc.txt", u"", "", 1));
    EXPECT_EQ(ReadAll(Output()), FDir / "doc.txt" + "\n");
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ShellExecuteSpawn, RealOpenerFailures) {
    FDir.WriteFile("doc.txt", "text");
    FDir.WriteFile("bin/.keep", "");
    TPathGuard path(Bin());
    const std::string noAssociation =
        "There is no application associated with the given filename extension.";
    test::TRecordingMessages messages;
    TShell shell(messages);
    // nothing on PATH yet
    EXPECT_FALSE(shell.ShellExecute(u"open", FDir / "doc.txt", u"", "", 1));
    EXPECT_FALSE(shell.ShellExecute(u"print", FDir / "doc.txt", u"", "", 1));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{noAssociation, noAssociation}));

    messages.Messages.clear();
    WriteRecorder("xdg-open", 3);
    EXPECT_FALSE(shell.ShellExecute(u"open", FDir / "doc.txt", u"", "", 1));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{noAssociation});
    EXPECT_EQ(ReadAll(Output()), FDir / "doc.txt" + "\n");
}

TEST_F(ShellExecuteSpawn, ProgramStartsDetachedInItsFolder) {
    FDir.WriteFile("work/.keep", "");
    WriteTool("prog", "printf '%s\\n' \"$@\" \"$PWD\" end > \"" + Output() + "\"\n");
    test::TRecordingMessages messages;
    TShell shell(messages);
    EXPECT_TRUE(
        shell.ShellExecute(u"open", FDir / "bin/prog", u"one \"two three\"", FDir / "work", 1));
    EXPECT_EQ(WaitForOutput(Output()), "one\ntwo three\n" + FDir / "work" + "\nend\n");
    EXPECT_TRUE(messages.Messages.empty());
    // The middle process is reaped and the program belongs to init: no child of ours is left.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ShellExecuteSpawn, ProgramsDoNotInheritTheBrowserSandboxSwitch) {
    if (std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
        GTEST_SKIP() << "the switch was set before the start: it is the user's own";
    // as the web module sets it for itself when it runs as the superuser
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    setenv("VELLORAN_TEST_KEPT", "kept", 1);
    WriteTool("prog", "printf '%s\\n' \"${QTWEBENGINE_DISABLE_SANDBOX-unset}\" "
                      "\"$VELLORAN_TEST_KEPT\" end > \"" +
                          Output() + "\"\n");
    test::TRecordingMessages messages;
    TShell shell(messages);
    EXPECT_TRUE(shell.ShellExecute(u"open", FDir / "bin/prog", u"", "", 1));
    EXPECT_EQ(WaitForOutput(Output()), "unset\nkept\nend\n");
    unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    unsetenv("VELLORAN_TEST_KEPT");
}

TEST_F(ShellExecuteSpawn, ProgramThatCannotStartIsReported) {
    FDir.WriteFile("garbage", "\x01\x02 not a program\n");
    MakeExecutable(FDir / "garbage");
    test::TRecordingMessages messages;
    TShell shell(messages);
    EXPECT_FALSE(shell.ShellExecute(u"open", FDir / "garbage", u"", "", 1));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."});
}

TEST_F(ShellExecuteSpawn, SlowOpenerCountsAsHandedOver) {
    WriteTool("xdg-open", "sleep 0.3\n");
    TPathGuard path(Bin() + ":/bin:/usr/bin");
    TPosixLauncher launcher(50);
    auto start = std::chrono::steady_clock::now();
    TLaunchOutcome outcome = launcher.Launch({"xdg-open", {"x"}, "", true});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(outcome.Error, 0);
    EXPECT_EQ(outcome.ExitStatus, -1);
    // The next start reaps the one left over.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    WriteRecorder("lp", 0);
    EXPECT_EQ(launcher.Launch({"lp", {"y"}, "", true}).ExitStatus, 0);
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
} // namespace vl
