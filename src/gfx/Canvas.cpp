#include "gfx/Canvas.h"

#include "gfx/Colors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vl {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct TPointF {
    double X, Y;
};

double SegmentDistance2(double px, double py, TPointF a, TPointF b) {
    double dx = b.X - a.X, dy = b.Y - a.Y;
    double len2 = dx * dx + dy * dy;
    // Outside 0..len2 the quotient only clamps to 0 or 1: no division needed.
    double along = (px - a.X) * dx + (py - a.Y) * dy;
    double t = !(len2 > 0) || along <= 0 ? 0 : along >= len2 ? 1 : along / len2;
    double ex = a.X + t * dx - px, ey = a.Y + t * dy - py;
    return ex * ex + ey * ey;
}

// Points of an ellipse arc in pixel coordinates, counter-clockwise from angle a0 to a1.
void ArcPoints(std::vector<TPointF>& out, double cx, double cy, double rx, double ry, double a0,
               double a1) {
    int steps = std::max(4, int(std::ceil((std::abs(a1 - a0) / (2 * kPi)) * 4 * (rx + ry + 2))));
    for (int i = 0; i <= steps; ++i) {
        double a = a0 + (a1 - a0) * i / steps;
        out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
}

void Split(const std::vector<TPointF>& points, std::vector<double>& xs, std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    for (const auto& p : points) {
        xs.push_back(p.X);
        ys.push_back(p.Y);
    }
}

// Even-odd coverage of pixel centres by a closed polygon in vertex coordinates.
template <class Span>
void ScanPolygon(const std::vector<TPointF>& poly, int width, int height, const Span& span) {
    if (poly.size() < 3) return;
    // Edges sorted by their first row; only those crossing the current row are looked at, so a
    // curve of thousands of points costs little per row.
    struct TEdge {
        double Top, Bottom, X0, Slope;
    };
    std::vector<TEdge> edges;
    edges.reserve(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) {
        TPointF a = poly[i], b = poly[(i + 1) % poly.size()];
        if (a.Y == b.Y) continue;
        if (a.Y > b.Y) std::swap(a, b);
        edges.push_back({a.Y, b.Y, a.X, (b.X - a.X) / (b.Y - a.Y)});
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const TEdge& l, const TEdge& r) { return l.Top < r.Top; });
    double minY = edges.front().Top, maxY = minY;
    for (const auto& e : edges) maxY = std::max(maxY, e.Bottom);
    int y0 = std::max(0, int(std::floor(minY)));
    int y1 = std::min(height - 1, int(std::ceil(maxY)));
    std::vector<const TEdge*> active;
    std::vector<double> xs;
    struct TRun {
        int From, To;
    };
    std::vector<TRun> runs;
    // While the same edges cross the rows and all of them are upright, every row has the same
    // crossings: the side of a rectangle or of a rounded one is worked out once.
    bool upright = false;
    size_t next = 0;
    for (int y = y0; y <= y1; ++y) {
        double cy = y + 0.5;
        bool changed = false;
        while (next < edges.size() && edges[next].Top <= cy) {
            active.push_back(&edges[next++]);
            changed = true;
        }
        changed |= std::erase_if(active, [&](const TEdge* e) { return e->Bottom <= cy; }) != 0;
        if (changed || !upright) {
            xs.clear();
            upright = true;
            for (const TEdge* e : active) {
                xs.push_back(e->X0 + (cy - e->Top) * e->Slope);
                upright = upright && e->Slope == 0;
            }
            if (xs.size() == 2) {
                if (xs[1] < xs[0]) std::swap(xs[0], xs[1]);
            } else {
                std::sort(xs.begin(), xs.end());
            }
            runs.clear();
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                // pixel x is inside when its centre x + 0.5 lies in [xs[i], xs[i+1])
                int from = int(std::ceil(xs[i] - 0.5));
                int to = int(std::ceil(xs[i + 1] - 0.5)) - 1;
                from = std::max(from, 0);
                to = std::min(to, width - 1);
                if (from <= to) runs.push_back({from, to});
            }
        }
        for (const TRun& r : runs) span(y, r.From, r.To);
    }
}

} // namespace

void TCanvas::Plot(int x, int y, uint32_t argb) { FTarget.SetPixel(x, y, argb); }

void TCanvas::SetPixel(int x, int y, TColor color) { Plot(x, y, ColorToArgb(color)); }

