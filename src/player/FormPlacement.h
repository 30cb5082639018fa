#pragma once

#include "gfx/Canvas.h"

#include <vector>

namespace vl {

// A form's client is never smaller than this, so that a damaged size still shows a window one
// can see and close, and its window never larger than the work area it is shown in, so that a
// stored 20000 × 20000 cannot ask for gigabytes of window surface.
constexpr int kMinFormWidth = 100, kMinFormHeight = 50;
struct TFormSize {
    int Width = 0, Height = 0;
    bool operator==(const TFormSize&) const = default;
};
// The stored window size held to kMinForm… and the work area's size (an empty work area, as
// without a screen, holds only to the minimum and kMaxFormSide).
constexpr int kMaxFormSide = 8192;
TFormSize HoldFormSize(int width, int height, const TRect& workArea);

// Where a run form goes: its rectangle after placement in the reference rectangle (screen, work
// area or virtual desktop) by FormPosition, with the margin and the designed offsets.
TRect PlaceForm(uint8_t formPosition, const TRect& reference, int margin, int designedX,
                int designedY, int width, int height);

// The window alpha values (0..255) a form shows while fading in to FormAlpha percent, each held
// for 25 ms, ending with the final value.
std::vector<int> FormFadeInAlphas(int formAlpha, int fadeInStep);
// The same for fading out from the current window alpha to 0.
std::vector<int> FormFadeOutAlphas(int currentAlpha, int fadeOutStep);
// The window alpha of a form loaded without a fade: FormAlpha percent of 255.
int FormWindowAlpha(int formAlpha);

} // namespace vl
