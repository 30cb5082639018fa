/*
 * Wraps the anti-aliased label and text engines as painted widgets. A shared template keeps the
 * engine's bounds and the widget's geometry in step both ways and repaints when the engine
 * invalidates. It fades through the effect's alpha under a timer, and it may park a text change in
 * FPending until ApplyPending shows it. ApplyRecord runs in a fixed order: ApplyCommonToEngine,
 * then the kind's record, then FinishApply.
 */
#include "objects/aatext/AAEffect.h"
#include "objects/aatext/AALabel.h"
#include "objects/aatext/AARecords.h"
#include "objects/aatext/AAText.h"
#include "objects/controls/ControlKinds.h"
#include "objects/controls/PaintedControl.h"
#include "objects/controls/QtBridge.h"

#include <QPainter>

namespace vl {

namespace {

// The anti-aliased label and text: the engine's control follows the widget's bounds (and moves
// it when auto size fits it), paints into a transparent image that the widget composites, and
// fades by the alpha of its effect.
template <class Engine, class Rec> class TAATextControl : public TPaintedControl {
public:
    TAATextControl(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TPaintedControl(o, e, v, p) {
        FEngine.SetOnInvalidate([this] { update(); });
        FEngine.SetOnBoundsChanged([this] {
            // FSyncing breaks the loop: setGeometry raises resize and move events, whose
            // SyncBounds would otherwise write the bounds back into the engine.
            if (FSyncing) return;
            FSyncing = true;
            const TRect r = FEngine.BoundsRect();
            // A zero-sized engine rectangle still gives a 1 × 1 widget.
            setGeometry(r.Left, r.Top, std::max(1, r.Width()), std::max(1, r.Height()));
            FSyncing = false;
        });
        // A fade step reaches the text through its effect's alpha, which EffectOf picks per kind.
        FFade.Show = [this](int value) { EffectOf().SetAlpha(value); };
        ConnectFadeTimer(*this, FFade, FTimer);
    }

    TFadeMachine* Fade() override { return &FFade; }
    TPendingChange* Pending() override { return &FPending; }
    Engine& EngineControl() { return FEngine; }

    void SetObjectText(std::u16string_view text) override {
        // When ParkText keeps the text for later, showing it waits for ApplyPending; otherwise it
        // is shown now.
        if (!FPending.ParkText(FFade, std::u16string(text))) ShowText(text);
    }
    void ApplyPending() override {
        if (FPending.ShowText) ShowText(FPending.ShowTextString);
        // Cleared after applying, so a parked text is shown once.
        FPending.Clear();
    }

protected:
    virtual TAAEffect& EffectOf() = 0;
    virtual void ShowText(std::u16string_view text) = 0;
    Rec& R() { return Record<Rec>(); }

    void ApplyCommonToEngine() {
        // The engine is held in csLoading while the bounds and the record's settings arrive;
        // FinishApply clears that state and calls Loaded.
        FEngine.SetComponentState(csLoading);
        FEngine.SetBounds(x(), y(), width(), height());
        FEngine.SetAlign(AuObject().Align);
        FEngine.SetColor(ParentColorOf(AuObject()));
    }
    void FinishApply() {
        FFade.Param = R().FadeParam;
        // The fade is settled with the record's parameter and its timer stopped, so applying a
        // record leaves no fade step pending from before.
        FFade.Settle();
        FTimer.stop();
        FEngine.SetComponentState(0);
        FEngine.Loaded();
        update();
    }

    void PaintImage(Bitmap32& target) override { FEngine.Paint(target); }

    void resizeEvent(QResizeEvent* event) override {
        TPaintedControl::resizeEvent(event);
        SyncBounds();
    }
    void moveEvent(QMoveEvent* event) override {
        TPaintedControl::moveEvent(event);
        SyncBounds();
    }

    Engine FEngine;
    TFadeMachine FFade;
    TPendingChange FPending;

private:
    void SyncBounds() {
        if (FSyncing) return;
        FSyncing = true;
        FEngine.SetBounds(x(), y(), width(), height());
        FSyncing = false;
    }
    QTimer FTimer;
    bool FSyncing = false;
};

class TAuLabel : public TAATextControl<TAALabel, TLabelRecord> {
public:
    using TAATextControl::TAATextControl;
    void ApplyRecord() override {
        ApplyCommonToEngine();
        ApplyLabelRecord(R(), FEngine);
        FinishApply();
    }

protected:
    TAAEffect& EffectOf() override { return FEngine.Effect().FontEffect(); }
    void ShowText(std::u16string_view text) override {
        // The record is written too, so a later ApplyRecord keeps the new caption.
        R().Caption = text;
        FEngine.SetCaption(text);
    }
};

class TAuText : public TAATextControl<TAAText, TTextRecord> {
public:
    using TAATextControl::TAATextControl;
    void ApplyRecord() override {
        ApplyCommonToEngine();
        ApplyTextRecord(R(), FEngine);
        FinishApply();
    }

protected:
    TAAEffect& EffectOf() override { return FEngine.Text().FontEffect(); }
    void ShowText(std::u16string_view text) override {
        // The record is written too, so a later ApplyRecord keeps the new text.
        R().Text = text;
        FEngine.Text().SetText(text);
    }
};

} // namespace

TAuControl* CreateTextKind(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p) {
    switch (o.ObjectType) {
    case otLabel: return new TAuLabel(o, e, v, p);
    case otText: return new TAuText(o, e, v, p);
    default: return nullptr;
    }
}

} // namespace vl
