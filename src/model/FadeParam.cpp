#include "model/FadeParam.h"

#include "model/RecordStream.h"

namespace vl {

bool WriteFadeParam(TStream& stream, const TFadeParam& param) {
    return WriteRecord(stream, param);
}

bool ReadFadeParam(TStream& stream, TFadeParam& param) {
    return ReadRecord(stream, param);
}

} // namespace vl
