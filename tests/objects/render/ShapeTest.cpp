#include "gfx/Colors.h"
#include "objects/render/Gradient.h"
#include "objects/render/Shape.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

TShapeRecord Plain(int figure, int fill = 0, int border = 0) {
    TShapeRecord s;
    s.Shape = figure;
    s.Gradient = fill;
    s.BorderWidth = border;
    s.Color = 0x00FFFF;
    s.BorderColor = 0x0000FF;
    s.Caption.clear();
    return s;
}

int OpaqueCount(const Bitmap32& b) {
    int n = 0;
    for (uint32_t p : b.Pixels()) n += AlphaOf(p) != 0;
    return n;
}

TEST(Shape, ClearFillWithoutBorderIsFullyTransparentEvenWithACaption) {
    TShapeRecord s = Plain(kShapeRectangle, kFillClear, 0);
    s.Caption = u"Hidden";
    EXPECT_EQ(OpaqueCount(RenderShape(s, 60, 40)), 0);
}

TEST(Shape, SolidRectangleIsOpaqueInsideWithItsBorder) {
    Bitmap32 b = RenderShape(Plain(kShapeRectangle, 0, 1), 10, 8);
    // rectangle (1, 1) – (9, 7): border on columns 1 and 8, rows 1 and 6
    EXPECT_EQ(AlphaOf(b.Pixel(0, 0)), 0);
    EXPECT_EQ(AlphaOf(b.Pixel(9, 7)), 0);
    EXPECT_EQ(b.Pixel(1, 1), ColorToArgb(0x0000FF));
    EXPECT_EQ(b.Pixel(8, 6), ColorToArgb(0x0000FF));
    EXPECT_EQ(b.Pixel(4, 4), ColorToArgb(0x00FFFF));
    EXPECT_EQ(AlphaOf(b.Pixel(9, 4)), 0);
    EXPECT_EQ(OpaqueCount(b), 8 * 6);
}

TEST(Shape, LinesNeedABorderWidth) {
    EXPECT_EQ(OpaqueCount(RenderShape(Plain(kShapeHorizontalLine, 0, 0), 40, 20)), 0);
    Bitmap32 b = RenderShape(Plain(kShapeHorizontalLine, 0, 4), 40, 20);
    // a 4-pixel pen centred on row 10: rows 8 .. 11
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(AlphaOf(b.Pixel(20, y)) != 0, y >= 8 && y <= 11) << y;
    EXPECT_EQ(b.Pixel(20, 10), ColorToArgb(0x0000FF));
    Bitmap32 v = RenderShape(Plain(kShapeVerticalLine, 0, 1), 20, 40);
    EXPECT_NE(AlphaOf(v.Pixel(10, 20)), 0);
    EXPECT_EQ(AlphaOf(v.Pixel(11, 20)), 0);
}

TEST(Shape, RoundZeroIsARectangle) {
    TShapeRecord round = Plain(kShapeRoundRect, 0, 2);
    round.Round = 0;
    EXPECT_EQ(RenderShape(round, 30, 20), RenderShape(Plain(kShapeRectangle, 0, 2), 30, 20));
}

TEST(Shape, GradientDiamondLeavesItsCornersTransparent) {
    TShapeRecord s = Plain(kShapeDiamond, 1, 0);
    s.Color = 0x000000;
    s.GradientColor = 0xFFFFFF;
    Bitmap32 b = RenderShape(s, 40, 40);
    EXPECT_EQ(AlphaOf(b.Pixel(1, 1)), 0);
    EXPECT_EQ(AlphaOf(b.Pixel(38, 38)), 0);
    EXPECT_EQ(AlphaOf(b.Pixel(20, 20)), 255);
    // the gradient runs top to bottom inside the diamond
    EXPECT_LT(RedOf(b.Pixel(20, 10)), RedOf(b.Pixel(20, 30)));
}

