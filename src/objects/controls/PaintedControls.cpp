/*
 * Gives the windowless object kinds their look. Each kind draws into a transparent Bitmap32 of the
 * control's size, and TPaintedControl::paintEvent composites that onto the widget once the form's
 * paint budget allows the size. The fading kinds share TFadePictureControl, which keeps a rendered
 * source and a copy blended to the fade's current opacity. The fade's Show callback re-blends, the
 * 25 ms timer from ConnectFadeTimer drives the fade, and text, picture or file changes made during
 * a fade-out wait in FPending until ApplyPending. CreatePaintedKind builds the control for an
 * object type, and SlideNavigationOf exposes a slide show's position.
 */
#include "app/ProjectPaths.h"
#include "model/Utf16.h"
#include "objects/media/SlideShowList.h"
#include "gfx/Colors.h"
#include "gfx/TextRender.h"
#include "objects/controls/ControlKinds.h"
#include "objects/controls/MediaControls.h"
#include "objects/controls/PaintedControl.h"
#include "objects/controls/QtBridge.h"
#include "objects/render/Balloon.h"
#include "objects/render/Buttons.h"
#include "objects/render/CaptionText.h"
#include "objects/render/Frames.h"
#include "objects/render/Note.h"
#include "objects/render/Shape.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vl {

// ---- shared pieces

void TPaintedControl::paintEvent(QPaintEvent*) {
    // Nothing is painted at zero size, or when the form's budget refuses an image of width by
    // height.
    if (width() <= 0 || height() <= 0 || !FShare.Hold(width(), height())) return;
    PaintOrSkip([this] {
        // Every paint starts from a fresh, fully transparent image, as PaintImage expects, so only
        // what the kind draws covers the parent.
        Bitmap32 image(width(), height(), 0);
        PaintImage(image);
        if (DesignView() && HasDesignFrame()) DrawDesignFrame(image);
        QPainter painter(this);
        painter.drawImage(0, 0, ViewAsQImage(image));
    });
}

void ConnectFadeTimer(TAuControl& control, TFadeMachine& fade, QTimer& timer) {
    // Without a host, the control applies its parked changes itself.
    fade.OnFadeOver = [&control] {
        if (control.Events()) control.Events()->ObjectFadeOver(control.AuObject());
        else control.ApplyPending();
    };
    timer.setInterval(25);
    // The control is the connection's context, so the connection ends with it; the callers shown
    // pass a fade and a timer that are members of that same control.
    QObject::connect(&timer, &QTimer::timeout, &control, [&fade, &timer] {
        fade.Tick();
        if (fade.AtRest()) timer.stop(); // at rest a tick changes nothing
    });
    // Any move of the fade restarts the timer; a timer that is already running restarts its 25 ms
    // interval.
    fade.OnMove = [&timer] { timer.start(); };
}

TColor ParentColorOf(const TAuObject& object) {
    auto* control = ControlOf(object);
    // Walks widget ancestors, not objects. It skips widgets that are not a TAuControl, and any
    // TAuControl whose record is not one of the four container kinds.
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto* parent = dynamic_cast<TAuControl*>(w);
        if (!parent) continue;
        const TKindRecord& r = parent->AuObject().KindRecord;
        if (auto* p = std::get_if<TPanelRecord>(&r)) return p->Color;
        if (auto* p = std::get_if<TGroupBoxRecord>(&r)) return p->Color;
        if (auto* p = std::get_if<TScrollBoxRecord>(&r)) return p->Color;
        if (auto* p = std::get_if<TTabNotebookRecord>(&r)) return p->Color;
    }
    // With no control, or no container ancestor, the colour is the button face.
    return clBtnFace;
}

void TPictureCache::Set(const TPicture& picture, TPaintBudget* budget, bool report) {
    // The budget is set before decoding, so the decode is measured against this form's budget.
    FShare.SetBudget(budget);
    DecodePictureWithin(picture, FDecoded, FShare, report);
}

