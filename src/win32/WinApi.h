#pragma once

// The system's headers for the player's windows, with the names they would take from us.

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
// clang-format on

// the system's name macros would rename our members
#undef ShellExecute
#undef PlaySound

#include <string>
#include <string_view>

namespace vl {

// The model's text is UTF-16 like the system's.
inline std::wstring WideOf(std::u16string_view text) {
    return {text.begin(), text.end()};
}
inline std::u16string TextOf(std::wstring_view text) {
    return {text.begin(), text.end()};
}

} // namespace vl
