/*
 * Tests object and form template files. Each file has a 4-byte magic, then a 4-byte little-endian
 * offset to the picture, then the record or form body, then the picture. The tests encode and
 * decode to the same bytes, go through a file and back, and check that damaged headers and offsets
 * are refused with a reason. They also cover the free-counter naming, the fitting of previews into
 * a grey frame, and the refusal to write through a symbolic link.
 */
#include "designer/edit/TemplateFiles.h"

#include "gfx/Pictures.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace vl {
namespace {

using Bytes = std::vector<uint8_t>;

// Red grows with x and green with y, so a picture that comes back shifted or swapped fails the
// equality check.
Bitmap32 Picture(int width, int height) {
    Bitmap32 picture(width, height, 0xFFFFFFFF);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, 0xFF000000 | uint32_t(x * 2) << 16 | uint32_t(y * 2) << 8);
    return picture;
}

// Reads a little-endian 32-bit value at the given byte offset.
uint32_t At(const Bytes& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// A group box holding two children, so the record carries nested objects.
std::unique_ptr<TAuObject> SampleTree() {
    auto box = test::SampleObject(otGroupBox, u"GroupBox1", 2);
    box->AddChild(test::SampleObject(otFadeButton, u"FadeButton1", 2));
    box->AddChild(test::SampleObject(otLabel, u"Label1", 4));
    return box;
}

TEST(TemplateFiles, AnObjectTemplateIsItsHeaderRecordAndIconAndReadsBackToItsBytes) {
    auto object = SampleTree();
    const Bitmap32 icon = Picture(kObjectIconWidth, kObjectIconHeight);
    Bytes bytes;
    ASSERT_TRUE(EncodeObjectTemplate(*object, icon, bytes));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x27, 0x78, 0x0F, 0x02}));
    const uint32_t offset = At(bytes, 4);
    TMemoryStream record;
    ASSERT_TRUE(WriteObject(record, *object));
    // The picture offset is 8 header bytes plus the record's size, so the picture starts right
    // after the record.
    EXPECT_EQ(offset, 8 + record.Size());
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + offset), record.Bytes());
    EXPECT_EQ(bytes[offset], 'B');

    // through a file and back: the same bytes
    test::TTempDir dir;
    ASSERT_TRUE(WriteObjectTemplate(dir / "Button001", *object, icon));
    Bytes read;
    std::u16string error;
    // Reading the file must give exactly the encoded bytes.
    ASSERT_TRUE(ReadTemplateFile(dir / "Button001", read, error));
    EXPECT_EQ(read, bytes);
    TAuObject back;
    // The decoded object and icon are encoded again below, and they must give the same bytes.
    ASSERT_TRUE(DecodeObjectTemplate(read, back, error)) << ToUtf8(error);
    Bitmap32 iconBack;
    ASSERT_TRUE(DecodeTemplatePicture(read, kObjectTemplateMagic, iconBack, error));
    EXPECT_EQ(iconBack, icon);
    Bytes again;
    ASSERT_TRUE(EncodeObjectTemplate(back, iconBack, again));
    EXPECT_EQ(again, bytes);
}

TEST(TemplateFiles, AFormTemplateReadsBackToItsBytes) {
    TFormState form;
    test::BuildSampleForm(form, 1);
    const Bitmap32 preview = Picture(kFormPreviewWidth, kFormPreviewHeight);
    test::TTempDir dir;
    ASSERT_TRUE(WriteFormTemplate(dir / "001", form, preview));
    Bytes bytes;
    std::u16string error;
    ASSERT_TRUE(ReadTemplateFile(dir / "001", bytes, error));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x37, 0xEC, 0x65, 0x01}));

    TFormState back;
    ASSERT_TRUE(DecodeFormTemplate(bytes, back, error)) << ToUtf8(error);
    EXPECT_EQ(back.Caption, form.Caption);
    Bytes body;
    ASSERT_TRUE(FormTemplateBody(bytes, body, error));
    // The body is the bytes between the 8-byte header and the picture, so its size plus 8 equals
    // the offset.
    EXPECT_EQ(body.size() + 8, At(bytes, 4));
    Bitmap32 previewBack;
    ASSERT_TRUE(DecodeTemplatePicture(bytes, kFormTemplateMagic, previewBack, error));
    Bytes again;
    ASSERT_TRUE(EncodeFormTemplate(back, previewBack, again));
    EXPECT_EQ(again, bytes);
    // one kind's file is not the other's
    TAuObject object;
    // The form file's magic differs from an object template's, so decoding it as an object fails
    // with the format error.
    EXPECT_FALSE(DecodeObjectTemplate(bytes, object, error));
    EXPECT_EQ(error, kTemplateFormatError);
}

