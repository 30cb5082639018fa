#include "model/AuAction.h"
#include "support/RecordingMessages.h"
#include "support/Bytes.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::B;
using test::Bytes;
using test::Encode;
using test::TRecordingMessages;

TAuActions SampleList() {
    TAuActions list;
    TAuAction& a = list.Add();
    a.Command = ctShowMessage;
    a.Param1 = u"Hello";
    a.Param2 = u"Title";
    a.OptionBool = true;
    a.OptionInt = 3;
    a.Font.emplace();
    a.Font->Style = fsItalic;
    a.Picture = TPicture{u"TGIFImage", {'G', 'I', 'F'}};
    TAuAction& yes = a.Actions1.Add();
    yes.Command = ctGoToPage;
    yes.Param1 = u"Form2";
    a.Actions2.Add().Command = ctExit;
    list.Add().Command = ctPlayBackMusic;
    return list;
}

TEST(ActionList, EmptyListIsEightZeroBytes) {
    EXPECT_EQ(Encode(WriteActionList, TAuActions{}), Bytes(8, 0));
}

TEST(Action, EmptyPictureIsWrittenWithFlagZero) {
    TAuActions list;
    TAuAction& a = list.Add();
    a.Command = ctSetObjectImage;
    a.Picture.emplace();
    Bytes bytes = Encode(WriteActionList, list);
    // version, count, then the action: version, command, three empty strings, bool, int, flags
    Bytes expected = B({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 16});
    expected.resize(expected.size() + 12 + 1 + 4, 0);
    expected.insert(expected.end(), {0, 0, 0, 0, 0, 0, 0, 0}); // picture flag 0, font flag 0
    expected.resize(expected.size() + 16, 0);                 // two empty nested lists
    EXPECT_EQ(bytes, expected);
}

TEST(ActionList, RoundTripsNestedListsPicturesAndFonts) {
    TAuActions list = SampleList();
    Bytes bytes = Encode(WriteActionList, list);
    TMemoryStream s(bytes);
    TAuActions read;
    read.Add().Command = ctBrowse; // replaced by the read
    ASSERT_TRUE(ReadActionList(s, read));
    EXPECT_EQ(s.Remaining(), 0);
    ASSERT_EQ(read.Count(), 2u);
    const TAuAction& a = read.Actions[0];
    EXPECT_EQ(a.Command, ctShowMessage);
    EXPECT_EQ(a.Param1, u"Hello");
    EXPECT_EQ(a.Param2, u"Title");
    EXPECT_TRUE(a.OptionBool);
    EXPECT_EQ(a.OptionInt, 3);
    ASSERT_TRUE(a.Font && a.Picture);
    EXPECT_EQ(a.Font->Style, fsItalic);
    EXPECT_EQ(a.Picture->Kind, u"TGIFImage");
    ASSERT_EQ(a.Actions1.Count(), 1u);
    EXPECT_EQ(a.Actions1.Actions[0].Param1, u"Form2");
    EXPECT_EQ(a.Actions2.Actions[0].Command, ctExit);
    EXPECT_EQ(Encode(WriteActionList, read), bytes);
}

TEST(Action, ZeroFlagsRemoveAnExistingPictureAndFont) {
    TAuAction plain;
    plain.Command = ctExit;
    TMemoryStream s;
    ASSERT_TRUE(WriteAction(s, plain));
    s.Seek(0);
    TAuAction target;
    target.Picture = TPicture{u"TBitmap", {1}};
    target.Font.emplace();
    ASSERT_TRUE(ReadAction(s, target));
    EXPECT_EQ(target.Command, ctExit);
    EXPECT_FALSE(target.Picture);
    EXPECT_FALSE(target.Font);
}

TEST(ActionList, BadInputFailsWithTheListOrActionCode) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* expected;
    };
    Bytes truncated = Encode(WriteActionList, SampleList());
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"negative count", B({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), "/5512)."},
        {"absurd count", B({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}), "/5512)."},
        {"count beyond data", B({0, 0, 0, 0, 2, 0, 0, 0, 0, 0}), "/5512)."},
        {"truncated action", truncated, "/5512)."},
        {"version 1", B({1, 0, 0, 0, 0, 0, 0, 0}), "Invalid data, maybe software version problem."},
    };
    for (const Case& c : cases) {
        TRecordingMessages messages;
        TMemoryStream s(c.bytes);
        TAuActions list;
        EXPECT_FALSE(ReadActionList(s, list)) << c.name;
        ASSERT_EQ(messages.Messages.size(), 1u) << c.name;
        EXPECT_NE(messages.Messages[0].Text.find(c.expected), std::string::npos)
            << c.name << ": " << messages.Messages[0].Text;
    }
}

