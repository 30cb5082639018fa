/*
 * Checks the stream primitives: length-prefixed UTF-16 strings, UTF-16 and UTF-8 conversion, error
 * text, messages held back on one thread, and the byte forms of fonts, pictures, fade parameters,
 * text effects and clipboard blocks. Writers are compared with exact bytes through Encode. Readers
 * are fed bad input, and TRecordingMessages captures the message each failure shows.
 */
#include "model/ClipboardBlock.h"
#include "model/ErrorReporter.h"
#include "model/FadeParam.h"
#include "model/Font.h"
#include "model/Picture.h"
#include "model/Primitives.h"
#include "model/TextEffect.h"
#include "model/Utf16.h"
#include "support/RecordingMessages.h"
#include "support/Bytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace vl {
namespace {

using test::B;
using test::Bytes;
using test::Encode;
using test::TRecordingMessages;

// A 32-bit count of UTF-16 units comes first, then each unit with its low byte first. The euro
// sign is a single unit, 0x20AC.
TEST(String, EncodesCountAndUtf16Units) {
    EXPECT_EQ(Encode([](TStream& s) { return WriteString(s, u""); }), B({0, 0, 0, 0}));
    EXPECT_EQ(Encode([](TStream& s) { return WriteString(s, u"abc"); }),
              B({3, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0}));
    EXPECT_EQ(Encode([](TStream& s) { return WriteString(s, u"\u20AC"); }), B({1, 0, 0, 0, 0xAC, 0x20}));
}

// A count of -1 reads as an empty string with success. Only the count is consumed, so the 'a'
// after it is still unread.
TEST(String, NegativeCountIsEmptyAndConsumesOnlyTheCount) {
    TMemoryStream s(B({0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0}));
    std::u16string text = u"old";
    EXPECT_TRUE(ReadString(s, text));
    EXPECT_EQ(text, u"");
    EXPECT_EQ(s.Position(), 4);
}

TEST(String, TruncatedOrAbsurdCountFailsWithReadStringCode) {
    // The cases are a count of 3 with one unit present, a count of 0x7FFFFFFF, and a count cut to
    // two bytes. Each one fails, clears the text and shows one message with code 0/5210.
    for (Bytes bytes : {B({3, 0, 0, 0, 0x61, 0}), B({0xFF, 0xFF, 0xFF, 0x7F}), B({1, 0})}) {
        TRecordingMessages messages;
        TMemoryStream s(bytes);
        std::u16string text = u"old";
        EXPECT_FALSE(ReadString(s, text));
        EXPECT_EQ(text, u"");
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Caption, "Error");
        EXPECT_EQ(messages.Messages[0].Icon, TMsgIcon::Error);
        EXPECT_NE(messages.Messages[0].Text.find("(Error Code: 0/5210)."), std::string::npos)
            << messages.Messages[0].Text;
    }
}

TEST(Utf16, CodePointsAndSurrogatesBothWays) {
    struct Case {
        char32_t code;
        std::u16string units;
    } cases[] = {{U'A', u"A"},
                 {0xFFFF, u"\uFFFF"},
                 {0x10000, u"\xD800\xDC00"},
                 {0x1F600, u"\xD83D\xDE00"},
                 {0x10FFFF, u"\xDBFF\xDFFF"},
                 {0x110000, u"\uFFFD"}};
    for (const Case& c : cases) {
        std::u16string out;
        AppendCodePoint(c.code, out);
        EXPECT_EQ(out, c.units) << uint32_t(c.code);
        size_t i = 0;
        // NextCodePoint moves i past every unit it consumed.
        EXPECT_EQ(NextCodePoint(out, i), c.code > 0x10FFFF ? 0xFFFD : c.code);
        EXPECT_EQ(i, out.size());
    }
    // lone halves read as one replacement each and never swallow the next unit
    std::u16string lone = u"\xDC00" u"a" u"\xD800";
    size_t i = 0;
    EXPECT_EQ(NextCodePoint(lone, i), 0xFFFDu);
    EXPECT_EQ(NextCodePoint(lone, i), U'a');
    EXPECT_EQ(NextCodePoint(lone, i), 0xFFFDu);
    EXPECT_EQ(i, lone.size());
    // A surrogate pair and an accented letter survive the trip through UTF-8 and back.
    EXPECT_EQ(FromUtf8(ToUtf8(u"\xD83D\xDE00\u00e9")), u"\xD83D\xDE00\u00e9");
}

