#include "objects/aatext/AAEffect.h"

namespace vl {

void TNotifyClass::Change() {
    if (FOnChanged) FOnChanged(*this);
}

void TNotifyClass::ChildChanged(TNotifyClass&) {
    Change();
}

void TAAGradual::SetStyle(TGradualStyle value) {
    SetField(FData->Style, value > gsCenterToTB ? gsLeftToRight : value);
}

void TAATexture::Assign(const TAATextureData& data) {
    if (FData->Picture != data.Picture) FDecodedValid = false;
    *FData = data;
}

void TAATexture::SetPicture(const TPicture& value) {
    if (FData->Picture == value) return;
    FData->Picture = value;
    FDecodedValid = false;
    Change();
}

void TAATexture::SetMode(TTextureMode value) {
    SetField(FData->Mode, value > tmNormal ? tmTiled : value);
}

const Bitmap32& TAATexture::Image() const {
    if (!FDecodedValid) {
        // an undecodable picture draws nothing; the font colour shows
        FDecoded.Clear();
        DecodePictureReported(FData->Picture, FDecoded);
        FDecodedValid = true;
    }
    return FDecoded.Image();
}

bool TAATexture::IsIcon() const {
    return CanonicalPictureKind(FData->Picture.Kind) == kPictureIcon;
}

TAAEffect::TAAEffect(TNotifyClass* owner) : TNotifyClass(owner) {
    auto child = [this](TNotifyClass& sender) { ChildChanged(sender); };
    FGradual.SetOnChanged(child);
    FShadow.SetOnChanged(child);
    FTexture.SetOnChanged(child);
}

void TAAEffect::Assign(const TAAEffectData& data) {
    FTexture.Assign(data.Texture); // keeps the decoded picture when it is the same
    FData = data;
}

void TAAEffect::SetGradual(const TAAGradual& value) {
    FGradual.Assign(value);
    Change();
}

void TAAEffect::SetShadow(const TAAShadow& value) {
    FShadow.Assign(value);
    Change();
}

void TAAEffect::SetTexture(const TAATexture& value) {
    FTexture.Assign(value);
    Change();
}

void ApplyEffectData(const TAAEffectData& data, TAAEffect& effect) {
    // the order of the stored fields
    effect.SetAlpha(data.Alpha);
    effect.SetAngle(data.Angle);
    effect.SetBlur(data.Blur);
    effect.SetHorzMirror(data.HorzMirror);
    effect.SetNoise(data.Noise);
    effect.SetOutline(data.Outline);
    effect.SetSpray(data.Spray);
    effect.SetVertMirror(data.VertMirror);
    TAAGradual& gradual = effect.Gradual();
    gradual.SetEnabled(data.Gradual.Enabled);
    gradual.SetEndColor(data.Gradual.EndColor);
    gradual.SetStartColor(data.Gradual.StartColor);
    gradual.SetStyle(data.Gradual.Style);
    TAAShadow& shadow = effect.Shadow();
    shadow.SetAlpha(data.Shadow.Alpha);
    shadow.SetBlur(data.Shadow.Blur);
    shadow.SetColor(data.Shadow.Color);
    shadow.SetEnabled(data.Shadow.Enabled);
    shadow.SetOffsetX(data.Shadow.OffsetX);
    shadow.SetOffsetY(data.Shadow.OffsetY);
    TAATexture& texture = effect.Texture();
    texture.SetEnabled(data.Texture.Enabled);
    texture.SetMode(data.Texture.Mode);
    texture.SetPicture(data.Texture.Picture);
}

} // namespace vl