TFadePictureControl::TFadePictureControl(TAuObject& object, IObjectEvents* events,
                                         const TControlView& view, QWidget* parent)
    : TPaintedControl(object, events, view, parent) {
    FFade.Show = [this](int value) {
        // The value is an opacity percentage, so 150 is kept at 100 and -5 at 0. Without a source
        // only the value is kept, and Rebuild blends with it later.
        FBlend = std::clamp(value, 0, 100);
        if (!FSource.Empty()) ApplyAlphaBlend(FSource, FBlend, FShown);
        update();
    };
    ConnectFadeTimer(*this, FFade, FTimer);
}

void TFadePictureControl::StartFading() {
    // The parameters are read before Settle, so the fade settles under the record's current
    // settings; stopping the timer ends any animation in flight.
    FFade.Param = FadeParamOf();
    FFade.Settle();
    FTimer.stop();
    Rebuild();
}

void TFadePictureControl::Rebuild() {
    // At least 1 by 1, for a call before the widget has a size.
    const int w = std::max(1, width()), h = std::max(1, height());
    // Because of the short-circuit, nothing is rendered when the budget refuses; a false result
    // from PaintOrSkip also counts as not built.
    const bool built = FShare.Hold(w, h) && PaintOrSkip([&] {
                           FSource = RenderSource(w, h);
                           ApplyAlphaBlend(FSource, FBlend, FShown);
                       });
    // Both images go empty, so PaintImage sees a size mismatch and tries Rebuild again on every
    // paint.
    if (!built) FSource = FShown = {};
    update();
}

void TFadePictureControl::PaintImage(Bitmap32& target) {
    // Catches a size change that resizeEvent has not rebuilt for.
    if (FShown.Width() != width() || FShown.Height() != height()) Rebuild();
    if (FShown.Empty()) return;
    // Copy replaces the transparent target pixels with the blended image, alpha included.
    TCanvas(target).Draw(0, 0, FShown, TDrawMode::Copy);
    // Drawn after the blend, so the content keeps full opacity whatever the fade.
    PaintContent(target);
}

void TFadePictureControl::resizeEvent(QResizeEvent* event) {
    // The base realigns children, as for every control, before the image is rebuilt.
    TPaintedControl::resizeEvent(event);
    // the first show delivers the size the record was built at already
    if (FShown.Width() != width() || FShown.Height() != height()) Rebuild();
}

