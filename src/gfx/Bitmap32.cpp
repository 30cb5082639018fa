#include "gfx/Bitmap32.h"

#include <algorithm>

namespace vl {

Bitmap32::Bitmap32(int width, int height, uint32_t fill) { SetSize(width, height, fill); }

void Bitmap32::SetSize(int width, int height, uint32_t fill) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    const size_t count = size_t(FWidth) * size_t(FHeight);
    // a clear image, the usual start, comes from the C library's memset rather than a loop of
    // our own, whose speed depends on where it lands in the code
    if (fill == 0)
        FPixels.assign(count, 0u);
    else
        FPixels.assign(count, fill);
}

void Bitmap32::Fill(uint32_t argb) {
    if (argb == 0)
        std::fill(FPixels.begin(), FPixels.end(), 0u);
    else
        std::fill(FPixels.begin(), FPixels.end(), argb);
}

} // namespace vl
