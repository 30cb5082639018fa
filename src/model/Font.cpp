/*
 * Gives TFont a write and a read function; both hand the font's Fields list to the shared record
 * walkers, each passing its own site code.
 */
#include "model/Font.h"

#include "model/RecordStream.h"
#include "model/SiteCodes.h"

namespace vl {

const char* const kFontStyleNames[4] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

bool WriteFont(TStream& stream, const TFont& font) {
    return WriteFields(stream, font, scWriteFont);
}

bool ReadFont(TStream& stream, TFont& font) {
    return ReadFields(stream, font, scReadFont);
}

} // namespace vl
