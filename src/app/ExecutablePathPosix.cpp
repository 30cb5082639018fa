#include "app/RunMode.h"

#include <climits>
#include <unistd.h>

namespace vl {

std::string ExecutablePath(const char* argv0) {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) return std::string(buffer, size_t(n));
    return argv0 ? argv0 : "";
}

} // namespace vl
