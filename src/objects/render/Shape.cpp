#include "objects/render/Shape.h"

#include "gfx/Canvas.h"
#include "gfx/Colors.h"
#include "gfx/TextRender.h"
#include "objects/render/CaptionText.h"
#include "objects/render/Gradient.h"

#include <vector>

namespace vl {

namespace {

// Full red, as the mask's opaque white, and found nowhere else in it.
constexpr TColor kBorderMark = 0xFEFFFF;

void DrawFigure(TCanvas& canvas, int code, int W, int H, int b, int round) {
    switch (code) {
    case kShapeRectangle: canvas.Rectangle(b + 1, b + 1, W - b - 1, H - b - 1); break;
    case kShapeRoundRect: canvas.RoundRect(b + 1, b + 1, W - b - 1, H - b - 1, round, round); break;
    case kShapeEllipse: canvas.Ellipse(b + 1, b + 1, W - b - 1, H - b - 1); break;
    case kShapeDiamond:
        canvas.Polygon({{b, H / 2}, {W / 2, b}, {W - b - 1, H / 2}, {W / 2, H - b - 1}});
        break;
    case kShapeHorizontalLine:
        canvas.MoveTo(b, H / 2);
        canvas.LineTo(W - b, H / 2);
        break;
    case kShapeVerticalLine:
        canvas.MoveTo(W / 2, b);
        canvas.LineTo(W / 2, H - b);
        break;
    default: break;
    }
}

} // namespace

Bitmap32 RenderShape(const TShapeRecord& shape, int W, int H, const TShapePicture& picture) {
    if (W <= 0 || H <= 0) return Bitmap32(W, H, Argb(0, 0, 0, 0));
    const bool hasPicture = picture.Image && !picture.Image->Empty();
    // Over a gradient nothing else is drawn on the source before the merge (unless a plain
    // picture fills a shapeless object), so its colours come straight from the gradient's rows
    // or columns and the merge writes into the mask: one image instead of two.
    bool byRow = false;
    std::vector<uint32_t> lines;
    if (shape.Gradient >= 1 && shape.Gradient <= 8 &&
        !(shape.Shape == kShapeNone && hasPicture && !picture.IsPng)) {
        for (TColor c : GradientLineColors(shape.Gradient, shape.Color, {0, 0, W, H},
                                           shape.GradientColor, byRow))
            lines.push_back(ColorToArgb(c) & 0x00FFFFFFu);
    }
    Bitmap32 source = lines.empty() ? Bitmap32(W, H, Argb(0, 0, 0, 0)) : Bitmap32();
    Bitmap32 mask(W, H, Argb(255, 0, 0, 0));
    TCanvas s(source), m(mask);
    const int b = shape.BorderWidth / 2;

    if (!lines.empty()) {
        s.Brush.Style = TBrushStyle::Clear;
        m.Brush = {0xFFFFFF, TBrushStyle::Solid};
    } else if (shape.Gradient == 0) {
        s.Brush = {shape.Color, TBrushStyle::Solid};
        m.Brush = {0xFFFFFF, TBrushStyle::Solid};
    } else if (shape.Gradient == kFillClear) {
        s.Brush.Style = m.Brush.Style = TBrushStyle::Clear;
    } else {
        FillGradient(s, shape.Gradient, shape.Color, {0, 0, W, H}, shape.GradientColor);
        s.Brush.Style = TBrushStyle::Clear; // the figure must not paint over the gradient
        m.Brush = {0xFFFFFF, TBrushStyle::Solid};
    }
    // The border is drawn once, on the mask, in a white of its own; merging the two images puts
    // the border colour wherever the mask has that white, as a second stroke on the source would.
    TPenStyle penStyle = shape.BorderWidth != 0 ? TPenStyle::Solid : TPenStyle::Clear;
    s.Pen = {shape.BorderColor, shape.BorderWidth, TPenStyle::Clear};
    m.Pen = {kBorderMark, shape.BorderWidth, penStyle};
    const uint32_t borderMark = ColorToArgb(kBorderMark), border = ColorToArgb(shape.BorderColor);

    if (shape.Shape == kShapeNone) {
        if (hasPicture && picture.IsPng) {
            // the mask's red channel becomes the picture's own alpha, scaled to the shape
            Bitmap32 red = *picture.Image;
            for (int y = 0; y < red.Height(); ++y)
                for (int x = 0; x < red.Width(); ++x)
                    red.Row(y)[x] = (red.Row(y)[x] & 0xFF000000u) | 0x00FF0000u;
            m.StretchDraw({0, 0, W, H}, red);
        } else if (hasPicture) {
            s.Brush = {shape.Color, TBrushStyle::Solid};
            s.FillRect({0, 0, W, H});
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) mask.Row(y)[x] |= 0x00FF0000u;
        }
    } else {
        // over a gradient the source's brush and pen are both clear: nothing to draw there
        if (s.Brush.Style != TBrushStyle::Clear || s.Pen.Style != TPenStyle::Clear)
            DrawFigure(s, shape.Shape, W, H, b, shape.Round);
        DrawFigure(m, shape.Shape, W, H, b, shape.Round);
    }

    if (!lines.empty()) {
        const uint32_t edge = border & 0x00FFFFFFu;
        for (int y = 0; y < H; ++y) {
            uint32_t* row = mask.Row(y);
            if (byRow) {
                const uint32_t colour = lines[size_t(y)];
                for (int x = 0; x < W; ++x)
                    row[x] = (row[x] == borderMark ? edge : colour) | uint32_t(RedOf(row[x])) << 24;
            } else {
                const uint32_t* colours = lines.data();
                for (int x = 0; x < W; ++x)
                    row[x] = (row[x] == borderMark ? edge : colours[x]) | uint32_t(RedOf(row[x]))
                                                                              << 24;
            }
        }
        source = std::move(mask);
    } else {
        for (int y = 0; y < H; ++y) {
            uint32_t* row = source.Row(y);
            const uint32_t* alpha = mask.Row(y);
            for (int x = 0; x < W; ++x) {
                const uint32_t colour = alpha[x] == borderMark ? border : row[x];
                row[x] = (colour & 0x00FFFFFFu) | uint32_t(RedOf(alpha[x])) << 24;
            }
        }
    }

    // colour only: the opaque area stays the figure's
    if (hasPicture) s.StretchDraw({0, 0, W, H}, *picture.Image, TDrawMode::ColorOnly);

    // captions show only where the figure is: the alpha the mask gave stays
    if (!shape.Caption.empty()) {
        int m = shape.Margin;
        DrawCaptionText(source, shape.Caption, {m, m, W - m, H - m}, true, shape.Layout,
                        shape.Alignment, shape.Font, dtKeepAlpha);
    }
    return source;
}

Bitmap32 RenderSlideShowImage(int width, int height, const TShapePicture& picture) {
    // the slide show's fixed shape settings
    TShapeRecord fixed;
    fixed.Color = 0x00FFFF;
    fixed.Gradient = kFillClear;
    fixed.GradientColor = 0;
    fixed.Round = 30;
    fixed.Shape = kShapeNone;
    fixed.BorderWidth = 0;
    fixed.BorderColor = 0x02C5FD;
    fixed.Alignment = taCenter;
    fixed.Layout = tlCenter;
    fixed.Margin = 10;
    fixed.Caption.clear();
    return RenderShape(fixed, width, height, picture);
}

} // namespace vl
