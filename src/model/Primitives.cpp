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

bool ReadString(TStream& stream, std::u16string& text) {
    text.clear();
    bool ok = Guarded(scReadString, [&] {
        int32_t count = stream.ReadInt32();
        if (count <= 0) return;
        stream.CheckCount(count, 2);
        text.resize(size_t(count));
        stream.ReadBuffer(text.data(), text.size() * 2);
        // stored little-endian
        if constexpr (std::endian::native == std::endian::big)
            for (char16_t& c : text)
                c = char16_t((c >> 8) | (c << 8));
    });
    if (!ok) text.clear(); // nothing of a string cut short
    return ok;
}

} // namespace vl
