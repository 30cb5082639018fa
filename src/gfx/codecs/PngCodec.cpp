// PNG through libpng. Its errors come back by longjmp to the one function that set the jump;
// nothing with a destructor lives between that setjmp and libpng, and no C++ exception crosses
// libpng's frames.
#include "gfx/codecs/Codecs.h"

#include <bit>
#include <csetjmp>
#include <cstring>
#include <png.h>

namespace vl::codecs {

namespace {

struct TPngError {
    char Message[128] = "PNG error";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<TPngError*>(png_get_error_ptr(png));
    std::strncpy(error->Message, message ? message : "PNG error", sizeof error->Message - 1);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct TPngSource {
    TBytes Data;
    size_t Position = 0;
};

void ReadFromMemory(png_structp png, png_bytep target, size_t count) {
    auto* source = static_cast<TPngSource*>(png_get_io_ptr(png));
    if (count > source->Data.size() - source->Position) png_error(png, "PNG data ends early");
    std::memcpy(target, source->Data.data() + source->Position, count);
    source->Position += count;
}

// Bytes B, G, R, A in memory are the uint32 0xAARRGGBB only on little-endian machines.
void FixByteOrder(Bitmap32& image) {
    if constexpr (std::endian::native == std::endian::big) {
        for (int y = 0; y < image.Height(); ++y)
            for (uint32_t& p : std::span(image.Row(y), size_t(image.Width())))
                p = (p >> 24) | (p >> 8 & 0xFF00) | (p << 8 & 0xFF0000) | (p << 24);
    }
}

bool ReadPng(png_structp png, png_infop info, TPngSource* source, Bitmap32& out,
             std::vector<png_bytep>& rows, TPngError& error) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_cache_max(png, 1000);
    png_set_chunk_malloc_max(png, 16 << 20); // text and profiles; no real picture comes near
    png_set_read_fn(png, source, ReadFromMemory);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!SizeAllowed(width, height)) {
        std::strcpy(error.Message, "PNG too large");
        return false;
    }
    // Every colour type and depth ends as 8-bit B, G, R, A.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "Unexpected PNG layout");

    out.SetSize(int(width), int(height));
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.Row(int(y)));
    png_read_image(png, rows.data());
    return true;
}

struct TPngSink {
    std::vector<uint8_t>* Out = nullptr;
};

void WriteToMemory(png_structp png, png_bytep data, size_t count) {
    auto* sink = static_cast<TPngSink*>(png_get_io_ptr(png));
    try {
        sink->Out->insert(sink->Out->end(), data, data + count);
    } catch (...) {
        png_error(png, "Out of memory");
    }
}

void FlushMemory(png_structp) {}

bool WritePng(png_structp png, png_infop info, const Bitmap32& image, TPngSink* sink,
              std::vector<uint8_t>& row) {
    if (setjmp(png_jmpbuf(png))) return false;

    bool opaque = true;
    for (uint32_t p : image.Pixels())
        opaque = opaque && AlphaOf(p) == 255;
    const int channels = opaque ? 3 : 4;
    png_set_write_fn(png, sink, WriteToMemory, FlushMemory);
    png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    row.resize(size_t(image.Width()) * size_t(channels));
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* dst = row.data();
        for (uint32_t p : std::span(image.Row(y), size_t(image.Width()))) {
            *dst++ = RedOf(p);
            *dst++ = GreenOf(p);
            *dst++ = BlueOf(p);
            if (channels == 4) *dst++ = AlphaOf(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool DecodePng(TBytes data, Bitmap32& out, std::string& why) {
    out = Bitmap32();
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        why = "Not a PNG file";
        return false;
    }
    TPngError error;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    TPngSource source{data, 8};
    std::vector<png_bytep> rows;
    bool ok = false;
    if (info) {
        try {
            ok = ReadPng(png, info, &source, out, rows, error);
        } catch (const std::exception&) {
            std::strcpy(error.Message, "Out of memory");
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        why = error.Message;
        out = Bitmap32();
        return false;
    }
    FixByteOrder(out);
    return true;
}

bool PngSize(TBytes data, int& width, int& height) {
    // The signature, then IHDR first: length 13, the type, width and height big-endian.
    if (data.size() < 24 || png_sig_cmp(data.data(), 0, 8) != 0 ||
        std::memcmp(data.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 |
               uint32_t(data[at + 2]) << 8 | data[at + 3];
    };
    uint32_t w = be32(16), h = be32(20);
    if (!SizeAllowed(w, h)) return false;
    width = int(w);
    height = int(h);
    return true;
}

} // namespace vl::codecs

namespace vl {

bool EncodePng(const Bitmap32& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.Empty()) return false;
    codecs::TPngError error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, codecs::OnPngError,
                                              codecs::OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    codecs::TPngSink sink{&out};
    std::vector<uint8_t> row;
    bool ok = false;
    if (info) {
        try {
            ok = codecs::WritePng(png, info, image, &sink, row);
        } catch (const std::exception&) {
        }
    }
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return ok;
}

} // namespace vl