// Every pixel of a figure over a gradient: the solid figure's alpha and border, and elsewhere
// the colour FillGradient puts there, for row and column modes and a transparent outside too.
TEST(Shape, GradientFigureIsTheSolidFigureWithTheGradientsColours) {
    const int W = 37, H = 23;
    for (int figure : {kShapeRoundRect, kShapeEllipse, kShapeDiamond, kShapeNone}) {
        TShapeRecord solid = Plain(figure, 0, 3);
        solid.Color = 0x123456;
        const Bitmap32 shape = RenderShape(solid, W, H);
        for (int mode = 1; mode <= 8; ++mode) {
            TShapeRecord s = solid;
            s.Gradient = mode;
            s.GradientColor = 0xF0A010;
            Bitmap32 gradient(W, H);
            TCanvas c(gradient);
            FillGradient(c, mode, s.Color, {0, 0, W, H}, s.GradientColor);
            const Bitmap32 b = RenderShape(s, W, H);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const uint32_t p = shape.Pixel(x, y);
                    const uint32_t colour = (p & 0xFFFFFFu) == (ColorToArgb(0x0000FF) & 0xFFFFFFu)
                                                ? p
                                                : gradient.Pixel(x, y);
                    ASSERT_EQ(b.Pixel(x, y), (colour & 0xFFFFFFu) | (p & 0xFF000000u))
                        << "figure " << figure << " mode " << mode << " at " << x << "," << y;
                }
        }
    }
}

TEST(Shape, FigureNoneTakesItsOpaqueAreaFromThePicture) {
    Bitmap32 png(2, 2, Argb(255, 0, 0, 255));
    png.SetPixel(1, 1, Argb(0, 0, 0, 255)); // one transparent quarter
    TShapeRecord s = Plain(kShapeNone);
    Bitmap32 withPng = RenderShape(s, 8, 8, {&png, true});
    EXPECT_EQ(withPng.Pixel(1, 1), Argb(255, 0, 0, 255));
    EXPECT_EQ(AlphaOf(withPng.Pixel(6, 6)), 0);
    EXPECT_EQ(OpaqueCount(withPng), 48);

    Bitmap32 jpeg(2, 2, Argb(255, 10, 20, 30));
    Bitmap32 withJpeg = RenderShape(s, 8, 8, {&jpeg, false});
    EXPECT_EQ(OpaqueCount(withJpeg), 64);
    EXPECT_EQ(withJpeg.Pixel(6, 6), Argb(255, 10, 20, 30));

    EXPECT_EQ(OpaqueCount(RenderShape(s, 8, 8)), 0); // no picture, nothing
}

TEST(Shape, CaptionIsClippedToTheFigure) {
    TShapeRecord s = Plain(kShapeEllipse, 0, 0);
    s.Caption = u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    s.Margin = 0;
    s.Font.Color = 0x000000;
    Bitmap32 plain = RenderShape(Plain(kShapeEllipse, 0, 0), 60, 30);
    Bitmap32 withText = RenderShape(s, 60, 30);
    EXPECT_EQ(OpaqueCount(withText), OpaqueCount(plain));
    EXPECT_NE(withText, plain); // the text is there inside
}

TEST(SlideShowImage, PictureStretchedPngKeepsItsAlphaNothingWithoutPicture) {
    Bitmap32 png(2, 1, Argb(255, 1, 2, 3));
    png.SetPixel(1, 0, Argb(0, 1, 2, 3));
    Bitmap32 b = RenderSlideShowImage(10, 4, {&png, true});
    EXPECT_EQ(b.Pixel(2, 2), Argb(255, 1, 2, 3));
    EXPECT_EQ(AlphaOf(b.Pixel(8, 2)), 0);
    Bitmap32 jpeg(2, 1, Argb(255, 9, 9, 9));
    EXPECT_EQ(OpaqueCount(RenderSlideShowImage(10, 4, {&jpeg, false})), 40);
    EXPECT_EQ(OpaqueCount(RenderSlideShowImage(10, 4, {})), 0);
}

} // namespace
} // namespace vl
