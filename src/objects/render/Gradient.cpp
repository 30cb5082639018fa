#include "objects/render/Gradient.h"

#include "gfx/Colors.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vl {

namespace {

// round(numerator / denominator) with halves to even; denominator > 0.
int64_t RoundHalfEven(int64_t numerator, int64_t denominator) {
    int64_t q = numerator / denominator, r = numerator % denominator;
    if (r < 0) {
        r += denominator;
        --q;
    }
    if (2 * r > denominator || (2 * r == denominator && (q & 1))) ++q;
    return q;
}

} // namespace

TColor GradientStepColor(TColor from, TColor to, int count, int step) {
    TColor a = ResolveColor(from), b = ResolveColor(to);
    int64_t n = std::max(count, 1);
    auto channel = [&](int shift) {
        int64_t f = (a >> shift) & 0xFF, t = (b >> shift) & 0xFF;
        return uint32_t(f + RoundHalfEven((t - f) * int64_t(step), n)) & 0xFF;
    };
    return TColor(channel(0) | channel(8) << 8 | channel(16) << 16);
}

void FillGradient(TCanvas& canvas, int mode, TColor colorA, const TRect& rect, TColor colorB) {
    const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    if (R <= L || B <= T || mode < 1 || mode > 8) return;
    const int h = (B - T) / 2, w = (R - L) / 2, my = (T + B) / 2, mx = (L + R) / 2;
    TPen saved = canvas.Pen;
    canvas.Pen = TPen{0, 1, TPenStyle::Solid};
    auto row = [&](int y, TColor c) {
        canvas.Pen.Color = c;
        canvas.MoveTo(L, y);
        canvas.LineTo(R, y);
    };
    // Columns are gathered into one row of colours that is then copied to every row: the same
    // pixels, written in the order memory holds them.
    Bitmap32& target = canvas.Target();
    const int cl = std::max(L, 0), cr = std::min(R, target.Width());
    const int ct = std::max(T, 0), cb = std::min(B, target.Height());
    std::vector<uint32_t> columns(size_t(std::max(cr - cl, 0)));
    auto column = [&](int x, TColor c) {
        if (x >= cl && x < cr) columns[size_t(x - cl)] = ColorToArgb(c);
    };
    auto copyColumns = [&] {
        for (int y = ct; y < cb && cl < cr; ++y) std::copy(columns.begin(), columns.end(), target.Row(y) + cl);
    };
    switch (mode) {
    case 1:
    case 2:
        for (int y = T; y < B; ++y)
            row(y, mode == 1 ? GradientStepColor(colorA, colorB, B - T, y - T)
                             : GradientStepColor(colorB, colorA, B - T, y - T));
        break;
    case 3:
    case 4:
        for (int x = L; x < R; ++x)
            column(x, mode == 3 ? GradientStepColor(colorA, colorB, R - L, x - L)
                                : GradientStepColor(colorB, colorA, R - L, x - L));
        copyColumns();
        break;
    case 5:
    case 6: {
        TColor edge = mode == 5 ? colorB : colorA, middle = mode == 5 ? colorA : colorB;
        for (int y = T; y < my; ++y) row(y, GradientStepColor(edge, middle, h, y - T));
        for (int y = my; y < B; ++y) row(y, GradientStepColor(middle, edge, h, y - my));
        break;
    }
    case 7:
    case 8: {
        TColor from = mode == 7 ? colorA : colorB, to = mode == 7 ? colorB : colorA;
        for (int k = 0; k < mx - L; ++k) column(mx - 1 - k, GradientStepColor(from, to, w, k));
        for (int x = mx; x < R; ++x) column(x, GradientStepColor(from, to, w, x - mx));
        copyColumns();
        break;
    }
    }
    canvas.Pen = saved;
}

} // namespace vl
