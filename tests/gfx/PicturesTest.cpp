#include "gfx/Pictures.h"

#include "PictureSamples.h"
#include "gfx/codecs/PngQuick.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>
#include <png.h>
#include <random>
#include <tiffio.h>

namespace vl {
namespace {

using test::Bytes;
using test::Put16;
using test::Put32;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kClear = 0;

TPicture Pic(const char16_t* kind, Bytes data) {
    return TPicture{kind, std::move(data)};
}

std::vector<uint32_t> PixelsOf(const Bitmap32& b) {
    return b.Pixels();
}

// Decodes a still picture that must decode.
Bitmap32 DecodeStill(const char16_t* kind, const Bytes& data) {
    TDecodedPicture out;
    std::string why;
    EXPECT_TRUE(DecodePicture(Pic(kind, data), out, &why)) << why;
    EXPECT_EQ(out.Frames.size(), out.Empty() ? 0u : 1u);
    return out.Image();
}

Bitmap32 Image(int w, int h, std::vector<uint32_t> pixels) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, pixels[size_t(y * w + x)]);
    return b;
}

::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift : {0, 8, 16, 24}) {
        int a = int(actual >> shift & 0xFF), e = int(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << actual << " is not within " << std::dec << tolerance << " of "
                   << std::hex << expected;
    }
    return ::testing::AssertionSuccess();
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

void PutBe32(Bytes& data, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        data[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

// A PNG whose IHDR claims another size, with a valid CRC so that only the size is wrong.
Bytes PngWithSize(Bytes png, uint32_t w, uint32_t h) {
    PutBe32(png, 16, w);
    PutBe32(png, 20, h);
    PutBe32(png, 29, Crc32(png.data() + 12, 17));
    return png;
}

Bytes SmallPng() {
    std::vector<uint8_t> out;
    EXPECT_TRUE(EncodePng(Image(2, 2, {kRed, kGreen, kBlue, 0x80FFFFFF}), out));
    return out;
}

// ---- BMP files written by hand ----

struct TBmpParams {
    uint32_t HeaderSize = 40;
    int Width = 0, Height = 0, Bpp = 24;
    uint32_t Compression = 0;
    std::vector<uint32_t> Palette = {}; // 0x00RRGGBB
    std::vector<uint32_t> Masks = {};   // red, green, blue[, alpha]
    std::vector<Bytes> Rows = {};       // in file order, padded here
    Bytes Raw = {};                     // instead of rows, for RLE
};

Bytes InfoHeader(const TBmpParams& s, int storedHeight) {
    Bytes out;
    Put32(out, s.HeaderSize);
    if (s.HeaderSize == 12) {
        Put16(out, uint32_t(s.Width));
        Put16(out, uint32_t(storedHeight));
        Put16(out, 1);
        Put16(out, uint32_t(s.Bpp));
        return out;
    }
    Put32(out, uint32_t(s.Width));
    Put32(out, uint32_t(storedHeight));
    Put16(out, 1);
    Put16(out, uint32_t(s.Bpp));
    Put32(out, s.Compression);
    Put32(out, 0);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, uint32_t(s.Palette.size()));
    Put32(out, 0);
    if (s.HeaderSize >= 108) {
        for (size_t i = 0; i < 4; ++i)
            Put32(out, i < s.Masks.size() ? s.Masks[i] : 0);
        out.resize(s.HeaderSize, 0);
    } else {
        for (uint32_t m : s.Masks)
            Put32(out, m);
    }
    return out;
}

Bytes PixelBits(const TBmpParams& s) {
    Bytes bits = s.Raw;
    for (Bytes row : s.Rows) {
        row.resize((row.size() + 3) / 4 * 4, 0);
        bits.insert(bits.end(), row.begin(), row.end());
    }
    return bits;
}

Bytes PaletteBytes(const TBmpParams& s) {
    Bytes out;
    for (uint32_t c : s.Palette) {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c >> 16));
        if (s.HeaderSize != 12) out.push_back(0);
    }
    return out;
}

Bytes Bmp(const TBmpParams& s) {
    Bytes info = InfoHeader(s, s.Height), palette = PaletteBytes(s), bits = PixelBits(s);
    Bytes out{'B', 'M'};
    uint32_t offBits = uint32_t(14 + info.size() + palette.size());
    Put32(out, uint32_t(offBits + bits.size()));
    Put32(out, 0);
    Put32(out, offBits);
    for (const Bytes* part : {&info, &palette, &bits})
        out.insert(out.end(), part->begin(), part->end());
    return out;
}

// The DIB of an icon: the height field counts the colour bits and the mask.
Bytes IconDib(TBmpParams s, const std::vector<Bytes>& maskRows) {
    Bytes out = InfoHeader(s, s.Height * 2), palette = PaletteBytes(s), bits = PixelBits(s);
    TBmpParams mask;
    mask.Rows = maskRows;
    Bytes maskBits = PixelBits(mask);
    for (const Bytes* part : {&palette, &bits, &maskBits})
        out.insert(out.end(), part->begin(), part->end());
    return out;
}

// 0x00RRGGBB as B, G, R bytes.
void Bgr(Bytes& row, uint32_t c) {
    row.push_back(uint8_t(c));
    row.push_back(uint8_t(c >> 8));
    row.push_back(uint8_t(c >> 16));
}

