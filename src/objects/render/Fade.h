#pragma once

#include "gfx/Bitmap32.h"
#include "model/FadeParam.h"
#include "model/Picture.h"

#include <functional>
#include <string>

namespace vl {

// The opacity animation every fading object shares, driven by its 25 ms timer through Tick().
// It has no clock of its own, so tests step it.
class TFadeMachine {
public:
    TFadeParam Param;
    // Shows an opacity (percent): a picture kind sets its image's alpha blend, a text kind its
    // effect's alpha.
    std::function<void(int)> Show;
    // A fade towards 0 or 100 has arrived and the way back begins.
    std::function<void()> OnFadeOver;

    // Something to animate has come up: the owner's timer, stopped at rest, runs again.
    std::function<void()> OnMove;

    int Alpha() const { return FAlpha; }      // where the object settles
    int Displayed() const { return Param.FadeAlpha; }
    bool TimerRunning() const { return Param.Fade; }
    // Nothing left to animate: ticks change nothing until the next SetAlpha or DoFadeCirculate.
    bool AtRest() const { return Param.FadeAlpha == Param.FadeTarget && Param.FadeTarget == FAlpha; }

    // The resting opacity, clamped to 0..100; shown at once without Fade.
    void SetAlpha(int value);
    // Switching animation off ends any fade at the resting opacity.
    void SetFade(bool value);
    // Heads for 100 (forward) or 0 and, once there, back to the resting opacity.
    void DoFadeCirculate(bool forward);
    // One timer tick.
    void Tick();
    // After an object was read: at rest at NormalAlpha without a fade.
    void Settle();

private:
    void ShowValue(int value) {
        if (Show) Show(value);
    }
    int FAlpha = 100;
};

// A change of what a fading object shows, held back until it is invisible.
struct TPendingChange {
    bool ShowText = false;
    std::u16string ShowTextString;
    bool LoadFile = false;
    std::u16string LoadFileName;
    bool ChangePicture = false;
    const TPicture* PictureForChange = nullptr; // owned elsewhere

    // Each parks its change behind a fade-out when the object fades and is not invisible right
    // now; false means the caller applies the change at once.
    bool ParkText(TFadeMachine& fade, std::u16string text);
    bool ParkFile(TFadeMachine& fade, std::u16string fileName);
    bool ParkPicture(TFadeMachine& fade, const TPicture* picture);
    void Clear() { *this = {}; }
};

// The displayed copy of a fading picture: the source's alpha scaled by blend percent (0..100).
void ApplyAlphaBlend(const Bitmap32& source, int blend, Bitmap32& shown);

} // namespace vl
