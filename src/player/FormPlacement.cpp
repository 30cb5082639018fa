#include "player/FormPlacement.h"

#include <algorithm>
#include <cstdint>

#include "model/FormStream.h"

#include <algorithm>

namespace vl {

namespace {
int ToInt(int64_t v) {
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
int64_t SideOf(int64_t low, int64_t high) {
    return std::max<int64_t>(high - low, 0);
}
} // namespace

TFormSize HoldFormSize(int width, int height, const TRect& area) {
    const int64_t areaW = SideOf(area.Left, area.Right), areaH = SideOf(area.Top, area.Bottom);
    const int64_t maxW = std::max<int64_t>(areaW > 0 ? areaW : kMaxFormSide, kMinFormWidth);
    const int64_t maxH = std::max<int64_t>(areaH > 0 ? areaH : kMaxFormSide, kMinFormHeight);
    return {
        int(std::clamp<int64_t>(width, kMinFormWidth, std::min<int64_t>(maxW, kMaxFormSide))),
        int(std::clamp<int64_t>(height, kMinFormHeight, std::min<int64_t>(maxH, kMaxFormSide)))};
}

// In 64 bits: the reference rectangle, margin and offsets may each be near the ends of int.
TRect PlaceForm(uint8_t position, const TRect& R, int margin, int designedX, int designedY, int W,
                int H) {
    const int64_t RL = R.Left, RT = R.Top, RR = R.Right, RB = R.Bottom, M = margin;
    const int64_t centredLeft = RL + (RR - RL - W) / 2;
    const int64_t centredTop = RT + (RB - RT - H) / 2;
    int64_t left = RL + M, top = RT + M, width = W, height = H;
    switch (position) {
    case fpDesigned:
        left = RL + M + designedX;
        top = RT + M + designedY;
        break;
    case fpCenter:
        left = centredLeft;
        top = centredTop;
        break;
    case fpLeftCenter: top = centredTop; break;
    case fpTopCenter: left = centredLeft; break;
    case fpRightCenter:
        left = RR - W - M;
        top = centredTop;
        break;
    case fpBottomCenter:
        left = centredLeft;
        top = RB - H - M;
        break;
    case fpLeft:
        height = RB - RT - 2 * M;
        break;
    case fpTop:
        width = RR - RL - 2 * M;
        break;
    case fpRight:
        left = RR - W - M;
        height = RB - RT - 2 * M;
        break;
    case fpBottom:
        top = RB - H - M;
        width = RR - RL - 2 * M;
        break;
    case fpLeftTopCorner: break;
    case fpTopRightCorner:
        left = RR - W - M;
        break;
    case fpRightBottomCorner:
        left = RR - W - M;
        top = RB - H - M;
        break;
    case fpBottomLeftCorner:
        top = RB - H - M;
        break;
    default: // an unknown rule leaves the window where the toolkit put it
        left = top = 0;
        break;
    }
    return {ToInt(left), ToInt(top), ToInt(left + width), ToInt(top + height)};
}

namespace {
// Percent of 255 as a window alpha, which is one byte: a damaged value is held to 0..255.
int AlphaOfPercent(int percent) {
    return int(std::clamp<int64_t>(int64_t(percent) * 255 / 100, 0, 255));
}
// A fade step in alpha units: at least 1, so that every fade ends.
int StepOfPercent(int percent) {
    return int(std::clamp<int64_t>(int64_t(percent) * 255 / 100, 1, 255));
}
} // namespace

std::vector<int> FormFadeInAlphas(int formAlpha, int fadeInStep) {
    const int target = AlphaOfPercent(formAlpha);
    const int step = StepOfPercent(fadeInStep);
    std::vector<int> alphas;
    for (int v = 0; v < 255 && v < target; v += step) alphas.push_back(v);
    alphas.push_back(target);
    return alphas;
}

std::vector<int> FormFadeOutAlphas(int currentAlpha, int fadeOutStep) {
    const int step = StepOfPercent(fadeOutStep);
    std::vector<int> alphas;
    for (int v = std::clamp(currentAlpha, 0, 255); v > 0; v -= step) alphas.push_back(v);
    alphas.push_back(0);
    return alphas;
}

int FormWindowAlpha(int formAlpha) { return AlphaOfPercent(formAlpha); }

} // namespace vl
