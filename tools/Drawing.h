#pragma once

// Small anti-aliased drawing helpers for the tools that make the demo and the starter templates:
// their pictures are drawn in code so that nothing outside the tree goes into them.

#include "gfx/Bitmap32.h"
#include "model/Picture.h"

#include <cstdint>
#include <functional>

namespace vl::art {

// Paints argb over the pixels of the box (x0, y0)..(x1, y1) that inside() covers, anti-aliased
// by 4 × 4 samples a pixel.
void Fill(Bitmap32& b, uint32_t argb, int x0, int y0, int x1, int y1,
          const std::function<bool(double, double)>& inside);
void Disc(Bitmap32& b, double cx, double cy, double r, uint32_t argb);
void Box(Bitmap32& b, double l, double t, double r, double bottom, uint32_t argb);
uint32_t Mix(uint32_t a, uint32_t b, double t);
Bitmap32 Vertical(int w, int h, uint32_t top, uint32_t bottom);
TPicture Png(const Bitmap32& b);

enum class TGlyph { Arrow, Info, Back };

// A round badge with a white glyph: the fade buttons' and the image buttons' pictures.
Bitmap32 Badge(int size, uint32_t color, TGlyph glyph);

// Sky, sun, hills and a lake.
Bitmap32 Landscape(int w, int h);

} // namespace vl::art
