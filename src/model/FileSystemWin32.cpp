#include "model/AtomicFile.h"
#include "model/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
// the system headers need windows.h first
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

namespace vl::sys {

const std::string_view kPathSeparators = "/\\";

namespace {

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(std::max(n, 0)), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

// errno for the last system error, for the reports that read it.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

TFileHandle OpenForReading(const std::string& path, int64_t& size) {
    std::wstring wide = Wide(path);
    if (IsFolder(wide)) {
        errno = EISDIR;
        return kNoFile;
    }
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        return kNoFile;
    }
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(file, &length)) {
        errno = ErrnoOf(GetLastError());
        CloseHandle(file);
        return kNoFile;
    }
    size = length.QuadPart;
    return reinterpret_cast<TFileHandle>(file);
}

size_t ReadAt(TFileHandle file, int64_t position, void* data, size_t count) {
    auto* out = static_cast<uint8_t*>(data);
    size_t done = 0;
    while (done < count) {
        OVERLAPPED at{};
        uint64_t offset = uint64_t(position) + done;
        at.Offset = DWORD(offset & 0xffffffffu);
        at.OffsetHigh = DWORD(offset >> 32);
        DWORD want = DWORD(std::min<size_t>(count - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(file), out + done, want, &got, &at)) {
            if (GetLastError() != ERROR_HANDLE_EOF) errno = ErrnoOf(GetLastError());
            break;
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

void CloseForReading(TFileHandle file) {
    if (file != kNoFile) CloseHandle(reinterpret_cast<HANDLE>(file));
}

int ReadRegularFile(const std::string& path, int64_t maxSize, std::string& text) {
    std::wstring wide = Wide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return ErrnoOf(GetLastError());
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return kErrorSymbolicLink;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
    int error = 0;
    LARGE_INTEGER length{};
    if (GetFileType(file) != FILE_TYPE_DISK)
        error = kErrorNotRegularFile;
    else if (!GetFileSizeEx(file, &length))
        error = ErrnoOf(GetLastError());
    else if (length.QuadPart > maxSize)
        error = EFBIG;
    else {
        text.resize(size_t(length.QuadPart));
        DWORD got = 0;
        if (!text.empty() && !ReadFile(file, text.data(), DWORD(text.size()), &got, nullptr))
            error = ErrnoOf(GetLastError());
        text.resize(got);
    }
    CloseHandle(file);
    return error;
}

std::FILE* OpenStdio(const std::string& path, const char* how, int64_t& size) {
    std::wstring wide = Wide(path);
    if (IsFolder(wide)) {
        errno = EISDIR;
        return nullptr;
    }
    std::FILE* file = _wfopen(wide.c_str(), Wide(how).c_str());
    if (!file) return nullptr;
    size = _filelengthi64(_fileno(file));
    if (size < 0) {
        int saved = errno;
        std::fclose(file);
        errno = saved;
        return nullptr;
    }
    return file;
}

std::FILE* StdioOverDescriptor(int fd, int64_t& size) {
    int copy = _dup(fd);
    if (copy < 0) return nullptr;
    std::FILE* file = _fdopen(copy, "w+b");
    if (!file) {
        int saved = errno;
        _close(copy);
        errno = saved;
        return nullptr;
    }
    size = _filelengthi64(copy);
    if (size < 0) {
        int saved = errno;
        std::fclose(file);
        errno = saved;
        return nullptr;
    }
    return file;
}

bool SeekStdio(std::FILE* file, int64_t position) {
    return _fseeki64(file, position, SEEK_SET) == 0;
}

TPathKind InspectPath(const std::string& path, mode_t& mode) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return TPathKind::Missing;
        errno = ErrnoOf(error);
        return TPathKind::Unknown;
    }
    // symbolic links and junctions alike
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return TPathKind::SymbolicLink;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return TPathKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return TPathKind::Other;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    return TPathKind::Regular;
}

TPathKind PathKindOf(const std::string& path) {
    // a handle opened through links tells what they lead to
    HANDLE file =
        CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return TPathKind::Missing;
        errno = ErrnoOf(error);
        return TPathKind::Unknown;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    const DWORD type = GetFileType(file);
    CloseHandle(file);
    if (!known) return type == FILE_TYPE_DISK ? TPathKind::Unknown : TPathKind::Other;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return TPathKind::Folder;
    return type == FILE_TYPE_DISK ? TPathKind::Regular : TPathKind::Other;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE list = FindFirstFileExW(Wide(folder + "\\*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
    if (list == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring_view wide = found.cFileName;
        if (wide == L"." || wide == L"..") continue;
        int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr,
                                    nullptr);
        if (n <= 0) continue;
        std::string name(size_t(n), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), name.data(), n, nullptr,
                            nullptr);
        names.push_back(std::move(name));
    } while (FindNextFileW(list, &found));
    FindClose(list);
    return names;
}

int CreateExclusive(const std::string& path) {
    // an existing name, a link included, fails with EEXIST: nothing is opened through it
    return _wopen(Wide(path).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

ptrdiff_t WriteDescriptor(int fd, const void* data, size_t count) {
    return _write(fd, data, unsigned(std::min<size_t>(count, 1u << 30)));
}

bool FinishDescriptor(int fd, mode_t, bool sync) {
    // Windows has no permission bits to carry over beyond read-only, which a new file never is
    return !sync || _commit(fd) == 0;
}

bool CloseDescriptor(int fd) {
    return _close(fd) == 0;
}

bool ReplacePath(const std::string& from, const std::string& to) {
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = ErrnoOf(GetLastError());
    return false;
}

void SyncFolder(const std::string&) {
    // the rename was written through already
}

void RemovePath(const std::string& path) {
    DeleteFileW(Wide(path).c_str());
}

int RemoveOldFiles(const std::string& folder, const std::function<bool(std::string_view)>& wanted,
                   int minAgeSeconds) {
    WIN32_FIND_DATAW found{};
    HANDLE list = FindFirstFileExW(Wide(folder + "\\*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
    if (list == INVALID_HANDLE_VALUE) return 0;
    FILETIME nowTime{};
    GetSystemTimeAsFileTime(&nowTime);
    auto ticks = [](const FILETIME& t) {
        return int64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime;
    };
    const int64_t now = ticks(nowTime), minAge = int64_t(minAgeSeconds) * 10'000'000;
    int removed = 0;
    do {
        // links and junctions are never followed nor removed; a file's owner is its folder's here
        if (found.dwFileAttributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
            continue;
        std::string name;
        for (const wchar_t* c = found.cFileName; *c; ++c) {
            // our temporaries are ASCII; anything else is not one of them
            if (*c >= 0x80) {
                name.clear();
                break;
            }
            name += char(*c);
        }
        if (name.empty() || !wanted(name)) continue;
        const int64_t written = ticks(found.ftLastWriteTime);
        if (written > now || now - written < minAge) continue;
        std::wstring path = Wide(folder + "\\") + found.cFileName;
        if (DeleteFileW(path.c_str())) ++removed;
    } while (FindNextFileW(list, &found));
    FindClose(list);
    return removed;
}

bool RandomBytes(void* data, size_t count) {
    return BCryptGenRandom(nullptr, static_cast<PUCHAR>(data), ULONG(count),
                           BCRYPT_USE_SYSTEM_PREFERRED_RNG) >= 0;
}

uint64_t NameSalt() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return (uint64_t(GetCurrentProcessId()) << 32) ^ uint64_t(now.QuadPart);
}

mode_t CurrentUmask() {
    return 0;
}

} // namespace vl::sys
