#include "publish/Build.h"

#include "app/IniFile.h"
#include "app/Paths.h"
#include "model/AtomicFile.h"
#include "model/ErrorReporter.h"
#include "model/Messages.h"
#include "model/Utf16.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {

namespace {

std::string FolderOfFile(const std::string& path) { return FolderOf(path); }

std::string BaseNameWithoutExtension(const std::string& path) {
    std::string name = FileNameOf(path);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string TrimSpaces(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool CannotWrite(const std::string& fileName, int error) {
    ShowErrorText(u"Cannot write file \"" + FromUtf8(fileName) + u"\". " +
                  FromUtf8(FileErrorText(error)));
    return false;
}

bool CannotRead(const std::string& fileName, int error) {
    ShowErrorText(u"Cannot read file \"" + FromUtf8(fileName) + u"\". " +
                  FromUtf8(FileErrorText(error)));
    return false;
}

// Whether target may be replaced: 0, or why not. A program being run cannot be opened for
// writing (ETXTBSY); the probe opens without truncating, so the old player is never touched.
int ProbeTarget(const std::string& target) {
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISLNK(st.st_mode)) return kErrorSymbolicLink;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kErrorNotRegularFile;
    // no blocking on a FIFO put there meanwhile, no link followed
    int fd = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? kErrorSymbolicLink : errno;
    close(fd);
    return 0;
}

// Whether a regular file ends in a player block, as the core reader finds it: only a file the
// build made is replaced at a name without extension, which could as well be an author's file.
bool HoldsPlayerBlock(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    auto int32At = [fd](off_t at, int64_t& value) {
        unsigned char b[4];
        if (pread(fd, b, sizeof b, at) != ssize_t(sizeof b)) return false;
        value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                        uint32_t(b[3]) << 24);
        return true;
    };
    struct stat st {};
    int64_t start = -1, marker = 0;
    const bool found = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 20 &&
                       int32At(st.st_size - 4, start) && start >= 0 && start <= st.st_size - 20 &&
                       int32At(off_t(start), marker) && marker == kPlayerMarker;
    close(fd);
    return found;
}

// Appends source's bytes to file; failures are reported.
bool CopyInto(const std::string& source, TAtomicFile& file) {
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return CannotRead(source, errno);
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            close(in);
            return CannotRead(source, error);
        }
        if (n == 0) break;
        if (!file.Write(buffer, size_t(n))) {
            close(in);
            return CannotWrite(file.Target(), file.Error());
        }
    }
    close(in);
    return true;
}

// Replaces target by a copy of source as a whole. A loaded module must never be rewritten in
// place: a running player has it mapped.
bool ReplaceWithCopy(const std::string& source, const std::string& target) {
    TAtomicFile file(target, 0777);
    if (!file.Open()) return CannotWrite(target, file.Error());
    if (!CopyInto(source, file)) return false;
    return file.Commit() || CannotWrite(target, file.Error());
}

// Writes the player at target: program's bytes, then the project's block. The block's offsets
// are those of this file, so the positions are restored after each player.
bool WritePlayer(TAutoRunProject& project, const std::string& program, const std::string& target,
                 const std::string& projectFile) {
    TAtomicFile player(target, 0777);
    if (!player.Open()) return CannotWrite(target, player.Error());
    if (!CopyInto(program, player)) return false;
    TFileStream stream;
    if (!stream.OpenDescriptor(player.Descriptor())) return CannotWrite(target, errno);
    project.SavePositions();
    bool appended = project.AppendPlayerData(stream, target, projectFile);
    project.RestorePositions();
    if (!appended) return false;
    if (!stream.Close()) return CannotWrite(target, errno ? errno : EIO);
    return player.Commit() || CannotWrite(target, player.Error());
}

// Whether the target may be replaced, else reported: a running player is named as such.
bool CheckTarget(const std::string& target) {
    const int error = ProbeTarget(target);
    if (!error) return true;
    if (error != ETXTBSY) return CannotWrite(target, error);
    std::u16string text = u"The application is running. You need close it first. Or the exe file "
                          u"name is invalid.\r\nFile name: \"";
    text += FromUtf8(target) + u"\".\r\nMessage: " + FromUtf8(std::strerror(error));
    ShowMessageBox(text, u"Build Application", TMsgIcon::Information);
    return false;
}

