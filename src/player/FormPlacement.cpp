#include "player/FormPlacement.h"

#include <algorithm>
#include <cstdint>

#include "model/FormStream.h"

#include <algorithm>

namespace vl {

TRect PlaceForm(uint8_t position, const TRect& R, int M, int designedX, int designedY, int W,
                int H) {
    const int centredLeft = R.Left + (R.Right - R.Left - W) / 2;
    const int centredTop = R.Top + (R.Bottom - R.Top - H) / 2;
    int left = R.Left + M, top = R.Top + M, width = W, height = H;
    switch (position) {
    case fpDesigned:
        left = R.Left + M + designedX;
        top = R.Top + M + designedY;
        break;
    case fpCenter:
        left = centredLeft;
        top = centredTop;
        break;
    case fpLeftCenter: top = centredTop; break;
    case fpTopCenter: left = centredLeft; break;
    case fpRightCenter:
        left = R.Right - W - M;
        top = centredTop;
        break;
    case fpBottomCenter:
        left = centredLeft;
        top = R.Bottom - H - M;
        break;
    case fpLeft: height = R.Bottom - R.Top - 2 * M; break;
    case fpTop: width = R.Right - R.Left - 2 * M; break;
    case fpRight:
        left = R.Right - W - M;
        height = R.Bottom - R.Top - 2 * M;
        break;
    case fpBottom:
        top = R.Bottom - H - M;
        width = R.Right - R.Left - 2 * M;
        break;
    case fpLeftTopCorner: break;
    case fpTopRightCorner: left = R.Right - W - M; break;
    case fpRightBottomCorner:
        left = R.Right - W - M;
        top = R.Bottom - H - M;
        break;
    case fpBottomLeftCorner: top = R.Bottom - H - M; break;
    default: // an unknown rule leaves the window where the toolkit put it
        return {0, 0, W, H};
    }
    return {left, top, left + width, top + height};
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
