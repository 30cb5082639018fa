#pragma once

#include "model/KindRecords.h"
#include "objects/aatext/AALabel.h"
#include "objects/aatext/AAText.h"

namespace vl {

// A stored label or text record applied to its engine, in the order loading applies it, so the
// live control and the core's own form painter show the same thing. Bounds, alignment and the
// component state are the caller's.
void ApplyLabelRecord(const TLabelRecord& r, TAALabel& label);
void ApplyTextRecord(const TTextRecord& r, TAAText& text);

} // namespace vl
