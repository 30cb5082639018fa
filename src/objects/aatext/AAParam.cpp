#include "objects/aatext/AAParam.h"

#include "gfx/Canvas.h"
#include "gfx/Colors.h"

namespace vl {

namespace {

// Shown until the text object puts its own lines in.
const std::vector<std::u16string> kSampleLines = {
    u"Anti-aliased text",
    u"with word wrap, row pitch and alignment.",
};

} // namespace

void TCustomParam::SetAlignment(TAlignment value) {
    SetField(FAlignment, value > taCenter ? taLeftJustify : value);
}

void TCustomParam::SetBackGround(const TPicture& value) {
    if (FBackGround == value) return;
    FBackGround = value;
    FDecodedValid = false;
    Change();
}

void TCustomParam::SetBackGroundMode(TBackGroundMode value) {
    SetField(FBackGroundMode, value > bmNormal ? bmCenter : value);
}

void TCustomParam::SetQuality(TAAQuality value) {
    if (value > aqNone) value = aqNormal;
    if (FControl.AAFont().Quality() == value) return;
    FControl.AAFont().SetQuality(value);
    Change();
}

void TCustomParam::AssignParam(const TCustomParam& source) {
    FAlignment = source.FAlignment;
    FWordWrap = source.FWordWrap;
    FTransparent = source.FTransparent;
    FLayout = source.FLayout;
    if (FBackGround != source.FBackGround) {
        FBackGround = source.FBackGround;
        FDecodedValid = false;
    }
    FBackGroundMode = source.FBackGroundMode;
}

const Bitmap32& TCustomParam::BackGroundImage() const {
    if (!FDecodedValid) {
        // a picture that does not decode shows nothing: the colour stays
        FDecoded.Clear();
        DecodePictureReported(FBackGround, FDecoded);
        FDecodedValid = true;
    }
    return FDecoded.Image();
}

void TCustomParam::PaintBackGround(Bitmap32& raster) const {
    const uint32_t color = ColorToArgb(FControl.Color());
    raster.Fill(color);
    if (FBackGround.Empty()) return;
    const Bitmap32& picture = BackGroundImage();
    if (picture.Empty()) return;
    const int w = raster.Width(), h = raster.Height();
    const int pw = picture.Width(), ph = picture.Height();
    TCanvas canvas(raster);
    switch (FBackGroundMode) {
    case bmTiled:
        for (int i = 0; i <= h / ph; ++i)
            for (int j = 0; j <= w / pw; ++j)
                canvas.Draw(j * pw, i * ph, picture);
        break;
    case bmStretched:
        if (CanonicalPictureKind(FBackGround.Kind) == kPictureIcon) {
            // an icon stretches only as an opaque image on the brush colour
            Bitmap32 opaque(pw, ph, color);
            TCanvas(opaque).Draw(0, 0, picture);
            canvas.StretchDraw({0, 0, w, h}, opaque);
        } else {
            canvas.StretchDraw({0, 0, w, h}, picture);
        }
        break;
    case bmCenter:
        canvas.Draw((w - pw) / 2, (h - ph) / 2, picture);
        break;
    case bmNormal:
        canvas.Draw(0, 0, picture);
        break;
    }
}

void TAAFontEffect::Assign(const TAAFontEffect& source) {
    if (&source == this) return;
    AssignParam(source);
    FontEffect().Assign(source.FontEffect());
    Change();
}

void TAAFontEffect::SetLayout(TTextLayout value) {
    SetField(FLayout, value > tlBottom ? tlTop : value);
}

void TAAFontEffect::SetFontEffect(const TAAEffect& value) {
    FontEffect().Assign(value);
    Change();
}

TCustomTextParam::TCustomTextParam(TAAGraphicControl& owner)
    : TCustomParam(owner), FLines(kSampleLines) {
    FFontEffect.SetOnChanged([this](TNotifyClass& sender) { ChildChanged(sender); });
}

void TCustomTextParam::Assign(const TCustomTextParam& source) {
    if (&source == this) return;
    AssignParam(source);
    FLines = source.FLines;
    FLabelEffect = source.FLabelEffect;
    FRowPitch = source.FRowPitch;
    FFontEffect.Assign(source.FFontEffect);
    Change();
}

void TCustomTextParam::SetLines(std::vector<std::u16string> value) {
    if (FLines == value) return;
    FLines = std::move(value);
    Change();
}

std::u16string TCustomTextParam::Text() const {
    std::u16string text;
    for (const std::u16string& line : FLines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

void TCustomTextParam::SetText(std::u16string_view value) {
    SetLines(SplitLines(value));
}

void TCustomTextParam::SetLabelEffect(TLabelEffect value) {
    SetField(FLabelEffect, value > leUntilNextLabel ? leUntilNextLabel : value);
}

void TCustomTextParam::SetFontEffect(const TAAEffect& value) {
    FFontEffect.Assign(value);
    Change();
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        char16_t c = text[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace vl
