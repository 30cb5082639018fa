#include "objects/aatext/AAMask.h"

#include "objects/aatext/AAFont.h"

#include <climits>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace vl {
namespace {

// A mask of the given rows (top first), all of one width.
void Fill(TAAMask& mask, const std::vector<std::vector<int>>& rows) {
    mask.SetSize(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            *mask.PixelAddr(x, y) = uint8_t(rows[size_t(y)][size_t(x)]);
}

std::vector<std::vector<int>> Rows(const TAAMask& mask) {
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < mask.Height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < mask.Width(); ++x)
            rows.back().push_back(mask.Pixel(x, y));
    }
    return rows;
}

// A varied pattern, so that a wrong tap or row shows.
std::vector<std::vector<int>> Pattern(int width, int height) {
    std::vector<std::vector<int>> rows(size_t(height), std::vector<int>(size_t(width), 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[size_t(y)][size_t(x)] = (x * 73 + y * 151 + x * y * 37) % 256;
    return rows;
}

// The quality's reduction of one block, every sample of the block set to the same value except
// those listed.
struct Reduction {
    TAAQuality quality;
    int fill;
    std::vector<std::tuple<int, int, int>> samples; // x, y, value within the block
    int expected;
};

TEST(AAMaskReduce, OneBlockPerQuality) {
    const Reduction cases[] = {
        // a solid block of ink
        {aqHigh, 255, {}, 255},
        {aqNormal, 255, {}, 254}, // 7 × 255 + 2 × 127 = 2039, >> 3
        {aqLow, 255, {}, 255},
        {aqNone, 255, {}, 255},
        // faint ink: the two half weights of aqNormal are truncated before they are added
        {aqHigh, 1, {}, 1},
        {aqNormal, 1, {}, 0},
        {aqLow, 1, {}, 1},
        // single samples
        {aqNormal, 0, {{2, 0, 255}}, 15}, // half weight: 127 >> 3
        {aqNormal, 0, {{0, 2, 255}}, 15}, // the other half weight
        {aqNormal, 0, {{0, 0, 255}}, 31}, // full weight
        {aqNormal, 0, {{2, 2, 255}}, 31},
        {aqNormal, 0, {{2, 0, 3}, {0, 2, 3}}, 0},
        {aqHigh, 0, {{0, 0, 255}, {3, 3, 255}}, 31}, // 510 >> 4
        {aqHigh, 0, {{0, 0, 15}}, 0},
        {aqLow, 0, {{1, 1, 255}}, 63},
        {aqLow, 0, {{0, 0, 3}, {1, 0, 1}}, 1},
    };
    for (const Reduction& c : cases) {
        TAAMask mask;
        mask.SetQuality(c.quality);
        const int s = mask.Scale();
        const int stride = 8; // wider than the block: the rest must not be read
        std::vector<uint8_t> gray(size_t(stride * s), 99);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                gray[size_t(y * stride + x)] = uint8_t(c.fill);
        for (auto [x, y, v] : c.samples)
            gray[size_t(y * stride + x)] = uint8_t(v);
        mask.ReduceGray(gray.data(), stride, 1, 1);
        EXPECT_EQ(mask.Pixel(0, 0), c.expected)
            << "quality " << int(c.quality) << " fill " << c.fill;
    }
}

TEST(AAMaskReduce, ScaleFollowsQuality) {
    TAAMask mask;
    EXPECT_EQ(mask.Quality(), aqNormal);
    const std::pair<TAAQuality, int> scales[] = {
        {aqHigh, 4}, {aqNormal, 3}, {aqLow, 2}, {aqNone, 1}};
    for (auto [quality, scale] : scales) {
        mask.SetQuality(quality);
        EXPECT_EQ(mask.Scale(), scale);
    }
}

TEST(AAMaskReduce, BlocksMapToTheirColumnsAndRows) {
    // every sample holds 10 × its mask column + 100 × its mask row: each block reduces to that
    for (TAAQuality quality : {aqHigh, aqLow, aqNone}) {
        TAAMask mask;
        mask.SetQuality(quality);
        const int s = mask.Scale(), w = 5, h = 2, stride = w * s + 3;
        std::vector<uint8_t> gray(size_t(stride * h * s), 0);
        for (int y = 0; y < h * s; ++y)
            for (int x = 0; x < w * s; ++x)
                gray[size_t(y * stride + x)] = uint8_t(10 * (x / s) + 100 * (y / s));
        mask.ReduceGray(gray.data(), stride, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(mask.Pixel(x, y), 10 * x + 100 * y) << int(quality);
    }
}

TEST(AAMaskReduce, NoneCopiesTheFirstSamplesOfEachRow) {
    TAAMask mask;
    mask.SetQuality(aqNone);
    const int stride = 8;
    std::vector<uint8_t> gray(size_t(stride * 3));
    std::iota(gray.begin(), gray.end(), uint8_t(1));
    mask.ReduceGray(gray.data(), stride, 5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(mask.Pixel(x, y), gray[size_t(y * stride + x)]);
}

TEST(AAMaskLayout, RowsAreBottomUpWithStridesRoundedToFour) {
    for (int width : {1, 3, 4, 5, 8, 9}) {
        TAAMask mask;
        mask.SetSize(width, 3);
        EXPECT_EQ(mask.BytesLineMask(), (width + 3) / 4 * 4);
        EXPECT_EQ(mask.Buffer().size(), size_t(mask.BytesLineMask() * 3));
        const uint8_t* base = mask.Buffer().data();
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(mask.ScanLine(y), base + (2 - y) * mask.BytesLineMask());
            EXPECT_EQ(mask.PixelAddr(width - 1, y), mask.ScanLine(y) + width - 1);
        }
    }
}

TEST(AAMaskLayout, SidesAreCutAtTheLimit) {
    TAAMask mask;
    mask.SetSize(-4, kMaxMaskSide + 10);
    EXPECT_EQ(mask.Width(), 0);
    EXPECT_EQ(mask.Height(), kMaxMaskSide);
}

TEST(AAMaskLayout, AssignCopiesSizeQualityAndCoverage) {
    TAAMask a, b;
    a.SetQuality(aqLow);
    Fill(a, Pattern(5, 3));
    b.SetSize(20, 20);
    b.Assign(a);
    EXPECT_EQ(b.Quality(), aqLow);
    EXPECT_EQ(b.Scale(), 2);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(b.BytesLineMask(), 8);
    EXPECT_EQ(b.Buffer(), a.Buffer());
}

TEST(AAMaskAccess, OutsideTheMaskFailsWithItsOwnError) {
    TAAMask mask;
    mask.SetSize(4, 3);
    for (int line : {-1, 3, 100}) {
        EXPECT_THROW(mask.ScanLine(line), EInvalidLine) << line;
        try {
            mask.ScanLine(line);
        } catch (const EAAError& e) {
            EXPECT_STREQ(e.what(), "Invalid line!");
        }
    }
    const std::pair<int, int> outside[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {4, 3}};
    for (auto [x, y] : outside) {
        EXPECT_THROW(mask.Pixel(x, y), EInvalidPixel) << x << "," << y;
        EXPECT_THROW(mask.PixelAddr(x, y), EInvalidPixel) << x << "," << y;
    }
    try {
        mask.Pixel(4, 0);
    } catch (const EAAError& e) {
        EXPECT_STREQ(e.what(), "Invalid pixel!");
    }
    EXPECT_NO_THROW(mask.Pixel(3, 2));
}

// Every pixel the clamped 5 × 5 average of the original, counted the plain way.
std::vector<std::vector<int>> BoxAverage(const std::vector<std::vector<int>>& rows) {
    const int h = int(rows.size()), w = int(rows[0].size());
    auto out = rows;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    sum += rows[size_t(std::clamp(y + dy, 0, h - 1))]
                               [size_t(std::clamp(x + dx, 0, w - 1))];
            out[size_t(y)][size_t(x)] = (2 * sum + 25) / 50;
        }
    return out;
}

TEST(AAMaskBlur, ZeroLeavesTheMaskAndFullStrengthIsTheClampedAverage) {
    for (auto [w, h] : {std::pair{7, 6}, {4, 4}, {3, 2}, {1, 1}, {9, 1}}) {
        TAAMask mask;
        Fill(mask, Pattern(w, h));
        mask.Blur(0);
        EXPECT_EQ(Rows(mask), Pattern(w, h)) << w << "x" << h;
        mask.Blur(100);
        EXPECT_EQ(Rows(mask), BoxAverage(Pattern(w, h))) << w << "x" << h;
    }
}

TEST(AAMaskBlur, PartialStrengthMovesByTheFlooredShare) {
    // one ink pixel in the middle of 5 × 5: every window holds it once, so every average is
    // round(255 / 25) = 10
    TAAMask mask;
    std::vector<std::vector<int>> rows(5, std::vector<int>(5, 0));
    rows[2][2] = 255;
    Fill(mask, rows);
    mask.Blur(50); // k = 128
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            // 255 + ⌊(10 − 255) × 128 / 256⌋ = 255 − 123; 0 + ⌊10 × 128 / 256⌋ = 5
            EXPECT_EQ(mask.Pixel(x, y), x == 2 && y == 2 ? 132 : 5) << x << "," << y;

    // ink in a corner is counted once per clamped tap: 9 times for the corner itself
    struct Case {
        int strength, corner, next; // results at (0, 0) and (1, 0)
    };
    for (Case c : {Case{100, 92, 61}, // 2295 / 25 and 1530 / 25, rounded
                   Case{10, 238, 6}, // k = 26: 255 + ⌊−163 × 26 / 256⌋, ⌊61 × 26 / 256⌋
                   Case{1, 253, 0}}) { // k = 3: 255 + ⌊−163 × 3 / 256⌋ = 255 − 2
        std::vector<std::vector<int>> corner(5, std::vector<int>(5, 0));
        corner[0][0] = 255;
        Fill(mask, corner);
        mask.Blur(c.strength);
        EXPECT_EQ(mask.Pixel(0, 0), c.corner) << c.strength;
        EXPECT_EQ(mask.Pixel(1, 0), c.next) << c.strength;
    }
}

TEST(AAMaskOutline, InnerPixelsFromTheSnapshot) {
    TAAMask mask;
    Fill(mask, {{10, 20, 30}, {40, 50, 60}, {70, 80, 100}});
    mask.Outline();
    // (|80 − 20| + |60 − 40| + |70 − 30| + |100 − 10|) >> 2 = 210 >> 2
    EXPECT_EQ(Rows(mask),
              (std::vector<std::vector<int>>{{10, 20, 30}, {40, 52, 60}, {70, 80, 100}}));

    // the second pixel reads the first one's old value: |C[3] − C[1]| = 200
    Fill(mask, {{0, 0, 0, 0}, {0, 200, 0, 0}, {0, 0, 0, 0}});
    mask.Outline();
    EXPECT_EQ(Rows(mask),
              (std::vector<std::vector<int>>{{0, 0, 0, 0}, {0, 0, 50, 0}, {0, 0, 0, 0}}));

    // steep edges in every direction stay within a byte
    Fill(mask, {{255, 255, 0}, {255, 0, 0}, {0, 0, 0}});
    mask.Outline();
    EXPECT_EQ(mask.Pixel(1, 1), (255 + 255 + 0 + 255) >> 2);
}

TEST(AAMaskOutline, MasksBelowThreePixelsStayAsTheyAre) {
    for (auto [w, h] : {std::pair{2, 5}, {5, 2}, {1, 1}}) {
        TAAMask mask;
        Fill(mask, Pattern(w, h));
        mask.Outline();
        EXPECT_EQ(Rows(mask), Pattern(w, h)) << w << "x" << h;
    }
}

TEST(AAMaskMirror, RowsAndColumnsSwap) {
    TAAMask mask;
    Fill(mask, {{1, 2, 3}, {4, 5, 6}});
    mask.HorzMirror();
    EXPECT_EQ(Rows(mask), (std::vector<std::vector<int>>{{3, 2, 1}, {6, 5, 4}}));
    mask.VertMirror();
    EXPECT_EQ(Rows(mask), (std::vector<std::vector<int>>{{6, 5, 4}, {3, 2, 1}}));

    Fill(mask, {{1, 2}, {3, 4}, {5, 6}});
    mask.VertMirror();
    EXPECT_EQ(Rows(mask), (std::vector<std::vector<int>>{{5, 6}, {3, 4}, {1, 2}}));
    mask.HorzMirror();
    mask.HorzMirror();
    EXPECT_EQ(Rows(mask), (std::vector<std::vector<int>>{{5, 6}, {3, 4}, {1, 2}}));
}

TEST(AAMaskSpray, ThreeDrawsPerPixelInPlace) {
    for (int amount : {0, 1, 3, 100}) {
        const auto original = Pattern(6, 5);
        TAAMask mask;
        Fill(mask, original);
        TAARandom random(42), replay(42);
        mask.Spray(amount, random);

        // the documented walk, on a plain copy
        auto expected = original;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                int a = replay.Next(amount + 1);
                int sx = std::clamp(x + a - replay.Next(2 * a), 0, 5);
                int sy = std::clamp(y + a - replay.Next(2 * a), 0, 4);
                expected[size_t(y)][size_t(x)] = expected[size_t(sy)][size_t(sx)];
            }
        EXPECT_EQ(Rows(mask), expected) << amount;
        EXPECT_EQ(random.Next(1000), replay.Next(1000)) << amount; // as many draws
        if (amount == 0) {
            EXPECT_EQ(Rows(mask), original);
        }
    }
}

TEST(AARandom, RangeAndZero) {
    TAARandom random(7);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-3), 0);
    EXPECT_EQ(random.Next(1), 0);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 6000; ++i) {
        int v = random.Next(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++seen[size_t(v)];
    }
    for (int count : seen)
        EXPECT_GT(count, 800); // roughly uniform
}

