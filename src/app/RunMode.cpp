#include "app/RunMode.h"

#include "model/Utf16.h"

#include <climits>
#include <unistd.h>

namespace vl {

TRunMode ChooseRunMode(std::string_view executableFileName) {
    if (!executableFileName.empty() && executableFileName.front() == '\\')
        executableFileName.remove_prefix(1);
    std::u16string name = UpperCase(FromUtf8(executableFileName));
    return name == u"VELLORAN" || name == u"VELLORAN.EXE" ? TRunMode::Designer : TRunMode::Player;
}

std::string ExecutablePath(const char* argv0) {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) return std::string(buffer, size_t(n));
    return argv0 ? argv0 : "";
}

} // namespace vl
