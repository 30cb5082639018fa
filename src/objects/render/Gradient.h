#pragma once

#include "gfx/Canvas.h"
#include "model/Primitives.h"

#include <vector>

namespace vl {

// Step i of n from one colour to another, each channel rounded half to even.
TColor GradientStepColor(TColor from, TColor to, int count, int step);

// The colours FillGradient gives each row (modes 1, 2, 5, 6: byRow) or each column (3, 4, 7, 8)
// of rect, from its top or left; empty for an empty rect or an unknown mode.
std::vector<TColor> GradientLineColors(int mode, TColor colorA, const TRect& rect, TColor colorB,
                                       bool& byRow);

// Two-colour gradients of modes 1..8 drawn line by line over (left, top)..(right, bottom):
// 1/2 top↔bottom, 3/4 left↔right, 5/6 from the middle row, 7/8 from the middle column.
void FillGradient(TCanvas& canvas, int mode, TColor colorA, const TRect& rect, TColor colorB);

} // namespace vl
