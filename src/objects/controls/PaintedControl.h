#pragma once

#include "gfx/Bitmap32.h"
#include "gfx/Pictures.h"
#include "model/KindRecords.h"
#include "objects/controls/ObjectControl.h"

#include <QTimer>

namespace vl {

// A windowless kind: the core paints its image and the widget composites it, pixel by pixel
// through its alpha, over whatever its parent painted.
class TPaintedControl : public TAuControl {
public:
    TPaintedControl(TAuObject& object, IObjectEvents* events, const TControlView& view,
                    QWidget* parent)
        : TAuControl(object, events, view, parent), FShare(view.Budget.get()) {}

protected:
    // target is the control's size and fully transparent.
    virtual void PaintImage(Bitmap32& target) = 0;
    // The dotted frame in the design view.
    virtual bool HasDesignFrame() const { return true; }
    void paintEvent(QPaintEvent* event) override;
    // The control's images at its size; an object past its form's budget stays unpainted.
    TPaintShare FShare;
};

// The 25 ms timer of a fading object: it runs while the fade has something to animate, and a
// finished fade-out goes to the host (or applies the parked changes itself without one).
void ConnectFadeTimer(TAuControl& control, TFadeMachine& fade, QTimer& timer);

// The colour a windowless control shows through: its parent object's.
TColor ParentColorOf(const TAuObject& object);

// A picture decoded once for painting. A stored picture that does not decode is reported (once);
// a slide show's file is not part of the menu and only shows nothing.
class TPictureCache {
public:
    // A picture that does not fit in budget is left out, as if it were empty, and unreported.
    void Set(const TPicture& picture, TPaintBudget* budget = nullptr, bool report = true);
    void Clear() {
        FDecoded.Clear();
        FShare.Release();
    }
    const Bitmap32* Image() const { return FDecoded.Empty() ? nullptr : &FDecoded.Image(); }
    const TDecodedPicture& Decoded() const { return FDecoded; }

private:
    TDecodedPicture FDecoded;
    TPaintShare FShare;
};

// The picture kinds that fade: a source image built by the kind's renderer, shown through the
// current opacity, with the fade timer and the parked changes.
class TFadePictureControl : public TPaintedControl {
public:
    TFadePictureControl(TAuObject& object, IObjectEvents* events, const TControlView& view,
                        QWidget* parent);

    TFadeMachine* Fade() override { return &FFade; }
    TPendingChange* Pending() override { return &FPending; }
    // The percentage applied to the source's alpha.
    int AlphaBlend() const { return FBlend; }

protected:
    virtual TFadeParam& FadeParamOf() = 0;
    virtual Bitmap32 RenderSource(int width, int height) = 0;
    // Drawn at full opacity over the faded image (the fade button's icon and caption).
    virtual void PaintContent(Bitmap32&) {}

    // The caption of kinds that show one: parked behind a fade-out, or set at once.
    template <class R> void ParkOrSetCaption(std::u16string_view text) {
        if (!FPending.ParkText(FFade, std::u16string(text))) {
            Record<R>().Caption = text;
            Rebuild();
        }
    }
    template <class R> void ApplyParkedCaption() {
        if (FPending.ShowText) Record<R>().Caption = FPending.ShowTextString;
        FPending.Clear();
        Rebuild();
    }

    // Reads the fade settings, settles at rest and rebuilds.
    void StartFading();
    void Rebuild();
    void PaintImage(Bitmap32& target) override;
    void resizeEvent(QResizeEvent* event) override;

    TFadeMachine FFade;
    TPendingChange FPending;
    TPicture FParkedPicture; // the parked picture, a copy so that its source may go

private:
    QTimer FTimer;
    Bitmap32 FSource;
    Bitmap32 FShown;
    int FBlend = 100;
};

} // namespace vl
