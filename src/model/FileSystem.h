#pragma once

// The few calls the streams and the atomic writer make to the system, one source file per system
// (FileSystemPosix.cpp, FileSystemWin32.cpp). Paths are UTF-8. Failures leave errno.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vl::sys {

// The characters that end a folder name in a path.
extern const std::string_view kPathSeparators;

// --- reading ---

// A file open for reading: a descriptor, or a handle on Windows.
using TFileHandle = intptr_t;
inline constexpr TFileHandle kNoFile = -1;

// Opens anything but a folder for reading (a folder fails with EISDIR) and gives its size.
TFileHandle OpenForReading(const std::string& path, int64_t& size);
// Up to count bytes from position; fewer only at the end of the file or on an error.
size_t ReadAt(TFileHandle file, int64_t position, void* data, size_t count);
void CloseForReading(TFileHandle file);

// A small file whole, never through a link (kErrorSymbolicLink), never a device or a pipe
// (kErrorNotRegularFile; one that never ends would be read until memory runs out), nothing larger
// than maxSize (EFBIG). 0, or the error; text holds what was read.
int ReadRegularFile(const std::string& path, int64_t maxSize, std::string& text);

// --- stdio ---

// fopen's modes; a folder fails with EISDIR. size receives the file's size.
std::FILE* OpenStdio(const std::string& path, const char* how, int64_t& size);
// A stream for reading and writing over a copy of the descriptor.
std::FILE* StdioOverDescriptor(int fd, int64_t& size);
bool SeekStdio(std::FILE* file, int64_t position);

// --- looking ---

enum class TPathKind { Missing, Regular, SymbolicLink, Folder, Other, Unknown };
// What the path names, never following a link; mode gets a regular file's permission bits.
// Unknown leaves errno.
TPathKind InspectPath(const std::string& path, mode_t& mode);
// What a reader finds at the path: a link counts as what it leads to (never SymbolicLink).
TPathKind PathKindOf(const std::string& path);
// The names (UTF-8) of a folder's entries without "." and ".."; empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

// --- replacing a file as a whole ---
// A new file with owner-only access, created exclusively and never through a link: a descriptor,
// or -1.
int CreateExclusive(const std::string& path);
// Like write(2): the count written, or -1.
ptrdiff_t WriteDescriptor(int fd, const void* data, size_t count);
// Sets the permission bits and, with sync, waits until the content is on the disk.
bool FinishDescriptor(int fd, mode_t mode, bool sync);
bool CloseDescriptor(int fd);
// Renames over an existing target.
bool ReplacePath(const std::string& from, const std::string& to);
// Waits until the folder's entries (a rename into it) are on the disk, where the system has that.
void SyncFolder(const std::string& folder);
void RemovePath(const std::string& path);
// Removes the regular files in folder whose names wanted accepts, that this user owns and that
// were last written at least minAgeSeconds ago (none from the future), never through a link.
// Returns how many went.
int RemoveOldFiles(const std::string& folder, const std::function<bool(std::string_view)>& wanted,
                   int minAgeSeconds);
// Bytes from the system's random source; false when there is none.
bool RandomBytes(void* data, size_t count);
// Differs between processes and between calls, for names when there is no random source.
uint64_t NameSalt();
// The process's file-creation mask; 0 where the system has none.
mode_t CurrentUmask();

} // namespace vl::sys
