#pragma once

#include "player/ActionEngine.h"

namespace vl {

// The player's two sound channels on the multimedia module (loaded by the first sound that
// plays), with their one-second loop timer.
ISoundService& PlayerSound();
// Before the application object goes.
void ReleasePlayerSound();

} // namespace vl
