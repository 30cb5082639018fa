#pragma once
// A model file that reaches up into the player: the layer check must refuse it.
#include "player/RunForm.h"
