#include "publish/Publish.h"

#include "app/Paths.h"
#include "model/AtomicFile.h"
#include "model/ErrorReporter.h"
#include "model/Messages.h"
#include "model/Utf16.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vl {

namespace fs = std::filesystem;

namespace {

fs::path RealPath(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return fs::path(path).lexically_normal();
    fs::path real = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : real;
}

bool ComponentPrefix(const fs::path& folder, const fs::path& path) {
    auto f = folder.begin(), p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue; // a trailing separator
        if (p == path.end() || *f != *p) return false;
    }
    return true;
}

struct TFd {
    int Fd = -1;
    TFd() = default;
    explicit TFd(int fd) : Fd(fd) {}
    ~TFd() {
        if (Fd >= 0) close(Fd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
};

constexpr size_t kChunk = 1 << 20;
// Written files wait for one sync together up to so many bytes, files or folders (each holds a
// descriptor meanwhile).
constexpr uint64_t kFlushBytes = uint64_t(1) << 30;
constexpr size_t kFlushFiles = 4096;
constexpr size_t kFlushFolders = 256;

// One copy of a project folder into a target; stops at the first failure.
class TCopier {
public:
    TCopier(const TPublishCallbacks& callbacks, const struct stat& projectFile,
            const struct stat& projectFolder)
        : FCallbacks(callbacks), FProjectFile(projectFile), FProjectFolder(projectFolder) {}

    TPublishResult Run(const std::string& source, const std::string& target) {
        TFd src(open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (src.Fd < 0) return Fail(source, errno);
        // the target's own path may be a link (a mount point under /media often is): the
        // author chose it; links below it are never followed
        auto dst = std::make_shared<TFd>(open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dst->Fd < 0) return Fail(target, errno);
        FTargetPath = target;
        FTotal = Measure(src.Fd);
        FCallbacks.Step(0, FTotal);
        TPublishResult result = CopyFolder(src.Fd, source, dst, target);
        if (result == TPublishResult::Done) {
            result = Flush(true);
            // the renames too are on the medium before it is reported done
            if (result == TPublishResult::Done && syncfs(dst->Fd) != 0)
                result = Fail(target, errno);
        } else {
            // what was written whole before the stop stays, as when it was renamed at once
            Flush(false);
        }
        if (result == TPublishResult::Cancelled)
            FCallbacks.Line(TLogIcon::Error, "Write cancelled!");
        return result;
    }

    TCopyStats Stats;

private:
    struct TEntry {
        std::string Name;
        struct stat Info {};
        bool Link = false;
    };

    static bool Same(const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }

    TPublishResult Fail(const std::string& path, int error) {
        FCallbacks.Line(TLogIcon::Error,
                        "Cannot publish \"" + path + "\": " + FileErrorText(error));
        ShowMessageBox(FromUtf8(FileErrorText(error)), u"Error", TMsgIcon::Error);
        return TPublishResult::Failed;
    }

    // The entries of a folder, sorted, with what they are (links resolved, for files).
    static std::vector<TEntry> List(int fd, int& error) {
        std::vector<TEntry> entries;
        error = 0;
        int copy = dup(fd);
        if (copy < 0) {
            error = errno;
            return entries;
        }
        DIR* dir = fdopendir(copy);
        if (!dir) {
            error = errno;
            close(copy);
            return entries;
        }
        rewinddir(dir);
        errno = 0;
        while (dirent* d = readdir(dir)) {
            const std::string name = d->d_name;
            if (name == "." || name == "..") continue;
            TEntry e;
            e.Name = name;
            if (fstatat(fd, name.c_str(), &e.Info, AT_SYMLINK_NOFOLLOW) != 0) continue; // gone
            if (S_ISLNK(e.Info.st_mode)) {
                e.Link = true;
                struct stat to {};
                if (fstatat(fd, name.c_str(), &to, 0) == 0 && S_ISREG(to.st_mode)) e.Info = to;
            }
            entries.push_back(std::move(e));
            errno = 0;
        }
        if (errno) error = errno;
        closedir(dir);
        std::sort(entries.begin(), entries.end(),
                  [](const TEntry& a, const TEntry& b) { return a.Name < b.Name; });
        return entries;
    }

    bool Skipped(const TEntry& e) const {
        return !(S_ISREG(e.Info.st_mode) || (S_ISDIR(e.Info.st_mode) && !e.Link));
    }

    uint64_t Measure(int fd, int depth = 0) {
        int error = 0;
        uint64_t total = 0;
        if (depth > 256) return 0;
        for (const TEntry& e : List(fd, error)) {
            if (Skipped(e)) continue;
            if (S_ISREG(e.Info.st_mode)) {
                if (!Same(e.Info, FProjectFile)) total += uint64_t(e.Info.st_size);
                continue;
            }
            TFd sub(openat(fd, e.Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub.Fd >= 0) total += Measure(sub.Fd, depth + 1);
        }
        return total;
    }

    // A file written whole beside the one it replaces, renamed once its bytes are on the disk.
    struct TPending {
        std::shared_ptr<TFd> Dir;
        dev_t Device;
        std::string Temp, Name, To;
    };

    // One sync of each file system for the files written so far, then their renames: an old file
    // gives way only to one that is whole on the disk, and one sync costs far less than one per
    // file. When report is false nothing is shown (a failure was already).
    TPublishResult Flush(bool report) {
        std::vector<dev_t> synced;
        for (const TPending& p : FPending) {
            if (std::find(synced.begin(), synced.end(), p.Device) != synced.end()) continue;
            synced.push_back(p.Device);
            if (syncfs(p.Dir->Fd) == 0) continue;
            const int error = errno;
            for (const TPending& q : FPending)
                unlinkat(q.Dir->Fd, q.Temp.c_str(), 0);
            FPending.clear();
            return report ? Fail(FTargetPath, error) : TPublishResult::Failed;
        }
        TPublishResult result = TPublishResult::Done;
        for (const TPending& p : FPending) {
            if (result != TPublishResult::Done) {
                unlinkat(p.Dir->Fd, p.Temp.c_str(), 0);
                continue;
            }
            // replaces a link in the target itself, never what it points to
            if (renameat(p.Dir->Fd, p.Temp.c_str(), p.Dir->Fd, p.Name.c_str()) != 0) {
                const int error = errno;
                unlinkat(p.Dir->Fd, p.Temp.c_str(), 0);
                result = report ? Fail(p.To, error) : TPublishResult::Failed;
                continue;
            }
        }
        FPending.clear();
        FPendingBytes = 0;
        FPendingFolders = 0;
        return result;
    }

    TPublishResult CopyFolder(int src, const std::string& srcPath,
                              const std::shared_ptr<TFd>& dstDir, const std::string& dstPath) {
        const int dst = dstDir->Fd;
        int error = 0;
        std::vector<TEntry> entries = List(src, error);
        if (error) return Fail(srcPath, error);
        for (const TEntry& e : entries) {
            if (FCallbacks.Cancelled()) return TPublishResult::Cancelled;
            const std::string from = JoinPath(srcPath, e.Name), to = JoinPath(dstPath, e.Name);
            if (Skipped(e)) {
                ++Stats.Skipped;
                FCallbacks.Line(TLogIcon::Error,
                                "Skipped \"" + from + "\": only files and folders are published");
                continue;
            }
            if (S_ISREG(e.Info.st_mode)) {
                if (Same(e.Info, FProjectFile)) continue; // the project stays with its author
                TPublishResult r = CopyFile(src, e, from, dstDir, to);
                if (r != TPublishResult::Done) return r;
                continue;
            }
            if (mkdirat(dst, e.Name.c_str(), 0777) != 0 && errno != EEXIST) return Fail(to, errno);
            // never into a link placed where the folder goes
            auto sub = std::make_shared<TFd>(
                openat(dst, e.Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub->Fd < 0) {
                int error = errno;
                struct stat link {};
                if (fstatat(dst, e.Name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(link.st_mode))
                    error = kErrorSymbolicLink;
                return Fail(to, error);
            }
            struct stat st {};
            if (fstat(sub->Fd, &st) != 0) return Fail(to, errno);
            // a target above the project could lead back into it: never write there
            if (Same(st, FProjectFolder)) return Fail(to, EINVAL);
            TFd from_(openat(src, e.Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (from_.Fd < 0) return Fail(from, errno);
            ++Stats.Folders;
            FCallbacks.Line(TLogIcon::Folder, e.Name);
            TPublishResult r = CopyFolder(from_.Fd, from, sub, to);
            if (r != TPublishResult::Done) return r;
        }
        return TPublishResult::Done;
    }

    static std::string TemporaryName(const std::string& name) {
        static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        unsigned char bytes[10] = {};
        if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(rand());
        std::string suffix;
        for (unsigned char b : bytes)
            suffix += kDigits[b % 36];
        return "." + name.substr(0, 200) + "." + suffix + ".tmp";
    }

    TPublishResult CopyFile(int src, const TEntry& e, const std::string& from,
                            const std::shared_ptr<TFd>& dstDir, const std::string& to) {
        const int dst = dstDir->Fd;
        // a link was resolved on purpose; anything else is read where it is
        TFd in(openat(src, e.Name.c_str(),
                      O_RDONLY | O_NONBLOCK | O_CLOEXEC | (e.Link ? 0 : O_NOFOLLOW)));
        if (in.Fd < 0) return Fail(from, errno);
        struct stat st {};
        if (fstat(in.Fd, &st) != 0) return Fail(from, errno);
        if (!S_ISREG(st.st_mode)) return Fail(from, kErrorNotRegularFile);
        if (Same(st, FProjectFile)) return TPublishResult::Done;
        std::string temp;
        TFd out;
        for (int attempt = 0; attempt < 100 && out.Fd < 0; ++attempt) {
            temp = TemporaryName(e.Name);
            out.Fd = openat(dst, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0600);
            if (out.Fd < 0 && errno != EEXIST) return Fail(to, errno);
        }
        if (out.Fd < 0) return Fail(to, EEXIST);
        struct stat outInfo {};
        if (fstat(out.Fd, &outInfo) != 0) outInfo.st_dev = 0;
        auto discard = [&](const std::string& path, int error) {
            close(out.Fd);
            out.Fd = -1;
            unlinkat(dst, temp.c_str(), 0);
            return error ? Fail(path, error) : TPublishResult::Cancelled;
        };
        // in the kernel while it can (no copy through this process); read and write when the
        // file systems or the file do not allow it
        bool inKernel = true;
        uint64_t copied = 0;
        for (;;) {
            if (FCallbacks.Cancelled()) return discard(to, 0);
            ssize_t n = -1;
            if (inKernel) {
                n = copy_file_range(in.Fd, nullptr, out.Fd, nullptr, kChunk, 0);
                if (n < 0 && errno == EINTR) continue;
                // some files (of /proc, of some file systems) read as empty this way
                if ((n < 0 && errno != EIO && errno != ENOSPC && errno != EDQUOT &&
                     errno != EFBIG) ||
                    (n == 0 && copied == 0)) {
                    inKernel = false;
                    continue;
                }
                if (n < 0) return discard(to, errno);
            } else {
                n = read(in.Fd, FBuffer.get(), kChunk);
                if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
                if (n < 0) return discard(from, errno);
                for (ssize_t done = 0; done < n;) {
                    ssize_t w = write(out.Fd, FBuffer.get() + done, size_t(n - done));
                    if (w < 0 && errno == EINTR) continue;
                    if (w <= 0) return discard(to, w < 0 ? errno : ENOSPC);
                    done += w;
                }
            }
            if (n == 0) break;
            copied += uint64_t(n);
            FDone += uint64_t(n);
            Stats.Bytes += uint64_t(n);
            FCallbacks.Step(FDone, std::max(FDone, FTotal));
        }
        // file systems without modes (the FAT of a flash drive) refuse; the copy is still good
        (void)fchmod(out.Fd, st.st_mode & 0777);
        int fd = out.Fd;
        out.Fd = -1;
        if (close(fd) != 0) {
            int error = errno;
            unlinkat(dst, temp.c_str(), 0);
            return Fail(to, error);
        }
        // a folder's files come one after another
        if (FPending.empty() || FPending.back().Dir != dstDir) ++FPendingFolders;
        FPending.push_back({dstDir, outInfo.st_dev, temp, e.Name, to});
        ++Stats.Files;
        FCallbacks.Line(TLogIcon::File, e.Name);
        FPendingBytes += copied;
        if (FPendingBytes >= kFlushBytes || FPending.size() >= kFlushFiles ||
            FPendingFolders >= kFlushFolders)
            return Flush(true);
        return TPublishResult::Done;
    }

    const TPublishCallbacks& FCallbacks;
    struct stat FProjectFile;
    struct stat FProjectFolder;
    uint64_t FTotal = 0;
    uint64_t FDone = 0;
    std::string FTargetPath;
    std::vector<TPending> FPending;
    uint64_t FPendingBytes = 0;
    size_t FPendingFolders = 0;
    std::unique_ptr<char[]> FBuffer{new char[kChunk]};
};

} // namespace

bool IsInsideFolder(const std::string& folder, const std::string& path) {
    const fs::path realFolder = RealPath(folder), realPath = RealPath(path);
    if (ComponentPrefix(realFolder, realPath)) return true;
    struct stat f {};
    if (stat(realFolder.c_str(), &f) != 0) return false;
    for (fs::path p = realPath;; p = p.parent_path()) {
        struct stat st {};
        if (stat(p.c_str(), &st) == 0 && st.st_dev == f.st_dev && st.st_ino == f.st_ino)
            return true;
        if (p == p.parent_path()) return false;
    }
}

TPublishResult PublishToFolder(const std::string& projectFile, const std::string& target,
                               const TPublishCallbacks& callbacks, TCopyStats* stats) {
    const std::string folder = FolderOf(projectFile);
    if (IsInsideFolder(folder, target)) {
        ShowMessageBox(u"Selected folder can not be in the current project folder.",
                       u"Publish Project", TMsgIcon::Information);
        return TPublishResult::Refused;
    }
    struct stat file {
    }, dir{};
    // a project file that is missing simply is not there to skip
    if (stat(projectFile.c_str(), &file) != 0) file.st_ino = 0, file.st_dev = dev_t(-1);
    if (stat(folder.c_str(), &dir) != 0) {
        int error = errno;
        ShowMessageBox(FromUtf8(FileErrorText(error)), u"Error", TMsgIcon::Error);
        return TPublishResult::Failed;
    }
    TCopier copier(callbacks, file, dir);
    TPublishResult result = copier.Run(folder, target);
    if (stats) *stats = copier.Stats;
    return result;
}

} // namespace vl