TEST(Bmp, DepthsAndLayouts) {
    struct Case {
        const char* name;
        TBmpParams params;
        std::vector<uint32_t> expected; // top-down
    };
    const std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF};
    std::vector<Case> cases = {
        {"1 bpp",
         {40, 3, 2, 1, 0, {0x000000, 0xFFFFFF}, {}, {{0x20}, {0xA0}}},
         {kWhite, kBlack, kWhite, kBlack, kBlack, kWhite}},
        {"4 bpp",
         {40, 3, 2, 4, 0, rgb, {}, {{0x22, 0x10}, {0x01, 0x20}}},
         {kRed, kGreen, kBlue, kBlue, kBlue, kGreen}},
        {"8 bpp, index past the palette is black",
         {40, 2, 2, 8, 0, rgb, {}, {{2, 5}, {0, 1}}},
         {kRed, kGreen, kBlue, kBlack}},
        {"16 bpp 5-5-5", {40, 2, 1, 16, 0, {}, {}, {{0x00, 0x7C, 0xE0, 0x03}}}, {kRed, kGreen}},
        {"16 bpp 5-6-5 bit fields",
         {40, 3, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {{0x1F, 0x00, 0xE0, 0x07, 0x00, 0x80}}},
         {kBlue, kGreen, 0xFF840000}},
        {"24 bpp bottom-up", {40, 2, 2, 24, 0, {}, {}, {{}, {}}}, {kWhite, kBlack, kRed, kBlue}},
        {"24 bpp top-down", {40, 2, -2, 24, 0, {}, {}, {{}, {}}}, {kRed, kBlue, kWhite, kBlack}},
        {"32 bpp with alpha",
         {40, 2, 1, 32, 0, {}, {}, {{1, 2, 3, 0x80, 4, 5, 6, 0}}},
         {0x80030201, 0x00060504}},
        {"32 bpp with an all-zero alpha is opaque",
         {40, 2, 1, 32, 0, {}, {}, {{1, 2, 3, 0, 4, 5, 6, 0}}},
         {0xFF030201, 0xFF060504}},
        {"V5 bit fields with an alpha mask keep a zero alpha",
         {124, 2, 1, 32, 3, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {{1, 2, 3, 0, 4, 5, 6, 0}}},
         {0x00030201, 0x00060504}},
        {"V4 16 bpp 4-4-4-4",
         {108, 1, 1, 16, 3, {}, {0x0F00, 0x00F0, 0x000F, 0xF000}, {{0x0F, 0x8F}}},
         {0x88FF00FF}},
        {"OS/2 core 24 bpp", {12, 1, 2, 24, 0, {}, {}, {{}, {}}}, {kGreen, kRed}},
        {"OS/2 core 8 bpp", {12, 2, 1, 8, 0, rgb, {}, {{1, 2}}}, {kGreen, kBlue}},
    };
    // The 24-bit rows are easier to write with colours.
    for (Case& c : cases) {
        if (c.params.Bpp != 24) continue;
        for (size_t r = 0; r < c.params.Rows.size(); ++r) {
            size_t fileRow = c.params.Height < 0 ? r : c.params.Rows.size() - 1 - r;
            for (int x = 0; x < c.params.Width; ++x)
                Bgr(c.params.Rows[fileRow],
                    c.expected[r * size_t(c.params.Width) + size_t(x)] & 0xFFFFFF);
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap32 image = DecodeStill(kPictureBitmap, Bmp(c.params));
        EXPECT_EQ(image.Width(), c.params.Width);
        EXPECT_EQ(image.Height(), std::abs(c.params.Height));
        EXPECT_EQ(PixelsOf(image), c.expected);
    }
}

TEST(Bmp, RunLengthEncodingLeavesSkippedPixelsClear) {
    TBmpParams rle8{40, 4, 3, 8, 1, {0xFF0000, 0x00FF00, 0x0000FF}, {}, {}, {}};
    rle8.Raw = {4, 0, 0, 0,              // bottom row: four reds, end of line
                0, 3, 1, 2, 1, 0, 0, 0,  // absolute green, blue, green (padded), end of line
                0, 2, 2, 0, 2, 2, 0, 1}; // move two right, two blues, end of bitmap
    EXPECT_EQ(PixelsOf(DecodeStill(kPictureBitmap, Bmp(rle8))),
              (std::vector<uint32_t>{kClear, kClear, kBlue, kBlue, kGreen, kBlue, kGreen, kClear,
                                     kRed, kRed, kRed, kRed}));

    // A run of four alternating nibbles, then three pixels in absolute mode.
    TBmpParams rle4{40, 7, 1, 4, 2, {0xFF0000, 0x00FF00, 0x0000FF}, {}, {}, {}};
    rle4.Raw = {4, 0x12, 0, 3, 0x21, 0x20, 0, 1};
    EXPECT_EQ(PixelsOf(DecodeStill(kPictureBitmap, Bmp(rle4))),
              (std::vector<uint32_t>{kGreen, kBlue, kGreen, kBlue, kBlue, kGreen, kBlue}));
}

TEST(Bmp, WriterRoundTripsEveryAlpha) {
    Bitmap32 image = Image(3, 2, {0x00000000, 0x80102030, kWhite, 0x01FFFFFF, kRed, 0x7F00FF00});
    Bytes bmp;
    ASSERT_TRUE(EncodeBmp(image, bmp));
    EXPECT_EQ(bmp.size(), 14u + 124u + 3u * 2u * 4u);
    EXPECT_EQ(DecodeStill(kPictureBitmap, bmp), image);
    Bytes none;
    EXPECT_FALSE(EncodeBmp(Bitmap32(), none));
}