TEST(ErrorReporter, FormatsOsTextCodesAndFileName) {
    // The text is followed by "(Error Code: os/app)." with a closing full stop.
    EXPECT_EQ(ErrorReportText(2, u"No such file or directory", 105),
              u"No such file or directory (Error Code: 2/105).");
    TRecordingMessages messages;
    // ReportFileError takes the OS code and text from errno and puts the quoted file name first.
    errno = ENOENT;
    ReportFileError(105, u"/menu/autorun.vlrprj");
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text,
              "\"/menu/autorun.vlrprj\", No such file or directory (Error Code: 2/105).");
    // ReportInvalidData shows fixed text with a Data Error caption and an information icon.
    errno = 0;
    ReportInvalidData();
    EXPECT_EQ(messages.Messages[1].Text, "Invalid data, maybe software version problem.");
    EXPECT_EQ(messages.Messages[1].Caption, "Data Error");
    EXPECT_EQ(messages.Messages[1].Icon, TMsgIcon::Information);
    ShowErrorText(u"boom");
    EXPECT_EQ(messages.Messages[2].Text, "boom");
    EXPECT_EQ(messages.Messages[2].Caption, "Error");
}

// Messages of a thread that holds them reach nobody until replayed, in order, wherever the
// replay runs; the other threads and the thread after the holder's end show theirs as usual.
TEST(HeldMessages, WaitForTheirReplayAndLeaveOtherThreadsAlone) {
    TRecordingMessages messages;
    std::vector<THeldMessage> held;
    std::thread worker([&] {
        // While the holder lives, messages from this thread are held and not shown.
        THeldMessages holder;
        ShowErrorText(u"first");
        // A held question shows nothing and answers mrNo.
        EXPECT_EQ(ShowMessageBox(u"second?", u"Ask", TMsgIcon::Question, TMsgButtons::YesNo),
                  TModalResult::mrNo);
        // A thread started from the holding thread is not held.
        std::thread([] { ShowErrorText(u"elsewhere"); }).join();
        held = holder.Take();
    });
    worker.join();
    // Only the message from the inner thread has been shown so far.
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"elsewhere"});
    // A message from another thread after the worker has ended is shown at once.
    std::thread([] { ShowErrorText(u"after"); }).join();
    // Replaying on another thread shows the held messages in order and keeps their captions and
    // buttons.
    ReplayMessages(held);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"elsewhere", "after", "first", "second?"}));
    EXPECT_EQ(messages.Messages[3].Caption, "Ask");
    EXPECT_EQ(messages.Messages[3].Buttons, TMsgButtons::YesNo);
}

TEST(Font, EncodesFieldsInOrderWithStyleBits) {
    TFont font;
    font.Name = u"Tahoma";
    font.Color = 0;
    font.Size = 8;
    font.Charset = 0;
    font.Style = fsBold | fsUnderline;
    Bytes bytes = Encode([&](TStream& s) { return WriteFont(s, font); });
    // A 4-byte count and 12 bytes for the six units of Tahoma come first, then 10 bytes of fields
    // ending with the style byte.
    ASSERT_EQ(bytes.size(), 4u + 12 + 4 + 4 + 1 + 1);
    // Bold together with underline gives a style byte of 0x05.
    EXPECT_EQ(bytes.back(), 0x05);
    TMemoryStream s(bytes);
    TFont read;
    // The target starts with another name, so equality shows that every field was read.
    read.Name = u"x";
    EXPECT_TRUE(ReadFont(s, read));
    EXPECT_EQ(read, font);
}

