#include "Drawing.h"

#include "gfx/Canvas.h"
#include "gfx/Colors.h"
#include "gfx/Pictures.h"

#include <algorithm>
#include <cmath>

namespace vl::art {

void Fill(Bitmap32& b, uint32_t argb, int x0, int y0, int x1, int y1,
          const std::function<bool(double, double)>& inside) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, b.Width()), y1 = std::min(y1, b.Height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            if (n == 0) continue;
            uint32_t alpha = AlphaOf(argb) * unsigned(n) / 16;
            b.SetPixel(x, y, BlendOver((argb & 0xFFFFFF) | alpha << 24, b.Pixel(x, y)));
        }
}

void Disc(Bitmap32& b, double cx, double cy, double r, uint32_t argb) {
    Fill(b, argb, int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2,
         [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; });
}

void Box(Bitmap32& b, double l, double t, double r, double bottom, uint32_t argb) {
    Fill(b, argb, int(l), int(t), int(r) + 1, int(bottom) + 1,
         [&](double x, double y) { return x >= l && x < r && y >= t && y < bottom; });
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto c = [&](int shift) {
        double v = ((a >> shift) & 255) * (1 - t) + ((b >> shift) & 255) * t;
        return uint32_t(std::lround(v)) << shift;
    };
    return c(24) | c(16) | c(8) | c(0);
}

Bitmap32 Vertical(int w, int h, uint32_t top, uint32_t bottom) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y) {
        uint32_t c = Mix(top, bottom, h > 1 ? double(y) / (h - 1) : 0);
        std::fill_n(b.Row(y), w, c);
    }
    return b;
}

TPicture Png(const Bitmap32& b) {
    TPicture p;
    p.Kind = kPicturePng;
    EncodePng(b, p.Data);
    return p;
}

Bitmap32 Badge(int size, uint32_t color, TGlyph glyph) {
    Bitmap32 b(size, size);
    double c = size / 2.0, r = size / 2.0 - 0.5;
    Disc(b, c, c, r, Argb(96, 0, 0, 0));
    Disc(b, c, c, r - 1.5, color);
    Disc(b, c - r * 0.25, c - r * 0.3, r * 0.45, Argb(60, 255, 255, 255)); // highlight
    const uint32_t white = Argb(255, 255, 255, 255);
    const double u = size / 32.0;
    if (glyph == TGlyph::Info) {
        Disc(b, c, c - 7 * u, 2.2 * u, white);
        Box(b, c - 2 * u, c - 3 * u, c + 2 * u, c + 9 * u, white);
    } else {
        double dir = glyph == TGlyph::Arrow ? 1 : -1;
        Fill(b, white, 0, 0, size, size, [&](double x, double y) {
            double dx = (x - c) * dir + 3 * u, dy = std::abs(y - c);
            return dx > 0 && dx < 10 * u && dy < (10 * u - dx) * 0.8;
        });
    }
    return b;
}

Bitmap32 Landscape(int w, int h) {
    Bitmap32 b = Vertical(w, h, Argb(255, 70, 130, 210), Argb(255, 200, 225, 250));
    Disc(b, w * 0.78, h * 0.3, h * 0.16, Argb(255, 255, 220, 90));
    Disc(b, w * 0.78, h * 0.3, h * 0.24, Argb(60, 255, 230, 120));
    Fill(b, Argb(255, 60, 140, 70), 0, 0, w, h,
         [&](double x, double y) { return y > h * 0.62 + std::sin(x / w * 5.0) * h * 0.12; });
    Fill(b, Argb(255, 40, 110, 55), 0, 0, w, h,
         [&](double x, double y) { return y > h * 0.74 + std::sin(x / w * 7.0 + 2) * h * 0.08; });
    Fill(b, Argb(200, 90, 160, 220), 0, 0, w, h, [&](double x, double y) {
        double dx = (x - w * 0.3) / (w * 0.22), dy = (y - h * 0.88) / (h * 0.07);
        return dx * dx + dy * dy < 1;
    });
    return b;
}

} // namespace vl::art