// ---- PNG ----

TEST(Png, EncodeRoundTripsWithAndWithoutAlpha) {
    for (const Bitmap32& image :
         {Image(3, 2, {0, 0x80102030, kWhite, 0x01FFFFFF, kRed, 0x7F00FF00}),
          Image(2, 2, {kRed, kGreen, kBlue, 0xFF123456})}) {
        for (auto encode : {EncodePng, EncodePngQuickly}) {
            Bytes png;
            ASSERT_TRUE(encode(image, png));
            EXPECT_EQ(DecodeStill(kPicturePng, png), image);
        }
    }
    // rows that differ from the row above, which the quick encoder's filter works from
    Bitmap32 stripes(37, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 37; ++x)
            stripes.SetPixel(x, y, Argb(255, uint8_t(x * 7 + y), uint8_t(y * 29), 3));
    Bytes quick;
    ASSERT_TRUE(EncodePngQuickly(stripes, quick));
    EXPECT_EQ(DecodeStill(kPicturePng, quick), stripes);
    Bytes none;
    EXPECT_FALSE(EncodePng(Bitmap32(), none));
    EXPECT_FALSE(EncodePngQuickly(Bitmap32(), none));
}

// The quick writer compresses bands on threads and joins their streams: every band count must
// give the same pixels, also where a band's dictionary reaches over several rows or is cut short.
TEST(Png, QuickWriterBandsJoinIntoOneStream) {
    struct Case {
        int Width, Height;
        bool Alpha;
    };
    for (const Case c : {Case{517, 203, false}, Case{300, 211, true}, Case{4000, 7, false},
                         Case{3, 5, true}, Case{1, 1, false}}) {
        Bitmap32 image(c.Width, c.Height);
        uint32_t noiseState = 12345;
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x) {
                noiseState = noiseState * 1103515245u + 12345u;
                // noise over a gradient: some rows repeat their neighbours, most do not
                const uint8_t noise = uint8_t(noiseState >> 24) & (y % 3 == 0 ? 0 : 0x3F);
                image.SetPixel(x, y,
                               Argb(c.Alpha ? uint8_t(x * 5 + y) : 255, uint8_t(y + noise),
                                    uint8_t(x), uint8_t(noise * 3)));
            }
        for (int bands : {1, 2, 3, 4, 9}) {
            SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " in " << bands);
            Bytes png;
            ASSERT_TRUE(codecs::EncodePngInBands(image, png, bands));
            EXPECT_EQ(DecodeStill(kPicturePng, png), image);
        }
    }
    EXPECT_GE(codecs::QuickPngBands(Bitmap32(1920, 1080)), 1);
    EXPECT_EQ(codecs::QuickPngBands(Bitmap32(16, 16)), 1);
}

TEST(Png, EveryColourTypeEndsAsStraightBgra) {
    struct Case {
        const char* name;
        test::TPngParams params;
        std::vector<uint32_t> expected;
    };
    std::vector<Case> cases = {
        {"2-bit palette with transparency",
         {4,
          1,
          PNG_COLOR_TYPE_PALETTE,
          2,
          false,
          {{0x1B}},
          {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255},
          {255, 0, 128}},
         {kRed, 0x0000FF00, 0x800000FF, kWhite}},
        {"1-bit grey",
         {4, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0xB0}}, {}, {}},
         {kWhite, kBlack, kWhite, kWhite}},
        {"8-bit grey with alpha",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{10, 255, 200, 0}}, {}, {}},
         {0xFF0A0A0A, 0x00C8C8C8}},
        {"16-bit grey",
         {1, 1, PNG_COLOR_TYPE_GRAY, 16, false, {{0x80, 0x80}}, {}, {}},
         {0xFF808080}},
        {"16-bit RGB",
         {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0xFF, 0xFF, 0x80, 0x80, 0, 0}}, {}, {}},
         {0xFFFF8000}},
        {"16-bit RGBA",
         {1, 1, PNG_COLOR_TYPE_RGBA, 16, false, {{0, 0, 0xFF, 0xFF, 0, 0, 0x40, 0x40}}, {}, {}},
         {0x4000FF00}},
    };
    // Adam7 spreads a 5 × 5 picture over all seven passes.
    test::TPngParams interlaced{5, 5, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}};
    std::vector<uint32_t> gradient;
    for (int y = 0; y < 5; ++y) {
        Bytes row;
        for (int x = 0; x < 5; ++x) {
            uint8_t r = uint8_t(x * 50), g = uint8_t(y * 50), b = uint8_t(x * y * 10);
            row.insert(row.end(), {r, g, b});
            gradient.push_back(Argb(255, r, g, b));
        }
        interlaced.Rows.push_back(row);
    }
    cases.push_back({"interlaced RGB", interlaced, gradient});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap32 image = DecodeStill(kPicturePng, test::WritePng(c.params));
        EXPECT_EQ(image.Width(), c.params.Width);
        EXPECT_EQ(PixelsOf(image), c.expected);
    }
}

// ---- JPEG ----

