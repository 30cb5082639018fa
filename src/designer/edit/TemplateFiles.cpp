/*
 * Reads and writes template files: a 4-byte magic, a 4-byte little-endian offset, a serialised
 * object or form record, then a BMP picture starting at that offset. Encode writes the header and
 * record into a stream, patches the offset and appends the picture; SplitTemplate checks the magic
 * and offset and gives the record and picture ranges that the decoders read. The file helpers add
 * size-limited reading, atomic writing and error reporting, and FitPreview scales an image into a
 * framed preview.
 */
#include "designer/edit/TemplateFiles.h"

#include "gfx/Canvas.h"
#include "gfx/Pictures.h"
#include "gfx/codecs/Codecs.h"
#include "model/AtomicFile.h"
#include "model/ErrorReporter.h"
#include "model/SiteCodes.h"
#include "model/Utf16.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {

namespace {

// The lowest byte goes to bytes[at]; the caller must make sure at+4 lies within the vector.
void PutUInt32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

uint32_t GetUInt32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16) |
           (uint32_t(bytes[at + 3]) << 24);
}

// Magic, placeholder offset, the record the writer puts, the picture, then the real offset.
template <class WriteRecord>
bool Encode(uint32_t magic, const Bitmap32& picture, std::vector<uint8_t>& bytes,
            WriteRecord write) {
    std::vector<uint8_t> bmp;
    if (!EncodeBmp(picture, bmp)) return false;
    TMemoryStream stream;
    try {
        stream.WriteUInt32(magic);
        // Placeholder for the picture offset, patched once the record's length is known.
        stream.WriteUInt32(0);
        // Stream errors thrown while writing turn into false, just as a writer's own false does.
        if (!write(stream)) return false;
    } catch (const EStreamError&) {
        return false;
    }
    bytes = stream.TakeBytes();
    // The offset field has 32 bits, so header, record and picture together must fit in UINT32_MAX
    // bytes.
    if (bytes.size() > UINT32_MAX - bmp.size()) return false;
    // The offset is the header plus the record, where the picture will begin: a 100-byte record
    // gives offset 108.
    PutUInt32(bytes, 4, uint32_t(bytes.size()));
    bytes.insert(bytes.end(), bmp.begin(), bmp.end());
    return true;
}

std::u16string Damaged(const char16_t* what) {
    return std::u16string(u"The template is damaged: ") + what + u".";
}

// Only the part after the last slash, converted from UTF-8, appears in messages.
std::u16string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return FromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
}

// Any failure of the atomic write is reported under the given site code with the file's name.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes, int site) {
    if (!WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()))) {
        ReportFileError(site, NameOf(path));
        return false;
    }
    return true;
}

} // namespace

bool EncodeObjectTemplate(TAuObject& object, const Bitmap32& icon, std::vector<uint8_t>& bytes) {
    return Encode(kObjectTemplateMagic, icon, bytes,
                  [&](TStream& stream) { return WriteObject(stream, object); });
}

bool EncodeFormTemplate(TFormState& form, const Bitmap32& preview, std::vector<uint8_t>& bytes) {
    return Encode(kFormTemplateMagic, preview, bytes,
                  [&](TStream& stream) { return WriteFormStream(stream, form); });
}

bool SplitTemplate(const std::vector<uint8_t>& bytes, uint32_t magic, TTemplateParts& parts,
                   std::u16string& error) {
    // Fewer than 8 bytes or the wrong magic is a format error rather than damage: the file is not
    // this kind of template.
    if (bytes.size() < 8 || GetUInt32(bytes, 0) != magic) {
        error = kTemplateFormatError;
        return false;
    }
    const uint32_t offset = GetUInt32(bytes, 4);
    // An offset below 8 would overlap the header, and one at or past the end would leave no
    // picture bytes; an offset of exactly 8 means an empty record.
    if (offset < 8 || offset >= bytes.size()) {
        error = Damaged(u"its picture offset lies outside the file");
        return false;
    }
    // The record spans [8, offset), and the picture runs from offset to the end.
    parts = {8, offset, offset};
    return true;
}

bool DecodeObjectTemplate(const std::vector<uint8_t>& bytes, TAuObject& object,
                          std::u16string& error, IObjectHost* host, TAuObject* parent) {
    TTemplateParts parts;
    if (!SplitTemplate(bytes, kObjectTemplateMagic, parts, error)) return false;
    TMemoryReader record(bytes.data() + parts.RecordBegin, parts.RecordEnd - parts.RecordBegin);
    // The record must use its whole range; bytes left over before the picture count as damage too.
    if (!ReadObject(record, object, host, parent) || record.Remaining() != 0) {
        // Children and the control already built are dropped, so a failed object keeps nothing
        // half-read.
        object.Objects.clear();
        object.ObjectControl.reset();
        error = Damaged(u"its object record is cut short or does not end where its picture "
                        u"starts");
        return false;
    }
    return true;
}

bool DecodeFormTemplate(const std::vector<uint8_t>& bytes, TFormState& form,
                        std::u16string& error) {
    TTemplateParts parts;
    if (!SplitTemplate(bytes, kFormTemplateMagic, parts, error)) return false;
    TMemoryReader body(bytes.data() + parts.RecordBegin, parts.RecordEnd - parts.RecordBegin);
    if (!ReadFormStream(body, form, false) || body.Remaining() != 0) {
        // The form is reset so partly read content does not remain.
        form.InitForm(u"");
        error = Damaged(u"its form is cut short or does not end where its picture starts");
        return false;
    }
    return true;
}

