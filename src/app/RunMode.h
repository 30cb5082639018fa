#pragma once

#include <string>
#include <string_view>

namespace vl {

enum class TRunMode { Designer, Player };

// The designer runs under its own file name in any letter case, with or without ".exe"; any other
// name is a built menu, the player.
TRunMode ChooseRunMode(std::string_view executableFileName);

// The running executable's full path (the file itself, symbolic links resolved), falling back to
// argv0 when the system does not say.
std::string ExecutablePath(const char* argv0);

} // namespace vl