// No picture, and a kind with no data, both write just a zero count. Reading a zero count empties
// a picture that had data, and its display name becomes None.
TEST(Picture, EmptyPictureIsAnEmptyString) {
    TPicture none;
    EXPECT_EQ(Encode([&](TStream& s) { return WritePicture(s, none); }), B({0, 0, 0, 0}));
    TPicture kindOnly{u"TPngImage", {}};
    EXPECT_EQ(Encode([&](TStream& s) { return WritePicture(s, kindOnly); }), B({0, 0, 0, 0}));
    TMemoryStream s(B({0, 0, 0, 0}));
    TPicture target{u"TBitmap", {1, 2}};
    EXPECT_TRUE(ReadPicture(s, target));
    EXPECT_TRUE(target.Empty());
    EXPECT_EQ(PictureDisplayName(target), u"None");
}

// The kind name is matched without regard to case and stored in its usual spelling. The display
// name drops the leading T.
TEST(Picture, RoundTripsBytesAndMatchesKindInAnyCase) {
    TMemoryStream s;
    ASSERT_TRUE(WriteString(s, u"tpngimage"));
    s.WriteInt32(3);
    s.WriteBuffer("\x89PN", 3);
    s.Seek(0);
    TPicture picture;
    ASSERT_TRUE(ReadPicture(s, picture));
    EXPECT_EQ(picture.Kind, u"TPngImage");
    EXPECT_EQ(picture.Data, B({0x89, 'P', 'N'}));
    EXPECT_EQ(PictureDisplayName(picture), u"PngImage");

    TMemoryStream again;
    ASSERT_TRUE(WritePicture(again, picture));
    again.Seek(0);
    TPicture back;
    ASSERT_TRUE(ReadPicture(again, back));
    EXPECT_EQ(back, picture);
}

// An unknown kind still has its data length and bytes consumed, so the 77 written after it is the
// next value read. The message carries code 5206.
TEST(Picture, UnknownKindFailsAfterConsumingItsBytes) {
    TRecordingMessages messages;
    TMemoryStream s;
    ASSERT_TRUE(WriteString(s, u"TSvgImage"));
    s.WriteInt32(2);
    s.WriteBuffer("ab", 2);
    s.WriteInt32(77);
    s.Seek(0);
    TPicture picture;
    EXPECT_FALSE(ReadPicture(s, picture));
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(s.ReadInt32(), 77);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].Text.find("/5206)."), std::string::npos);
}

TEST(Picture, LengthBeyondTheStreamFailsWithoutAllocating) {
    // A length of -1, and lengths of 1000 and 0x7FFFFFFF with only 3 bytes present, each fail with
    // one message.
    for (int32_t length : {-1, 1000, 0x7FFFFFFF}) {
        TRecordingMessages messages;
        TMemoryStream s;
        ASSERT_TRUE(WriteString(s, u"TJPEGImage"));
        s.WriteInt32(length);
        s.WriteBuffer("xyz", 3);
        s.Seek(0);
        TPicture picture;
        EXPECT_FALSE(ReadPicture(s, picture)) << length;
        EXPECT_EQ(messages.Messages.size(), 1u);
    }
}

TEST(FadeParam, ThirtyBytesWithSecondFadeOutStepWinning) {
    TFadeParam p;
    p.NormalAlpha = 40;
    p.MouseAlphaEnabled = true;
    p.MouseOverAlpha = 90;
    p.MouseDownAlpha = 20;
    p.Fade = false;
    p.FadeInStep = 5;
    p.FadeOutStep = 7;
    Bytes bytes = Encode([&](TStream& s) { return WriteFadeParam(s, p); });
    // The fields in order are version, NormalAlpha, the MouseAlphaEnabled byte, MouseOverAlpha,
    // the Fade byte, FadeInStep, FadeOutStep, MouseDownAlpha and a second FadeOutStep:
    // 4+4+1+4+1+4+4+4+4 = 30 bytes.
    EXPECT_EQ(bytes, B({0, 0, 0, 0, 40, 0, 0, 0, 1, 90, 0, 0, 0, 0, 5, 0, 0, 0, 7, 0, 0, 0, 20, 0,
                        0, 0, 7, 0, 0, 0}));
    // Offset 18 is 4+4+1+4+1+4, the first FadeOutStep.
    bytes[18] = 3; // first copy differs: the second one is kept
    TMemoryStream s(bytes);
    TFadeParam read;
    ASSERT_TRUE(ReadFadeParam(s, read));
    EXPECT_EQ(read.FadeOutStep, 7);
    EXPECT_EQ(read.NormalAlpha, 40);
    EXPECT_EQ(read.MouseDownAlpha, 20);
    EXPECT_FALSE(read.Fade);
}

