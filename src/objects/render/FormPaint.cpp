#include "objects/render/FormPaint.h"

#include "gfx/Colors.h"
#include "gfx/Pictures.h"
#include "model/Routine.h"
#include "objects/aatext/AARecords.h"
#include "objects/render/Balloon.h"
#include "objects/render/Buttons.h"
#include "objects/render/CaptionText.h"
#include "objects/render/Fade.h"
#include "objects/render/Frames.h"
#include "objects/render/Note.h"
#include "objects/render/PanelBack.h"
#include "objects/render/Shape.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vl {

namespace {

class TFormPainter {
public:
    TFormPainter(Bitmap32& target, TPaintBudget& budget, const TPaintOther& other,
                 const TLookOf& lookOf, const TPlaceOf& placeOf)
        : FTarget(target), FBudget(budget), FOther(other), FLookOf(lookOf), FPlaceOf(placeOf) {}

    void Object(const TAuObject& o, int64_t x, int64_t y, int width, int height, int depth) {
        if (!o.Visible || depth > kMaxNestingDepth) return;
        if (FPlaceOf) {
            TRect bounds, clip;
            if (!FPlaceOf(o, bounds, clip)) return;
            Placed(o, bounds, clip);
            for (const auto& child : o.Objects)
                Object(*child, 0, 0, 0, 0, depth + 1);
            return;
        }
        if (width > 0 && height > 0) {
            Bitmap32 image;
            const bool painted = Share().Hold(width, height) &&
                                 PaintOrSkip([&] { image = Paint(o, width, height); });
            if (!painted)
                ++FCount.Skipped;
            else if (!image.Empty()) {
                ++FCount.Painted;
                if (InReach(x) && InReach(y)) TCanvas(FTarget).Draw(int(x), int(y), image);
            }
        }
        for (const auto& child : o.Objects)
            Object(*child, x + child->Left, y + child->Top, child->Width, child->Height, depth + 1);
    }

    TFormPaintCount Count() const { return FCount; }

private:
    // The object's image drawn at its place, only the part inside clip.
    void Placed(const TAuObject& o, const TRect& bounds, const TRect& clip) {
        const int width = bounds.Width(), height = bounds.Height();
        const TRect shown{std::max(bounds.Left, clip.Left), std::max(bounds.Top, clip.Top),
                          std::min(bounds.Right, clip.Right), std::min(bounds.Bottom, clip.Bottom)};
        if (width <= 0 || height <= 0 || shown.Empty()) return;
        Bitmap32 image;
        const bool painted =
            Share().Hold(width, height) && PaintOrSkip([&] { image = Paint(o, width, height); });
        if (!painted) {
            ++FCount.Skipped;
            return;
        }
        if (image.Empty()) return;
        ++FCount.Painted;
        if (shown == bounds) {
            TCanvas(FTarget).Draw(bounds.Left, bounds.Top, image);
            return;
        }
        const int dx = shown.Left - bounds.Left, dy = shown.Top - bounds.Top;
        const int w = std::min(shown.Width(), image.Width() - dx);
        const int h = std::min(shown.Height(), image.Height() - dy);
        if (w <= 0 || h <= 0) return;
        Bitmap32 part(w, h, 0);
        for (int row = 0; row < h; ++row)
            std::copy_n(image.Row(dy + row) + dx, w, part.Row(row));
        TCanvas(FTarget).Draw(shown.Left, shown.Top, part);
    }

    // far off the target is as good as any further
    static bool InReach(int64_t v) { return v > -(int64_t(1) << 28) && v < int64_t(1) << 28; }

    TPaintShare& Share() { return *FShares.emplace_back(std::make_unique<TPaintShare>(&FBudget)); }

    const Bitmap32* Picture(const TPicture& picture) {
        auto& decoded = *FPictures.emplace_back(std::make_unique<TDecodedPicture>());
        DecodePictureWithin(picture, decoded, Share());
        return decoded.Empty() ? nullptr : &decoded.Image();
    }

    // A fading kind rests at its normal opacity until the pointer comes.
    static Bitmap32 Faded(const Bitmap32& source, const TFadeParam& fade, const TObjectLook& look) {
        Bitmap32 shown;
        const int opacity = look.Opacity >= 0 ? look.Opacity : fade.NormalAlpha;
        ApplyAlphaBlend(source, std::clamp(opacity, 0, 100), shown);
        return shown;
    }

