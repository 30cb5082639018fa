#include "app/RunMode.h"
#include "model/Utf16.h"

#include <algorithm>
#include <windows.h>

namespace vl {

std::string ExecutablePath(const char* argv0) {
    // a path longer than MAX_PATH is possible: grow until the name fits
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (n == 0) return argv0 ? argv0 : "";
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        if (buffer.size() >= 32768) return argv0 ? argv0 : "";
        buffer.resize(buffer.size() * 2);
    }
    // the rest of the system splits paths at '/', which the file calls take as well
    std::string path = ToUtf8(std::u16string(buffer.begin(), buffer.end()));
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace vl