TEST(FadeParam, VersionOtherThanZeroIsRefusedAndNothingElseRead) {
    TRecordingMessages messages;
    TMemoryStream s(B({1, 0, 0, 0, 40, 0, 0, 0}));
    TFadeParam read;
    EXPECT_FALSE(ReadFadeParam(s, read));
    // Only the version is consumed, and NormalAlpha keeps its default of 100.
    EXPECT_EQ(s.Position(), 4);
    EXPECT_EQ(read.NormalAlpha, 100);
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"Invalid data, maybe software version problem."});
}

TEST(TextEffect, FieldOrderWidthsAndExtension) {
    TAAEffectData e;
    e.Alpha = 200;
    e.Angle = -45;
    e.Shadow.OffsetX = -3;
    e.Shadow.OffsetY = 4;
    e.Gradual.Style = gsCenterToTB;
    e.Texture.Mode = tmNormal;
    Bytes bytes = Encode([&](TStream& s) { return WriteTextEffect(s, e); });
    // 12 int32 fields, 8 single bytes, an empty picture
    ASSERT_EQ(bytes.size(), 12u * 4 + 8 + 4);
    // Alpha 200 is followed by Angle -45 stored as 0xFFFFFFD3.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), B({200, 0, 0, 0, 0xD3, 0xFF, 0xFF, 0xFF}));
    // Shadow.OffsetX sits after Alpha, Blur, Color and Enabled of the shadow
    size_t offsetX = 4 + 4 + 4 + 1 + 4 + 1 + 4 + 1 + 1 + 4 + 4 + 1 + 4 + 4 + 4 + 1;
    EXPECT_EQ(Bytes(bytes.begin() + long(offsetX), bytes.begin() + long(offsetX) + 4),
              B({0xFD, 0xFF, 0xFF, 0xFF}));
    TMemoryStream s(bytes);
    TAAEffectData read;
    ASSERT_TRUE(ReadTextEffect(s, read));
    EXPECT_EQ(read, e);
}

TEST(TextEffect, AngleKeepsTheLowSixteenBits) {
    TAAEffectData e;
    Bytes bytes = Encode([&](TStream& s) { return WriteTextEffect(s, e); });
    // Bytes 4 to 7 are the Angle field.
    bytes[4] = 0x5A; // 0x00015A5A: low 16 bits 0x5A5A
    bytes[5] = 0x5A;
    bytes[6] = 0x01;
    TMemoryStream s(bytes);
    TAAEffectData read;
    ASSERT_TRUE(ReadTextEffect(s, read));
    EXPECT_EQ(read.Angle, 0x5A5A);
}

// A block is a 32-bit length and then the content. Reading copies the content into the stream and
// rewinds it to 0.
TEST(ClipboardBlock, CountThenBytesAndShortBlocksRefused) {
    TMemoryStream content;
    content.WriteBuffer("xyz", 3);
    Bytes block = MakeClipboardBlock(content);
    EXPECT_EQ(block, B({3, 0, 0, 0, 'x', 'y', 'z'}));
    TMemoryStream back;
    ASSERT_TRUE(ReadClipboardBlock(block, back));
    EXPECT_EQ(back.Bytes(), B({'x', 'y', 'z'}));
    EXPECT_EQ(back.Position(), 0);
    // A length past the data, a length of -1, and a block shorter than its 4-byte length are each
    // refused.
    EXPECT_FALSE(ReadClipboardBlock(B({4, 0, 0, 0, 'x'}), back));
    EXPECT_FALSE(ReadClipboardBlock(B({0xFF, 0xFF, 0xFF, 0xFF}), back));
    EXPECT_FALSE(ReadClipboardBlock(B({1, 0}), back));
}

} // namespace
} // namespace vl
