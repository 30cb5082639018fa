// The anti-aliased text engine on a 20-character label, against the floor of drawing the same
// string once with FreeType straight into an 8-bit bitmap at the final size.
#include "gfx/Bitmap32.h"
#include "gfx/FontLookup.h"
#include "gfx/TextRender.h"
#include "objects/aatext/AAFont.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

namespace {

using namespace vl;

const std::u16string kLabel = u"Install the program!"; // 20 characters

TFont LabelFont(int points) {
    TFont font;
    font.Name = u"Arial";
    font.Size = points;
    font.Color = 0x802000;
    return font;
}

// args: quality (aqHigh … aqNone), points, effect (0 plain, 1 shadow and gradient)
void BM_AAText(benchmark::State& state) {
    const auto quality = TAAQuality(state.range(0));
    const int points = int(state.range(1));
    const bool dressed = state.range(2) != 0;
    Bitmap32 target(1, 1);
    TAACanvas canvas(target);
    canvas.Font = LabelFont(points);
    canvas.Brush.Style = TBrushStyle::Clear;
    TAAFontEx font(&canvas);
    font.SetQuality(quality);
    if (dressed) {
        font.Effect().Shadow().SetEnabled(true);
        font.Effect().Gradual().SetEnabled(true);
        font.Effect().Gradual().SetStyle(gsCenterToLR);
        font.Effect().Gradual().SetEndColor(0x0000C0);
    }
    TTextSize size = font.TextExtent(kLabel);
    target.SetSize(size.Width, size.Height, 0xFFFFFFFF);
    for (auto _ : state) {
        font.TextOut(0, 0, kLabel);
        benchmark::DoNotOptimize(target.Row(0));
    }
    state.counters["px"] = double(size.Width) * size.Height;
}

// The floor: FreeType renders each glyph and it is copied into an 8-bit bitmap, no cache.
void BM_AAFloorFreeType(benchmark::State& state) {
    const int points = int(state.range(0));
    const TFontFace& file = FindFontFace(u"Arial", false, false);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, file.FileName.c_str(), file.FaceIndex, &face) != 0) {
        state.SkipWithError("no font");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(FontPixelSize(points).Pixels));
    TTextSize size = TextExtent(LabelFont(points), kLabel);
    const int ascent = int(face->size->metrics.ascender >> 6);
    std::vector<uint8_t> bitmap(size_t(size.Width) * size_t(size.Height));
    for (auto _ : state) {
        std::fill(bitmap.begin(), bitmap.end(), 0);
        int pen = 0;
        for (char16_t ch : kLabel) {
            if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap& glyph = face->glyph->bitmap;
            const int left = pen + face->glyph->bitmap_left;
            const int top = ascent - face->glyph->bitmap_top;
            for (int y = 0; y < int(glyph.rows); ++y) {
                const int ty = top + y;
                if (ty < 0 || ty >= size.Height) continue;
                const uint8_t* src = glyph.buffer + y * glyph.pitch;
                uint8_t* dst = bitmap.data() + size_t(ty) * size_t(size.Width);
                for (int x = 0; x < int(glyph.width); ++x) {
                    const int tx = left + x;
                    if (tx >= 0 && tx < size.Width) dst[tx] = std::max(dst[tx], src[x]);
                }
            }
            pen += int(face->glyph->advance.x >> 6);
        }
        benchmark::DoNotOptimize(bitmap.data());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Our own grey drawing at the final size, from the glyph cache: what the mask step costs
// before oversampling.
void BM_AAGrayCached(benchmark::State& state) {
    const int points = int(state.range(0));
    const TFont font = LabelFont(points);
    TTextSize size = TextExtent(font, kLabel);
    const int stride = (size.Width + 3) & ~3;
    std::vector<uint8_t> gray(size_t(stride) * size_t(size.Height));
    for (auto _ : state) {
        std::fill(gray.begin(), gray.end(), 0);
        DrawTextGray({gray.data(), size.Width, size.Height, stride}, font, FontPixelSize(points), 0,
                     0, 0, kLabel);
        benchmark::DoNotOptimize(gray.data());
    }
}

BENCHMARK(BM_AAFloorFreeType)->Arg(12)->Arg(36)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AAGrayCached)->Arg(12)->Arg(36)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AAText)
    ->ArgNames({"quality", "pt", "dressed"})
    ->ArgsProduct({{aqHigh, aqNormal, aqLow, aqNone}, {12, 36}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
