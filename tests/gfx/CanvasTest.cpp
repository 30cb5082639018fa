#include "gfx/Canvas.h"
#include "gfx/Colors.h"

#include <gtest/gtest.h>

#include <vector>

namespace vl {
namespace {

constexpr TColor kPen = 0x0000FF;   // red
constexpr TColor kBrush = 0x00FF00; // green

// '.' untouched, '#' pen, 'o' brush, '?' anything else.
std::string Art(const Bitmap32& b) {
    std::string out;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            uint32_t p = b.Pixel(x, y);
            out += p == 0 ? '.' : p == ColorToArgb(kPen) ? '#' : p == ColorToArgb(kBrush) ? 'o' : '?';
        }
        out += '\n';
    }
    return out;
}

struct Sheet {
    Bitmap32 bitmap;
    TCanvas canvas;
    Sheet(int w, int h) : bitmap(w, h, 0), canvas(bitmap) {
        canvas.Pen.Color = kPen;
        canvas.Brush.Color = kBrush;
    }
};

TEST(Canvas, RectangleCoversLeftTopAndLeavesOutRightBottom) {
    Sheet s(6, 5);
    s.canvas.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Art(s.bitmap), "......\n"
                             ".####.\n"
                             ".#oo#.\n"
                             ".####.\n"
                             "......\n");
}

TEST(Canvas, ClearPenAndClearBrush) {
    Sheet s(5, 4);
    s.canvas.Pen.Style = TPenStyle::Clear;
    s.canvas.Rectangle(0, 0, 4, 3);
    EXPECT_EQ(Art(s.bitmap), "oooo.\n"
                             "oooo.\n"
                             "oooo.\n"
                             ".....\n");
    Sheet t(5, 4);
    t.canvas.Brush.Style = TBrushStyle::Clear;
    t.canvas.Rectangle(0, 0, 4, 3);
    EXPECT_EQ(Art(t.bitmap), "####.\n"
                             "#..#.\n"
                             "####.\n"
                             ".....\n");
}

TEST(Canvas, LinesLeaveOutTheirEndPoint) {
    Sheet s(5, 3);
    s.canvas.MoveTo(0, 1);
    s.canvas.LineTo(4, 1);
    EXPECT_EQ(Art(s.bitmap), ".....\n"
                             "####.\n"
                             ".....\n");
    Sheet d(4, 4);
    d.canvas.Polyline({{0, 0}, {3, 3}, {3, 0}});
    EXPECT_EQ(Art(d.bitmap), "#...\n"
                             ".#.#\n"
                             "..##\n"
                             "...#\n");
}

TEST(Canvas, WidePenIsCentredWithTheExtraRowAbove) {
    struct Case {
        int width;
        const char* art;
    };
    for (Case c : {Case{2, "......\n"
                           "......\n"
                           "######\n"
                           "######\n"
                           "......\n"
                           "......\n"
                           "......\n"},
                   Case{3, "......\n"
                           "......\n"
                           "######\n"
                           "######\n"
                           "######\n"
                           "......\n"
                           "......\n"},
                   Case{4, "......\n"
                           "######\n"
                           "######\n"
                           "######\n"
                           "######\n"
                           "......\n"
                           "......\n"}}) {
        Sheet s(6, 7);
        s.canvas.Pen.Width = c.width;
        s.canvas.MoveTo(-10, 3);
        s.canvas.LineTo(20, 3);
        EXPECT_EQ(Art(s.bitmap), c.art) << "width " << c.width;
    }
}

TEST(Canvas, EllipseAndRoundRectStayInsideTheirBox) {
    Sheet s(7, 7);
    s.canvas.Ellipse(0, 0, 7, 7);
    std::string art = Art(s.bitmap);
    EXPECT_EQ(art[0], '.');                   // corner untouched
    EXPECT_EQ(art[3 * 8 + 3], 'o');           // centre filled
    EXPECT_EQ(art[3 * 8 + 0], '#');           // leftmost point of the outline
    EXPECT_EQ(art[0 * 8 + 3], '#');           // top of the outline
    Sheet r(6, 5);
    r.canvas.RoundRect(0, 0, 6, 5, 0, 0);     // no rounding: a plain rectangle
    Sheet q(6, 5);
    q.canvas.Rectangle(0, 0, 6, 5);
    EXPECT_EQ(Art(r.bitmap), Art(q.bitmap));
}

TEST(Canvas, PolygonFillsCentresAndStrokesThroughItsVertices) {
    Sheet s(6, 6);
    s.canvas.Pen.Style = TPenStyle::Clear;
    s.canvas.Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_EQ(Art(s.bitmap), "oooo..\n"
                             "oooo..\n"
                             "oooo..\n"
                             "oooo..\n"
                             "......\n"
                             "......\n");
    Sheet d(5, 5); // a diamond
    d.canvas.Brush.Style = TBrushStyle::Clear;
    d.canvas.Polygon({{0, 2}, {2, 0}, {4, 2}, {2, 4}});
    EXPECT_EQ(Art(d.bitmap), "..#..\n"
                             ".#.#.\n"
                             "#...#\n"
                             ".#.#.\n"
                             "..#..\n");
}

