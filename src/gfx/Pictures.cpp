/*
 * Turns picture data into decoded frames. A picture's kind picks the format, except for the
 * imaging component's kind, where the leading bytes pick it; the matching codec then fills
 * TDecodedPicture's frames. DecodePicture turns every failure, thrown ones included, into false
 * with a reason and cleared output. DecodePictureReported raises a data error through Guarded only
 * the first time the same content fails. PictureSize reads just the header size, and
 * PictureKindOfData maps sniffed bytes back to a kind.
 */
#include "gfx/Pictures.h"

#include "gfx/codecs/Codecs.h"
#include "model/Routine.h"
#include "model/SiteCodes.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

namespace vl {

namespace codecs {

// Prefixes are tested in the order written, and the first match decides; data shorter than a
// prefix never matches it.
TDataFormat SniffFormat(TBytes d) {
    auto starts = [&](std::initializer_list<uint8_t> magic) {
        return d.size() >= magic.size() && std::equal(magic.begin(), magic.end(), d.begin());
    };
    if (starts({0x89, 'P', 'N', 'G', 13, 10, 26, 10})) return TDataFormat::Png;
    if (starts({0xFF, 0xD8, 0xFF})) return TDataFormat::Jpeg;
    if (starts({'G', 'I', 'F', '8'})) return TDataFormat::Gif;
    if (starts({'B', 'M'})) return TDataFormat::Bmp;
    if (starts({'I', 'I', 42, 0}) || starts({'M', 'M', 0, 42}) || starts({'I', 'I', 43, 0}) ||
        starts({'M', 'M', 0, 43}))
        return TDataFormat::Tiff;
    if (starts({0, 0, 1, 0}) && d.size() >= 6 && (d[4] | d[5]) != 0) return TDataFormat::Ico;
    if (starts({1, 0, 0, 0}) && d.size() >= 44 && std::memcmp(d.data() + 40, " EMF", 4) == 0)
        return TDataFormat::Emf;
    if (starts({0xD7, 0xCD, 0xC6, 0x9A}) || starts({1, 0, 9, 0, 0, 3}) ||
        starts({2, 0, 9, 0, 0, 3}))
        return TDataFormat::Wmf;
    return TDataFormat::Unknown;
}

} // namespace codecs

namespace {

using codecs::TBytes;
using codecs::TDataFormat;

// The format a picture's bytes are read as: its kind decides, except for the imaging
// component's kind, which reads whatever its magic number says.
TDataFormat FormatOf(const TPicture& picture) {
    std::u16string kind = CanonicalPictureKind(picture.Kind);
    if (kind == kPictureJpeg) return TDataFormat::Jpeg;
    if (kind == kPictureBitmap) return TDataFormat::Bmp;
    if (kind == kPictureIcon) return TDataFormat::Ico;
    if (kind == kPicturePng) return TDataFormat::Png;
    if (kind == kPictureGif) return TDataFormat::Gif;
    // Both metafile forms reach DecodeStill as Emf and are refused there, while PictureSize still
    // reads their size.
    if (kind == kPictureMetafile) return TDataFormat::Emf; // either metafile form
    if (kind == kPictureWic) {
        TDataFormat sniffed = codecs::SniffFormat(picture.Data);
        // Metafile data under this kind becomes Unknown and fails as an unknown format. This
        // branch is the only way any picture is read as Tiff.
        return sniffed == TDataFormat::Emf || sniffed == TDataFormat::Wmf ? TDataFormat::Unknown
                                                                          : sniffed;
    }
    return TDataFormat::Unknown;
}

bool DecodeStill(TDataFormat format, TBytes data, Bitmap32& image, std::string& why) {
    switch (format) {
    case TDataFormat::Png:
        return codecs::DecodePng(data, image, why);
    case TDataFormat::Jpeg:
        return codecs::DecodeJpeg(data, image, why);
    case TDataFormat::Bmp:
        return codecs::DecodeBmp(data, image, why);
    case TDataFormat::Ico:
        return codecs::DecodeIco(data, image, why);
    case TDataFormat::Tiff:
        return codecs::DecodeTiff(data, image, why);
    case TDataFormat::Emf:
    case TDataFormat::Wmf:
        why = "Metafiles are not rendered";
        return false;
    default:
        why = "Unknown picture format";
        return false;
    }
}

} // namespace

const Bitmap32& TDecodedPicture::Image() const {
    static const Bitmap32 empty;
    // A picture with no frames gets a shared empty image, whose reference stays valid after the
    // call.
    return Frames.empty() ? empty : Frames.front().Image;
}

bool DecodePicture(const TPicture& picture, TDecodedPicture& out, std::string* reason) {
    out.Clear();
    std::string why;
    bool ok = false;
    // Any std::exception from a codec, std::bad_alloc among them, is reported as running out of
    // memory.
    try {
        if (picture.Empty()) {
            why = "Empty picture";
        } else if (TDataFormat format = FormatOf(picture); format == TDataFormat::Gif) {
            ok = codecs::DecodeGif(picture.Data, out, why);
        } else {
            Bitmap32 image;
            ok = DecodeStill(format, picture.Data, image, why);
            if (ok) out.Frames.push_back({std::move(image), 0});
        }
    } catch (const std::exception&) {
        why = "Out of memory";
        ok = false;
    }
    if (!ok) {
        // Failure leaves no partial frames behind. A codec that gave no reason yields "Invalid
        // picture".
        out.Clear();
        if (reason) *reason = why.empty() ? "Invalid picture" : why;
    }
    return ok;
}

namespace {

// Metafiles are valid pictures that nothing here draws: not worth a report.
bool IsMetafile(const TPicture& picture) {
    std::u16string kind = CanonicalPictureKind(picture.Kind);
    if (kind == kPictureMetafile) return true;
    if (kind != kPictureWic) return false;
    TDataFormat sniffed = codecs::SniffFormat(picture.Data);
    return sniffed == TDataFormat::Emf || sniffed == TDataFormat::Wmf;
}

// Whether this picture fails for the first time in the process. Pictures are told apart by their
// kind and bytes, so a form that is painted again, or made again, finds its pictures known.
bool FirstFailure(const TPicture& picture) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    // Both bytes of each UTF-16 unit are mixed, then a 0, then the data, then the data's size as
    // eight bytes, lowest first.
    for (char16_t c : CanonicalPictureKind(picture.Kind)) {
        mix(uint8_t(c));
        mix(uint8_t(c >> 8));
    }
    mix(0);
    for (uint8_t b : picture.Data)
        mix(b);
    for (int shift = 0; shift < 64; shift += 8)
        mix(uint8_t(uint64_t(picture.Data.size()) >> shift));
    // The set is shared by all threads and lives for the whole process. insert reports true only
    // for a hash not seen before, so pictures with equal hashes count as one.
    static std::mutex mutex;
    static std::unordered_set<uint64_t> failed;
    std::lock_guard<std::mutex> lock(mutex);
    return failed.insert(hash).second;
}

} // namespace

