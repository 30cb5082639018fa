#pragma once

#include "gfx/Bitmap32.h"
#include "model/AuObject.h"
#include "model/FormStream.h"
#include "model/ObjectStream.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vl {

// Template files: a magic, the offset of the picture, one object record (object templates) or
// one form body (form templates), then the picture as a BMP file image.
inline constexpr uint32_t kObjectTemplateMagic = 0x020F7827;
inline constexpr uint32_t kFormTemplateMagic = 0x0165EC37;
inline constexpr int kObjectIconWidth = 96, kObjectIconHeight = 48;
inline constexpr int kFormPreviewWidth = 144, kFormPreviewHeight = 96;
// Far beyond any template; a larger file is not read.
inline constexpr int64_t kMaxTemplateFile = 256LL << 20;

inline constexpr char16_t kTemplateFormatError[] = u"File format error.";

// The file's bytes; false when the object or form does not encode or the picture is empty.
bool EncodeObjectTemplate(TAuObject& object, const Bitmap32& icon, std::vector<uint8_t>& bytes);
bool EncodeFormTemplate(TFormState& form, const Bitmap32& preview, std::vector<uint8_t>& bytes);

// Where the parts of a template file lie, every offset checked against the file.
struct TTemplateParts {
    size_t RecordBegin = 8, RecordEnd = 0; // the record ends where the picture starts
    size_t PictureBegin = 0;
};
// False with the author's message: a wrong magic is "File format error.", a picture offset
// outside the file or inside the header says so.
bool SplitTemplate(const std::vector<uint8_t>& bytes, uint32_t magic, TTemplateParts& parts,
                   std::u16string& error);

// The template's object or form; a record that is cut short or does not end where the picture
// starts fails with a message and leaves nothing (the object or form is reset).
bool DecodeObjectTemplate(const std::vector<uint8_t>& bytes, TAuObject& object,
                          std::u16string& error, IObjectHost* host = nullptr,
                          TAuObject* parent = nullptr);
bool DecodeFormTemplate(const std::vector<uint8_t>& bytes, TFormState& form, std::u16string& error);
// The form body's bytes alone, checked to decode, for a caller that loads them itself.
bool FormTemplateBody(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& body,
                      std::u16string& error);
// The picture; any size the BMP has.
bool DecodeTemplatePicture(const std::vector<uint8_t>& bytes, uint32_t magic, Bitmap32& picture,
                           std::u16string& error);

// Whole files. Writing replaces the file atomically and never through a link; each failure is
// reported with the file's name and returns false.
bool ReadTemplateFile(const std::string& path, std::vector<uint8_t>& bytes, std::u16string& error);
bool WriteObjectTemplate(const std::string& path, TAuObject& object, const Bitmap32& icon);
bool WriteFormTemplate(const std::string& path, TFormState& form, const Bitmap32& preview);
// A template file's bytes as they are, reported as the kind's write.
bool WriteTemplateFile(const std::string& path, const std::vector<uint8_t>& bytes, bool form);

// A template's file name: prefix (a kind's base name, or empty for forms) with the first free
// three-digit counter, more digits beyond 999.
std::string NextTemplateName(const std::string& prefix,
                             const std::function<bool(const std::string&)>& taken);

// The picture of an object or a form fitted into a white picture of width × height: scaled down
// (never up) within width − 5 × height − 5 keeping its aspect, centred, framed in light grey.
Bitmap32 FitPreview(const Bitmap32& image, int width, int height);

} // namespace vl
