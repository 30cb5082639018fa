#pragma once

#include "model/Primitives.h"

#include <cstdint>
#include <string>

namespace vl {

// Font styles, one bit per member as stored.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
extern const char* const kFontStyleNames[4];

// A stored font: what the toolkit's font object persists.
struct TFont {
    std::u16string Name = u"Tahoma";
    TColor Color = clWindowText;
    int32_t Size = 8; // points
    uint8_t Charset = 1; // the system's default character set
    uint8_t Style = 0;   // TFontStyle bits

    bool operator==(const TFont&) const = default;

    // No version field.
    template <class V> void Fields(V& v) {
        v.String("Name", Name);
        v.Color("Color", Color);
        v.Int32("Size", Size);
        v.Byte("Charset", Charset);
        v.Set("Style", Style, kFontStyleNames);
    }
};

bool WriteFont(TStream& stream, const TFont& font);
// Fields are applied in stored order; a failed read keeps what was read before it.
bool ReadFont(TStream& stream, TFont& font);

} // namespace vl
