// The pictures that the Linux build wrote with its references (make_picture_references) decode
// here, through the Windows codecs, to the same frames and pixels.
#include "gfx/Pictures.h"
#include "support/PictureReference.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace vl {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The largest difference of one channel between two images of the same size.
int LargestDifference(const Bitmap32& a, const Bitmap32& b, int& atX, int& atY) {
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int shift = 0; shift < 32; shift += 8) {
                int d =
                    std::abs(int(a.Row(y)[x] >> shift & 0xFF) - int(b.Row(y)[x] >> shift & 0xFF));
                if (d > largest) {
                    largest = d;
                    atX = x;
                    atY = y;
                }
            }
    return largest;
}

TEST(PictureAgreement, EverySampleDecodesAsOnLinux) {
    const char* folder = std::getenv("VELLORAN_PICTURE_REFERENCES");
    ASSERT_TRUE(folder && *folder) << "VELLORAN_PICTURE_REFERENCES names no folder";
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".reference") continue;
        const std::filesystem::path file = entry.path().parent_path() / entry.path().stem();
        SCOPED_TRACE(file.filename().string());
        test::TPictureReference expected;
        ASSERT_TRUE(test::ReadPictureReference(ReadAll(entry.path()), expected));
        const std::string bytes = ReadAll(file);
        TPicture picture;
        picture.Kind = std::u16string(expected.Kind.begin(), expected.Kind.end());
        picture.Data.assign(bytes.begin(), bytes.end());

        int width = 0, height = 0;
        EXPECT_TRUE(PictureSize(picture, width, height));
        EXPECT_EQ(width, expected.Picture.Width());
        EXPECT_EQ(height, expected.Picture.Height());

        TDecodedPicture actual;
        std::string why;
        ASSERT_TRUE(DecodePicture(picture, actual, &why)) << why;
        EXPECT_EQ(actual.LoopCount, expected.Picture.LoopCount);
        ASSERT_EQ(actual.Frames.size(), expected.Picture.Frames.size());
        for (size_t i = 0; i < actual.Frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Bitmap32& got = actual.Frames[i].Image;
            const Bitmap32& want = expected.Picture.Frames[i].Image;
            EXPECT_EQ(actual.Frames[i].DelayMs, expected.Picture.Frames[i].DelayMs);
            ASSERT_EQ(got.Width(), want.Width());
            ASSERT_EQ(got.Height(), want.Height());
            int x = 0, y = 0;
            EXPECT_LE(LargestDifference(got, want, x, y), expected.Tolerance)
                << "at " << x << "," << y << ": " << std::hex << got.Pixel(x, y) << " against "
                << want.Pixel(x, y);
        }
        ++samples;
    }
    EXPECT_GT(samples, 0) << "no references in " << folder;
}

// Damaged copies of the samples fail cleanly or decode to something within the limits, as the
// Linux codecs do: the imaging component must not be handed anything that makes it misbehave.
TEST(PictureAgreement, DamagedSamplesNeverCrash) {
    const char* folder = std::getenv("VELLORAN_PICTURE_REFERENCES");
    ASSERT_TRUE(folder && *folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".reference") continue;
        const std::filesystem::path file = entry.path().parent_path() / entry.path().stem();
        test::TPictureReference reference;
        ASSERT_TRUE(test::ReadPictureReference(ReadAll(entry.path()), reference));
        const std::string bytes = ReadAll(file);
        for (size_t cut :
             {size_t(0), size_t(1), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
            TPicture picture;
            picture.Kind = std::u16string(reference.Kind.begin(), reference.Kind.end());
            picture.Data.assign(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
            TDecodedPicture out;
            if (DecodePicture(picture, out)) {
                EXPECT_LE(out.Width(), kMaxPictureSide);
                EXPECT_LE(out.Height(), kMaxPictureSide);
            }
        }
        for (size_t at = 0; at < bytes.size(); at += 7) {
            TPicture picture;
            picture.Kind = std::u16string(reference.Kind.begin(), reference.Kind.end());
            picture.Data.assign(bytes.begin(), bytes.end());
            picture.Data[at] ^= 0xA5;
            TDecodedPicture out;
            if (DecodePicture(picture, out)) {
                EXPECT_LE(out.Width(), kMaxPictureSide);
            }
        }
    }
}

} // namespace
} // namespace vl