bool DecodePictureReported(const TPicture& picture, TDecodedPicture& out) {
    // An empty picture is not a failure to report: it returns false with out cleared.
    if (picture.Empty()) {
        out.Clear();
        return false;
    }
    std::string why;
    if (DecodePicture(picture, out, &why)) return true;
    // Metafiles, and content that has failed before, return false without a report.
    if (IsMetafile(picture) || !FirstFailure(picture)) return false;
    // The first failure is thrown as a data error for scReadPicture inside Guarded, and Guarded's
    // result is returned.
    return Guarded(scReadPicture, [&] { ThrowDataError(why.c_str()); });
}

bool PictureSize(const TPicture& picture, int& width, int& height) {
    // Both outputs stay zero unless a size is read; an exception from a size reader counts as not
    // read.
    width = height = 0;
    if (picture.Empty()) return false;
    TBytes data(picture.Data);
    int w = 0, h = 0;
    bool ok = false;
    try {
        switch (FormatOf(picture)) {
        case TDataFormat::Png:
            ok = codecs::PngSize(data, w, h);
            break;
        case TDataFormat::Jpeg:
            ok = codecs::JpegSize(data, w, h);
            break;
        case TDataFormat::Gif:
            ok = codecs::GifSize(data, w, h);
            break;
        case TDataFormat::Bmp:
            ok = codecs::BmpSize(data, w, h);
            break;
        case TDataFormat::Ico:
            ok = codecs::IcoSize(data, w, h);
            break;
        case TDataFormat::Tiff:
            ok = codecs::TiffSize(data, w, h);
            break;
        case TDataFormat::Emf:
        case TDataFormat::Wmf:
            ok = codecs::MetafileSize(data, w, h);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        ok = false;
    }
    if (ok) width = w, height = h;
    return ok;
}

std::u16string PictureKindOfData(const std::vector<uint8_t>& data) {
    switch (codecs::SniffFormat(data)) {
    case TDataFormat::Png:
        return kPicturePng;
    case TDataFormat::Jpeg:
        return kPictureJpeg;
    case TDataFormat::Gif:
        return kPictureGif;
    case TDataFormat::Bmp:
        return kPictureBitmap;
    case TDataFormat::Ico:
        return kPictureIcon;
    case TDataFormat::Emf:
    case TDataFormat::Wmf:
        return kPictureMetafile;
    case TDataFormat::Tiff:
        // TIFF has no kind of its own and goes under the imaging component's kind, where FormatOf
        // sniffs it again. Unknown data gives an empty kind.
        return kPictureWic;
    default:
        return {};
    }
}

} // namespace vl