// The shell's quoting of a file name: nothing in it is expanded.
std::string ShellQuoted(const std::string& name) {
    std::string out = "'";
    for (char c : name)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Writes autorun.sh beside the player unless the author put a script of their own there.
bool WriteStartScript(const std::string& folder, const std::string& player) {
    const std::string script = JoinPath(folder, kStartScriptName);
    struct stat st {};
    if (lstat(script.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return true; // a link or anything else is the author's too
        int fd = open(script.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return CannotWrite(script, errno);
        char head[256] = {};
        ssize_t n = read(fd, head, sizeof head - 1);
        close(fd);
        if (n < 0 || std::string_view(head, size_t(n)).find(kStartScriptMark) == std::string::npos)
            return true;
    }
    const std::string text = std::string("#!/bin/sh\n") + kStartScriptMark +
                             "\n# Starts the menu's player from the folder this script lies in.\n"
                             "cd \"$(dirname \"$0\")\" || exit 1\n"
                             "exec ./" +
                             ShellQuoted(player) + " \"$@\"\n";
    int error = 0;
    return WriteFileAtomically(script, text, 0777, &error) || CannotWrite(script, error);
}

} // namespace

bool PlainOutputName(std::u16string_view name) {
    if (name == u"." || name == u"..") return false;
    for (char16_t c : name)
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\') return false;
    return true;
}

namespace {

// The output name as stored (trimmed, one suffix removed); empty when the project file names it.
std::u16string OutputBaseName(const TAutoRunProject& project) {
    std::u16string name = FromUtf8(TrimSpaces(ToUtf8(project.AppOutputFileName)));
    if (name.size() > 3 && SameText(std::u16string_view(name).substr(name.size() - 4), u".exe"))
        name.resize(name.size() - 4);
    return name;
}

// The name as a message can show it: control characters would break its lines.
std::u16string Printable(std::u16string_view name) {
    std::u16string out;
    for (char16_t c : name)
        out += c < 0x20 || c == 0x7F ? u'?' : c;
    return out;
}

} // namespace

namespace {

// Whether the Linux player, named without extension, would land on a file that the build writes
// or the project keeps beside it, or the Windows player on the runtime. In any letter case: a USB
// drive's file system ignores it. Under the designer's own name a player would start as the
// designer.
bool ReservedPlayerName(const std::string& name, const std::string& projectFile) {
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return s;
    };
    const std::string n = lower(name);
    if (n == "autorun.inf" || n == lower(kStartScriptName) || n == lower(kWindowsRuntimeName) ||
        n + ".exe" == lower(kWindowsRuntimeName) || n == "velloran" ||
        n == lower(FileNameOf(projectFile)))
        return true;
    return n.rfind(kModulePrefix, 0) == 0 && n.size() > 3 && n.compare(n.size() - 3, 3, ".so") == 0;
}

std::string LinuxPlayerName(const TAutoRunProject& project, const std::string& projectFile) {
    std::string name;
    if (!project.AppOutputFileName.empty()) {
        std::u16string base = OutputBaseName(project);
        if (!PlainOutputName(base)) return {};
        name = ToUtf8(base);
    } else {
        name = BaseNameWithoutExtension(projectFile);
    }
    if (name.empty() || ReservedPlayerName(name, projectFile)) return {};
    return name;
}

} // namespace

std::string OutputFileName(const TAutoRunProject& project, const std::string& projectFile) {
    const std::string name = LinuxPlayerName(project, projectFile);
    return name.empty() ? std::string() : JoinPath(FolderOfFile(projectFile), name + ".exe");
}

std::string LinuxPlayerFileName(const TAutoRunProject& project, const std::string& projectFile) {
    const std::string name = LinuxPlayerName(project, projectFile);
    return name.empty() ? std::string() : JoinPath(FolderOfFile(projectFile), name);
}

std::string BuiltLines(const TAutoRunProject& project, const std::string& projectFile,
                       bool windows) {
    std::string lines = "built " + LinuxPlayerFileName(project, projectFile) + "\n";
    if (windows) lines += "built " + OutputFileName(project, projectFile) + "\n";
    return lines;
}

std::string FindWindowsRuntime(const std::string& executable) {
    const std::string folder = FolderOfFile(executable);
    for (const std::string& place : {folder, JoinPath(folder, "../lib/velloran")}) {
        const std::string runtime = JoinPath(place, kWindowsRuntimeName);
        struct stat st {};
        if (stat(runtime.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return runtime;
    }
    return {};
}

std::vector<std::string> MediaModules(const std::string& executable) {
    std::vector<std::string> found;
    const std::string folder = FolderOfFile(executable);
    for (const std::string& place : {folder, JoinPath(folder, "../lib/velloran")}) {
        DIR* dir = opendir(place.c_str());
        if (!dir) continue;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.rfind(kModulePrefix, 0) == 0 && name.size() > 3 &&
                name.compare(name.size() - 3, 3, ".so") == 0)
                found.push_back(JoinPath(place, name));
        }
        closedir(dir);
        if (!found.empty()) break;
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool BuildPlayer(TAutoRunProject& project, const TBuildRequest& request,
                 std::u16string* windowsNotice) {
    if (windowsNotice) windowsNotice->clear();
    if (request.ProjectFile.empty()) {
        ShowMessageBox(u"The project has not been saved. Please save your project first.",
                       u"Project Folder", TMsgIcon::Information);
        return false;
    }
    if (request.StoreCanvas && !request.StoreCanvas()) return false;
    // an autorun.inf that cannot be read would be lost: nothing is written then
    TIniFile inf(JoinPath(FolderOfFile(request.ProjectFile), "autorun.inf"));
    if (inf.LoadError()) return CannotWrite(inf.FileName(), inf.LoadError());

    const std::string output = OutputFileName(project, request.ProjectFile);
    const std::string linuxPlayer = LinuxPlayerFileName(project, request.ProjectFile);
    if (output.empty() || linuxPlayer.empty()) {
        ShowMessageBox(u"The exe file name is invalid: \"" + Printable(project.AppOutputFileName) +
                           u"\". It must be a plain file name, without folders or control "
                           u"characters, not \".\" or \"..\", and not the name of a file kept "
                           u"beside the player (autorun.inf, autorun.sh, the project file) or "
                           u"of Velloran's own programs.",
                       u"Build Application", TMsgIcon::Information);
        return false;
    }
    const std::string runtime = request.WindowsRuntime.empty()
                                    ? FindWindowsRuntime(request.Executable)
                                    : request.WindowsRuntime;
    // Both targets are checked before either is written.
    if (!CheckTarget(linuxPlayer)) return false;
    if (access(linuxPlayer.c_str(), F_OK) == 0 && !HoldsPlayerBlock(linuxPlayer)) {
        ShowErrorText(u"Cannot write file \"" + FromUtf8(linuxPlayer) +
                      u"\". It is not a player built from a project, and the build replaces "
                      u"nothing else. Rename it or choose another exe file name.");
        return false;
    }
    if (!runtime.empty() && !CheckTarget(output)) return false;

    // Each player stays whole until the new one is complete and on the disk; the designer's
    // project file is what it was.
    const bool changed = project.ProjectChanged;
    bool written = WritePlayer(project, request.Executable, linuxPlayer, request.ProjectFile) &&
                   (runtime.empty() || WritePlayer(project, runtime, output, request.ProjectFile));
    project.ProjectChanged = changed;
    if (!written) return false;

    inf.WriteString("autorun", "open", FileNameOf(output));
    if (!inf.UpdateFile("\r\n")) return CannotWrite(inf.FileName(), inf.WriteError());
    if (!WriteStartScript(FolderOfFile(output), FileNameOf(linuxPlayer))) return false;
    // the media modules travel with the Linux player, which loads them from its own folder
    const std::string target = FolderOfFile(output);
    for (const std::string& module : MediaModules(request.Executable)) {
        const std::string copy = JoinPath(target, FileNameOf(module));
        if (FolderOfFile(module) == target) continue;
        if (!ReplaceWithCopy(module, copy)) return false;
    }
    if (runtime.empty() && windowsNotice) {
        *windowsNotice = u"No Windows player was made: its runtime, " +
                         FromUtf8(kWindowsRuntimeName) +
                         u", is not installed with this program (a build without the MinGW-w64 "
                         u"cross tool chain). The Linux player and autorun.sh were built.";
        struct stat st {};
        if (lstat(output.c_str(), &st) == 0)
            *windowsNotice += u" The old " + FromUtf8(FileNameOf(output)) +
                              u" was left as it was and does not hold this build.";
    }
    return true;
}

} // namespace vl
