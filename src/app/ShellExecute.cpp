#include "app/ShellExecute.h"

#include "app/ShellMessages.h"
#include "model/Utf16.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vl {

namespace {

// The web module turns the browser's sandbox off for itself when it runs as the superuser
// (WebModule.cpp); the programs a menu starts keep their own sandboxes unless the user turned
// them off before the player started. Read before main, ahead of any module.
constexpr char kSandboxSwitch[] = "QTWEBENGINE_DISABLE_SANDBOX=";
const bool kSandboxSwitchFromUser = std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr;

// The environment of the programs we start.
std::vector<char*> ChildEnvironment() {
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (kSandboxSwitchFromUser || std::strncmp(*e, kSandboxSwitch, sizeof kSandboxSwitch - 1))
            env.push_back(*e);
    env.push_back(nullptr);
    return env;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::string FindOnPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* env = std::getenv("PATH");
    std::string list = env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string folder = list.substr(start, end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (IsExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

// The child has only async-signal-safe calls left: report the errno and go.
[[noreturn]] void ChildFailed(int pipeFd) {
    int error = errno;
    ssize_t written = write(pipeFd, &error, sizeof error);
    (void)written;
    _exit(127);
}

pid_t WaitRetrying(pid_t pid, int* status, int options) {
    pid_t result;
    do
        result = waitpid(pid, status, options);
    while (result < 0 && errno == EINTR);
    return result;
}

int StatusCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

int ErrnoResult(int error) {
    switch (error) {
    case ENOENT:
    case ENAMETOOLONG:
        return seFileNotFound;
    case ENOTDIR:
        return sePathNotFound;
    case EACCES:
    case EPERM:
        return seAccessDenied;
    case ENOMEM:
        return seOutOfMemory;
    case ENOEXEC:
        return seBadFormat;
    case ETXTBSY:
        return seShareViolation;
    default:
        return seOutOfResources;
    }
}

// Why a path cannot be used, as a result code; 0 when it exists. A missing parent folder is a
// missing path rather than a missing file.
int CheckPath(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return 0;
    int error = errno;
    if (error == ENOENT) {
        size_t slash = path.find_last_of('/');
        std::string parent = slash == std::string::npos ? "." : path.substr(0, slash);
        if (!parent.empty() && !IsDirectory(parent)) return sePathNotFound;
    }
    return ErrnoResult(error);
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsAddress(const std::string& name) {
    for (std::string_view scheme : {"http:", "https:", "ftp:", "file:", "mailto:"})
        if (StartsWithNoCase(name, scheme)) return true;
    return false;
}

std::string Resolve(const std::string& fileName, const std::string& folder) {
    if (fileName.front() == '/' || folder.empty()) return fileName;
    return folder + (folder.back() == '/' ? "" : "/") + fileName;
}

// xdg-open and lp: not on PATH, or xdg-open's "no tool" status, is the missing association.
int OpenerResult(const TLaunchOutcome& outcome) {
    if (outcome.Error == ENOENT) return seNoAssociation;
    if (outcome.Error != 0) return ErrnoResult(outcome.Error);
    switch (outcome.ExitStatus) {
    case 0:
    case -1: // still running: it has taken the request over
        return seSuccess;
    case 2:
        return seFileNotFound;
    case 3:
        return seNoAssociation;
    case 4: // a tool was found but its action failed
        return seAssociationIncomplete;
    default:
        return seOutOfResources;
    }
}

} // namespace

std::vector<std::string> SplitParameters(std::u16string_view parameters) {
    std::string text = ToUtf8(parameters);
    std::vector<std::string> result;
    std::string current;
    bool inToken = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inToken = true; // "" is an empty argument
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inToken) result.push_back(current);
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (inToken) result.push_back(current);
    return result;
}

TPosixLauncher::~TPosixLauncher() {
    ReapPending();
}

void TPosixLauncher::ReapPending() {
    std::erase_if(FPending, [](pid_t pid) { return WaitRetrying(pid, nullptr, WNOHANG) != 0; });
}

TLaunchOutcome TPosixLauncher::Launch(const TLaunchRequest& request) {
    ReapPending();
    std::string program = FindOnPath(request.Program);
    if (program.empty()) return {ENOENT, -1};

    // Everything the child needs is built before the fork.
    std::vector<std::string> strings;
    strings.push_back(request.Program);
    strings.insert(strings.end(), request.Arguments.begin(), request.Arguments.end());
    std::vector<char*> argv;
    for (auto& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const char* folder = request.Folder.empty() ? nullptr : request.Folder.c_str();
    std::vector<char*> env = ChildEnvironment();

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {errno, -1};
    pid_t pid = fork();
    if (pid < 0) {
        int error = errno;
        close(fds[0]);
        close(fds[1]);
        return {error, -1};
    }
    if (pid == 0) {
        close(fds[0]);
        if (!request.WaitForExit) {
            // The middle process exits at once, so init adopts the program.
            pid_t grandchild = fork();
            if (grandchild < 0) ChildFailed(fds[1]);
            if (grandchild > 0) _exit(0);
            setsid();
        }
        if (folder && chdir(folder) != 0) ChildFailed(fds[1]);
        execve(program.c_str(), argv.data(), env.data());
        ChildFailed(fds[1]);
    }
    close(fds[1]);
    int error = 0;
    ssize_t got;
    do
        got = read(fds[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof error)) error = 0; // closed by exec
    close(fds[0]);

    if (!request.WaitForExit || error != 0) {
        WaitRetrying(pid, nullptr, 0);
        return {error, -1};
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FWaitTimeoutMs);
    for (;;) {
        int status = 0;
        pid_t done = WaitRetrying(pid, &status, WNOHANG);
        if (done == pid) return {0, StatusCode(status)};
        if (done < 0) return {0, -1};
        if (std::chrono::steady_clock::now() >= deadline) {
            FPending.push_back(pid);
            return {0, -1};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TShell::TShell(IMessageService& messages)
    : FOwned(std::make_unique<TPosixLauncher>()), FLauncher(FOwned.get()), FMessages(messages) {}

TShell::~TShell() = default;

bool TShell::ShellExecute(std::u16string_view verb, const std::string& fileName,
                          std::u16string_view parameters, const std::string& folder,
                          int /*showCommand*/) {
    int result = Execute(verb, fileName, parameters, folder);
    if (ShellExecuteSucceeded(result)) return true;
    ShowShellExecuteError(FMessages, result);
    return false;
}

int TShell::Execute(std::u16string_view verb, const std::string& fileName,
                    std::u16string_view parameters, const std::string& folder) {
    return Launch(verb, fileName, parameters, folder, 0);
}

// The show command does not apply here.
int TShell::Launch(std::u16string_view verb, const std::string& fileName,
                   std::u16string_view parameters, const std::string& folder, int) {
    std::u16string lowerVerb = LowerCase(verb);
    if (lowerVerb.empty()) lowerVerb = u"open";
    if (!folder.empty() && !IsDirectory(folder)) return sePathNotFound;
    if (fileName.empty()) return seFileNotFound;

    auto open = [&](const std::string& target, const char* opener) {
        return OpenerResult(FLauncher->Launch({opener, {target}, folder, true}));
    };

    if (lowerVerb == u"open") {
        if (IsAddress(fileName)) return open(fileName, "xdg-open");
        std::string path = Resolve(fileName, folder);
        // A web address typed without its scheme.
        if (StartsWithNoCase(fileName, "www.") && CheckPath(path) != 0)
            return open("http://" + fileName, "xdg-open");
        if (int check = CheckPath(path)) return check;
        if (IsExecutableFile(path)) {
            TLaunchOutcome outcome =
                FLauncher->Launch({path, SplitParameters(parameters), folder, false});
            return outcome.Error ? ErrnoResult(outcome.Error) : seSuccess;
        }
        if (access(path.c_str(), R_OK) != 0) return ErrnoResult(errno);
        return open(path, "xdg-open");
    }
    if (lowerVerb == u"print" || lowerVerb == u"explore") {
        bool explore = lowerVerb == u"explore";
        std::string path = Resolve(fileName, folder);
        if (int check = CheckPath(path))
            return explore && check == seFileNotFound ? sePathNotFound : check;
        if (access(path.c_str(), R_OK) != 0) return ErrnoResult(errno);
        if (explore) return IsDirectory(path) ? open(path, "xdg-open") : sePathNotFound;
        // Folders have no print action.
        return IsDirectory(path) ? seNoAssociation : open(path, "lp");
    }
    return seNoAssociation;
}

} // namespace vl