TEST(AARotateExtent, CornersTurnAboutTheCentre) {
    struct Case {
        int cx, cy, escapement;
        TRotatedExtent expected;
    };
    const Case cases[] = {
        {100, 20, 0, {{100, 20}, {0, 0}}},
        // upside down: the reference corner is bottom right
        {100, 20, 1800, {{100, 20}, {100, 20}}},
        // a quarter turn counter-clockwise: the text runs upward from the bottom left
        {100, 20, 900, {{20, 100}, {0, 100}}},
        // clockwise: it runs downward from the top right
        {100, 20, -900, {{20, 100}, {20, 0}}},
        // corners (±42, ±28) and (±28, ±42) after rounding
        {100, 20, 450, {{84, 84}, {0, 70}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RotateExtent(c.cx, c.cy, c.escapement), c.expected) << c.escapement;
}

TEST(AARotateExtent, QuarterTurnsSwapTheSidesUpToRounding) {
    for (auto [cx, cy] : {std::pair{101, 20}, {37, 15}, {250, 33}}) {
        TRotatedExtent r = RotateExtent(cx, cy, 900);
        EXPECT_NEAR(r.Size.Width, cy, 1);
        EXPECT_NEAR(r.Size.Height, cx, 1);
    }
}

TEST(AAItalicWidth, ThirtyPercentOfAnAverageCharacterRoundedHalfToEven) {
    struct Case {
        int cx;
        size_t length;
        int expected;
    };
    for (Case c : {Case{100, 10, 103}, Case{5, 1, 7}, Case{25, 1, 33}, Case{50, 3, 55},
                   Case{0, 4, 0}, Case{80, 0, 80}, Case{7, 7, 7}})
        EXPECT_EQ(ItalicWidth(c.cx, c.length), c.expected) << c.cx << "/" << c.length;
}

// Masks drawn from real text: sizes and placement, never glyph shapes.
struct TextFixture {
    Bitmap32 target{10, 10};
    TAACanvas canvas{target};
    TAAFont font{&canvas};
    TextFixture(int32_t size = 20, uint8_t style = 0) {
        canvas.Font.Name = u"Arial";
        canvas.Font.Size = size;
        canvas.Font.Style = style;
    }
};

int InkSum(const TAAMask& mask) {
    int sum = 0;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            sum += mask.Pixel(x, y);
    return sum;
}

TEST(AAMaskText, ExtentIsTheOversampledMeasureDividedRoundingUp) {
    for (uint8_t style : {uint8_t(0), uint8_t(fsItalic), uint8_t(fsBold | fsItalic)})
        for (TAAQuality quality : {aqHigh, aqNormal, aqLow, aqNone}) {
            TextFixture f(14, style);
            f.font.SetQuality(quality);
            const int s = f.font.Mask().Scale();
            const std::u16string text = u"Quality text";
            TFontPixelSize size = FontPixelSize(14);
            size.Pixels *= s;
            TTextSize raw = TextExtentAt(f.canvas.Font, size, text);
            int cx = (raw.Width + s - 1) / s, cy = (raw.Height + s - 1) / s;
            if (style & fsItalic) {
                // 30 % of an average character more than the font reports
                EXPECT_EQ(f.font.TextWidth(text), ItalicWidth(cx, text.size()));
                EXPECT_GT(f.font.TextWidth(text), cx);
            } else {
                EXPECT_EQ(f.font.TextWidth(text), cx);
            }
            EXPECT_EQ(f.font.TextHeight(text), cy);
        }
}

TEST(AAMaskText, DrawMaskFillsAMaskOfTheExtent) {
    for (TAAQuality quality : {aqHigh, aqNormal, aqLow, aqNone}) {
        TextFixture f;
        f.font.SetQuality(quality);
        TAAMask& mask = f.font.Mask();
        mask.DrawMask(u"Hello");
        TTextSize extent = mask.TextExtent(u"Hello");
        EXPECT_EQ(mask.Width(), extent.Width);
        EXPECT_EQ(mask.Height(), extent.Height);
        EXPECT_EQ(mask.BytesLineGray(), (extent.Width * mask.Scale() + 3) / 4 * 4);
        EXPECT_GT(InkSum(mask), 0);
    }
}

TEST(AAMaskText, APointMovesTheTextByWholeMaskPixels) {
    TextFixture f;
    f.font.SetQuality(aqHigh);
    TAAMask& mask = f.font.Mask();
    TTextSize extent = mask.TextExtent(u"Move");
    TTextSize bigger{extent.Width + 7, extent.Height + 5};
    mask.DrawMaskEx(u"Move", bigger, {0, 0});
    auto atOrigin = Rows(mask);
    mask.DrawMaskEx(u"Move", bigger, {7, 5});
    for (int y = 0; y < extent.Height; ++y)
        for (int x = 0; x < extent.Width; ++x)
            ASSERT_EQ(mask.Pixel(x + 7, y + 5), atOrigin[size_t(y)][size_t(x)]) << x << "," << y;
}

TEST(AAMaskText, RotatedTextStandsUpInItsBox) {
    TextFixture f(16);
    f.font.SetQuality(aqLow);
    TTextSize flat = f.font.TextExtent(u"Standing text");
    f.canvas.Escapement = 900;
    TAAMask& mask = f.font.Mask();
    mask.DrawMask(u"Standing text");
    EXPECT_NEAR(mask.Width(), flat.Height, 1);
    EXPECT_NEAR(mask.Height(), flat.Width, 1);
    // the ink spans most of the height and little of the width
    int top = mask.Height(), bottom = -1, left = mask.Width(), right = -1;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.Pixel(x, y) > 64) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0);
    EXPECT_GT(bottom - top, 3 * (right - left));
}

