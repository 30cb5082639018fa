#pragma once

#include "app/ShellService.h"
#include "model/Messages.h"

#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vl {

// One program start as the shell service asks for it.
struct TLaunchRequest {
    // A path, or a bare name looked up on PATH.
    std::string Program;
    std::vector<std::string> Arguments; // without the program itself
    std::string Folder;                 // working folder; empty keeps the current one
    // Openers hand over and exit at once, so their status is worth waiting for; programs the
    // user starts run on their own.
    bool WaitForExit = false;
};

struct TLaunchOutcome {
    int Error = 0; // errno of the start (ENOENT: not found on PATH); 0 once it runs
    // Waited starts: the exit code, 128 + the signal when killed; -1 still running at the timeout.
    int ExitStatus = -1;
};

// The seam between the shell service and the operating system, so tests can record starts.
class IProcessLauncher {
public:
    virtual ~IProcessLauncher() = default;
    virtual TLaunchOutcome Launch(const TLaunchRequest& request) = 0;
};

// Starts with fork and exec; the start's errno comes back through a close-on-exec pipe.
// Detached starts are double forked so they never become our zombies; a waited start that
// outlives the timeout is reaped on a later start or when the launcher goes.
class TPosixLauncher : public IProcessLauncher {
public:
    explicit TPosixLauncher(int waitTimeoutMs = 5000) : FWaitTimeoutMs(waitTimeoutMs) {}
    ~TPosixLauncher() override;
    TPosixLauncher(const TPosixLauncher&) = delete;
    TPosixLauncher& operator=(const TPosixLauncher&) = delete;

    TLaunchOutcome Launch(const TLaunchRequest& request) override;

private:
    void ReapPending();

    int FWaitTimeoutMs;
    std::vector<pid_t> FPending;
};

// The shell service of this platform. "open" starts executable files directly and hands
// documents, folders and addresses to xdg-open; "print" goes to lp; "explore" to xdg-open.
// The opener is the association here, so there is no second attempt through an associated
// program. The show command does not apply. Failures are told through the given messages.
class TShell : public IShell {
public:
    explicit TShell(IMessageService& messages); // the real launcher
    TShell(IProcessLauncher& launcher, IMessageService& messages)
        : FLauncher(&launcher), FMessages(messages) {}
    ~TShell() override;
    TShell(const TShell&) = delete;
    TShell& operator=(const TShell&) = delete;

    // Shows the result's message once on failure.
    bool ShellExecute(std::u16string_view verb, const std::string& fileName,
                      std::u16string_view parameters, const std::string& folder,
                      int showCommand) override;

    // The result code (above 32 is success) without any message.
    int Execute(std::u16string_view verb, const std::string& fileName,
                std::u16string_view parameters, const std::string& folder);

private:
    // The system's start with the window's show command, where the system has one.
    int Launch(std::u16string_view verb, const std::string& fileName,
               std::u16string_view parameters, const std::string& folder, int showCommand);

    std::unique_ptr<IProcessLauncher> FOwned;
    IProcessLauncher* FLauncher;
    IMessageService& FMessages;
};

// Splits parameters as a shell would: blanks separate, double quotes group and are dropped.
std::vector<std::string> SplitParameters(std::u16string_view parameters);

// The result of a successful execution.
constexpr int seSuccess = 42;

} // namespace vl