namespace {

// ---- simple text, image, bevel

class TAuSimpleText : public TPaintedControl {
public:
    using TPaintedControl::TPaintedControl;
    void SetObjectText(std::u16string_view text) override {
        // The text changes at once, since this kind has no fade to park it behind.
        Record<TSimpleTextRecord>().Caption = text;
        update();
    }

protected:
    void PaintImage(Bitmap32& target) override {
        const auto& r = Record<TSimpleTextRecord>();
        // When Transparent is set the target stays clear, so the parent shows through around the
        // text.
        if (!r.Transparent) target.Fill(ColorToArgb(r.Color));
        DrawCaptionText(target, r.Caption, {0, 0, width(), height()}, true, r.Layout, r.Alignment,
                        r.Font);
    }
};

class TAuImage : public TPaintedControl {
public:
    using TPaintedControl::TPaintedControl;
    void ApplyRecord() override {
        // If the picture does not decode or does not fit the budget, Image() is null and nothing
        // is drawn.
        FPicture.Set(Record<TImageRecord>().Picture, View().Budget.get());
        if (FPicture.Image() && Record<TImageRecord>().Transparent &&
            AuObject().KindRecord.index() == otImage) {
            FTransparent = *FPicture.Image();
            MakeBackgroundTransparent(FTransparent);
        } else {
            FTransparent = {};
        }
        // AutoSize takes the picture's size with each side capped, so a 10000 by 300 picture gives
        // 8192 by 300.
        if (Record<TImageRecord>().AutoSize && FPicture.Image())
            resize(std::min(FPicture.Image()->Width(), kMaxControlSide),
                   std::min(FPicture.Image()->Height(), kMaxControlSide));
        update();
    }
    void SetObjectImage(const TPicture* picture) override {
        // nullptr clears the picture, and the change shows at once, with no fade.
        Record<TImageRecord>().Picture = picture ? *picture : TPicture{};
        ApplyRecord();
    }

protected:
    void PaintImage(Bitmap32& target) override {
        // The transparent copy wins when there is one.
        const Bitmap32* image = FTransparent.Empty() ? FPicture.Image() : &FTransparent;
        if (!image) return;
        const auto& r = Record<TImageRecord>();
        // Stretch and Center decide the place within the control, and StretchDraw scales the image
        // into it.
        TRect place = ImagePlacement(image->Width(), image->Height(), width(), height(), r.Stretch,
                                     false, r.Center);
        TCanvas(target).StretchDraw(place, *image);
    }

private:
    TPictureCache FPicture;
    Bitmap32 FTransparent;
};

class TAuBevel : public TPaintedControl {
public:
    using TPaintedControl::TPaintedControl;

protected:
    void PaintImage(Bitmap32& target) override { PaintBevel(target, Record<TBevelRecord>()); }
    bool HasDesignFrame() const override {
        // Only the spacer shape gets a design frame.
        return Record<TBevelRecord>().Shape == bevel::bsSpacer;
    }
};

// ---- image button

class TAuImageButton : public TPaintedControl {
public:
    using TPaintedControl::TPaintedControl;
    void ApplyRecord() override {
        const auto& r = Record<TImageButtonRecord>();
        FImage.Set(r.Image, View().Budget.get());
        FImageOver.Set(r.ImageOver, View().Budget.get());
        update();
    }
    void SetObjectText(std::u16string_view text) override {
        Record<TImageButtonRecord>().Caption = text;
        update();
    }

protected:
    void PaintImage(Bitmap32& target) override {
        TImageButtonView view;
        view.Enabled = AuObject().Enable;
        view.DesignView = DesignView();
        // There is no hover look in the design view.
        view.MouseInControl = FHover && !DesignView();
        // Down needs both the press and the pointer over the button, so pressing and then dragging
        // off shows Up again.
        view.State = !view.Enabled ? TButtonState::Disabled
                     : FDown && FHover ? TButtonState::Down
                                       : TButtonState::Up;
        view.Image = FImage.Image();
        view.ImageOver = FImageOver.Image();
        PaintImageButton(target, Record<TImageButtonRecord>(), view);
    }
    bool HasDesignFrame() const override {
        auto style = Record<TImageButtonRecord>().ButtonStyle;
        // Only the two flat styles get a design frame.
        return style == buttonstyle::bsNormalFlat || style == buttonstyle::bsThemesFlat;
    }
    void MouseEntered() override {
        FHover = true;
        update();
        // The base call keeps the host's enter report.
        TPaintedControl::MouseEntered();
    }
    void MouseLeft() override {
        FHover = false;
        update();
        TPaintedControl::MouseLeft();
    }
    void mousePressEvent(QMouseEvent* e) override {
        // event() runs this before the press is reported to the host. It only tracks the pressed
        // look and does not call the base.
        if (e->button() == Qt::LeftButton) FDown = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) FDown = false;
        update();
    }

private:
    TPictureCache FImage, FImageOver;
    bool FHover = false;
    bool FDown = false;
};

// ---- the fading picture kinds

class TAuFadeButton : public TFadePictureControl {
public:
    using TFadePictureControl::TFadePictureControl;
    void ApplyRecord() override {
        // The icon is not part of the source: PaintContent draws it over the faded body.
        FIcon.Set(Record<TFadeButtonRecord>().Picture, View().Budget.get());
        StartFading();
    }

protected:
    TFadeParam& FadeParamOf() override { return Record<TFadeButtonRecord>().FadeParam; }
    Bitmap32 RenderSource(int w, int h) override {
        const auto& r = Record<TFadeButtonRecord>();
        return RenderFadeButtonBody(w, h, r.BackColor, r.BorderColor);
    }
    void PaintContent(Bitmap32& target) override {
        PaintFadeButtonContent(target, Record<TFadeButtonRecord>(), FIcon.Image());
    }

private:
    TPictureCache FIcon;
};