TEST(AAMaskText, HugeTextIsDrawnInBandsLikeOneRaster) {
    // The work raster of this mask is larger than one band; the result must be what one
    // whole raster gives. Glyphs stop growing at kMaxGlyphPixels, so the text is wide enough.
    for (int escapement : {0, 300}) {
        TextFixture f(600);
        f.font.SetQuality(aqHigh);
        f.canvas.Escapement = escapement;
        TAAMask& mask = f.font.Mask();
        TRotatedExtent placement = mask.TextPlacement(u"HgH");
        mask.DrawMask(u"HgH");
        ASSERT_GT(size_t(mask.BytesLineGray()) * size_t(mask.Height()) * 4, size_t(8) << 20);

        const int s = 4, width = mask.Width() * s, height = mask.Height() * s;
        const int stride = (width + 3) / 4 * 4;
        std::vector<uint8_t> gray(size_t(stride) * size_t(height), 0);
        TFontPixelSize size = FontPixelSize(600);
        size.Pixels *= s;
        DrawTextGray({gray.data(), width, height, stride}, f.canvas.Font, size, escapement,
                     placement.Origin.X * s, placement.Origin.Y * s, u"HgH");
        TAAMask whole;
        whole.SetQuality(aqHigh);
        whole.ReduceGray(gray.data(), stride, mask.Width(), mask.Height());
        EXPECT_EQ(whole.Buffer(), mask.Buffer()) << escapement;
        EXPECT_GT(InkSum(mask), 0);
    }
}

