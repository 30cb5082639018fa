/*
 * Reads and writes the label and icon keys of section autorun in the project folder's autorun.inf,
 * and turns a stored icon value into a file inside that folder. Both writers load the ini first
 * and stop when it cannot be read, so the file's other keys are not lost. The icon is copied
 * through a TAtomicFile that is committed only after the whole source has been read. Failures are
 * shown as an error text or a message box, and the writers then return false.
 */
#include "publish/Autorun.h"

#include "app/IniFile.h"
#include "app/Paths.h"
#include "model/AtomicFile.h"
#include "model/ErrorReporter.h"
#include "model/Messages.h"
#include "model/Utf16.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {

namespace {

std::string InfFile(const std::string& folder) {
    return JoinPath(folder, "autorun.inf");
}

bool CannotWrite(const std::string& fileName, int error) {
    ShowErrorText(u"Cannot write file \"" + FromUtf8(fileName) + u"\". " +
                  FromUtf8(FileErrorText(error)));
    return false;
}

// Copies a regular file into target as a whole; 0 or the error.
int CopyRegularFile(const std::string& source, const std::string& target) {
    // no blocking on a FIFO, and a device is no icon
    int in = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st {};
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        // When fstat fails, st stays zeroed, so S_ISDIR is false and the not-a-regular-file error
        // is returned.
        int error = S_ISDIR(st.st_mode) ? EISDIR : kErrorNotRegularFile;
        close(in);
        return error;
    }
    TAtomicFile out(target);
    if (!out.Open()) {
        close(in);
        return out.Error();
    }
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        // A read interrupted by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            close(in);
            return error;
        }
        if (n == 0) break;
        if (!out.Write(buffer, size_t(n))) {
            close(in);
            return out.Error();
        }
    }
    close(in);
    // The copy is committed only after read has returned 0 at the end of the file.
    return out.Commit() ? 0 : out.Error();
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat x {
    }, y{};
    // Device and inode are compared, so two spellings or hard links of one file count as the same.
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

} // namespace

TAutorunInfo ReadAutorunInfo(const std::string& projectFolder) {
    TIniFile inf(InfFile(projectFolder));
    return {inf.ReadString("autorun", "label", ""), inf.ReadString("autorun", "icon", "")};
}

std::string AutorunIconFile(const std::string& projectFolder, std::string_view icon) {
    // For example, "app.ico ,1" is cut to "app.ico " and its trailing space is then trimmed.
    std::string name(icon.substr(0, icon.find(',')));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.pop_back();
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.empty() || name[0] == '/') return {};
    // only names inside the folder: the value comes from a file anybody may have written
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return {};
        start = end + 1;
    }
    const std::string path = JoinPath(projectFolder, name);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return path;
}

std::string CleanLabel(std::string_view label) {
    std::string out;
    for (char c : label)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    size_t b = out.find_first_not_of(' '), e = out.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : out.substr(b, e - b + 1);
}

bool WriteAutorunLabel(const std::string& projectFolder, std::string_view label) {
    TIniFile inf(InfFile(projectFolder));
    // an autorun.inf that cannot be read would lose its other keys
    if (inf.LoadError()) return CannotWrite(inf.FileName(), inf.LoadError());
    inf.WriteString("autorun", "label", CleanLabel(label));
    // The file is written with CRLF line ends, and a write failure is reported before false is
    // returned.
    return inf.UpdateFile("\r\n") || CannotWrite(inf.FileName(), inf.WriteError());
}

bool InstallAutorunIcon(const std::string& projectFolder, const std::string& iconFile) {
    TIniFile inf(InfFile(projectFolder));
    if (inf.LoadError()) return CannotWrite(inf.FileName(), inf.LoadError());
    const std::string target = JoinPath(projectFolder, kAutorunIconName);
    // When the chosen file already is autorun.ico, the copy is skipped.
    if (!SameFile(iconFile, target) && CopyRegularFile(iconFile, target) != 0) {
        ShowMessageBox(u"Failed to copy icon file.", u"CD Icon", TMsgIcon::Error);
        return false;
    }
    // The value is always the fixed name, whatever iconFile was called.
    inf.WriteString("autorun", "icon", kAutorunIconName);
    return inf.UpdateFile("\r\n") || CannotWrite(inf.FileName(), inf.WriteError());
}

} // namespace vl
