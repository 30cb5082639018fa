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
#include <sys/stat.h>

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

// Copies source over target in place, so that a running player (busy text file) is refused
// rather than replaced behind its back.
bool CopyExecutable(const std::string& source, const std::string& target) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return false;
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (!out) {
        int saved = errno;
        std::fclose(in);
        errno = saved;
        return false;
    }
    char buffer[1 << 16];
    bool ok = true;
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        if (std::fwrite(buffer, 1, n, out) != n) {
            ok = false;
            break;
        }
    int saved = errno;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    if (ok) {
        // the player must stay a program: keep the run bits the umask allows
        mode_t mask = umask(0);
        umask(mask);
        chmod(target.c_str(), 0777 & ~mask);
    } else {
        errno = saved ? saved : EIO;
    }
    return ok;
}

bool CannotWrite(const std::string& fileName, int error) {
    ShowErrorText(u"Cannot write file \"" + FromUtf8(fileName) + u"\". " +
                  FromUtf8(FileErrorText(error)));
    return false;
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

std::string OutputFileName(const TAutoRunProject& project, const std::string& projectFile) {
    std::string name;
    if (!project.AppOutputFileName.empty()) {
        std::u16string base = OutputBaseName(project);
        if (!PlainOutputName(base)) return {};
        name = ToUtf8(base);
    } else {
        name = BaseNameWithoutExtension(projectFile);
    }
    return JoinPath(FolderOfFile(projectFile), name + ".exe");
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

bool BuildPlayer(TAutoRunProject& project, const TBuildRequest& request) {
    if (request.ProjectFile.empty()) {
        ShowMessageBox(u"The project has not been saved. Please save your project first.",
                       u"Project Folder", TMsgIcon::Information);
        return false;
    }
    if (request.StoreCanvas && !request.StoreCanvas()) return false;
    // an autorun.inf that cannot be read would be lost: nothing is written then
    TIniFile inf(JoinPath(FolderOfFile(request.ProjectFile), "autorun.inf"));
    if (inf.LoadError()) return CannotWrite(inf.FileName(), inf.LoadError());
    const bool changed = project.ProjectChanged;
    project.SavePositions();

    const std::string output = OutputFileName(project, request.ProjectFile);
    if (output.empty()) {
        ShowMessageBox(u"The exe file name is invalid: \"" + Printable(project.AppOutputFileName) +
                           u"\". It must be a plain file name, without folders or control "
                           u"characters, and not \".\" or \"..\".",
                       u"Build Application", TMsgIcon::Information);
        return false;
    }
    if (!CopyExecutable(request.Executable, output)) {
        std::u16string text =
            u"The application is running. You need close it first. Or the exe file name is "
            u"invalid.\r\nFile name: \"";
        text += FromUtf8(output) + u"\".\r\nMessage: " + FromUtf8(std::strerror(errno));
        ShowMessageBox(text, u"Build Application", TMsgIcon::Information);
        return false;
    }
    bool appended = project.AppendPlayerData(output, request.ProjectFile);
    project.RestorePositions();
    if (!appended) return false;
    project.ProjectChanged = changed;

    inf.WriteString("autorun", "open", FileNameOf(output));
    if (!inf.UpdateFile("\r\n")) return CannotWrite(inf.FileName(), inf.WriteError());
    // the media modules travel with the player, which loads them from its own folder
    const std::string target = FolderOfFile(output);
    for (const std::string& module : MediaModules(request.Executable)) {
        const std::string copy = JoinPath(target, FileNameOf(module));
        if (FolderOfFile(module) == target) continue;
        if (!CopyExecutable(module, copy)) {
            return CannotWrite(copy, errno);
        }
    }
    return true;
}

} // namespace vl
