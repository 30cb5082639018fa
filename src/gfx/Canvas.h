#pragma once

#include "gfx/Bitmap32.h"
#include "model/Primitives.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace vl {

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    // held within int: a rectangle may span from one end of int to the other
    int Width() const { return Span(Left, Right); }
    int Height() const { return Span(Top, Bottom); }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TRect&) const = default;

private:
    static int Span(int low, int high) {
        return int(std::clamp<int64_t>(int64_t(high) - low, INT32_MIN, INT32_MAX));
    }
};

enum class TPenStyle { Solid, Dot, Clear };

// How a picture meets the target: mixed by its alpha, copied with its alpha, or mixed by its alpha
// into the colour while the target keeps its own alpha.
enum class TDrawMode { Blend, Copy, ColorOnly };

// Straight-alpha "source over destination".
uint32_t BlendOver(uint32_t source, uint32_t destination);
enum class TBrushStyle { Solid, Clear };

struct TPen {
    TColor Color = 0;
    int Width = 1;
    TPenStyle Style = TPenStyle::Solid;
};

struct TBrush {
    TColor Color = 0xFFFFFF;
    TBrushStyle Style = TBrushStyle::Solid;
};

// The pieces of GDI the renderers use, with its pixel rules: a figure (l, t, r, b) covers the
// pixels l .. r−1 and t .. b−1, its pen centred on that outline; a line leaves out its end point.
// Drawing writes opaque pixels; pictures may carry alpha.
class TCanvas {
public:
    explicit TCanvas(Bitmap32& target) : FTarget(target) {}

    TPen Pen;
    TBrush Brush;
    // When set, the brush of figures hands each span (row y, pixels from..to, within the target)
    // to it instead of filling; a painter that knows what covers what can skip pixels.
    std::function<void(int y, int from, int to, uint32_t argb)> SpanFill;

    Bitmap32& Target() { return FTarget; }

    void SetPixel(int x, int y, TColor color);
    void MoveTo(int x, int y) { FPosition = {x, y}; }
    void LineTo(int x, int y); // the pen position moves to (x, y)
    void Polyline(const std::vector<TPoint>& points);
    void Rectangle(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void Ellipse(int left, int top, int right, int bottom);
    void Polygon(const std::vector<TPoint>& points);
    // The brush over (l, t)..(r−1, b−1); no pen.
    void FillRect(const TRect& rect);
    // A one-pixel frame in the brush colour around (l, t)..(r−1, b−1).
    void FrameRect(const TRect& rect);
    // The dotted focus rectangle, drawn by inverting pixels, so a second call removes it.
    void DrawFocusRect(const TRect& rect);

    // Pictures at natural size or stretched (nearest pixel) over a rectangle.
    void Draw(int x, int y, const Bitmap32& picture, TDrawMode mode = TDrawMode::Blend);
    void StretchDraw(const TRect& rect, const Bitmap32& picture, TDrawMode mode = TDrawMode::Blend);

private:
    void Plot(int x, int y, uint32_t argb);
    void PenLine(TPoint from, TPoint to, bool lastPoint);
    void StrokePath(const std::vector<TPoint>& path, bool closed);
    void StrokeCurve(const std::vector<double>& xs, const std::vector<double>& ys);
    void StrokeOutline(const std::vector<double>& xs, const std::vector<double>& ys); // closed
    void FillRegion(const std::vector<double>& xs, const std::vector<double>& ys);
    bool PenVisible() const { return Pen.Style != TPenStyle::Clear && Pen.Width >= 0; }

    Bitmap32& FTarget;
    TPoint FPosition;
    int FDotPhase = 0;
};

} // namespace vl
