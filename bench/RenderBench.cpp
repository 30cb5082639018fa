// Renderer speed on a 640 × 480 object, against the time to fill the same bitmap once: the
// memory-bandwidth floor of any renderer that touches every pixel. The shape and note renderers
// alternate with that fill and print their ratio to it.
#include "AgainstFloor.h"
#include "gfx/Bitmap32.h"
#include "gfx/Canvas.h"
#include "gfx/Colors.h"
#include "objects/render/Balloon.h"
#include "objects/render/Note.h"
#include "objects/render/PanelBack.h"
#include "objects/render/Shape.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vl;

constexpr int W = 640, H = 480;

// One fill of the same bitmap, the floor every renderer here is compared with.
template <class Render> void AgainstFill(benchmark::State& state, Render render) {
    Bitmap32 floor(W, H);
    uint32_t colour = 0;
    bench::AgainstFloor(
        state, render,
        [&] {
            floor.Fill(++colour);
            benchmark::DoNotOptimize(floor.Row(0));
        },
        "fill_us");
}

void BM_FillFloor(benchmark::State& state) {
    Bitmap32 b(W, H);
    uint32_t colour = 0;
    for (auto _ : state) {
        b.Fill(++colour);
        benchmark::DoNotOptimize(b.Row(0));
    }
}

void BM_ShapeGradientCaption(benchmark::State& state) {
    TShapeRecord s;
    s.Shape = kShapeRoundRect;
    s.Gradient = 5;
    s.GradientColor = 0x2020A0;
    s.Caption = u"Start the installation";
    s.Font.Size = 14;
    AgainstFill(state, [&] { return RenderShape(s, W, H); });
}

void BM_ShapeGradientNoCaption(benchmark::State& state) {
    TShapeRecord s;
    s.Shape = kShapeRoundRect;
    s.Gradient = 5;
    s.GradientColor = 0x2020A0;
    s.Caption.clear();
    AgainstFill(state, [&] { return RenderShape(s, W, H); });
}

void BM_Balloon(benchmark::State& state) {
    TBalloonRecord b;
    b.Caption = u"Click here to begin";
    for (auto _ : state) benchmark::DoNotOptimize(RenderBalloon(b, b.Color, W, H));
}

void BM_NoteWithShadow(benchmark::State& state) {
    TNoteRecord n;
    n.Shadow = true;
    n.Graphic = 0;
    n.Caption = u"Remember to insert disc 2";
    AgainstFill(state,
                [&] { return RenderNote(n, W, H, &NoteRingsPicture(), &NoteClipPicture()); });
}

void BM_PanelTiledPicture(benchmark::State& state) {
    Bitmap32 tile(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) tile.SetPixel(x, y, ColorToArgb(((x / 8 + y / 8) % 2) ? 0x4080C0 : 0xE0E0E0));
    TPanelRecord p;
    p.Background.BackImageStyle = psTile;
    p.Background.Caption.clear();
    Bitmap32 b(W, H);
    for (auto _ : state) {
        PaintPanelBack(b, p, &tile);
        benchmark::DoNotOptimize(b.Row(0));
    }
}

BENCHMARK(BM_FillFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapeGradientNoCaption)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_ShapeGradientCaption)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Balloon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoteWithShadow)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_PanelTiledPicture)->Unit(benchmark::kMicrosecond);

} // namespace