class TAuShape : public TFadePictureControl {
public:
    using TFadePictureControl::TFadePictureControl;
    void ApplyRecord() override {
        FPicture.Set(Record<TShapeRecord>().Picture, View().Budget.get());
        StartFading();
    }
    void SetObjectText(std::u16string_view text) override { ParkOrSetCaption<TShapeRecord>(text); }
    void SetObjectImage(const TPicture* picture) override {
        FParkedPicture = picture ? *picture : TPicture{};
        // FParkedPicture is a member, so the pointer parked in FPending stays valid after the
        // caller's picture goes. When nothing is parked, the picture is set at once.
        if (!FPending.ParkPicture(FFade, &FParkedPicture)) SetPicture(&FParkedPicture);
    }
    void ApplyPending() override {
        auto& r = Record<TShapeRecord>();
        // Text comes first, then the picture. SetPicture rebuilds, and the final Rebuild also
        // covers a text-only change.
        if (FPending.ShowText) r.Caption = FPending.ShowTextString;
        if (FPending.ChangePicture) SetPicture(FPending.PictureForChange);
        FPending.Clear();
        Rebuild();
    }

protected:
    TFadeParam& FadeParamOf() override { return Record<TShapeRecord>().FadeParam; }
    Bitmap32 RenderSource(int w, int h) override {
        TShapePicture picture{FPicture.Image(),
                              Record<TShapeRecord>().Picture.Kind == u"TPngImage"};
        return RenderShape(Record<TShapeRecord>(), w, h, picture);
    }

private:
    void SetPicture(const TPicture* picture) {
        Record<TShapeRecord>().Picture = picture ? *picture : TPicture{};
        FPicture.Set(Record<TShapeRecord>().Picture, View().Budget.get());
        Rebuild();
    }
    TPictureCache FPicture;
};

class TAuBalloon : public TFadePictureControl {
public:
    TAuBalloon(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TFadePictureControl(o, e, v, p) {
        // ApplyCommon then clamps this control to at least 40 by 40.
        setMinimumSize(40, 40);
    }
    void ApplyRecord() override { StartFading(); }
    void SetObjectText(std::u16string_view text) override { ParkOrSetCaption<TBalloonRecord>(text); }
    void ApplyPending() override { ApplyParkedCaption<TBalloonRecord>(); }

protected:
    TFadeParam& FadeParamOf() override { return Record<TBalloonRecord>().FadeParam; }
    Bitmap32 RenderSource(int w, int h) override {
        const auto& r = Record<TBalloonRecord>();
        return RenderBalloon(r, r.Color, w, h);
    }
};

class TAuNote : public TFadePictureControl {
public:
    using TFadePictureControl::TFadePictureControl;
    void ApplyRecord() override { StartFading(); }
    void SetObjectText(std::u16string_view text) override { ParkOrSetCaption<TNoteRecord>(text); }
    void ApplyPending() override { ApplyParkedCaption<TNoteRecord>(); }

protected:
    TFadeParam& FadeParamOf() override { return Record<TNoteRecord>().FadeParam; }
    Bitmap32 RenderSource(int w, int h) override { return RenderNote(Record<TNoteRecord>(), w, h); }
};

// Pictures of a folder one after another, fading between them when it fades.
class TAuSlideShow : public TFadePictureControl {
public:
    TAuSlideShow(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TFadePictureControl(o, e, v, p) {
        // This slide timer is separate from the fade timer and steps to the next file on each
        // timeout.
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { DoNext(); });
    }
    void ApplyRecord() override {
        StartFading();
        DoFileList();
        const auto& r = Record<TSlideShowRecord>();
        FNav.Loop = r.Loop;
        if (!DesignView()) {
            // The design view never plays, and an interval of 0 or less becomes 1 ms.
            FTimer.setInterval(std::max(1, r.Interval));
            if (r.Play) DoPlay();
        }
    }
    void ApplyPending() override {
        // Loads a file that SetIndex parked during a fade-out.
        if (FPending.LoadFile) LoadPicture(ToUtf8(FPending.LoadFileName));
        if (FPending.ChangePicture) {
            FCurrent = FPending.PictureForChange ? *FPending.PictureForChange : TPicture{};
            FPicture.Set(FCurrent, View().Budget.get());
        }
        FPending.Clear();
        Rebuild();
    }

