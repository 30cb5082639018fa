#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace vl {

// The process's file-creation mask, read without changing it (umask() would change it for every
// thread for a moment).
mode_t CurrentUmask();

// Errors of our own, besides the system's errno values: a path that is a symbolic link (never
// followed when writing), and one that is something other than a regular file.
inline constexpr int kErrorSymbolicLink = 1 << 20;
inline constexpr int kErrorNotRegularFile = (1 << 20) + 1;

// The description of an errno value or of one of the errors above.
std::string FileErrorText(int error);

// Replaces a file as a whole: the new content goes to a fresh file beside the target under an
// unpredictable name, created exclusively and never through a link, and is renamed over the target
// only once all of it is written and on the disk. A full disk, a size limit, a kill or a crash
// therefore leaves the old file as it was. A target that is a symbolic link or not a regular file
// is refused rather than replaced. Failures leave errno (or one of the errors above) in Error().
class TAtomicFile {
public:
    // The new file gets the old file's permission bits; a new target gets defaultMode less the
    // umask (0666 for documents, 0777 for programs).
    explicit TAtomicFile(std::string target, mode_t defaultMode = 0666);
    ~TAtomicFile(); // removes the temporary file unless it was committed
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    bool Open();
    int Descriptor() const { return FFd; }
    const std::string& Target() const { return FTarget; }
    const std::string& TemporaryName() const { return FTemporary; }
    int Error() const { return FError; }

    // Writes all of it, or fails.
    bool Write(const void* data, size_t count);
    // Sets the mode, syncs, closes and renames over the target. Output that can simply be made
    // again may skip the syncs: it is still never seen half written while the system runs, but
    // a power cut soon after may leave it empty.
    bool Commit(bool sync = true);
    // Closes and removes the temporary file.
    void Discard();

private:
    bool Fail(int error);

    std::string FTarget;
    std::string FTemporary;
    mode_t FMode;
    int FFd = -1;
    int FError = 0;
};

// The whole content in one go, through TAtomicFile; false with the error in *error when given.
bool WriteFileAtomically(const std::string& target, const std::string& content,
                         mode_t defaultMode = 0666, int* error = nullptr);

// Whether name (no folder) is one of the temporary files TAtomicFile makes beside target.
bool IsTemporaryNameOf(std::string_view name, const std::string& target);

// Removes what saves of target that died before their rename left beside it: only names of the
// pattern above, only regular files of this user, never through a link, and only files nobody
// wrote to for minAgeSeconds, so that a save still running in another process keeps its file.
// Returns how many went; an unreadable folder removes nothing.
int RemoveStaleTemporaries(const std::string& target, int minAgeSeconds = 600);

} // namespace vl
