#include "model/Primitives.h"

#include "model/Routine.h"
#include "model/SiteCodes.h"

#include <bit>
#include <cstring>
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

// Copies n bytes (2 to 64) in a few fixed-size moves that may overlap.
void CopyShort(void* to, const uint8_t* from, size_t n) {
    auto* out = static_cast<uint8_t*>(to);
    if (n >= 16) {
        for (size_t at = 0; at + 16 < n; at += 16)
            std::memcpy(out + at, from + at, 16);
        std::memcpy(out + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(out, from, 8);
        std::memcpy(out + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(out, from, 4);
        std::memcpy(out + n - 4, from + n - 4, 4);
    } else {
        std::memcpy(out, from, 2);
    }
}

// Kept apart on purpose: where the size is known to be small, compilers inline the copy as a
// string instruction that is slow to start. Not inlining is not enough, as the size's bound still
// reaches the function from its one caller; without that the copy stays a call to memcpy.
#if defined(__clang__)
[[gnu::noinline]]
#else
[[gnu::noipa]]
#endif
void AssignUnits(std::u16string& text, const char16_t* units, size_t count) {
    text.assign(units, count);
}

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
        // A short string held in memory goes through an aligned block into the string in one
        // copy, without the zero fill of a resize.
        const uint8_t* held = count <= 32 ? stream.TakeHeld(size_t(count) * 2) : nullptr;
        if (held) {
            char16_t units[32];
            CopyShort(units, held, size_t(count) * 2);
            if constexpr (std::endian::native == std::endian::big)
                for (int32_t i = 0; i < count; ++i)
                    units[i] = char16_t((units[i] >> 8) | (units[i] << 8));
            AssignUnits(text, units, size_t(count));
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