TEST(AAMaskText, FarPointsAndBadSizesAreHarmless) {
    TextFixture f;
    TAAMask& mask = f.font.Mask();
    mask.DrawMaskEx(u"Far", {12, 10}, {INT32_MAX, INT32_MIN});
    EXPECT_EQ(InkSum(mask), 0);
    f.canvas.Escapement = 450;
    mask.DrawMaskEx(u"Far", {12, 10}, {INT32_MIN, INT32_MAX});
    EXPECT_EQ(InkSum(mask), 0);
    mask.DrawMaskEx(u"Far", {-5, 10}, {0, 0});
    EXPECT_EQ(mask.Width(), 0);
    EXPECT_TRUE(mask.Buffer().empty());
}

TEST(AAMaskText, NothingWithoutAnOwnerOrCanvas) {
    TAAMask orphan;
    orphan.SetSize(3, 3);
    orphan.DrawMask(u"Text");
    EXPECT_EQ(orphan.Width(), 3); // untouched
    EXPECT_EQ(orphan.TextExtent(u"Text"), (TTextSize{0, 0}));

    TAAFont font(nullptr);
    EXPECT_EQ(font.TextExtent(u"Text"), (TTextSize{0, 0}));
    EXPECT_EQ(font.TextWidth(u"Text"), 0);
    font.Mask().DrawMask(u"Text");
    EXPECT_EQ(font.Mask().Width(), 0);
}

} // namespace
} // namespace vl
