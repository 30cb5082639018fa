// Writes what the Windows build's tests compare with: sample pictures of every format the imaging
// libraries read, each with how this build decodes it (FOLDER/pictures), and lines of text as this
// build draws them (FOLDER/text). make_references FOLDER
#include "gfx/PictureSamples.h"
#include "model/AtomicFile.h"
#include "support/PictureReference.h"
#include "support/TextReference.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <tiffio.h>
#include <vector>

using namespace vl;

namespace {

Bitmap32 Gradient(int width, int height, bool alpha) {
    Bitmap32 image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Row(y)[x] =
                Argb(alpha ? uint8_t(255 - 20 * y) : 255, uint8_t(x * 255 / width),
                     uint8_t(y * 255 / height), uint8_t((x + y) * 255 / (width + height)));
    return image;
}

test::TPngParams Png(int colorType, int depth, bool interlaced) {
    test::TPngParams p;
    p.Width = 7;
    p.Height = 5;
    p.ColorType = colorType;
    p.BitDepth = depth;
    p.Interlaced = interlaced;
    const int channels = colorType == 6 ? 4 : colorType == 2 ? 3 : colorType == 4 ? 2 : 1;
    const size_t rowBytes = (size_t(p.Width) * channels * depth + 7) / 8;
    for (int y = 0; y < p.Height; ++y) {
        test::Bytes row(rowBytes);
        for (size_t i = 0; i < rowBytes; ++i)
            row[i] = uint8_t(i * 37 + y * 61);
        p.Rows.push_back(row);
    }
    if (colorType == 3) {
        for (int i = 0; i < (1 << depth); ++i)
            for (int c = 0; c < 3; ++c)
                p.Palette.push_back(uint8_t(i * 53 + c * 90));
        p.Trns = {0, 128, 255, 30};
    }
    return p;
}

struct TSample {
    std::string Name;
    std::string Kind;
    int Tolerance;
    test::Bytes Data;
};

std::vector<TSample> Samples() {
    const std::vector<uint32_t> palette = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                           0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFFFF};
    auto frame = [](int left, int top, int width, int height, int disposal, int delay,
                    int transparent, bool interlaced) {
        test::TGifFrame f{left, top, width, height, {}, disposal, delay, transparent, interlaced};
        for (int i = 0; i < width * height; ++i)
            f.Indices.push_back(uint8_t((i * 3 + left) % 8));
        return f;
    };
    std::vector<test::TGifFrame> animation = {
        frame(0, 0, 8, 6, 1, 10, -1, false), frame(2, 1, 4, 3, 2, 20, 3, false),
        frame(1, 2, 5, 4, 3, 5, 0, true), frame(3, 0, 4, 6, 0, 0, -1, false)};

    std::vector<uint8_t> cmyk;
    for (int i = 0; i < 8 * 8; ++i)
        for (int c = 0; c < 4; ++c)
            cmyk.push_back(uint8_t(i * 4 + c * 50));

    // Lossless formats agree exactly, save where a decoder may round differently when it scales
    // 16-bit samples down or undoes premultiplied alpha; JPEG decoders may differ in their IDCT
    // and upsampling.
    test::Bytes bmp;
    EncodeBmp(Gradient(5, 3, true), bmp);
    return {
        {"alpha.bmp", "TBitmap", 0, bmp},
        {"png-inside.ico", "TIcon", 0,
         test::WriteIco({{7, 5, 32, test::WritePng(Png(6, 8, false))}})},
        {"rgba.png", "TPngImage", 0, test::WritePng(Png(6, 8, false))},
        {"rgb-interlaced.png", "TPngImage", 0, test::WritePng(Png(2, 8, true))},
        {"palette-trns.png", "TPngImage", 0, test::WritePng(Png(3, 2, false))},
        {"grey16.png", "TPngImage", 1, test::WritePng(Png(0, 16, false))},
        {"grey-alpha.png", "TPngImage", 0, test::WritePng(Png(4, 8, false))},
        {"baseline.jpg", "TJPEGImage", 8,
         test::WriteJpeg(Gradient(33, 17, false), test::TJpegMode::Baseline)},
        {"progressive.jpg", "TJPEGImage", 8,
         test::WriteJpeg(Gradient(16, 16, false), test::TJpegMode::Progressive)},
        {"grey.jpg", "TJPEGImage", 8,
         test::WriteJpeg(Gradient(9, 9, false), test::TJpegMode::Grey)},
        {"cmyk-adobe.jpg", "TJPEGImage", 8, test::WriteCmykJpeg(8, 8, cmyk, true)},
        {"still.gif", "TGIFImage", 0,
         test::WriteGif(5, 3, palette, {frame(1, 1, 2, 2, 0, 0, -1, false)})},
        {"animation.gif", "TGIFImage", 0, test::WriteGif(8, 6, palette, animation, 3)},
        {"rgb-lzw.tif", "TWICImage", 0,
         test::WriteTiff(Gradient(6, 4, false), test::TTiffMode::Rgb, COMPRESSION_LZW)},
        {"rgba.tif", "TWICImage", 1,
         test::WriteTiff(Gradient(6, 4, true), test::TTiffMode::Rgba, COMPRESSION_NONE)},
        {"grey.tif", "TWICImage", 0,
         test::WriteTiff(Gradient(6, 4, false), test::TTiffMode::Grey, COMPRESSION_ADOBE_DEFLATE)},
    };
}

} // namespace

bool Write(const std::string& path, const std::string& content) {
    if (WriteFileAtomically(path, content)) return true;
    std::fprintf(stderr, "make_references: cannot write %s\n", path.c_str());
    return false;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_references FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/pictures";
    const std::string textFolder = std::string(argv[1]) + "/text";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::create_directories(textFolder, error);
    for (const test::TTextCase& c : test::TextCases())
        if (!Write(textFolder + "/" + c.Name + ".reference",
                   test::WriteTextReference(test::DrawCase(c))))
            return 1;
    for (const TSample& sample : Samples()) {
        test::TPictureReference reference{sample.Kind, sample.Tolerance, {}};
        TPicture picture;
        picture.Kind = std::u16string(sample.Kind.begin(), sample.Kind.end());
        picture.Data = sample.Data;
        std::string why;
        if (!DecodePicture(picture, reference.Picture, &why)) {
            std::fprintf(stderr, "make_references: %s does not decode: %s\n", sample.Name.c_str(),
                         why.c_str());
            return 1;
        }
        const std::string path = folder + "/" + sample.Name;
        if (!Write(path, std::string(sample.Data.begin(), sample.Data.end())) ||
            !Write(path + ".reference", test::WritePictureReference(reference)))
            return 1;
    }
    return 0;
}
