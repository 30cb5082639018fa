/*
 * Tests TKindRecord, the per-object record whose variant alternative follows the object's
 * TObjectType. EveryKind runs each test for every kind from 0 to kObjectTypeCount - 1, named by
 * its TypeName: round trip, reset in place, coverage of every field by MutateRecord, and
 * truncation. FieldTexts splits DumpKindRecord's JSON into one text per top-level field, so that
 * records can be compared by field. Further tests pin the error codes of the first read, the
 * version check, the text record's row-pitch layout and the defaults of new fading objects.
 */
#include "cli/Dump.h"
#include "model/ObjectStream.h"
#include "model/RecordStream.h"
#include "support/Bytes.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"

#include <gtest/gtest.h>

#include <map>

namespace vl {
namespace {

using test::B;
using test::Bytes;
using test::Encode;
using test::TRecordingMessages;

// Field name → JSON text of the field, for comparing records field by field.
std::map<std::string, std::string> FieldTexts(const TKindRecord& record) {
    // The empty first argument to DumpKindRecord is passed as is.
    TJsonWriter json;
    DumpKindRecord(json, {}, record);
    std::map<std::string, std::string> fields;
    // top-level lines are `  "Name": value`; nested values are kept whole under their name
    const std::string& text = json.Text();
    size_t pos = 0;
    std::string current;
    while (pos < text.size()) {
        // When there is no further newline, end is npos, so substr takes the rest of the text and
        // pos jumps to the end.
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        // Two spaces and a quote mark a top-level field; its name runs up to the next quote. For
        // example, `  "Style": 0` is stored under "Style".
        if (line.rfind("  \"", 0) == 0) {
            current = line.substr(3, line.find('"', 3) - 3);
            fields[current] = line;
        } else if (!current.empty() && line.rfind("    ", 0) == 0) {
            fields[current] += line;
        }
    }
    return fields;
}

class EveryKind : public ::testing::TestWithParam<int> {};

// Runs with defaults and then with values changed by seed 7. The final comparison of field texts
// catches a field the writer never stores, which byte equality alone would miss.
TEST_P(EveryKind, DefaultsAndChangedValuesRoundTripByteForByte) {
    TObjectType kind = TObjectType(GetParam());
    for (bool mutated : {false, true}) {
        TKindRecord record = MakeKindRecord(kind);
        if (mutated) test::MutateRecord(record, 7);
        Bytes first = Encode(WriteKindRecord, record);
        TMemoryStream s(first);
        TKindRecord back = MakeKindRecord(kind);
        ASSERT_TRUE(ReadKindRecord(s, back)) << ObjectKindInfo(kind).TypeName;
        EXPECT_EQ(s.Remaining(), 0);
        EXPECT_EQ(Encode(WriteKindRecord, back), first) << ObjectKindInfo(kind).TypeName << " mutated=" << mutated;
        EXPECT_EQ(FieldTexts(back), FieldTexts(record));
    }
}

// A record reused for the next object read holds no trace of the kind it held before.
TEST_P(EveryKind, ResetInPlaceGivesTheNewObjectDefaults) {
    TObjectType kind = TObjectType(GetParam());
    // The previous alternative is kind 0, the same kind and the last kind, so a reset must give
    // defaults whether the variant's alternative changes or not.
    for (int before : {0, GetParam(), kObjectTypeCount - 1}) {
        TKindRecord record = MakeKindRecord(TObjectType(before));
        test::MutateRecord(record, 7);
        ResetKindRecord(record, kind);
        // The variant's index equals the kind's numeric value.
        ASSERT_EQ(record.index(), size_t(kind));
        EXPECT_EQ(Encode(WriteKindRecord, record), Encode(WriteKindRecord, MakeKindRecord(kind)))
            << ObjectKindInfo(kind).TypeName << " after " << before;
    }
}

// Every field's text must change, so the mutated round trip above covers all fields; equal sizes
// show that both dumps list the same fields.
TEST_P(EveryKind, ChangedValuesTouchEveryField) {
    TObjectType kind = TObjectType(GetParam());
    TKindRecord defaults = MakeKindRecord(kind);
    TKindRecord changed = defaults;
    test::MutateRecord(changed, 7);
    auto before = FieldTexts(defaults);
    auto after = FieldTexts(changed);
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [name, text] : before) EXPECT_NE(after[name], text) << name;
}

TEST_P(EveryKind, TruncatedRecordFailsWithItsReadCodeOrTheFieldsCode) {
    TObjectType kind = TObjectType(GetParam());
    TKindRecord record = MakeKindRecord(kind);
    test::MutateRecord(record, 3);
    Bytes bytes = Encode(WriteKindRecord, record);
    // Cut inside the four-byte version, at the middle and one byte short; each case must fail with
    // a single message.
    for (size_t cut : {size_t(2), bytes.size() / 2, bytes.size() - 1}) {
        TRecordingMessages messages;
        TMemoryStream s(Bytes(bytes.begin(), bytes.begin() + long(cut)));
        TKindRecord back = MakeKindRecord(kind);
        EXPECT_FALSE(ReadKindRecord(s, back));
        EXPECT_EQ(messages.Messages.size(), 1u) << ObjectKindInfo(kind).TypeName << " cut " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Range(0, kObjectTypeCount),
                         [](const auto& info) {
                             return std::string(ObjectKindInfo(info.param).TypeName);
                         });

TEST(KindRecord, SiteCodesNameTheKindWhosePlainFieldFailed) {
    // Kinds whose first field is a plain value; a failing string or font reports its own code.
    struct Case {
        TObjectType kind;
        const char* code;
    };
    // The four zero bytes are an accepted version, so the first field after it runs out of data
    // and reports its code. Several kinds share a code.
    for (Case c : {Case{otBevel, "/4066)."}, Case{otScrollBox, "/4068)."},
                   Case{otRichText, "/4070)."}, Case{otSplitter, "/4080)."},
                   Case{otPanel, "/4088)."}, // inside the nested background record
                   Case{otShape, "/5412)."}, Case{otLabel, "/5416)."},
                   Case{otWebBrowser, "/0)."}, Case{otMediaPlayer, "/0)."},
                   Case{otFlashPlayer, "/0)."}, Case{otPDFReader, "/0)."},
                   Case{otStandardButton, "/5210)."}, Case{otTabNotebook, "/5210)."}}) {
        TRecordingMessages messages;
        TMemoryStream s(B({0, 0, 0, 0})); // version only
        TKindRecord record = MakeKindRecord(c.kind);
        EXPECT_FALSE(ReadKindRecord(s, record));
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_NE(messages.Messages[0].Text.find(c.code), std::string::npos)
            << ObjectKindInfo(c.kind).TypeName << ": " << messages.Messages[0].Text;
    }
}

TEST(KindRecord, KindOutsideTheListMakesThePanelsRecordInPlaceAsWhenNew) {
    // Numbers past the list, up to 255, fall back to alternative 0, both on reset and when made
    // new.
    for (int kind : {kObjectTypeCount, 255}) {
        TKindRecord record = MakeKindRecord(otBevel);
        ResetKindRecord(record, TObjectType(kind));
        EXPECT_EQ(record.index(), 0u) << kind;
        EXPECT_EQ(MakeKindRecord(TObjectType(kind)).index(), 0u) << kind;
    }
}

TEST(KindRecord, VersionOtherThanZeroIsRefused) {
    TRecordingMessages messages;
    // The first four bytes read as version 3, little-endian; the record keeps its default Style of
    // 0.
    TMemoryStream s(B({3, 0, 0, 0, 1, 1, 1, 1}));
    TKindRecord record = MakeKindRecord(otBevel);
    EXPECT_FALSE(ReadKindRecord(s, record));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Invalid data, maybe software version problem."});
    EXPECT_EQ(std::get<TBevelRecord>(record).Style, 0);
}

TEST(KindRecord, TextRowPitchIsSignExtendedAndReadFromItsLowBits) {
    TTextRecord text;
    text.Text = u"";
    text.RowPitch = -5;
    TMemoryStream s;
    ASSERT_TRUE(WriteRecord(s, text));
    Bytes bytes = s.Bytes();
    // version, empty text, alignment, auto size, reserved, transparent, colour, font
    size_t fontSize = 4 + 2 * text.Font.Name.size() + 4 + 4 + 1 + 1;
    // Version 4, empty text length 4, four single bytes, colour 4, then the font; the reserved
    // byte is at 4 + 4 + 1 + 1 = 10.
    size_t at = 4 + 4 + 1 + 1 + 1 + 1 + 4 + fontSize;
    // -5 is stored as four little-endian bytes FB FF FF FF.
    EXPECT_EQ(Bytes(bytes.begin() + long(at), bytes.begin() + long(at) + 4), B({0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes[4 + 4 + 1 + 1], 0); // the reserved byte
    bytes[at + 2] = 0x12;                // high bits are ignored on reading
    bytes[4 + 4 + 1 + 1] = 9;            // and so is the reserved byte
    TMemoryStream in(bytes);
    TTextRecord back;
    ASSERT_TRUE(ReadRecord(in, back));
    // The changed third byte does not reach the result: -5 is rebuilt from the lower bytes,
    // sign-extended.
    EXPECT_EQ(back.RowPitch, -5);
}

TEST(KindRecord, NewObjectDefaultsOfTheFadingKinds) {
    TFadeButtonRecord button;
    EXPECT_EQ(button.FadeParam.NormalAlpha, 10);
    EXPECT_TRUE(button.FadeParam.MouseAlphaEnabled);
    EXPECT_EQ(button.FadeParam.MouseOverAlpha, 50);
    EXPECT_EQ(button.FadeParam.MouseDownAlpha, 30);
    EXPECT_EQ(button.Font.Style, fsBold);
    TLabelRecord label;
    // A new label's gradient starts at its own font colour.
    EXPECT_EQ(label.Effect.Gradual.StartColor, label.Font.Color);
    EXPECT_EQ(label.Effect.Gradual.EndColor, 0xFFFFFF);
    EXPECT_TRUE(label.Effect.Shadow.Enabled && label.Effect.Texture.Enabled);
    EXPECT_EQ(label.FadeParam.NormalAlpha, 100);
    TNoteRecord note;
    EXPECT_EQ(note.Font.Color, 0xFFFFFF);
    EXPECT_EQ(note.Font.Style, fsBold);
    TImageButtonRecord image;
    EXPECT_EQ(image.FontOver.Color, 0xFF0000);
    EXPECT_EQ(image.FontOver.Name, image.Font.Name);
}

} // namespace
} // namespace vl