TEST(TemplateFiles, ADamagedTemplateLoadsNothingAndSaysWhy) {
    auto object = SampleTree();
    Bytes good;
    ASSERT_TRUE(EncodeObjectTemplate(*object, Picture(96, 48), good));
    const uint32_t offset = At(good, 4);
    // Rewrites only the offset field, little-endian, and leaves the record and picture as they
    // are.
    auto withOffset = [&](uint32_t value) {
        Bytes bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[4 + size_t(i)] = uint8_t(value >> (8 * i));
        return bytes;
    };
    // the record loses its last bytes, the icon follows at once
    auto cutRecord = [&](uint32_t cut) {
        // Keeps the first offset − cut bytes, then appends the picture, and stores offset − cut so
        // the header still points at the picture.
        Bytes bytes(good.begin(), good.begin() + (offset - cut));
        bytes.insert(bytes.end(), good.begin() + offset, good.end());
        for (int i = 0; i < 4; ++i)
            bytes[4 + size_t(i)] = uint8_t((offset - cut) >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* Why;
        Bytes File;
        const char16_t* Says;
        bool IconReads;
    };
    // Header faults report a format error. Offsets outside the space after the header report the
    // picture offset. An offset that does not end the record exactly reports the record cut short.
    // Only the truncated record still lets the icon read, because its offset points at an intact
    // picture.
    const Case cases[] = {
        {"empty", {}, u"File format error.", false},
        {"shorter than its header", Bytes(good.begin(), good.begin() + 7), u"File format error.",
         false},
        {"wrong magic",
         [&] {
             Bytes bytes = good;
             bytes[0] ^= 1;
             return bytes;
         }(),
         u"File format error.", false},
        {"icon offset past the end", withOffset(uint32_t(good.size()) + 100), u"picture offset",
         false},
        {"icon offset at the end", withOffset(uint32_t(good.size())), u"picture offset", false},
        {"icon offset inside the header", withOffset(4), u"picture offset", false},
        {"icon offset negative", withOffset(0xFFFFFFF0), u"picture offset", false},
        {"truncated record", cutRecord(3), u"cut short", true},
        {"icon offset short of the record's end", withOffset(offset - 1), u"cut short", false},
        {"icon offset past the record's end", withOffset(offset + 1), u"cut short", false},
    };
    for (const Case& c : cases) {
        test::TRecordingMessages messages; // the record reader reports its own failures
        TAuObject back;
        std::u16string error;
        EXPECT_FALSE(DecodeObjectTemplate(c.File, back, error)) << c.Why;
        EXPECT_NE(error.find(c.Says), std::u16string::npos) << c.Why << ": " << ToUtf8(error);
        // A failed decode adds no children to the target object.
        EXPECT_TRUE(back.Objects.empty()) << c.Why;
        Bitmap32 icon;
        EXPECT_EQ(DecodeTemplatePicture(c.File, kObjectTemplateMagic, icon, error), c.IconReads)
            << c.Why;
    }
}

// A name is the prefix plus the lowest free three-digit counter, starting at 001. Names with
// another prefix, such as Label002, do not count. Once 001 to 999 are all taken, the counter goes
// on to 1000.
TEST(TemplateFiles, NamesTakeTheFirstFreeCounter) {
    struct Case {
        std::string Prefix;
        std::set<std::string> Taken;
        std::string Name;
    };
    // Holds every name from 001 to 999.
    std::set<std::string> full;
    for (int n = 1; n <= 999; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "%03d", n);
        full.insert(name);
    }
    const Case cases[] = {
        {"", {}, "001"},
        {"Button", {"Button001", "Button003", "Label002"}, "Button002"},
        {"", {"001", "002"}, "003"},
        {"", full, "1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            NextTemplateName(c.Prefix, [&](const std::string& n) { return c.Taken.count(n); }),
            c.Name);
}

TEST(TemplateFiles, PreviewsFitWithoutGrowingInsideALightGreyFrame) {
    struct Case {
        int Width, Height;
        int Left, Top, Right, Bottom; // where the image lands, one past its last pixel
    };
    // The limiting side sets the scale. A small image keeps its size and is centred: (144 − 20) /
    // 2 = 62 and (96 − 10) / 2 = 43 give its top-left corner.
    const Case cases[] = {
        {696, 480, 6, 2, 138, 93},   // the height limits: 132 x 91
        {1000, 100, 2, 41, 141, 55}, // the width limits: 139 x 14
        {20, 10, 62, 43, 82, 53},    // small: as it is, centred
    };
    for (const Case& c : cases) {
        const Bitmap32 fitted = FitPreview(Bitmap32(c.Width, c.Height, 0xFF000000), 144, 96);
        ASSERT_EQ(fitted.Width(), 144);
        ASSERT_EQ(fitted.Height(), 96);
        // Finds the box around the black pixels, with right and bottom one past the last.
        int left = 144, top = 96, right = 0, bottom = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 144; ++x)
                if (fitted.Pixel(x, y) == 0xFF000000) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        EXPECT_EQ((std::vector<int>{left, top, right, bottom}),
                  (std::vector<int>{c.Left, c.Top, c.Right, c.Bottom}))
            << c.Width << " x " << c.Height;
        // A pixel on the left edge and the top-right corner are both the light grey frame colour.
        EXPECT_EQ(fitted.Pixel(0, 50), 0xFFE6E6E6u);
        EXPECT_EQ(fitted.Pixel(143, 0), 0xFFE6E6E6u);
    }
}

TEST(TemplateFiles, WritingNeverFollowsALink) {
    test::TTempDir dir;
    dir.WriteFile("elsewhere", "kept");
    // The template's name is a link to another file.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "Label001");
    test::TRecordingMessages messages;
    auto object = SampleTree();
    // The write fails, the linked file still holds "kept", and exactly one message names the
    // template.
    EXPECT_FALSE(WriteObjectTemplate(dir / "Label001", *object, Picture(96, 48)));
    EXPECT_EQ(test::ReadWholeFile(dir / "elsewhere"), (Bytes{'k', 'e', 'p', 't'}));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].Text.find("Label001"), std::string::npos);
    EXPECT_NE(messages.Messages[0].Text.find("/106"), std::string::npos);
}

} // namespace
} // namespace vl
