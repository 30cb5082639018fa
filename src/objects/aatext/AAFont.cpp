#include "objects/aatext/AAFont.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vl {

namespace {

// Puts the canvas's escapement and brush style back on every way out.
class TCanvasRestore {
public:
    explicit TCanvasRestore(TAACanvas& canvas)
        : FCanvas(canvas), FEscapement(canvas.Escapement), FBrushStyle(canvas.Brush.Style) {}
    ~TCanvasRestore() {
        FCanvas.Escapement = FEscapement;
        FCanvas.Brush.Style = FBrushStyle;
    }
    TCanvasRestore(const TCanvasRestore&) = delete;
    TCanvasRestore& operator=(const TCanvasRestore&) = delete;

private:
    TAACanvas& FCanvas;
    int FEscapement;
    TBrushStyle FBrushStyle;
};

} // namespace

TAAFont::TAAFont(TAACanvas* canvas) : FCanvas(canvas) {}

void TAAFont::TextOut(int x, int y, std::u16string_view s, int alpha, int blur) {
    if (!FCanvas || s.empty()) return;
    FMask.DrawMask(s);
    if (blur != 0) FMask.Blur(blur);
    FBlend.Blend(x, y, FCanvas->Font.Color, alpha, FMask);
}

TTextSize TAAFont::TextExtent(std::u16string_view s) {
    return FMask.TextExtent(s);
}

TAAFontEx::TAAFontEx(TAACanvas* canvas) : TAAFont(canvas) {}

TTextSize TAAFontEx::TextExtent(std::u16string_view s) {
    TAACanvas* canvas = Canvas();
    if (!canvas) return {};
    TCanvasRestore restore(*canvas);
    if (FEffect.Angle() != 0) canvas->Escapement = FEffect.Angle() * 10;
    TTextSize size = TAAFont::TextExtent(s);
    const TAAShadow& shadow = FEffect.Shadow();
    if (shadow.Enabled()) {
        size.Width = int(std::min<int64_t>(int64_t(size.Width) + std::abs(shadow.OffsetX()), INT32_MAX));
        size.Height = int(std::min<int64_t>(int64_t(size.Height) + std::abs(shadow.OffsetY()), INT32_MAX));
    }
    return size;
}

void TAAFontEx::TextOut(int x, int y, std::u16string_view s) {
    TAACanvas* canvas = Canvas();
    if (!canvas || s.empty()) return;
    TCanvasRestore restore(*canvas);
    if (FEffect.Angle() != 0) canvas->Escapement = FEffect.Angle() * 10;

    // the text and its shadow share the box TextExtent measures
    const TAAShadow& shadow = FEffect.Shadow();
    TPoint textAt{x, y}, shadowAt{x, y};
    if (shadow.Enabled()) {
        // x and y may be anywhere in int; what would pass its end stays at the end
        auto shift = [](int at, int by) {
            return int(std::clamp<int64_t>(int64_t(at) + std::max(by, 0), INT32_MIN, INT32_MAX));
        };
        textAt = {shift(x, -shadow.OffsetX()), shift(y, -shadow.OffsetY())};
        shadowAt = {shift(x, shadow.OffsetX()), shift(y, shadow.OffsetY())};
    }

    TAAMask& mask = Mask();
    mask.DrawMask(s);
    if (FEffect.Outline()) mask.Outline();
    if (FEffect.Spray() > 0) mask.Spray(FEffect.Spray(), Random());
    if (FEffect.HorzMirror()) mask.HorzMirror();
    if (FEffect.VertMirror()) mask.VertMirror();

    if (shadow.Enabled()) {
        FShadowMask.Assign(mask);
        if (shadow.Blur() > 0) FShadowMask.Blur(shadow.Blur());
        Blend().Blend(shadowAt.X, shadowAt.Y, shadow.Color(),
                      FEffect.Alpha() * shadow.Alpha() / 100, FShadowMask);
        // the text goes over the shadow, not over a fresh fill of the brush
        canvas->Brush.Style = TBrushStyle::Clear;
    }
    if (FEffect.Blur() > 0) mask.Blur(FEffect.Blur());

    const TColor fontColor = canvas->Font.Color;
    const TAATexture& texture = FEffect.Texture();
    const TAAGradual& gradual = FEffect.Gradual();
    TRGBRaster& fore = Blend().ForeBmp();
    if (texture.Enabled() && !texture.Picture().Empty()) {
        TextureFill(fore, mask.Width(), mask.Height(), fontColor, texture.Image(), texture.IsIcon(),
                    texture.Mode());
        if (FEffect.Noise() > 0) NoiseOverlay(fore, FEffect.Noise(), Random());
        Blend().BlendEx(textAt.X, textAt.Y, FEffect.Alpha(), mask);
    } else if (gradual.Enabled()) {
        GradientFill(fore, mask.Width(), mask.Height(), gradual.Style(), gradual.StartColor(),
                     gradual.EndColor());
        if (FEffect.Noise() > 0) NoiseOverlay(fore, FEffect.Noise(), Random());
        Blend().BlendEx(textAt.X, textAt.Y, FEffect.Alpha(), mask);
    } else if (FEffect.Noise() > 0) {
        NoiseFill(fore, mask.Width(), mask.Height(), fontColor, FEffect.Noise(), Random());
        Blend().BlendEx(textAt.X, textAt.Y, FEffect.Alpha(), mask);
    } else {
        Blend().Blend(textAt.X, textAt.Y, fontColor, FEffect.Alpha(), mask);
    }
}

} // namespace vl
