/*
 * Formats stored values for the value column and parses typed numbers. Colour names come from a
 * fixed table that is searched in order. If a value appeared twice, it would read as its first
 * name. ParseInt checks syntax and the int32 range without any message, and StringToInt adds the
 * message box. Clamping to a row's limits happens only after the range check.
 */
#include "designer/props/PropValues.h"

#include "model/Messages.h"

#include <array>
#include <limits>

namespace vl {

namespace {

// constexpr lets the table below be built at compile time, including its system colour entries.
constexpr TColor Sys(int index) {
    return MakeSystemColor(index);
}

// NamedColors returns this array unchanged, so its order is the order callers see, and the count
// must match the entries.
constexpr std::array<TNamedColor, 51> kNamedColors = {{
    {u"Black", 0x000000},
    {u"Maroon", 0x000080},
    {u"Green", 0x008000},
    {u"Olive", 0x008080},
    {u"Navy", 0x800000},
    {u"Purple", 0x800080},
    {u"Teal", 0x808000},
    {u"Gray", 0x808080},
    {u"Silver", 0xC0C0C0},
    {u"Red", 0x0000FF},
    {u"Lime", 0x00FF00},
    {u"Yellow", 0x00FFFF},
    {u"Blue", 0xFF0000},
    {u"Fuchsia", 0xFF00FF},
    {u"Aqua", 0xFFFF00},
    {u"White", 0xFFFFFF},
    {u"Money Green", 0xC0DCC0},
    {u"Sky Blue", 0xF0CAA6},
    {u"Cream", 0xF0FBFF},
    {u"Medium Gray", 0xA4A0A0},
    {u"Active Border", Sys(10)},
    {u"Active Caption", Sys(2)},
    {u"Application Workspace", Sys(12)},
    {u"Background", Sys(1)},
    {u"Button Face", Sys(15)},
    {u"Button Highlight", Sys(20)},
    {u"Button Shadow", Sys(16)},
    {u"Button Text", Sys(18)},
    {u"Caption Text", Sys(9)},
    {u"Gradient Active Caption", Sys(27)},
    {u"Gradient Inactive Caption", Sys(28)},
    {u"Gray Text", Sys(17)},
    {u"Highlight Background", Sys(13)},
    {u"Highlight Text", Sys(14)},
    {u"Hot Light", Sys(26)},
    {u"Inactive Border", Sys(11)},
    {u"Inactive Caption", Sys(3)},
    {u"Inactive Caption Text", Sys(19)},
    {u"Info Background", Sys(24)},
    {u"Info Text", Sys(23)},
    {u"Menu Background", Sys(4)},
    {u"Menu Bar", Sys(30)},
    {u"Menu Highlight", Sys(29)},
    {u"Menu Text", Sys(7)},
    {u"None", 0x1FFFFFFF},
    {u"Scroll Bar", Sys(0)},
    {u"3D Dark Shadow", Sys(21)},
    {u"3D Light", Sys(22)},
    {u"Window Background", Sys(5)},
    {u"Window Frame", Sys(6)},
    {u"Window Text", Sys(8)},
}};

// Only space and tab count as blanks.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

} // namespace

std::span<const TNamedColor> NamedColors() {
    return kNamedColors;
}

std::u16string BooleanToStr(bool value) {
    return value ? u"True" : u"False";
}

std::u16string GetColorName(TColor color) {
    for (const TNamedColor& named : kNamedColors)
        if (named.Value == color) return named.Name;
    // Any value not in the table reads as "Custom".
    return u"Custom";
}

std::u16string PictureText(const TPicture& picture) {
    return u"[" + PictureDisplayName(picture) + u"]";
}

std::u16string IntToStr(int64_t value) {
    // std::to_string gives only ASCII digits and a sign, so widening each char to char16_t is
    // exact.
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

// The upper bound is applied before the lower one, so with DownValue above UpValue the result is
// DownValue. Under Range(0, 100), 150 gives 100 and -5 gives 0. ParseInt passes only values inside
// int32.
int32_t TIntLimits::Clamp(int64_t value) const {
    if (UpLimited && value > UpValue) value = UpValue;
    if (DownLimited && value < DownValue) value = DownValue;
    return static_cast<int32_t>(value);
}

bool ParseInt(std::u16string_view text, const TIntLimits& limits, int32_t& value) {
    // Blanks are trimmed from both ends before anything is read.
    size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i]))
        ++i;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    // At most one sign is taken. An empty text, blanks alone or a sign alone reach i == end and
    // fail.
    if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i == end) return false;
    int64_t v = 0;
    for (; i < end; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
        // Accumulation stops once it exceeds 2147483648, the magnitude of the int32 minimum, so
        // int64 cannot overflow and "-2147483648" still parses. "2147483648" without a minus sign
        // passes the loop but fails the check below.
        if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return false;
    value = limits.Clamp(v);
    return true;
}

bool StringToInt(std::u16string_view text, int32_t& value, const TIntLimits& limits) {
    // The message quotes the raw text, blanks included.
    if (ParseInt(text, limits, value)) return true;
    ShowMessageBox(u"\"" + std::u16string(text) + u"\" is not a valid value.", u"Information",
                   TMsgIcon::Information);
    return false;
}

} // namespace vl
