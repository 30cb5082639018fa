#include "model/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {

namespace {

std::string FolderPart(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr size_t kSuffixLength = 12;
constexpr size_t kBaseLimit = 200;

std::string BaseOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::string RandomSuffix() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned char bytes[kSuffixLength];
    if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
        // no entropy source: O_EXCL still keeps us off anybody else's file
        static std::atomic<uint64_t> counter{0};
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        uint64_t x = (uint64_t(getpid()) << 32) ^ uint64_t(now.tv_nsec) ^ ++counter;
        for (unsigned char& b : bytes) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            b = static_cast<unsigned char>(x >> 56);
        }
    }
    std::string suffix;
    for (unsigned char b : bytes)
        suffix += kDigits[b % 36];
    return suffix;
}

} // namespace

mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "Umask:", 6) == 0) {
                std::fclose(status);
                return mode_t(std::strtoul(line + 6, nullptr, 8)) & 0777;
            }
        std::fclose(status);
    }
    // older kernels: the only other way changes the mask for a moment
    mode_t mask = umask(022);
    umask(mask);
    return mask;
}

std::string FileErrorText(int error) {
    if (error == kErrorSymbolicLink) return "It is a symbolic link, which is never written through";
    if (error == kErrorNotRegularFile) return "It is not a regular file";
    return std::strerror(error);
}

TAtomicFile::TAtomicFile(std::string target, mode_t defaultMode)
    : FTarget(std::move(target)), FMode(defaultMode & ~CurrentUmask() & 07777) {}

TAtomicFile::~TAtomicFile() {
    Discard();
}

bool TAtomicFile::Fail(int error) {
    FError = error ? error : EIO;
    Discard();
    return false;
}

bool TAtomicFile::Open() {
    Discard();
    FError = 0;
    struct stat st {};
    if (lstat(FTarget.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return Fail(kErrorSymbolicLink);
        if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
        if (!S_ISREG(st.st_mode)) return Fail(kErrorNotRegularFile);
        FMode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Fail(errno);
    }
    const std::string folder = FolderPart(FTarget);
    const std::string base = BaseOf(FTarget);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            folder + "/." + base.substr(0, kBaseLimit) + "." + RandomSuffix() + ".tmp";
        int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            FFd = fd;
            FTemporary = std::move(name);
            return true;
        }
        if (errno != EEXIST) return Fail(errno);
    }
    return Fail(EEXIST);
}

bool TAtomicFile::Write(const void* data, size_t count) {
    if (FFd < 0) return Fail(EBADF);
    const char* p = static_cast<const char*>(data);
    while (count > 0) {
        ssize_t n = write(FFd, p, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        if (n == 0) return Fail(ENOSPC);
        p += n;
        count -= size_t(n);
    }
    return true;
}

bool TAtomicFile::Commit(bool sync) {
    if (FFd < 0) return Fail(EBADF);
    if (fchmod(FFd, FMode) != 0 || (sync && fsync(FFd) != 0)) return Fail(errno);
    int fd = FFd;
    FFd = -1;
    if (close(fd) != 0) return Fail(errno);
    // a link put in the target's place meanwhile is replaced itself, never what it points to
    if (std::rename(FTemporary.c_str(), FTarget.c_str()) != 0) return Fail(errno);
    FTemporary.clear();
    if (!sync) return true;
    // the rename itself must reach the disk too
    int dir = open(FolderPart(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

void TAtomicFile::Discard() {
    if (FFd >= 0) {
        close(FFd);
        FFd = -1;
    }
    if (!FTemporary.empty()) {
        unlink(FTemporary.c_str());
        FTemporary.clear();
    }
}

bool IsTemporaryNameOf(std::string_view name, const std::string& target) {
    const std::string prefix = "." + BaseOf(target).substr(0, kBaseLimit) + ".";
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() != prefix.size() + kSuffixLength + kEnd.size()) return false;
    if (!name.starts_with(prefix) || !name.ends_with(kEnd)) return false;
    for (char c : name.substr(prefix.size(), kSuffixLength))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

int RemoveStaleTemporaries(const std::string& target, int minAgeSeconds) {
    if (target.empty() || target.back() == '/') return 0;
    const int dir = open(FolderPart(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    DIR* list = fdopendir(dir);
    if (!list) {
        close(dir);
        return 0;
    }
    const time_t now = time(nullptr);
    int removed = 0;
    while (dirent* entry = readdir(list)) {
        if (!IsTemporaryNameOf(entry->d_name, target)) continue;
        struct stat st {};
        // a link of our name goes nowhere near what it points to
        if (fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
        // a save still writing keeps touching its file; one from the future is nobody's to judge
        if (st.st_mtime > now || now - st.st_mtime < minAgeSeconds) continue;
        if (unlinkat(dir, entry->d_name, 0) == 0) ++removed;
    }
    closedir(list);
    return removed;
}

bool WriteFileAtomically(const std::string& target, const std::string& content, mode_t defaultMode,
                         int* error) {
    TAtomicFile file(target, defaultMode);
    bool ok = file.Open() && file.Write(content.data(), content.size()) && file.Commit();
    if (!ok && error) *error = file.Error();
    return ok;
}

} // namespace vl
