#pragma once

#include "model/SiteCodes.h"
#include "model/Stream.h"

#include <cstdint>

namespace vl {

// Opacities (percent) and fade steps shared by the fading kinds.
struct TFadeParam {
    static constexpr int WriteSite = scWriteFadeParam, ReadSite = scReadFadeParam;
    int32_t NormalAlpha = 100;
    bool MouseAlphaEnabled = false;
    int32_t MouseOverAlpha = 100;
    int32_t MouseDownAlpha = 50;
    bool Fade = true;
    int32_t FadeInStep = 10;
    int32_t FadeOutStep = 10;
    // run-time state, not stored
    int32_t FadeTarget = 100;
    int32_t FadeAlpha = 100;

    // FadeOutStep is stored a second time at the end; that copy wins on reading.
    template <class V> void Fields(V& v) {
        v.Int32("NormalAlpha", NormalAlpha);
        v.Bool("MouseAlphaEnabled", MouseAlphaEnabled);
        v.Int32("MouseOverAlpha", MouseOverAlpha);
        v.Bool("Fade", Fade);
        v.Int32("FadeInStep", FadeInStep);
        v.Int32("FadeOutStep", FadeOutStep);
        v.Int32("MouseDownAlpha", MouseDownAlpha);
        v.Int32Copy("FadeOutStep", FadeOutStep);
    }
};

// 30 bytes: version, the stored fields, and FadeOutStep a second time (that copy wins on read).
bool WriteFadeParam(TStream& stream, const TFadeParam& param);
bool ReadFadeParam(TStream& stream, TFadeParam& param);

} // namespace vl
