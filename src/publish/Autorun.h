#pragma once

#include <string>
#include <string_view>

namespace vl {

// What autorun.inf announces besides the player: the volume label and the icon.
struct TAutorunInfo {
    std::string Label;
    std::string Icon; // as stored, relative to the project folder
};

// The name the icon always gets beside autorun.inf.
inline constexpr char kAutorunIconName[] = "autorun.ico";

// label and icon of section autorun in <folder>/autorun.inf; a missing or unreadable file and
// missing keys read as empty.
TAutorunInfo ReadAutorunInfo(const std::string& projectFolder);

// The icon file that an icon value names inside the project folder, for showing it; empty when it
// does not exist or the value points out of the folder. An index after a comma is ignored.
std::string AutorunIconFile(const std::string& projectFolder, std::string_view icon);

// A label as autorun.inf can hold it: one line, control characters dropped, spaces trimmed.
std::string CleanLabel(std::string_view label);

// Writes label into autorun.inf, keeping every other key, section and comment. Failures are
// reported through the message service.
bool WriteAutorunLabel(const std::string& projectFolder, std::string_view label);

// Copies iconFile to <folder>/autorun.ico as a whole and writes icon=autorun.ico. A failed copy
// shows "Failed to copy icon file." and leaves autorun.inf as it was.
bool InstallAutorunIcon(const std::string& projectFolder, const std::string& iconFile);

} // namespace vl
