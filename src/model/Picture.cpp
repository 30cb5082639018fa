#include "model/Picture.h"

#include "model/Primitives.h"
#include "model/Routine.h"
#include "model/SiteCodes.h"
#include "model/Utf16.h"

#include <limits>

namespace vl {

namespace {
std::u16string_view KnownKind(std::u16string_view kind) {
    static constexpr std::u16string_view kKnown[] = {kPictureJpeg,     kPictureBitmap, kPictureIcon,
                                                     kPictureMetafile, kPicturePng,    kPictureGif,
                                                     kPictureWic};
    for (std::u16string_view known : kKnown)
        if (kind == known) return known; // as stored, nearly always
    for (std::u16string_view known : kKnown)
        if (SameText(kind, known)) return known;
    return {};
}
} // namespace

std::u16string CanonicalPictureKind(std::u16string_view kind) {
    return std::u16string(KnownKind(kind));
}

std::u16string PictureDisplayName(const TPicture& picture) {
    if (picture.Empty()) return u"None";
    return picture.Kind.substr(1);
}

bool WritePicture(TStream& stream, const TPicture& picture) {
    return Guarded(scWritePicture, [&] {
        if (picture.Empty()) {
            Require(WriteString(stream, u""));
            return;
        }
        if (picture.Data.size() > size_t(std::numeric_limits<int32_t>::max()))
            ThrowDataError("Picture too large");
        Require(WriteString(stream, picture.Kind));
        stream.WriteInt32(static_cast<int32_t>(picture.Data.size()));
        stream.WriteBuffer(picture.Data.data(), picture.Data.size());
    });
}

bool ReadPicture(TStream& stream, TPicture& picture) {
    picture.Clear();
    return Guarded(scReadPicture, [&] {
        std::u16string kind;
        Require(ReadString(stream, kind));
        if (kind.empty()) return;
        int32_t length = stream.ReadInt32();
        stream.CheckCount(length, 1);
        std::vector<uint8_t> data;
        stream.ReadBytes(data, static_cast<size_t>(length));
        std::u16string_view known = KnownKind(kind);
        if (known.empty()) ThrowDataError("Unknown picture format");
        // a kind stored as spelled here is kept as read
        if (known == kind)
            picture.Kind = std::move(kind);
        else
            picture.Kind = known;
        picture.Data = std::move(data);
    });
}

} // namespace vl