void TCanvas::PenLine(TPoint from, TPoint to, bool lastPoint) {
    if (!PenVisible()) return;
    uint32_t argb = ColorToArgb(Pen.Color);
    if (Pen.Width <= 1 && Pen.Style == TPenStyle::Solid && (from.Y == to.Y || from.X == to.X)) {
        // Straight solid lines (gradients draw hundreds of them) go straight to memory.
        if (from.Y == to.Y) {
            if (from.Y < 0 || from.Y >= FTarget.Height()) return;
            int l = std::min(from.X, to.X), r = std::max(from.X, to.X);
            if (!lastPoint) (from.X <= to.X ? r : l) += (from.X <= to.X ? -1 : 1);
            if (from.X == to.X && !lastPoint) return;
            l = std::max(l, 0);
            r = std::min(r, FTarget.Width() - 1);
            if (l <= r) std::fill(FTarget.Row(from.Y) + l, FTarget.Row(from.Y) + r + 1, argb);
        } else {
            if (from.X < 0 || from.X >= FTarget.Width()) return;
            int t = std::min(from.Y, to.Y), b = std::max(from.Y, to.Y);
            if (!lastPoint) (from.Y <= to.Y ? b : t) += (from.Y <= to.Y ? -1 : 1);
            t = std::max(t, 0);
            b = std::min(b, FTarget.Height() - 1);
            for (int y = t; y <= b; ++y) FTarget.Row(y)[from.X] = argb;
        }
        return;
    }
    if (Pen.Width <= 1) {
        int dx = std::abs(to.X - from.X), sx = from.X < to.X ? 1 : -1;
        int dy = -std::abs(to.Y - from.Y), sy = from.Y < to.Y ? 1 : -1;
        int err = dx + dy;
        int x = from.X, y = from.Y;
        for (;;) {
            bool atEnd = x == to.X && y == to.Y;
            if (atEnd && !lastPoint) break;
            bool on = Pen.Style != TPenStyle::Dot || (FDotPhase++ % 2 == 0);
            if (on) Plot(x, y, argb);
            if (atEnd) break;
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        return;
    }
    StrokeCurve({double(from.X), double(to.X)}, {double(from.Y), double(to.Y)});
}

// A wide pen: every pixel whose centre lies closer than half the width to the path. Even
// widths put the extra row above and left of the path, as GDI does.
void TCanvas::StrokeCurve(const std::vector<double>& xs, const std::vector<double>& ys) {
    if (!PenVisible() || xs.empty()) return;
    uint32_t argb = ColorToArgb(Pen.Color);
    double half = Pen.Width / 2.0;
    double shift = Pen.Width % 2 == 0 ? -0.5 : 0.0;
    for (size_t i = 0; i < xs.size(); ++i) {
        TPointF a{xs[i] + shift, ys[i] + shift};
        TPointF b = i + 1 < xs.size() ? TPointF{xs[i + 1] + shift, ys[i + 1] + shift} : a;
        int x0 = std::max(0, int(std::floor(std::min(a.X, b.X) - half)));
        int x1 = std::min(FTarget.Width() - 1, int(std::ceil(std::max(a.X, b.X) + half)));
        int y0 = std::max(0, int(std::floor(std::min(a.Y, b.Y) - half)));
        int y1 = std::min(FTarget.Height() - 1, int(std::ceil(std::max(a.Y, b.Y) + half)));
        // The pixels near a segment form one run per row (the pen's footprint is convex): find
        // its two ends and fill between, so a long side costs a few tests per row, not one per
        // pixel.
        const double limit = half * half;
        for (int y = y0; y <= y1; ++y) {
            int l = x0, r = x1;
            while (l <= r && !(SegmentDistance2(l, y, a, b) < limit))
                ++l;
            while (r > l && !(SegmentDistance2(r, y, a, b) < limit))
                --r;
            if (l <= r) std::fill(FTarget.Row(y) + l, FTarget.Row(y) + r + 1, argb);
        }
        if (i + 1 >= xs.size()) break;
    }
}

void TCanvas::StrokePath(const std::vector<TPoint>& path, bool closed) {
    if (!PenVisible() || path.empty()) return;
    if (Pen.Width <= 1) {
        FDotPhase = 0;
        for (size_t i = 0; i + 1 < path.size(); ++i) PenLine(path[i], path[i + 1], false);
        if (closed) PenLine(path.back(), path.front(), false);
        else if (path.size() == 1) PenLine(path[0], path[0], true);
        return;
    }
    std::vector<double> xs, ys;
    for (const auto& p : path) {
        xs.push_back(p.X);
        ys.push_back(p.Y);
    }
    if (closed) {
        xs.push_back(path.front().X);
        ys.push_back(path.front().Y);
    }
    StrokeCurve(xs, ys);
}

void TCanvas::FillRegion(const std::vector<double>& xs, const std::vector<double>& ys) {
    if (Brush.Style == TBrushStyle::Clear) return;
    uint32_t argb = ColorToArgb(Brush.Color);
    std::vector<TPointF> poly;
    for (size_t i = 0; i < xs.size(); ++i) poly.push_back({xs[i], ys[i]});
    if (SpanFill) {
        ScanPolygon(poly, FTarget.Width(), FTarget.Height(),
                    [&](int y, int from, int to) { SpanFill(y, from, to, argb); });
        return;
    }
    ScanPolygon(poly, FTarget.Width(), FTarget.Height(), [&](int y, int from, int to) {
        uint32_t* row = FTarget.Row(y);
        std::fill(row + from, row + to + 1, argb);
    });
}

void TCanvas::LineTo(int x, int y) {
    FDotPhase = 0;
    PenLine(FPosition, {x, y}, false);
    FPosition = {x, y};
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    if (Pen.Width <= 1) {
        FDotPhase = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) PenLine(points[i], points[i + 1], false);
        return;
    }
    StrokePath(points, false);
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    FillRegion({double(l), double(r), double(r), double(l)}, {double(t), double(t), double(b), double(b)});
    if (r - l >= 1 && b - t >= 1)
        StrokePath({{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}}, true);
}

