#pragma once

// Value texts and parsing of the property sheet: how stored values read in the value column and
// how typed numbers become values.

#include "model/Picture.h"
#include "model/Primitives.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vl {

struct TNamedColor {
    const char16_t* Name;
    TColor Value;
};
// Every named colour in the colour picker's order: standard, extended, system, "None", the rest
// of the system colours.
std::span<const TNamedColor> NamedColors();

std::u16string BooleanToStr(bool value);
// The colour's name, "Custom" for any unnamed value.
std::u16string GetColorName(TColor color);
// "[" + the picture's display name + "]": "[None]", "[PngImage]"...
std::u16string PictureText(const TPicture& picture);
// Decimal text of a number.
std::u16string IntToStr(int64_t value);

struct TIntLimits {
    bool DownLimited = false;
    int32_t DownValue = 0;
    bool UpLimited = false;
    int32_t UpValue = 0;
    static TIntLimits AtLeast(int32_t down) { return {true, down, false, 0}; }
    static TIntLimits Range(int32_t down, int32_t up) { return {true, down, true, up}; }
    int32_t Clamp(int64_t value) const;
};

// The whole text as a decimal integer (surrounding blanks allowed), clamped to the limits. False,
// without a message, when it does not parse or leaves the int32 range.
bool ParseInt(std::u16string_view text, const TIntLimits& limits, int32_t& value);
// ParseInt; a text that does not parse shows "\"abc\" is not a valid value." (Information).
bool StringToInt(std::u16string_view text, int32_t& value, const TIntLimits& limits);

} // namespace vl