TEST(ActionList, DeepNestingFailsCleanly) {
    // Each level: a list of one action whose Actions1 holds the next level.
    Bytes bytes;
    const int levels = 10000;
    Bytes head = B({0, 0, 0, 0, 1, 0, 0, 0,   // list version, count 1
                    0, 0, 0, 0, ctShowPage,     // action version, command
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // three empty strings
                    0, 0, 0, 0, 0,              // option bool, option int
                    0, 0, 0, 0, 0, 0, 0, 0});   // picture flag, font flag
    for (int i = 0; i < levels; ++i) bytes.insert(bytes.end(), head.begin(), head.end());
    TRecordingMessages messages;
    TMemoryStream s(bytes);
    TAuActions list;
    EXPECT_FALSE(ReadActionList(s, list));
    EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST(ActionList, NestedCountsMakeNoActionsAheadOfTheirBytes) {
    // Every level claims as many actions as the rest of the stream could hold but carries one,
    // whose Actions1 is the next level; the last level's first action is garbage. Made ahead of
    // their bytes, the claims together would hold hundreds of times the input.
    const int levels = 60;
    const size_t size = 200000;
    Bytes bytes;
    auto int32 = [&](size_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> 8 * i));
    };
    const Bytes action = B({0, 0, 0, 0, ctShowPage, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // strings
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // option, picture, font
    for (int level = 0; level < levels; ++level) {
        int32(0);
        int32((size - bytes.size() - 4) / 64);
        if (level + 1 < levels) bytes.insert(bytes.end(), action.begin(), action.end());
    }
    bytes.resize(size, 0xFF);

    TRecordingMessages messages;
    TMemoryStream s(bytes);
    TAuActions list;
    EXPECT_FALSE(ReadActionList(s, list));
    EXPECT_EQ(messages.Messages.size(), 1u);
    size_t made = 0;
    for (const TAuActions* at = &list; !at->Empty(); at = &at->Actions[0].Actions1)
        made += at->Count();
    EXPECT_LE(made, size_t(levels));
}

TEST(ActionText, CarriesTheListAfterTheVisibleText) {
    TAuActions list;
    TAuAction& a = list.Add();
    a.Command = ctOpenRunFile;
    a.Param1 = u"\\docs\\a.pdf";
    std::u16string text;
    ASSERT_TRUE(EncodeActionText(u"Open file", list, text));
    Bytes listBytes = Encode(WriteActionList, list);
    size_t n = listBytes.size();
    ASSERT_EQ(text.size(), 9u + 1 + n);
    EXPECT_EQ(text.substr(0, 10), std::u16string(u"Open file\x0001"));
    EXPECT_EQ(VisibleActionText(text), u"Open file");
    // the list's bytes fill the first N bytes of the carried characters, zeros the rest
    std::u16string carried = text.substr(10);
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = uint8_t(i % 2 == 0 ? carried[i / 2] : carried[i / 2] >> 8);
        EXPECT_EQ(b, listBytes[i]) << i;
    }
    for (size_t i = (n + 1) / 2; i < n; ++i) EXPECT_EQ(carried[i], 0) << i;

    TAuActions back;
    ASSERT_TRUE(DecodeActionText(text, back));
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(back.Actions[0].Param1, a.Param1);
}

TEST(ActionText, WithoutMarkDecodesTheWholeTextAndHasNoVisiblePart) {
    // Two actions: no carried character happens to be U+0001 (a count of 1 would be).
    TAuActions list;
    list.Add().Command = ctStopSound;
    list.Add().Command = ctStopSound;
    std::u16string text;
    ASSERT_TRUE(EncodeActionText(u"", list, text));
    std::u16string withoutMark = text.substr(1);
    ASSERT_EQ(withoutMark.find(u'\x0001'), std::u16string::npos);
    EXPECT_EQ(VisibleActionText(withoutMark), u"");
    TAuActions back;
    ASSERT_TRUE(DecodeActionText(withoutMark, back));
    ASSERT_EQ(back.Count(), 2u);
    EXPECT_EQ(back.Actions[0].Command, ctStopSound);
}

TEST(ActionText, NothingCarriedIsAnEmptyListWithoutComplaint) {
    TRecordingMessages messages;
    for (std::u16string_view text : {u"", u"Open\x0001"}) {
        TAuActions back;
        back.Add().Command = ctStopSound;
        EXPECT_TRUE(DecodeActionText(text, back));
        EXPECT_TRUE(back.Empty());
    }
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(ActionText, GarbageFailsWithDecodeCode) {
    TRecordingMessages messages;
    TAuActions back;
    EXPECT_FALSE(DecodeActionText(u"File\x0001xyz", back));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_TRUE(back.Empty());
}

} // namespace
} // namespace vl