void TCanvas::StrokeOutline(const std::vector<double>& xs, const std::vector<double>& ys) {
    if (xs.empty()) return;
    if (Pen.Width <= 1) {
        // a thin pen follows the curve pixel by pixel
        std::vector<TPoint> path;
        for (size_t i = 0; i < xs.size(); ++i) {
            TPoint q{int(std::lround(xs[i])), int(std::lround(ys[i]))};
            if (path.empty() || !(path.back() == q)) path.push_back(q);
        }
        StrokePath(path, true);
        return;
    }
    std::vector<double> cx(xs), cy(ys);
    cx.push_back(xs.front());
    cy.push_back(ys.front());
    StrokeCurve(cx, cy);
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    if (r == l || b == t) return;
    std::vector<TPointF> points;
    std::vector<double> xs, ys;
    ArcPoints(points, (l + r) / 2.0, (t + b) / 2.0, (r - l) / 2.0, (b - t) / 2.0, 0, 2 * kPi);
    Split(points, xs, ys);
    FillRegion(xs, ys);
    points.clear();
    ArcPoints(points, (l + r - 1) / 2.0, (t + b - 1) / 2.0, (r - l - 1) / 2.0, (b - t - 1) / 2.0, 0,
              2 * kPi);
    Split(points, xs, ys);
    StrokeOutline(xs, ys);
}

void TCanvas::RoundRect(int l, int t, int r, int b, int cw, int ch) {
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    if (r == l || b == t) return;
    auto shape = [](double l, double t, double r, double b, double rx, double ry) {
        rx = std::clamp(rx, 0.0, (r - l) / 2);
        ry = std::clamp(ry, 0.0, (b - t) / 2);
        std::vector<TPointF> pts;
        ArcPoints(pts, r - rx, t + ry, rx, ry, 0, kPi / 2);
        ArcPoints(pts, l + rx, t + ry, rx, ry, kPi / 2, kPi);
        ArcPoints(pts, l + rx, b - ry, rx, ry, kPi, 3 * kPi / 2);
        ArcPoints(pts, r - rx, b - ry, rx, ry, 3 * kPi / 2, 2 * kPi);
        return pts;
    };
    std::vector<double> xs, ys;
    Split(shape(l, t, r, b, cw / 2.0, ch / 2.0), xs, ys);
    FillRegion(xs, ys);
    Split(shape(l, t, r - 1, b - 1, (cw - 1) / 2.0, (ch - 1) / 2.0), xs, ys);
    StrokeOutline(xs, ys);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    std::vector<double> xs, ys;
    for (const auto& p : points) {
        xs.push_back(p.X);
        ys.push_back(p.Y);
    }
    FillRegion(xs, ys);
    StrokePath(points, true);
}

void TCanvas::FillRect(const TRect& rect) {
    if (Brush.Style == TBrushStyle::Clear) return;
    uint32_t argb = ColorToArgb(Brush.Color);
    int l = std::max(rect.Left, 0), r = std::min(rect.Right, FTarget.Width());
    int t = std::max(rect.Top, 0), b = std::min(rect.Bottom, FTarget.Height());
    for (int y = t; y < b; ++y) std::fill(FTarget.Row(y) + l, FTarget.Row(y) + std::max(l, r), argb);
}

