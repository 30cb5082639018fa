#pragma once

#include "gfx/Bitmap32.h"
#include "model/Picture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vl {

// No picture decodes larger than this on either side, nor to more than kMaxPictureBytes of pixels
// (all frames together): a corrupt header must not make us allocate gigabytes.
constexpr int kMaxPictureSide = 16384;
constexpr size_t kMaxPictureBytes = size_t(256) << 20;

struct TPictureFrame {
    Bitmap32 Image;  // the whole picture as it shows while this frame is on
    int DelayMs = 0; // how long the frame stays, as stored (GIF keeps 1/100 s)
};

// A picture decoded for painting: one frame for still kinds, every composed frame of a GIF.
struct TDecodedPicture {
    std::vector<TPictureFrame> Frames;
    // The repeat count of a GIF's NETSCAPE extension (0: forever); -1 when the file has none.
    int LoopCount = -1;

    bool Empty() const { return Frames.empty(); }
    int Width() const { return Frames.empty() ? 0 : Frames.front().Image.Width(); }
    int Height() const { return Frames.empty() ? 0 : Frames.front().Image.Height(); }
    const Bitmap32& Image() const; // the first frame; an empty bitmap when there is none
    void Clear() {
        Frames.clear();
        LoopCount = -1;
    }
};

// Decodes the picture's bytes by its kind. Reports nothing, since painting decodes in many
// places: false with an empty result for an empty, unknown, corrupt or oversized picture and for
// a metafile, which nothing here renders. reason, when given, receives a short description.
bool DecodePicture(const TPicture& picture, TDecodedPicture& out, std::string* reason = nullptr);

// The same for showing a stored picture: a picture whose bytes do not decode gets the error
// report with the site code of reading a picture, once in the process however often it is decoded
// again (repaints, forms made again). An empty picture and a metafile fail without a report,
// since nothing is wrong with them.
bool DecodePictureReported(const TPicture& picture, TDecodedPicture& out);

// The picture's size in pixels from its header alone where the format allows (a TIFF opens its
// first directory; an icon reads the header of the image it would show). Metafiles give their
// frame at 96 dpi. A picture whose size is known here may still fail to decode.
bool PictureSize(const TPicture& picture, int& width, int& height);

// The kind name that fits a file's bytes by their magic number, or empty: for pictures loaded
// from files. TIFF and anything else only the imaging component reads is "TWICImage".
std::u16string PictureKindOfData(const std::vector<uint8_t>& data);

// Encoders: an RGBA PNG (RGB when every pixel is opaque), and a 32-bit BMP with a version 5
// header whose alpha mask keeps the alpha. Both fail on an empty image.
bool EncodePng(const Bitmap32& image, std::vector<uint8_t>& out);
// The same pixels for a file made again at will: faster to write, a little larger.
bool EncodePngQuickly(const Bitmap32& image, std::vector<uint8_t>& out);
bool EncodeBmp(const Bitmap32& image, std::vector<uint8_t>& out);

} // namespace vl