bool FormTemplateBody(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& body,
                      std::u16string& error) {
    // The form is decoded only to validate the record; the body returned is the record's bytes
    // exactly as stored.
    TFormState form;
    if (!DecodeFormTemplate(bytes, form, error)) return false;
    // Decoding succeeded, so the offset has already passed SplitTemplate's checks.
    body.assign(bytes.begin() + 8, bytes.begin() + std::ptrdiff_t(GetUInt32(bytes, 4)));
    return true;
}

bool DecodeTemplatePicture(const std::vector<uint8_t>& bytes, uint32_t magic, Bitmap32& picture,
                           std::u16string& error) {
    TTemplateParts parts;
    if (!SplitTemplate(bytes, magic, parts, error)) return false;
    std::string why;
    // The picture's view runs from the offset to the end of the file.
    const codecs::TBytes bmp{bytes.data() + parts.PictureBegin, bytes.size() - parts.PictureBegin};
    int width = 0, height = 0;
    // a picture far beyond a preview's size is no preview
    if (!codecs::BmpSize(bmp, width, height) || width <= 0 || height <= 0 || width > 4096 ||
        height > 4096 || !codecs::DecodeBmp(bmp, picture, why)) {
        // Cleared so a failed decode leaves no partial image.
        picture = Bitmap32();
        error = Damaged(u"its picture is not a readable bitmap");
        return false;
    }
    return true;
}

bool ReadTemplateFile(const std::string& path, std::vector<uint8_t>& bytes, std::u16string& error) {
    bytes.clear();
    // O_NONBLOCK keeps opening a FIFO from waiting for a writer; the fstat check below then
    // refuses anything that is not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat info {};
    // A file over kMaxTemplateFile is refused before any memory is reserved.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kMaxTemplateFile) {
        if (fd >= 0) ::close(fd);
        error = u"\"" + NameOf(path) + u"\" can not be read as a template.";
        return false;
    }
    bytes.resize(size_t(info.st_size));
    size_t done = 0;
    // Reads until the buffer is full, retrying on EINTR; an early end of file or an error stops
    // the loop.
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    // The buffer shrinks to what was read, so a file that got shorter after fstat gives a shorter
    // buffer and still returns true.
    bytes.resize(done);
    return true;
}

// An encode failure is reported under the same site code as a write failure.
bool WriteObjectTemplate(const std::string& path, TAuObject& object, const Bitmap32& icon) {
    std::vector<uint8_t> bytes;
    if (!EncodeObjectTemplate(object, icon, bytes)) {
        ReportFileError(fcWriteObjectTemplate, NameOf(path));
        return false;
    }
    return WriteWhole(path, bytes, fcWriteObjectTemplate);
}

bool WriteFormTemplate(const std::string& path, TFormState& form, const Bitmap32& preview) {
    std::vector<uint8_t> bytes;
    if (!EncodeFormTemplate(form, preview, bytes)) {
        ReportFileError(fcWriteFormTemplate, NameOf(path));
        return false;
    }
    return WriteWhole(path, bytes, fcWriteFormTemplate);
}

// The bytes are written as given; the flag only chooses the site code for an error.
bool WriteTemplateFile(const std::string& path, const std::vector<uint8_t>& bytes, bool form) {
    return WriteWhole(path, bytes, form ? fcWriteFormTemplate : fcWriteObjectTemplate);
}

// Numbers are padded to three digits and grow beyond 999: prefix T tries T001, T002 and so on. The
// loop ends only when taken returns false.
std::string NextTemplateName(const std::string& prefix,
                             const std::function<bool(const std::string&)>& taken) {
    for (long n = 1;; ++n) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%03ld", n);
        std::string name = prefix + digits;
        if (!taken(name)) return name;
    }
}

Bitmap32 FitPreview(const Bitmap32& image, int width, int height) {
    // The preview starts as opaque white with a frame around its whole area; an empty image
    // returns just that.
    Bitmap32 out(width, height, 0xFFFFFFFF);
    TCanvas canvas(out);
    canvas.Brush.Color = 0xE6E6E6;
    canvas.FrameRect({0, 0, width, height});
    if (image.Empty()) return out;
    // scale never exceeds 1, so small images are not enlarged, and 5 pixels of margin are kept. A
    // 400x300 image in a 100x80 preview gives scale min(1, 95/400, 75/300) = 0.2375, so 95x71,
    // placed at (2, 4).
    const double scale =
        std::min({1.0, double(width - 5) / image.Width(), double(height - 5) / image.Height()});
    const int w = std::max(1, int(std::lround(image.Width() * scale)));
    const int h = std::max(1, int(std::lround(image.Height() * scale)));
    const int x0 = (width - w) / 2, y0 = (height - h) / 2;
    // each target pixel averages the source pixels it covers, so that small text stays legible
    for (int y = 0; y < h; ++y) {
        // Each target row covers source rows sy0 up to sy1, at least one: for 300 rows into 71,
        // target row 0 averages source rows 0 to 3.
        const int sy0 = int(int64_t(y) * image.Height() / h);
        const int sy1 = std::max(sy0 + 1, int(int64_t(y + 1) * image.Height() / h));
        for (int x = 0; x < w; ++x) {
            const int sx0 = int(int64_t(x) * image.Width() / w);
            const int sx1 = std::max(sx0 + 1, int(int64_t(x + 1) * image.Width() / w));
            uint64_t sum[4] = {};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint32_t p = image.Pixel(sx, sy);
                    const uint32_t a = p >> 24;
                    // over white, as the list shows it
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (((p >> (8 * c)) & 0xFF) * a + 255 * (255 - a)) / 255;
                    sum[3] += 1;
                }
            uint32_t argb = 0xFF000000;
            for (int c = 0; c < 3; ++c)
                argb |= uint32_t(sum[c] / sum[3]) << (8 * c);
            out.SetPixel(x0 + x, y0 + y, argb);
        }
    }
    return out;
}

} // namespace vl
