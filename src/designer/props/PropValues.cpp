#include "designer/props/PropValues.h"

#include "model/Messages.h"

#include <limits>

namespace vl {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

} // namespace

std::u16string BooleanToStr(bool value) {
    return value ? u"True" : u"False";
}

std::u16string GetColorName(TColor color) {
    return ColorName(color);
}

std::u16string PictureText(const TPicture& picture) {
    return u"[" + PictureDisplayName(picture) + u"]";
}

std::u16string IntToStr(int64_t value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

int32_t TIntLimits::Clamp(int64_t value) const {
    if (UpLimited && value > UpValue) value = UpValue;
    if (DownLimited && value < DownValue) value = DownValue;
    return static_cast<int32_t>(value);
}

bool ParseInt(std::u16string_view text, const TIntLimits& limits, int32_t& value) {
    size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i]))
        ++i;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i == end) return false;
    int64_t v = 0;
    for (; i < end; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
        if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return false;
    value = limits.Clamp(v);
    return true;
}

bool StringToInt(std::u16string_view text, int32_t& value, const TIntLimits& limits) {
    if (ParseInt(text, limits, value)) return true;
    ShowMessageBox(u"\"" + std::u16string(text) + u"\" is not a valid value.", u"Information",
                   TMsgIcon::Information);
    return false;
}

} // namespace vl
