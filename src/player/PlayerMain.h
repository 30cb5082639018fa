#pragma once

namespace vl {

// The player: reads the menu appended to this executable and runs it. Returns the exit status.
int RunPlayer(int argc, char** argv);

} // namespace vl