    void DoFileList() {
        // Reset first, so an empty folder field leaves no list, no path and index -1.
        FNav.FileList.clear();
        FNav.Index = -1;
        FNav.FolderPath.clear();
        const auto& folder = Record<TSlideShowRecord>().Folder;
        if (folder.empty()) return;
        FNav.FolderPath = ResolveProjectRelative(folder);
        // Trailing slashes go but a lone one stays: "pics//" becomes "pics", and "/" stays "/".
        while (FNav.FolderPath.size() > 1 && FNav.FolderPath.back() == '/')
            FNav.FolderPath.pop_back();
        FNav.FileList = ListSlideFiles(FNav.FolderPath);
    }
    void SetIndex(int index) {
        // The same index, or one outside the list, changes nothing; whatever index an FNav step
        // yields passes this check.
        if (index == FNav.Index || index < 0 || index >= int(FNav.FileList.size())) return;
        // The index moves at once, even when its file is parked behind a fade-out.
        FNav.Index = index;
        const std::string path = FNav.PathOf(index);
        if (!FPending.ParkFile(FFade, FromUtf8(path))) {
            LoadPicture(path);
            Rebuild();
        }
    }
    void DoFirst() { SetIndex(FNav.First()); }
    void DoLast() { SetIndex(FNav.Last()); }
    void DoPrior() { SetIndex(FNav.Prior()); }
    void DoNext() { SetIndex(FNav.Next()); }
    // Only starts the timer, so the first step comes one interval later.
    void DoPlay() { FTimer.start(); }
    void DoStop() { FTimer.stop(); }
    const TSlideNavigation& Navigation() const { return FNav; }

protected:
    TFadeParam& FadeParamOf() override { return Record<TSlideShowRecord>().FadeParam; }
    Bitmap32 RenderSource(int w, int h) override {
        return RenderSlideShowImage(w, h, {FPicture.Image(), FCurrent.Kind == kPicturePng});
    }

private:
    void LoadPicture(const std::string& path) {
        QFile file(QString::fromStdString(path));
        // Cleared first, so a file that does not open leaves an empty picture and the show draws
        // none.
        FCurrent = {};
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = file.readAll();
            FCurrent.Data.assign(bytes.begin(), bytes.end());
            FCurrent.Kind = PictureKindOfData(FCurrent.Data);
        }
        // With report false, a slide that does not decode is not reported.
        FPicture.Set(FCurrent, View().Budget.get(), false);
    }

    QTimer FTimer;
    TSlideNavigation FNav;
    TPicture FCurrent;
    TPictureCache FPicture;
};

} // namespace

const TSlideNavigation* SlideNavigationOf(const TAuControl& control) {
    // Every other kind yields nullptr.
    auto* show = dynamic_cast<const TAuSlideShow*>(&control);
    return show ? &show->Navigation() : nullptr;
}

TAuControl* CreatePaintedKind(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p) {
    switch (o.ObjectType) {
    case otSimpleText: return new TAuSimpleText(o, e, v, p);
    case otImage: return new TAuImage(o, e, v, p);
    case otBevel: return new TAuBevel(o, e, v, p);
    case otImageButton: return new TAuImageButton(o, e, v, p);
    case otFadeButton: return new TAuFadeButton(o, e, v, p);
    case otShape: return new TAuShape(o, e, v, p);
    case otBalloon: return new TAuBalloon(o, e, v, p);
    case otNote: return new TAuNote(o, e, v, p);
    case otSlideShow: return new TAuSlideShow(o, e, v, p);
    // Object types not in this switch are not painted kinds and yield nullptr.
    default: return nullptr;
    }
}

} // namespace vl
