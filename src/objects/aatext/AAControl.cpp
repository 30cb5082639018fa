#include "objects/aatext/AAControl.h"

#include "gfx/PaintBudget.h"

#include <algorithm>

namespace vl {

namespace {

// The pixels of rect from image; what lies outside the image stays transparent. The area is
// cut as the control's rasters are.
Bitmap32 CopyArea(const Bitmap32& image, TRect rect) {
    rect.Right = rect.Left + std::min(rect.Width(), kMaxMaskSide);
    rect.Bottom = rect.Top + std::min(rect.Height(), kMaxMaskSide);
    Bitmap32 area(rect.Width(), rect.Height());
    const int x0 = std::max(rect.Left, 0), x1 = std::min(rect.Right, image.Width());
    const int y0 = std::max(rect.Top, 0), y1 = std::min(rect.Bottom, image.Height());
    for (int y = y0; y < y1; ++y)
        std::copy(image.Row(y) + x0, image.Row(y) + x1, area.Row(y - rect.Top) + (x0 - rect.Left));
    return area;
}

// area into image with its top-left at (left, top), clipped to the image.
void PasteArea(Bitmap32& image, const Bitmap32& area, int left, int top) {
    const int x0 = std::max(left, 0), x1 = std::min(left + area.Width(), image.Width());
    const int y0 = std::max(top, 0), y1 = std::min(top + area.Height(), image.Height());
    for (int y = y0; y < y1; ++y)
        std::copy(area.Row(y - top) + (x0 - left), area.Row(y - top) + (x1 - left),
                  image.Row(y) + x0);
}

} // namespace

TAAGraphicControl::TAAGraphicControl() {
    FAAFont.Effect().SetOnChanged([this](TNotifyClass&) { Changed(); });
}

TAAGraphicControl::~TAAGraphicControl() {
    FComponentState |= csDestroying;
}

void TAAGraphicControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FOnBoundsChanged) FOnBoundsChanged();
    Resized();
}

void TAAGraphicControl::Resized() {
    if (FWidth == FAWidth && FHeight == FAHeight) return;
    FAWidth = FWidth;
    FAHeight = FHeight;
    Changed();
}

void TAAGraphicControl::SetColor(TColor value) {
    FParentEffect.ParentColor = false;
    if (FColor == value) return;
    FColor = value;
    Changed();
}

void TAAGraphicControl::SetFont(const TFont& value) {
    FParentEffect.ParentFont = false;
    if (FFont == value) return;
    FFont = value;
    Changed();
}

void TAAGraphicControl::SetCaption(std::u16string_view value) {
    if (FCaption == value) return;
    FCaption = value;
    Changed();
}

void TAAGraphicControl::SetAlign(TAlign value) {
    if (FAlign == value) return;
    FAlign = value;
    Changed();
}

void TAAGraphicControl::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    Changed();
}

void TAAGraphicControl::SetBorder(int value) {
    value = std::max(value, 0);
    if (FBorder == value) return;
    FBorder = value;
    Changed();
}

void TAAGraphicControl::Changed() {
    if (!FInited || !FAutoUpdate || (FComponentState & kBusyStates) || FUpdateCount > 0) return;
    // out of memory, the control shows nothing until its next change
    if (!PaintOrSkip([this] { Rebuild(); })) Invalidate();
}

void TAAGraphicControl::Loaded() {
    FComponentState &= ~unsigned(csLoading | csReading);
    FInited = true;
    AfterInit();
}

void TAAGraphicControl::Paint(Bitmap32& target) {
    if (FComponentState & kBusyStates) return;
    if (!FInited) {
        FInited = true;
        AfterInit();
    }
    if (FDrawing) return;
    struct TDrawingScope {
        bool& Flag;
        explicit TDrawingScope(bool& flag) : Flag(flag) { Flag = true; }
        ~TDrawingScope() { Flag = false; }
    } drawing(FDrawing);
    TTargetScope scope(FCanvas, target);
    DrawContent();
}

void TAAGraphicControl::PaintOn(Bitmap32& surface) {
    TRect bounds;
    Bitmap32 area;
    for (int pass = 0; pass < 2; ++pass) {
        bounds = BoundsRect();
        area = CopyArea(surface, bounds);
        Paint(area);
        if (BoundsRect() == bounds) break;
    }
    PasteArea(surface, area, bounds.Left, bounds.Top);
}

void TAAGraphicControl::MouseEnter() {
    if (FOnMouseEnter) FOnMouseEnter();
}

void TAAGraphicControl::MouseLeave() {
    if (FOnMouseLeave) FOnMouseLeave();
}

void TAAGraphicControl::Invalidate() {
    if (FOnInvalidate) FOnInvalidate();
}

TTextSize TAAGraphicControl::MeasureText(std::u16string_view text) {
    return FTextMeasure ? FTextMeasure(FAAFont, text) : FAAFont.TextExtent(text);
}

void TAAGraphicControl::DrawText(int x, int y, std::u16string_view text) {
    if (FTextDraw)
        FTextDraw(FAAFont, x, y, text);
    else
        FAAFont.TextOut(x, y, text);
}

void TAAGraphicControl::SizeRaster(Bitmap32& raster) const {
    raster.SetSize(std::min(FWidth, kMaxMaskSide), std::min(FHeight, kMaxMaskSide));
}

void TAAGraphicControl::CopyToCanvas(const Bitmap32& image) {
    PasteArea(*FCanvas.Target, image, 0, 0);
}

} // namespace vl
