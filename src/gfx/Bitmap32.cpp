#include "gfx/Bitmap32.h"

#include <algorithm>

namespace vl {

Bitmap32::Bitmap32(int width, int height, uint32_t fill) { SetSize(width, height, fill); }

void Bitmap32::SetSize(int width, int height, uint32_t fill) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FPixels.assign(size_t(FWidth) * size_t(FHeight), fill);
}

void Bitmap32::Fill(uint32_t argb) { std::fill(FPixels.begin(), FPixels.end(), argb); }

} // namespace vl