// The fill against a plain even-odd count at every pixel centre, for outlines whose upright
// sides run over many rows while the edges crossing a row change: walls under a roof, a U whose
// arms end at different rows, a notch, a star that crosses itself, and outlines past the edges.
TEST(Canvas, PolygonFillMatchesAnEvenOddCountAtPixelCentres) {
    const std::vector<std::vector<TPoint>> outlines = {
        {{2, 20}, {2, 8}, {12, 1}, {22, 8}, {22, 20}},
        {{1, 1}, {7, 1}, {7, 15}, {17, 15}, {17, 4}, {23, 4}, {23, 22}, {1, 22}},
        {{3, 3}, {20, 3}, {20, 10}, {14, 10}, {14, 14}, {20, 14}, {20, 21}, {3, 21}},
        {{12, 0}, {19, 23}, {1, 8}, {23, 8}, {5, 23}},
        {{-5, 4}, {30, 4}, {30, 18}, {10, 30}, {-5, 18}},
        {{4, 2}, {4, 2}, {4, 20}, {9, 20}, {9, 2}},
    };
    const int W = 24, H = 24;
    for (size_t k = 0; k < outlines.size(); ++k) {
        const std::vector<TPoint>& p = outlines[k];
        Sheet s(W, H);
        s.canvas.Pen.Style = TPenStyle::Clear;
        s.canvas.Polygon(p);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double cy = y + 0.5;
                int crossings = 0;
                for (size_t i = 0; i < p.size(); ++i) {
                    TPoint a = p[i], b = p[(i + 1) % p.size()];
                    if (a.Y == b.Y) continue;
                    if (a.Y > b.Y) std::swap(a, b);
                    if (!(a.Y <= cy && cy < b.Y)) continue;
                    const double slope = double(b.X - a.X) / double(b.Y - a.Y);
                    crossings += a.X + (cy - a.Y) * slope <= x + 0.5;
                }
                ASSERT_EQ(s.bitmap.Pixel(x, y) != 0, crossings % 2 == 1)
                    << "outline " << k << " at " << x << "," << y;
            }
    }
}

TEST(Canvas, DottedPenAndFocusRectangle) {
    Sheet s(6, 1);
    s.canvas.Pen.Style = TPenStyle::Dot;
    s.canvas.MoveTo(0, 0);
    s.canvas.LineTo(6, 0);
    EXPECT_EQ(Art(s.bitmap), "#.#.#.\n");

    Bitmap32 b(4, 3, ColorToArgb(0xFFFFFF));
    Bitmap32 before = b;
    TCanvas c(b);
    c.DrawFocusRect({0, 0, 4, 3});
    EXPECT_NE(b, before);
    EXPECT_EQ(b.Pixel(0, 0), ColorToArgb(0x000000));
    EXPECT_EQ(b.Pixel(1, 0), ColorToArgb(0xFFFFFF));
    c.DrawFocusRect({0, 0, 4, 3});
    EXPECT_EQ(b, before); // drawn twice it is gone
}

TEST(Canvas, StretchAndBlendPictures) {
    Bitmap32 picture(2, 1);
    picture.SetPixel(0, 0, Argb(255, 255, 0, 0));
    picture.SetPixel(1, 0, Argb(0, 0, 0, 255)); // fully transparent
    Bitmap32 target(4, 2, Argb(255, 0, 255, 0));
    TCanvas c(target);
    c.StretchDraw({0, 0, 4, 2}, picture);
    EXPECT_EQ(target.Pixel(0, 0), Argb(255, 255, 0, 0));
    EXPECT_EQ(target.Pixel(1, 1), Argb(255, 255, 0, 0));
    EXPECT_EQ(target.Pixel(2, 0), Argb(255, 0, 255, 0)); // transparent leaves the target
    c.StretchDraw({0, 0, 4, 2}, picture, TDrawMode::Copy);
    EXPECT_EQ(target.Pixel(3, 1), Argb(0, 0, 0, 255)); // without blending pixels are copied

    Bitmap32 half(1, 1, Argb(128, 255, 255, 255));
    Bitmap32 black(1, 1, Argb(255, 0, 0, 0));
    TCanvas(black).Draw(0, 0, half);
    EXPECT_EQ(black.Pixel(0, 0), Argb(255, 128, 128, 128));
    Bitmap32 clear(1, 1, Argb(40, 0, 0, 0)); // colour mixes as if opaque, alpha stays
    TCanvas(clear).Draw(0, 0, half, TDrawMode::ColorOnly);
    EXPECT_EQ(clear.Pixel(0, 0), Argb(40, 128, 128, 128));
}

TEST(Colors, SystemColoursResolveFromTheFixedTable) {
    EXPECT_EQ(ResolveColor(clBtnFace), MakeColor(212, 208, 200));
    EXPECT_EQ(ResolveColor(clBtnShadow), MakeColor(128, 128, 128));
    EXPECT_EQ(ResolveColor(clBtnHighlight), MakeColor(255, 255, 255));
    EXPECT_EQ(ResolveColor(clInfoBk), MakeColor(255, 255, 225));
    EXPECT_EQ(ResolveColor(0x123456), 0x123456);
    EXPECT_EQ(ColorToArgb(0x0000FF), 0xFFFF0000u); // red
}

} // namespace
} // namespace vl
