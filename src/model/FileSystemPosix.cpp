#include "model/AtomicFile.h"
#include "model/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::sys {

const std::string_view kPathSeparators = "/";

TFileHandle OpenForReading(const std::string& path, int64_t& size) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kNoFile;
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int saved = S_ISDIR(st.st_mode) ? EISDIR : errno;
        close(fd);
        errno = saved;
        return kNoFile;
    }
    size = st.st_size;
    return fd;
}

size_t ReadAt(TFileHandle file, int64_t position, void* data, size_t count) {
    auto* out = static_cast<uint8_t*>(data);
    size_t done = 0;
    while (done < count) {
        ssize_t n = pread(int(file), out + done, count - done, position + int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

void CloseForReading(TFileHandle file) {
    if (file >= 0) close(int(file));
}

int ReadRegularFile(const std::string& path, int64_t maxSize, std::string& text) {
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? kErrorSymbolicLink : errno;
    int error = 0;
    struct stat st {};
    if (fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : kErrorNotRegularFile;
    else if (st.st_size > maxSize)
        error = EFBIG;
    else {
        text.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            if (n <= 0) break;
            done += size_t(n);
        }
        text.resize(done);
    }
    close(fd);
    return error;
}

std::FILE* OpenStdio(const std::string& path, const char* how, int64_t& size) {
    std::FILE* file = std::fopen(path.c_str(), how);
    if (!file) return nullptr;
    struct stat st {};
    if (fstat(fileno(file), &st) != 0 || S_ISDIR(st.st_mode)) {
        int saved = S_ISDIR(st.st_mode) ? EISDIR : errno;
        std::fclose(file);
        errno = saved;
        return nullptr;
    }
    size = st.st_size;
    return file;
}

std::FILE* StdioOverDescriptor(int fd, int64_t& size) {
    int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    std::FILE* file = fdopen(copy, "w+b");
    struct stat st {};
    if (!file || fstat(copy, &st) != 0) {
        int saved = errno;
        if (file)
            std::fclose(file);
        else
            close(copy);
        errno = saved;
        return nullptr;
    }
    size = st.st_size;
    return file;
}

bool SeekStdio(std::FILE* file, int64_t position) {
    return fseeko(file, position, SEEK_SET) == 0;
}

TPathKind InspectPath(const std::string& path, mode_t& mode) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? TPathKind::Missing : TPathKind::Unknown;
    if (S_ISLNK(st.st_mode)) return TPathKind::SymbolicLink;
    if (S_ISDIR(st.st_mode)) return TPathKind::Folder;
    if (!S_ISREG(st.st_mode)) return TPathKind::Other;
    mode = st.st_mode & 07777;
    return TPathKind::Regular;
}

TPathKind PathKindOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? TPathKind::Missing : TPathKind::Unknown;
    if (S_ISDIR(st.st_mode)) return TPathKind::Folder;
    return S_ISREG(st.st_mode) ? TPathKind::Regular : TPathKind::Other;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

int CreateExclusive(const std::string& path) {
    return open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

ptrdiff_t WriteDescriptor(int fd, const void* data, size_t count) {
    return write(fd, data, count);
}

bool FinishDescriptor(int fd, mode_t mode, bool sync) {
    return fchmod(fd, mode) == 0 && (!sync || fsync(fd) == 0);
}

bool CloseDescriptor(int fd) {
    return close(fd) == 0;
}

bool ReplacePath(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void SyncFolder(const std::string& folder) {
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

void RemovePath(const std::string& path) {
    unlink(path.c_str());
}

int RemoveOldFiles(const std::string& folder, const std::function<bool(std::string_view)>& wanted,
                   int minAgeSeconds) {
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    DIR* list = fdopendir(dir);
    if (!list) {
        close(dir);
        return 0;
    }
    const time_t now = time(nullptr);
    int removed = 0;
    while (dirent* entry = readdir(list)) {
        if (!wanted(entry->d_name)) continue;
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

bool RandomBytes(void* data, size_t count) {
    return getrandom(data, count, 0) == ssize_t(count);
}

uint64_t NameSalt() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t(getpid()) << 32) ^ uint64_t(now.tv_nsec);
}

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

} // namespace vl::sys
