#include "model/TextEffect.h"

#include "model/RecordStream.h"
#include "model/SiteCodes.h"

namespace vl {

const char* const kGradualStyleNames[6] = {"gsLeftToRight", "gsRightToLeft", "gsTopToBottom",
                                           "gsBottomToTop", "gsCenterToLR",  "gsCenterToTB"};
const char* const kTextureModeNames[4] = {"tmTiled", "tmStretched", "tmCenter", "tmNormal"};

bool WriteTextEffect(TStream& stream, const TAAEffectData& effect) {
    return WriteFields(stream, effect, scWriteTextEffect);
}

bool ReadTextEffect(TStream& stream, TAAEffectData& effect) {
    return ReadFields(stream, effect, scReadTextEffect);
}

} // namespace vl
