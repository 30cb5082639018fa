/*
 * Replaces a file as a whole through a hidden temporary created beside it, and later recognizes
 * and clears such temporaries. A TAtomicFile is used as Open, then any number of Write calls, then
 * Commit. FFd and FTemporary hold the open descriptor and the temporary's name. Discard, which
 * Fail and the destructor both call, closes and removes whatever of the two is still held, so each
 * failing method leaves no temporary behind. IsTemporaryNameOf matches the names Open builds, and
 * RemoveStaleTemporaries uses it to pick what to delete.
 */
#include "model/AtomicFile.h"

#include "model/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vl {

namespace {

// e.g. "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", so the result always names a
// folder that can be joined with "/".
std::string FolderPart(const std::string& path) {
    size_t slash = path.find_last_of(sys::kPathSeparators);
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr size_t kSuffixLength = 12;
// Keeps a temporary's name at 1 + 200 + 1 + 12 + 4 = 218 characters at most, however long the base
// is.
constexpr size_t kBaseLimit = 200;

std::string BaseOf(const std::string& path) {
    // With no separator, find_last_of returns npos, and npos + 1 wraps to 0, so the whole path
    // becomes the base.
    return path.substr(path.find_last_of(sys::kPathSeparators) + 1);
}

// Each of the 12 bytes becomes one of 36 characters, the same set IsTemporaryNameOf checks for.
std::string RandomSuffix() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned char bytes[kSuffixLength];
    if (!sys::RandomBytes(bytes, sizeof bytes)) {
        // no entropy source: exclusive creation still keeps us off anybody else's file
        static std::atomic<uint64_t> counter{0};
        // The counter is atomic, so threads that fall back at the same moment still start from
        // different seeds; each byte takes the top 8 bits of one step of a 64-bit linear
        // congruential generator.
        uint64_t x = sys::NameSalt() ^ ++counter;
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
    return sys::CurrentUmask();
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
    // Zero becomes EIO, so Error() is never 0 after a failure, even when errno was not set.
    FError = error ? error : EIO;
    Discard();
    return false;
}

bool TAtomicFile::Open() {
    // Drops any earlier temporary, so Open can be called again on the same object.
    Discard();
    FError = 0;
    switch (sys::InspectPath(FTarget, FMode)) {
    case sys::TPathKind::Missing:
    case sys::TPathKind::Regular:
        break;
    case sys::TPathKind::SymbolicLink:
        return Fail(kErrorSymbolicLink);
    case sys::TPathKind::Folder:
        return Fail(EISDIR);
    case sys::TPathKind::Other:
        return Fail(kErrorNotRegularFile);
    case sys::TPathKind::Unknown:
        return Fail(errno);
    }
    const std::string folder = FolderPart(FTarget);
    const std::string base = BaseOf(FTarget);
    // EEXIST only means the random name was taken, so another suffix is tried, up to 100 times;
    // any other error ends the attempt at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            folder + "/." + base.substr(0, kBaseLimit) + "." + RandomSuffix() + ".tmp";
        int fd = sys::CreateExclusive(name);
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
    // Without a successful Open there is nothing to write to, so the call fails with EBADF.
    if (FFd < 0) return Fail(EBADF);
    const char* p = static_cast<const char*>(data);
    while (count > 0) {
        ptrdiff_t n = sys::WriteDescriptor(FFd, p, count);
        if (n < 0) {
            // An interrupted write is retried, and a short write continues from where it stopped.
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        // A write of zero bytes is taken as a full disk, so the loop cannot spin forever.
        if (n == 0) return Fail(ENOSPC);
        p += n;
        count -= size_t(n);
    }
    return true;
}

bool TAtomicFile::Commit(bool sync) {
    if (FFd < 0) return Fail(EBADF);
    if (!sys::FinishDescriptor(FFd, FMode, sync)) return Fail(errno);
    int fd = FFd;
    // Cleared before closing, so a failed close followed by Fail and Discard does not close the
    // descriptor a second time; the temporary is still removed because its name is kept.
    FFd = -1;
    if (!sys::CloseDescriptor(fd)) return Fail(errno);
    // a link put in the target's place meanwhile is replaced itself, never what it points to
    if (!sys::ReplacePath(FTemporary, FTarget)) return Fail(errno);
    // Cleared so that Discard and the destructor no longer remove it, since that path now names
    // the target.
    FTemporary.clear();
    if (!sync) return true;
    // the rename itself must reach the disk too
    sys::SyncFolder(FolderPart(FTarget));
    return true;
}

void TAtomicFile::Discard() {
    if (FFd >= 0) {
        sys::CloseDescriptor(FFd);
        FFd = -1;
    }
    if (!FTemporary.empty()) {
        sys::RemovePath(FTemporary);
        FTemporary.clear();
    }
}

bool IsTemporaryNameOf(std::string_view name, const std::string& target) {
    // e.g. target "docs/a.txt" gives the prefix ".a.txt.", so a matching name has 7 + 12 + 4 = 23
    // characters.
    const std::string prefix = "." + BaseOf(target).substr(0, kBaseLimit) + ".";
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() != prefix.size() + kSuffixLength + kEnd.size()) return false;
    if (!name.starts_with(prefix) || !name.ends_with(kEnd)) return false;
    for (char c : name.substr(prefix.size(), kSuffixLength))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

int RemoveStaleTemporaries(const std::string& target, int minAgeSeconds) {
    // A target that is empty or ends in a separator has no base name to match, so nothing is
    // removed.
    if (target.empty() || sys::kPathSeparators.find(target.back()) != std::string_view::npos)
        return 0;
    return sys::RemoveOldFiles(
        FolderPart(target), [&](std::string_view name) { return IsTemporaryNameOf(name, target); },
        minAgeSeconds);
}

bool WriteFileAtomically(const std::string& target, const std::string& content, mode_t defaultMode,
                         int* error) {
    TAtomicFile file(target, defaultMode);
    // Stops at the first failing step; Commit syncs by default, and the destructor removes the
    // temporary when a step failed.
    bool ok = file.Open() && file.Write(content.data(), content.size()) && file.Commit();
    if (!ok && error) *error = file.Error();
    return ok;
}

} // namespace vl
