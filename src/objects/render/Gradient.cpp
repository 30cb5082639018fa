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

std::vector<TColor> GradientLineColors(int mode, TColor colorA, const TRect& rect, TColor colorB,
                                       bool& byRow) {
    const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    byRow = mode == 1 || mode == 2 || mode == 5 || mode == 6;
    if (R <= L || B <= T || mode < 1 || mode > 8) return {};
    const int h = (B - T) / 2, w = (R - L) / 2, my = (T + B) / 2, mx = (L + R) / 2;
    std::vector<TColor> lines(size_t(byRow ? B - T : R - L));
    switch (mode) {
    case 1:
    case 2:
        for (int y = T; y < B; ++y)
            lines[size_t(y - T)] = mode == 1 ? GradientStepColor(colorA, colorB, B - T, y - T)
                                             : GradientStepColor(colorB, colorA, B - T, y - T);
        break;
    case 3:
    case 4:
        for (int x = L; x < R; ++x)
            lines[size_t(x - L)] = mode == 3 ? GradientStepColor(colorA, colorB, R - L, x - L)
                                             : GradientStepColor(colorB, colorA, R - L, x - L);
        break;
    case 5:
    case 6: {
        TColor edge = mode == 5 ? colorB : colorA, middle = mode == 5 ? colorA : colorB;
        for (int y = T; y < my; ++y)
            lines[size_t(y - T)] = GradientStepColor(edge, middle, h, y - T);
        for (int y = my; y < B; ++y)
            lines[size_t(y - T)] = GradientStepColor(middle, edge, h, y - my);
        break;
    }
    case 7:
    case 8: {
        TColor from = mode == 7 ? colorA : colorB, to = mode == 7 ? colorB : colorA;
        for (int k = 0; k < mx - L; ++k)
            lines[size_t(mx - 1 - k - L)] = GradientStepColor(from, to, w, k);
        for (int x = mx; x < R; ++x)
            lines[size_t(x - L)] = GradientStepColor(from, to, w, x - mx);
        break;
    }
    }
    return lines;
}

void FillGradient(TCanvas& canvas, int mode, TColor colorA, const TRect& rect, TColor colorB) {
    bool byRow = false;
    const std::vector<TColor> lines = GradientLineColors(mode, colorA, rect, colorB, byRow);
    if (lines.empty()) return;
    const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    if (byRow) {
        TPen saved = canvas.Pen;
        canvas.Pen = TPen{0, 1, TPenStyle::Solid};
        for (int y = T; y < B; ++y) {
            canvas.Pen.Color = lines[size_t(y - T)];
            canvas.MoveTo(L, y);
            canvas.LineTo(R, y);
        }
        canvas.Pen = saved;
        return;
    }
    // Columns are gathered into one row of colours that is then copied to every row: the same
    // pixels, written in the order memory holds them.
    Bitmap32& target = canvas.Target();
    const int cl = std::max(L, 0), cr = std::min(R, target.Width());
    const int ct = std::max(T, 0), cb = std::min(B, target.Height());
    if (cl >= cr) return;
    std::vector<uint32_t> columns(size_t(cr - cl));
    for (int x = cl; x < cr; ++x)
        columns[size_t(x - cl)] = ColorToArgb(lines[size_t(x - L)]);
    for (int y = ct; y < cb; ++y)
        std::copy(columns.begin(), columns.end(), target.Row(y) + cl);
}

} // namespace vl
