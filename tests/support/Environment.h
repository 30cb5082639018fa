#pragma once

// Setting and clearing environment variables in tests on either system.

#include <cstdlib>

namespace vl::test {

inline void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

inline void ClearEnvironment(const char* name) {
#ifdef _WIN32
    _putenv_s(name, ""); // an empty value removes it there
#else
    unsetenv(name);
#endif
}

} // namespace vl::test