// Four 8 × 8 blocks of flat colour, so that JPEG's loss stays small and local.
Bitmap32 Quadrants(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Bitmap32 image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.SetPixel(x, y, y < 8 ? (x < 8 ? a : b) : (x < 8 ? c : d));
    return image;
}

TEST(Jpeg, BaselineProgressiveAndGreyDecodeCloseToTheOriginal) {
    const uint32_t grey = 0xFF808080, dark = 0xFF323232;
    struct Case {
        const char* name;
        test::TJpegMode mode;
        Bitmap32 image;
        int tolerance;
    };
    // Chroma subsampling blurs colour edges; the blocks' centres stay true.
    std::vector<Case> cases = {
        {"baseline", test::TJpegMode::Baseline, Quadrants(kRed, kGreen, kBlue, grey), 8},
        {"progressive", test::TJpegMode::Progressive, Quadrants(kRed, kGreen, kBlue, grey), 8},
        {"grey", test::TJpegMode::Grey, Quadrants(grey, dark, kWhite, kBlack), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap32 image = DecodeStill(kPictureJpeg, test::WriteJpeg(c.image, c.mode));
        ASSERT_EQ(image.Width(), 16);
        ASSERT_EQ(image.Height(), 16);
        for (auto [x, y] : {std::pair{3, 3}, {12, 3}, {3, 12}, {12, 12}})
            EXPECT_TRUE(Near(image.Pixel(x, y), c.image.Pixel(x, y), c.tolerance)) << x << "," << y;
    }
}

TEST(Jpeg, CmykPlainAndAdobeInverted) {
    // Full magenta and yellow ink is red; half black ink is mid grey.
    auto cmyk = [](bool inverted) {
        Bytes data;
        for (int i = 0; i < 64; ++i) {
            uint8_t ink[4] = {0, 255, 255, 0};
            if (i >= 32) ink[1] = ink[2] = 0, ink[3] = 128;
            for (uint8_t v : ink)
                data.push_back(inverted ? uint8_t(255 - v) : v);
        }
        return data;
    };
    for (bool adobe : {false, true}) {
        SCOPED_TRACE(adobe ? "Adobe" : "plain");
        Bitmap32 image = DecodeStill(kPictureJpeg, test::WriteCmykJpeg(8, 8, cmyk(adobe), adobe));
        ASSERT_EQ(image.Width(), 8);
        EXPECT_TRUE(Near(image.Pixel(3, 1), kRed, 4));
        EXPECT_TRUE(Near(image.Pixel(3, 6), 0xFF7F7F7F, 4));
    }
}

// ---- GIF ----

const std::vector<uint32_t> kGifPalette = {kRed, kGreen, kBlue, kWhite};

TEST(Gif, FramesAreComposedWithTransparencyDelaysAndLoopCount) {
    test::TGifFrame first{0, 0, 4, 2, {0, 0, 0, 0, 0, 0, 0, 3}, 1, 10, -1, false};
    test::TGifFrame second{1, 0, 2, 2, {2, 3, 3, 2}, 1, 20, 3, false};
    Bytes gif = test::WriteGif(4, 2, kGifPalette, {first, second}, 0);

    TDecodedPicture out;
    ASSERT_TRUE(DecodePicture(Pic(kPictureGif, gif), out));
    ASSERT_EQ(out.Frames.size(), 2u);
    EXPECT_EQ(out.LoopCount, 0);
    EXPECT_EQ(out.Frames[0].DelayMs, 100);
    EXPECT_EQ(out.Frames[1].DelayMs, 200);
    EXPECT_EQ(PixelsOf(out.Frames[0].Image),
              (std::vector<uint32_t>{kRed, kRed, kRed, kRed, kRed, kRed, kRed, kWhite}));
    EXPECT_EQ(PixelsOf(out.Frames[1].Image),
              (std::vector<uint32_t>{kRed, kBlue, kRed, kRed, kRed, kRed, kBlue, kWhite}));
}

TEST(Gif, DisposalMethods) {
    struct Case {
        const char* name;
        std::vector<test::TGifFrame> frames;
        std::vector<uint32_t> last;
    };
    std::vector<Case> cases = {
        {"background clears the frame's area",
         {{0, 0, 2, 2, {1, 1, 1, 1}, 2, 0, -1, false}, {2, 1, 1, 1, {2}, 0, 0, -1, false}},
         {kClear, kClear, kClear, kClear, kClear, kBlue}},
        {"previous restores what was there",
         {{0, 0, 3, 2, {0, 0, 0, 0, 0, 0}, 1, 0, -1, false},
          {0, 0, 1, 1, {1}, 3, 0, -1, false},
          {1, 0, 1, 1, {2}, 1, 0, -1, false}},
         {kRed, kBlue, kRed, kRed, kRed, kRed}},
        {"transparent pixels of the first frame stay clear",
         {{0, 0, 3, 2, {3, 0, 3, 0, 3, 0}, 0, 0, 3, false}},
         {kClear, kRed, kClear, kRed, kClear, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDecodedPicture out;
        ASSERT_TRUE(
            DecodePicture(Pic(kPictureGif, test::WriteGif(3, 2, kGifPalette, c.frames)), out));
        ASSERT_EQ(out.Frames.size(), c.frames.size());
        EXPECT_EQ(out.LoopCount, -1);
        EXPECT_EQ(PixelsOf(out.Frames.back().Image), c.last);
    }
}

TEST(Gif, InterlacedRowsLandInPlace) {
    test::TGifFrame frame{0, 0, 1, 11, {}, 0, 0, -1, true};
    std::vector<uint32_t> expected;
    for (int y = 0; y < 11; ++y) {
        frame.Indices.push_back(uint8_t(y % 4));
        expected.push_back(kGifPalette[size_t(y % 4)]);
    }
    Bitmap32 image = DecodeStill(kPictureGif, test::WriteGif(1, 11, kGifPalette, {frame}));
    EXPECT_EQ(PixelsOf(image), expected);
}

TEST(Gif, ToleratesAMissingTrailerAndAZeroScreen) {
    test::TGifFrame first{0, 0, 2, 1, {0, 1}, 0, 5, -1, false};
    test::TGifFrame second{0, 0, 2, 1, {2, 2}, 0, 5, -1, false};
    Bytes gif = test::WriteGif(2, 1, kGifPalette, {first, second});
    ASSERT_EQ(gif.back(), 0x3B);
    Bytes noTrailer(gif.begin(), gif.end() - 1);
    TDecodedPicture out;
    ASSERT_TRUE(DecodePicture(Pic(kPictureGif, noTrailer), out));
    EXPECT_EQ(out.Frames.size(), 2u);

    // A screen of 0 × 0 takes the first frame's extent.
    Bytes zeroScreen = test::WriteGif(2, 1, kGifPalette, {{0, 0, 2, 1, {0, 1}, 0, 0, -1, false}});
    std::fill(zeroScreen.begin() + 6, zeroScreen.begin() + 10, 0);
    Bitmap32 image = DecodeStill(kPictureGif, zeroScreen);
    EXPECT_EQ(PixelsOf(image), (std::vector<uint32_t>{kRed, kGreen}));
    int w = 0, h = 0;
    EXPECT_TRUE(PictureSize(Pic(kPictureGif, zeroScreen), w, h));
    EXPECT_EQ(std::pair(w, h), std::pair(2, 1));
}

// ---- TIFF and the imaging component's kind ----

TEST(Tiff, ColourAlphaAndGreyUnderEachCompression) {
    Bitmap32 colour =
        Image(3, 3, {kRed, kGreen, kBlue, kWhite, kBlack, 0xFF123456, kRed, kRed, kBlue});
    Bitmap32 alpha = Image(2, 2, {kRed, 0x00000000, 0x80FF0000, 0xFF00FF00});
    Bitmap32 grey = Image(2, 1, {0xFF101010, 0xFFE0E0E0});
    for (int compression : {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE}) {
        SCOPED_TRACE(compression);
        EXPECT_EQ(
            DecodeStill(kPictureWic, test::WriteTiff(colour, test::TTiffMode::Rgb, compression)),
            colour);
        EXPECT_EQ(
            DecodeStill(kPictureWic, test::WriteTiff(grey, test::TTiffMode::Grey, compression)),
            grey);
        // libtiff hands alpha over premultiplied; undoing that may be off by one.
        Bitmap32 back =
            DecodeStill(kPictureWic, test::WriteTiff(alpha, test::TTiffMode::Rgba, compression));
        ASSERT_EQ(back.Width(), 2);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(back.Pixels()[i], alpha.Pixels()[i], 1)) << i;
    }
}

TEST(Tiff, ImagingComponentKindReadsOtherFormatsByTheirMagic) {
    Bitmap32 image = Image(2, 1, {kRed, kBlue});
    Bytes png, bmp;
    ASSERT_TRUE(EncodePng(image, png));
    ASSERT_TRUE(EncodeBmp(image, bmp));
    Bytes gif = test::WriteGif(2, 1, kGifPalette, {{0, 0, 2, 1, {0, 2}, 0, 0, -1, false}});
    Bytes jpeg = test::WriteJpeg(Quadrants(kRed, kRed, kRed, kRed), test::TJpegMode::Baseline);
    for (const Bytes* data : {&png, &bmp, &gif})
        EXPECT_EQ(DecodeStill(kPictureWic, *data), image);
    EXPECT_TRUE(Near(DecodeStill(kPictureWic, jpeg).Pixel(5, 5), kRed, 8));
    TDecodedPicture out;
    EXPECT_FALSE(DecodePicture(Pic(kPictureWic, Bytes(64, 0x42)), out));
}

// ---- ICO ----

test::TIconImage Dib4(uint32_t color) {
    // 2 × 2 at 4 bpp; the mask hides the top-left pixel.
    TBmpParams s{40, 2, 2, 4, 0, {0x000000, color}, {}, {{0x11}, {0x11}}, {}};
    return {2, 2, 4, IconDib(s, {{0x00}, {0x80}})};
}

test::TIconImage Dib32(const std::vector<uint8_t>& alphas, const std::vector<Bytes>& mask) {
    TBmpParams s{40, 2, 1, 32, 0, {}, {}, {{1, 2, 3, alphas[0], 4, 5, 6, alphas[1]}}, {}};
    return {2, 1, 32, IconDib(s, mask)};
}

TEST(Ico, PicksTheLargestThenDeepestImage) {
    Bytes png3;
    Bitmap32 large = Image(3, 3, {kRed, kRed, kRed, kRed, 0x40FFFFFF, kRed, kRed, kRed, kRed});
    ASSERT_TRUE(EncodePng(large, png3));
    struct Case {
        const char* name;
        std::vector<test::TIconImage> images;
        std::vector<uint32_t> expected;
    };
    std::vector<Case> cases = {
        {"BMP with its AND mask", {Dib4(0x00FF00)}, {kClear, kGreen, kGreen, kGreen}},
        {"a larger PNG wins over a small BMP", {Dib4(0x00FF00), {3, 3, 32, png3}}, large.Pixels()},
        {"32 bpp wins over 4 bpp of the same size, its alpha kept",
         {{2, 1, 4, IconDib({40, 2, 1, 4, 0, {0xFFFFFF}, {}, {{0}}, {}}, {{0}})},
          Dib32({0x80, 0xFF}, {{0xC0}})},
         {0x80030201, 0xFF060504}},
        {"32 bpp without alpha uses the mask", {Dib32({0, 0}, {{0x40}})}, {0xFF030201, kClear}},
        {"a corrupt best image falls back to the next",
         {Dib4(0x0000FF), {16, 16, 32, Bytes(40, 7)}},
         {kClear, kBlue, kBlue, kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes ico = test::WriteIco(c.images);
        EXPECT_EQ(PixelsOf(DecodeStill(kPictureIcon, ico)), c.expected);
    }
}

// ---- Metafiles ----

Bytes EmfHeader() {
    Bytes emf;
    Put32(emf, 1);  // EMR_HEADER
    Put32(emf, 88); // record size
    for (int v : {0, 0, 95, 47})
        Put32(emf, uint32_t(v)); // bounds in pixels
    for (int v : {0, 0, 2540, 1270})
        Put32(emf, uint32_t(v)); // frame in 0.01 mm
    Put32(emf, 0x464D4520);
    Put32(emf, 0x10000);
    Put32(emf, 88);
    Put32(emf, 1);
    emf.resize(88, 0);
    return emf;
}

Bytes PlaceableWmf() {
    Bytes wmf;
    Put32(wmf, 0x9AC6CDD7);
    Put16(wmf, 0);
    for (int v : {0, 0, 1440, 720})
        Put16(wmf, uint32_t(v));
    Put16(wmf, 1440);
    wmf.resize(40, 0);
    return wmf;
}

TEST(Metafile, KeptButNotRenderedWhileTheHeaderGivesTheSize) {
    for (const Bytes& data : {EmfHeader(), PlaceableWmf()}) {
        TPicture picture = Pic(kPictureMetafile, data);
        TDecodedPicture out;
        out.Frames.push_back({Bitmap32(1, 1), 0});
        std::string why;
        EXPECT_FALSE(DecodePicture(picture, out, &why));
        EXPECT_TRUE(out.Empty());
        EXPECT_EQ(why, "Metafiles are not rendered");
        int w = 0, h = 0;
        EXPECT_TRUE(PictureSize(picture, w, h));
        EXPECT_EQ(std::pair(w, h), std::pair(96, 48));
    }
}

// ---- Every kind ----

struct TSample {
    const char* name;
    const char16_t* kind;
    Bytes data;
};

std::vector<TSample> ValidSamples() {
    Bitmap32 image = Image(3, 2, {kRed, kGreen, kBlue, kWhite, kBlack, 0x80808080});
    Bytes bmp;
    EXPECT_TRUE(EncodeBmp(image, bmp));
    return {
        {"PNG", kPicturePng, SmallPng()},
        {"JPEG", kPictureJpeg,
         test::WriteJpeg(Quadrants(kRed, kGreen, kBlue, kWhite), test::TJpegMode::Baseline)},
        {"progressive JPEG", kPictureJpeg,
         test::WriteJpeg(Quadrants(kRed, kGreen, kBlue, kWhite), test::TJpegMode::Progressive)},
        {"GIF", kPictureGif,
         test::WriteGif(5, 3, kGifPalette, {{1, 1, 2, 2, {0, 1, 2, 3}, 0, 0, -1, false}})},
        {"TIFF", kPictureWic, test::WriteTiff(image, test::TTiffMode::Rgb, COMPRESSION_LZW)},
        {"BMP", kPictureBitmap, bmp},
        {"ICO", kPictureIcon, test::WriteIco({Dib4(0xFF0000)})},
    };
}

TEST(Pictures, SizeFromTheHeaderMatchesTheDecodedSize) {
    for (const TSample& s : ValidSamples()) {
        SCOPED_TRACE(s.name);
        TDecodedPicture out;
        ASSERT_TRUE(DecodePicture(Pic(s.kind, s.data), out));
        int w = 0, h = 0;
        ASSERT_TRUE(PictureSize(Pic(s.kind, s.data), w, h));
        EXPECT_EQ(std::pair(w, h), std::pair(out.Width(), out.Height()));
    }
}

TEST(Pictures, KindNamesMatchInAnyCase) {
    TDecodedPicture out;
    EXPECT_TRUE(DecodePicture(TPicture{u"tpngimage", SmallPng()}, out));
    EXPECT_EQ(out.Width(), 2);
    EXPECT_FALSE(DecodePicture(TPicture{u"TSvgImage", SmallPng()}, out));
    EXPECT_TRUE(out.Empty());
}

TEST(Pictures, KindOfDataByMagic) {
    struct Case {
        Bytes data;
        std::u16string kind;
    };
    Bytes png = SmallPng();
    std::vector<Case> cases = {
        {png, kPicturePng},
        {{0xFF, 0xD8, 0xFF, 0xE0}, kPictureJpeg},
        {{'G', 'I', 'F', '8', '9', 'a'}, kPictureGif},
        {{'B', 'M', 0, 0}, kPictureBitmap},
        {{0, 0, 1, 0, 1, 0}, kPictureIcon},
        {EmfHeader(), kPictureMetafile},
        {PlaceableWmf(), kPictureMetafile},
        {{'I', 'I', 42, 0, 8, 0, 0, 0}, kPictureWic},
        {{'M', 'M', 0, 42, 0, 0, 0, 8}, kPictureWic},
        {{0, 0, 1, 0, 0, 0}, u""},
        {{1, 2, 3}, u""},
        {{}, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureKindOfData(c.data), c.kind);
}

// The offset of a JPEG's baseline or progressive frame header.
size_t FindSof(const Bytes& jpeg) {
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i;
    return 0;
}

Bytes JpegWithSize(Bytes jpeg, int w, int h) {
    size_t sof = FindSof(jpeg);
    EXPECT_NE(sof, 0u);
    jpeg[sof + 5] = uint8_t(h >> 8), jpeg[sof + 6] = uint8_t(h);
    jpeg[sof + 7] = uint8_t(w >> 8), jpeg[sof + 8] = uint8_t(w);
    return jpeg;
}

// A little-endian TIFF with its first directory's width entry changed.
Bytes TiffWithWidth(Bytes tiff, uint32_t width) {
    uint32_t ifd = uint32_t(tiff[4] | tiff[5] << 8 | tiff[6] << 16 | tiff[7] << 24);
    int count = tiff[ifd] | tiff[ifd + 1] << 8;
    for (int i = 0; i < count; ++i) {
        size_t e = ifd + 2 + size_t(i) * 12;
        if ((tiff[e] | tiff[e + 1] << 8) != 256) continue;
        tiff[e + 2] = 4, tiff[e + 3] = 0; // LONG
        for (int k = 0; k < 4; ++k)
            tiff[e + 8 + size_t(k)] = uint8_t(width >> (8 * k));
    }
    return tiff;
}

TEST(Pictures, CorruptInputsFailCleanly) {
    std::vector<TSample> cases;
    std::mt19937 random(20240611);
    auto noise = [&](size_t n, Bytes prefix = {}) {
        prefix.resize(std::max(n, prefix.size()));
        for (size_t i = 8; i < n; ++i)
            prefix[i] = uint8_t(random());
        return prefix;
    };
    for (const TSample& s : ValidSamples()) {
        std::string name = s.name;
        Bytes wrongMagic = s.data;
        wrongMagic[0] ^= 0xFF;
        wrongMagic[1] ^= 0xFF;
        cases.push_back({"truncated to half", s.kind,
                         Bytes(s.data.begin(), s.data.begin() + long(s.data.size() / 2))});
        cases.push_back(
            {"truncated to 10 bytes", s.kind, Bytes(s.data.begin(), s.data.begin() + 10)});
        cases.push_back({"wrong magic", s.kind, wrongMagic});
        cases.push_back({"noise after the header", s.kind,
                         noise(300, Bytes(s.data.begin(), s.data.begin() + 8))});
        cases.push_back({"noise", s.kind, noise(300)});
        cases.push_back({"one byte", s.kind, Bytes{s.data[0]}});
    }

    Bytes png = SmallPng();
    cases.push_back({"PNG zero width", kPicturePng, PngWithSize(png, 0, 2)});
    cases.push_back({"PNG 20000 wide", kPicturePng, PngWithSize(png, 20000, 2)});
    cases.push_back({"PNG 16384 square", kPicturePng, PngWithSize(png, 16384, 16384)});

    Bytes jpeg = test::WriteJpeg(Quadrants(kRed, kGreen, kBlue, kWhite), test::TJpegMode::Baseline);
    cases.push_back({"JPEG zero height", kPictureJpeg, JpegWithSize(jpeg, 16, 0)});
    cases.push_back({"JPEG 65000 square", kPictureJpeg, JpegWithSize(jpeg, 65000, 65000)});
    cases.push_back(
        {"JPEG declaring more than its data", kPictureJpeg, JpegWithSize(jpeg, 4000, 4000)});
    Bytes progressive =
        test::WriteJpeg(Quadrants(kRed, kGreen, kBlue, kWhite), test::TJpegMode::Progressive);
    cases.push_back(
        {"progressive JPEG 16000 × 8000", kPictureJpeg, JpegWithSize(progressive, 16000, 8000)});

    Bytes gif = test::WriteGif(2, 1, kGifPalette, {{0, 0, 2, 1, {0, 1}, 0, 0, -1, false}});
    Bytes hugeScreen = gif;
    std::fill(hugeScreen.begin() + 6, hugeScreen.begin() + 10, 0xFF);
    cases.push_back({"GIF screen 65535 square", kPictureGif, hugeScreen});
    Bytes zeroFrame = test::WriteGif(2, 1, kGifPalette, {{0, 0, 2, 1, {0, 1}, 0, 0, -1, false}});
    for (size_t i = 0; i + 9 < zeroFrame.size(); ++i)
        if (zeroFrame[i] == 0x2C) { // image descriptor: its width becomes 0
            zeroFrame[i + 5] = zeroFrame[i + 6] = 0;
            break;
        }
    cases.push_back({"GIF frame of width 0", kPictureGif, zeroFrame});
    Bytes noFrames(gif.begin(), gif.begin() + 13 + 12); // header and the colour table
    noFrames.push_back(0x3B);
    cases.push_back({"GIF without frames", kPictureGif, noFrames});

    Bitmap32 image = Image(2, 2, {kRed, kGreen, kBlue, kWhite});
    Bytes tiff = test::WriteTiff(image, test::TTiffMode::Rgb, COMPRESSION_NONE);
    cases.push_back({"TIFF zero width", kPictureWic, TiffWithWidth(tiff, 0)});
    cases.push_back({"TIFF 100000 wide", kPictureWic, TiffWithWidth(tiff, 100000)});
    cases.push_back({"TIFF wider than its strips", kPictureWic, TiffWithWidth(tiff, 5000)});

    auto bmp = [](int w, int h, int bpp, uint32_t compression = 0) {
        return Bmp({40, w, h, bpp, compression, {}, {}, {{0, 0, 0, 0}}, {}});
    };
    cases.push_back({"BMP zero width", kPictureBitmap, bmp(0, 1, 24)});
    cases.push_back({"BMP zero height", kPictureBitmap, bmp(1, 0, 24)});
    cases.push_back({"BMP 16384 square", kPictureBitmap, bmp(16384, 16384, 32)});
    cases.push_back({"BMP height INT_MIN", kPictureBitmap, bmp(1, INT32_MIN, 24)});
    cases.push_back({"BMP bits missing", kPictureBitmap, bmp(4000, 4000, 24)});
    cases.push_back({"BMP RLE8 at 24 bpp", kPictureBitmap, bmp(1, 1, 24, 1)});
    cases.push_back({"BMP 2 bpp", kPictureBitmap, bmp(1, 1, 2)});
    cases.push_back({"BMP unknown compression", kPictureBitmap, bmp(1, 1, 24, 99)});
    TBmpParams runOff{40, 4, 1, 8, 1, {0xFF0000}, {}, {}, {0, 200, 1, 1}};
    cases.push_back({"BMP RLE run past the end", kPictureBitmap, Bmp(runOff)});

    cases.push_back({"ICO without images", kPictureIcon, Bytes{0, 0, 1, 0, 0, 0}});
    cases.push_back({"ICO entry past the end", kPictureIcon,
                     Bytes{0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 40, 0, 0, 0, 0, 1, 0, 0}});
    TBmpParams huge{40, 16384, 16384, 32, 0, {}, {}, {}, {}};
    cases.push_back(
        {"ICO with a huge DIB", kPictureIcon, test::WriteIco({{0, 0, 32, IconDib(huge, {})}})});
    cases.push_back({"ICO with a huge PNG", kPictureIcon,
                     test::WriteIco({{0, 0, 32, PngWithSize(png, 16384, 16384)}})});

    cases.push_back({"no bytes", kPicturePng, {}});
    cases.push_back({"unknown kind", u"TOther", png});

    test::TRecordingMessages messages;
    for (const TSample& c : cases) {
        SCOPED_TRACE(c.name);
        TDecodedPicture out;
        out.Frames.push_back({Bitmap32(1, 1), 0});
        std::string why;
        EXPECT_FALSE(DecodePicture(Pic(c.kind, c.data), out, &why));
        EXPECT_TRUE(out.Empty());
        EXPECT_EQ(out.LoopCount, -1);
        EXPECT_FALSE(why.empty());
        int w = -1, h = -1;
        if (!PictureSize(Pic(c.kind, c.data), w, h)) {
            EXPECT_EQ(std::pair(w, h), std::pair(0, 0));
        }
    }
    EXPECT_TRUE(messages.Messages.empty()) << "decoding must not report";
}

TEST(Pictures, ReportedDecodeNamesTheReadPictureSite) {
    test::TRecordingMessages messages;
    TDecodedPicture out;
    EXPECT_TRUE(DecodePictureReported(Pic(kPicturePng, SmallPng()), out));
    EXPECT_FALSE(DecodePictureReported(TPicture{}, out));
    EXPECT_TRUE(messages.Messages.empty());

    EXPECT_FALSE(DecodePictureReported(Pic(kPicturePng, Bytes(20, 1)), out));
    EXPECT_TRUE(out.Empty());
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Caption, "Error");
    EXPECT_EQ(messages.Messages[0].Text, "Not a PNG file (Error Code: 0/5206).");

    // the same picture again stays quiet; other bytes, or the kind read otherwise, are another
    EXPECT_FALSE(DecodePictureReported(Pic(kPicturePng, Bytes(20, 1)), out));
    EXPECT_EQ(messages.Messages.size(), 1u);
    EXPECT_FALSE(DecodePictureReported(Pic(kPicturePng, Bytes(21, 1)), out));
    EXPECT_FALSE(DecodePictureReported(Pic(kPictureJpeg, Bytes(20, 1)), out));
    EXPECT_EQ(messages.Messages.size(), 3u);
    // a metafile is valid, only not drawn here
    EXPECT_FALSE(DecodePictureReported(Pic(kPictureMetafile, Bytes(60, 2)), out));
    EXPECT_EQ(messages.Messages.size(), 3u);
}

} // namespace
} // namespace vl