void TCanvas::FrameRect(const TRect& rect) {
    if (rect.Empty()) return;
    uint32_t argb = ColorToArgb(Brush.Color);
    for (int x = rect.Left; x < rect.Right; ++x) {
        Plot(x, rect.Top, argb);
        Plot(x, rect.Bottom - 1, argb);
    }
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        Plot(rect.Left, y, argb);
        Plot(rect.Right - 1, y, argb);
    }
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    if (rect.Empty()) return;
    auto invert = [&](int x, int y) {
        if (FTarget.Contains(x, y)) FTarget.Row(y)[x] ^= 0x00FFFFFF;
    };
    // every other pixel, phase taken from the position so that corners are not inverted twice
    for (int x = rect.Left; x < rect.Right; ++x) {
        if ((x + rect.Top) % 2 == 0) invert(x, rect.Top);
        if (rect.Bottom - 1 != rect.Top && (x + rect.Bottom - 1) % 2 == 0) invert(x, rect.Bottom - 1);
    }
    for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
        if ((rect.Left + y) % 2 == 0) invert(rect.Left, y);
        if (rect.Right - 1 != rect.Left && (rect.Right - 1 + y) % 2 == 0) invert(rect.Right - 1, y);
    }
}

uint32_t BlendOver(uint32_t src, uint32_t dst) {
    unsigned a = AlphaOf(src);
    if (a == 255) return src;
    if (a == 0) return dst;
    unsigned da = AlphaOf(dst);
    unsigned outA = a + da * (255 - a) / 255;
    if (outA == 0) return 0;
    auto mix = [&](unsigned s, unsigned d) {
        return (s * a * 255 + d * da * (255 - a) + outA * 255 / 2) / (outA * 255);
    };
    return Argb(uint8_t(outA), uint8_t(mix(RedOf(src), RedOf(dst))),
                uint8_t(mix(GreenOf(src), GreenOf(dst))), uint8_t(mix(BlueOf(src), BlueOf(dst))));
}

void TCanvas::Draw(int x, int y, const Bitmap32& picture, TDrawMode mode) {
    StretchDraw({x, y, x + picture.Width(), y + picture.Height()}, picture, mode);
}

void TCanvas::StretchDraw(const TRect& rect, const Bitmap32& picture, TDrawMode mode) {
    if (rect.Empty() || picture.Empty()) return;
    const int w = rect.Width(), h = rect.Height();
    const int y0 = std::max(rect.Top, 0), y1 = std::min(rect.Bottom, FTarget.Height());
    const int x0 = std::max(rect.Left, 0), x1 = std::min(rect.Right, FTarget.Width());
    if (x0 >= x1) return;
    if (w == picture.Width() && h == picture.Height() && mode != TDrawMode::ColorOnly) {
        // natural size (tiles, icons): rows are contiguous; opaque runs are plain copies
        for (int y = y0; y < y1; ++y) {
            const uint32_t* src = picture.Row(y - rect.Top) + (x0 - rect.Left);
            uint32_t* dst = FTarget.Row(y) + x0;
            const int n = x1 - x0;
            bool opaque = mode == TDrawMode::Copy;
            if (!opaque) {
                uint32_t all = 0xFF000000u;
                for (int i = 0; i < n; ++i) all &= src[i];
                opaque = all >= 0xFF000000u;
            }
            if (opaque) std::copy(src, src + n, dst);
            else
                for (int i = 0; i < n; ++i) dst[i] = BlendOver(src[i], dst[i]);
        }
        return;
    }
    std::vector<int> column(size_t(x1 - x0));
    for (int x = x0; x < x1; ++x)
        column[size_t(x - x0)] = int(int64_t(x - rect.Left) * picture.Width() / w);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* src = picture.Row(int(int64_t(y - rect.Top) * picture.Height() / h));
        uint32_t* dst = FTarget.Row(y) + x0;
        const int* col = column.data();
        const int n = x1 - x0;
        switch (mode) {
        case TDrawMode::Blend:
            for (int i = 0; i < n; ++i) {
                uint32_t p = src[col[i]];
                dst[i] = p >= 0xFF000000u ? p : BlendOver(p, dst[i]);
            }
            break;
        case TDrawMode::Copy:
            for (int i = 0; i < n; ++i) dst[i] = src[col[i]];
            break;
        case TDrawMode::ColorOnly:
            for (int i = 0; i < n; ++i)
                dst[i] = (BlendOver(src[col[i]], dst[i] | 0xFF000000u) & 0x00FFFFFFu) |
                         (dst[i] & 0xFF000000u);
            break;
        }
    }
}

} // namespace vl