    Bitmap32 Paint(const TAuObject& o, int w, int h) {
        const TObjectLook look = FLookOf ? FLookOf(o) : TObjectLook();
        auto AtRest = [&](const Bitmap32& source, const TFadeParam& fade) {
            return Faded(source, fade, look);
        };
        if (FOther) {
            Bitmap32 own = FOther(o, w, h);
            if (!own.Empty()) return own;
        }
        Bitmap32 image(w, h, 0);
        const TKindRecord& record = o.KindRecord;
        if (auto* r = std::get_if<TPanelRecord>(&record)) {
            PaintPanelBack(image, *r, Picture(r->Background.Picture));
        } else if (auto* r = std::get_if<TGroupBoxRecord>(&record)) {
            PaintGroupBoxClassic(image, *r);
        } else if (auto* r = std::get_if<TSimpleTextRecord>(&record)) {
            if (!r->Transparent) image.Fill(ColorToArgb(r->Color));
            DrawCaptionText(image, r->Caption, {0, 0, w, h}, true, r->Layout, r->Alignment,
                            r->Font);
        } else if (auto* r = std::get_if<TImageRecord>(&record)) {
            if (const Bitmap32* picture = Picture(r->Picture)) {
                TRect place = ImagePlacement(picture->Width(), picture->Height(), w, h, r->Stretch,
                                             false, r->Center);
                TCanvas(image).StretchDraw(place, *picture);
            }
        } else if (auto* r = std::get_if<TBevelRecord>(&record)) {
            PaintBevel(image, *r);
        } else if (auto* r = std::get_if<TImageButtonRecord>(&record)) {
            TImageButtonView view;
            view.Enabled = o.Enable;
            view.MouseInControl = look.MouseOver;
            view.State = !o.Enable                     ? TButtonState::Disabled
                         : look.Down && look.MouseOver ? TButtonState::Down
                                                       : TButtonState::Up;
            view.Image = Picture(r->Image);
            view.ImageOver = Picture(r->ImageOver);
            PaintImageButton(image, *r, view);
        } else if (auto* r = std::get_if<TFadeButtonRecord>(&record)) {
            // the body fades, the icon and caption stay opaque over it
            image = AtRest(RenderFadeButtonBody(w, h, r->BackColor, r->BorderColor), r->FadeParam);
            PaintFadeButtonContent(image, *r, Picture(r->Picture));
        } else if (auto* r = std::get_if<TShapeRecord>(&record)) {
            image =
                AtRest(RenderShape(*r, w, h, {Picture(r->Picture), r->Picture.Kind == kPicturePng}),
                       r->FadeParam);
        } else if (auto* r = std::get_if<TBalloonRecord>(&record)) {
            image = AtRest(RenderBalloon(*r, r->Color, w, h), r->FadeParam);
        } else if (auto* r = std::get_if<TNoteRecord>(&record)) {
            image = AtRest(RenderNote(*r, w, h), r->FadeParam);
        } else if (std::get_if<TSlideShowRecord>(&record)) {
            image = RenderSlideShowImage(w, h, {});
        } else if (auto* r = std::get_if<TLabelRecord>(&record)) {
            TAALabel label;
            label.SetComponentState(csLoading);
            label.SetBounds(0, 0, w, h);
            label.SetAlign(o.Align);
            ApplyLabelRecord(*r, label);
            // a live form's fade shows through the effect's alpha
            if (look.Opacity >= 0) label.Effect().FontEffect().SetAlpha(look.Opacity);
            label.SetComponentState(0);
            label.Loaded();
            label.Paint(image);
        } else if (auto* r = std::get_if<TTextRecord>(&record)) {
            TAAText text;
            text.SetComponentState(csLoading);
            text.SetBounds(0, 0, w, h);
            text.SetAlign(o.Align);
            ApplyTextRecord(*r, text);
            if (look.Opacity >= 0) text.Text().FontEffect().SetAlpha(look.Opacity);
            text.SetComponentState(0);
            text.Loaded();
            text.Paint(image);
        } else {
            image = {}; // the toolkit's kinds
        }
        return image;
    }

    Bitmap32& FTarget;
    TPaintBudget& FBudget;
    const TPaintOther& FOther;
    const TLookOf& FLookOf;
    const TPlaceOf& FPlaceOf;
    std::vector<std::unique_ptr<TPaintShare>> FShares;
    std::vector<std::unique_ptr<TDecodedPicture>> FPictures;
    TFormPaintCount FCount;
};

} // namespace

TFormPaintCount PaintFormObjects(const TFormState& form, Bitmap32& target, TPaintBudget& budget,
                                 const TPaintOther& paintOther, const TLookOf& lookOf,
                                 const TPlaceOf& placeOf) {
    TFormPainter painter(target, budget, paintOther, lookOf, placeOf);
    painter.Object(form.PanelObject, 0, 0, target.Width(), target.Height(), 0);
    return painter.Count();
}

} // namespace vl
