#pragma once

#include "objects/rtf/RichDocument.h"

#include <cstdint>
#include <vector>

namespace vl {

// Writes the document as Rich Text Format in 7-bit text: fonts and colours in their tables, each
// run in a group of its own, paragraph formatting after \pard, bullets as the old paragraph
// numbering with its list text, every character beyond ASCII as a \u escape. ReadRtf reads the
// result back into the same document for every document it reads itself; runs without a font or
// a size stay without one (the control's font).
std::vector<uint8_t> WriteRtf(const TRichDocument& document);

} // namespace vl
