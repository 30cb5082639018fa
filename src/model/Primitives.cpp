#include "model/Primitives.h"

#include "model/Routine.h"
#include "model/SiteCodes.h"

#include <bit>
#include <limits>

namespace vl {

bool WriteString(TStream& stream, std::u16string_view text) {
    return Guarded(scWriteString, [&] {
        if (text.size() > size_t(std::numeric_limits<int32_t>::max())) ThrowDataError("String too long");
        stream.WriteInt32(static_cast<int32_t>(text.size()));
        std::vector<uint8_t> bytes(text.size() * 2);
        for (size_t i = 0; i < text.size(); ++i) {
            bytes[2 * i] = uint8_t(text[i]);
            bytes[2 * i + 1] = uint8_t(text[i] >> 8);
        }
        stream.WriteBuffer(bytes.data(), bytes.size());
    });
}

namespace {

// Any string type whose Resize(count) gives room for count units.
template <class Resize> bool ReadStringInto(TStream& stream, Resize resize) {
    return Guarded(scReadString, [&] {
        int32_t count = stream.ReadInt32();
        if (count <= 0) return;
        stream.CheckCount(count, 2);
        char16_t* units = resize(size_t(count));
        stream.ReadBuffer(units, size_t(count) * 2);
        // stored little-endian
        if constexpr (std::endian::native == std::endian::big)
            for (int32_t i = 0; i < count; ++i)
                units[i] = char16_t((units[i] >> 8) | (units[i] << 8));
    });
}

} // namespace

bool ReadString(TStream& stream, std::u16string& text) {
    text.clear();
    bool ok = Guarded(scReadString, [&] {
        int32_t count = stream.ReadInt32();
        if (count <= 0) return;
        stream.CheckCount(count, 2);
        // A short string held in memory is built unit by unit in room reserved once; a longer
        // one is zeroed and read over, which costs little beside its length.
        const uint8_t* held = count <= 32 ? stream.TakeHeld(size_t(count) * 2) : nullptr;
        if (held) {
            text.reserve(size_t(count));
            for (int32_t i = 0; i < count; ++i, held += 2)
                text.push_back(char16_t(held[0] | held[1] << 8));
            return;
        }
        text.resize(size_t(count));
        stream.ReadBuffer(text.data(), size_t(count) * 2);
        // stored little-endian
        if constexpr (std::endian::native == std::endian::big)
            for (char16_t& unit : text)
                unit = char16_t((unit >> 8) | (unit << 8));
    });
    if (!ok) text.clear(); // nothing of a string cut short
    return ok;
}

bool ReadString(TStream& stream, TShortName& text) {
    text.clear();
    bool ok = ReadStringInto(stream, [&](size_t count) { return text.Resize(count); });
    if (!ok) text.clear();
    return ok;
}

} // namespace vl
