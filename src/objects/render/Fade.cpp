#include "objects/render/Fade.h"

#include <algorithm>

namespace vl {

void TFadeMachine::SetAlpha(int value) {
    FAlpha = std::clamp(value, 0, 100);
    if (!Param.Fade) {
        ShowValue(FAlpha);
        Param.FadeAlpha = FAlpha;
    }
    Param.FadeTarget = FAlpha;
    if (Param.Fade && OnMove) OnMove();
}

void TFadeMachine::SetFade(bool value) {
    if (value == Param.Fade) return;
    Param.Fade = value;
    if (!value) {
        Param.FadeTarget = Param.FadeAlpha = FAlpha;
        ShowValue(FAlpha);
    } else if (OnMove) {
        OnMove();
    }
}

void TFadeMachine::DoFadeCirculate(bool forward) {
    Param.FadeTarget = forward ? 100 : 0;
    if (Param.Fade && OnMove) OnMove();
}

void TFadeMachine::Tick() {
    if (!Param.Fade) return;
    if (Param.FadeAlpha == Param.FadeTarget) {
        if (Param.FadeTarget == FAlpha) return;
        Param.FadeTarget = FAlpha;
        if (OnFadeOver) OnFadeOver();
        return;
    }
    int value = Param.FadeAlpha < Param.FadeTarget
                    ? std::min(Param.FadeAlpha + Param.FadeInStep, Param.FadeTarget)
                    : std::max(Param.FadeAlpha - Param.FadeOutStep, Param.FadeTarget);
    ShowValue(value);
    Param.FadeAlpha = value;
}

void TFadeMachine::Settle() {
    FAlpha = std::clamp(Param.NormalAlpha, 0, 100);
    Param.FadeTarget = Param.FadeAlpha = FAlpha;
    ShowValue(FAlpha);
}

namespace {
bool CanPark(TFadeMachine& fade) { return fade.Param.Fade && fade.Displayed() != 0; }
} // namespace

bool TPendingChange::ParkText(TFadeMachine& fade, std::u16string text) {
    if (!CanPark(fade)) return false;
    ShowText = true;
    ShowTextString = std::move(text);
    fade.DoFadeCirculate(false);
    return true;
}

bool TPendingChange::ParkFile(TFadeMachine& fade, std::u16string fileName) {
    if (!CanPark(fade)) return false;
    LoadFile = true;
    LoadFileName = std::move(fileName);
    fade.DoFadeCirculate(false);
    return true;
}

bool TPendingChange::ParkPicture(TFadeMachine& fade, const TPicture* picture) {
    if (!CanPark(fade)) return false;
    ChangePicture = true;
    PictureForChange = picture;
    fade.DoFadeCirculate(false);
    return true;
}

void ApplyAlphaBlend(const Bitmap32& source, int blend, Bitmap32& shown) {
    const unsigned b = unsigned(std::clamp(blend, 0, 100));
    if (shown.Width() != source.Width() || shown.Height() != source.Height())
        shown.SetSize(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y) {
        const uint32_t* in = source.Row(y);
        uint32_t* out = shown.Row(y);
        for (int x = 0; x < source.Width(); ++x)
            out[x] = (in[x] & 0x00FFFFFFu) | ((in[x] >> 24) * b / 100) << 24;
    }
}

} // namespace vl
