/*
 * Checks that reading an object or a form brings stored numbers into bounded ranges: positions
 * into ±kMaxCoordinate, sides into 0..kMaxStoredSide, borders into 0..kMaxStoredBorder and margins
 * into ±kMaxStoredBorder. ReadBack writes one object with WriteObject into a memory stream,
 * rewinds it and reads it into a new object, so each check sees only what survived the round trip.
 * The form test does the same through WriteFormStream and ReadFormStream and also checks an object
 * held inside the form.
 */
#include "model/Limits.h"

#include "model/FormStream.h"
#include "model/ObjectStream.h"
#include "support/Samples.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace vl {
namespace {

// An object written with the given numbers and read back.
template <class R>
std::unique_ptr<TAuObject> ReadBack(TObjectType kind,
                                    const std::function<void(TAuObject&, R&)>& set) {
    // The object starts as a plain 10 by 10 object at 0,0 named O. The callback then edits it and
    // its kind record, which must hold R, or std::get throws.
    auto written = test::PlainObject(kind, u"O", 0, 0, 10, 10);
    set(*written, std::get<R>(written->KindRecord));
    TMemoryStream stream;
    EXPECT_TRUE(WriteObject(stream, *written));
    // The read has to start where the write began, so the stream is rewound first.
    stream.Seek(0);
    // A new object is the target, so no field of the written object can reach the result except
    // through the bytes.
    auto read = std::make_unique<TAuObject>();
    EXPECT_TRUE(ReadObject(stream, *read));
    return read;
}

TEST(Limits, StoredNumbersAreHeldToSaneRangesOnReading) {
    // One stored value and what each range turns it into on reading.
    struct Case {
        int32_t stored, position, side, border, margin;
    };
    // Trace of the rows: -1 stays -1 as a position or margin but reads as 0 as a side or border.
    // INT_MIN reads as -kMaxStoredBorder as a margin, so margins keep their sign. 1000000 and
    // INT_MAX are past every upper limit, so each field reads its maximum.
    const Case cases[] = {
        {INT_MIN, -kMaxCoordinate, 0, 0, -kMaxStoredBorder},
        {-1, -1, 0, 0, -1},
        {1000000, kMaxCoordinate, kMaxStoredSide, kMaxStoredBorder, kMaxStoredBorder},
        {INT_MAX, kMaxCoordinate, kMaxStoredSide, kMaxStoredBorder, kMaxStoredBorder},
    };
    for (const Case& c : cases) {
        // Failures are tagged with the stored value of the row being checked.
        SCOPED_TRACE(c.stored);
        auto shape = ReadBack<TShapeRecord>(otShape, [&](TAuObject& o, TShapeRecord& r) {
            o.Left = o.Top = c.stored;
            o.Width = o.Height = c.stored;
            r.BorderWidth = r.Margin = r.Round = c.stored;
        });
        EXPECT_EQ(shape->Left, c.position);
        EXPECT_EQ(shape->Top, c.position);
        EXPECT_EQ(shape->Width, c.side);
        EXPECT_EQ(shape->Height, c.side);
        const auto& s = std::get<TShapeRecord>(shape->KindRecord);
        EXPECT_EQ(s.BorderWidth, c.border);
        EXPECT_EQ(s.Margin, c.margin);
        // The shape's Round is held to the side range, not the border range.
        EXPECT_EQ(s.Round, c.side);

        auto label = ReadBack<TLabelRecord>(
            otLabel, [&](TAuObject&, TLabelRecord& r) { r.Border = c.stored; });
        EXPECT_EQ(std::get<TLabelRecord>(label->KindRecord).Border, c.border);
        auto note = ReadBack<TNoteRecord>(
            otNote, [&](TAuObject&, TNoteRecord& r) { r.Margin = r.Round = c.stored; });
        EXPECT_EQ(std::get<TNoteRecord>(note->KindRecord).Margin, c.margin);
        // The note's Round, unlike the shape's, is held to the border range, and its Margin to the
        // signed margin range.
        EXPECT_EQ(std::get<TNoteRecord>(note->KindRecord).Round, c.border);
        auto button = ReadBack<TFadeButtonRecord>(
            otFadeButton, [&](TAuObject&, TFadeButtonRecord& r) { r.Margin = r.Space = c.stored; });
        // A fade button's Space is held to the signed margin range.
        EXPECT_EQ(std::get<TFadeButtonRecord>(button->KindRecord).Space, c.margin);
    }
}

// Values inside the ranges come back unchanged, including a negative Left and Margin, a Height of
// 1 and a Width of 8192.
TEST(Limits, NumbersWithinTheRangesReadAsWritten) {
    auto shape = ReadBack<TShapeRecord>(otShape, [](TAuObject& o, TShapeRecord& r) {
        o.Left = -20;
        o.Top = 30000;
        o.Width = 8192;
        o.Height = 1;
        r.BorderWidth = 4;
        r.Margin = -10;
        r.Round = 30;
    });
    EXPECT_EQ(shape->Left, -20);
    EXPECT_EQ(shape->Top, 30000);
    EXPECT_EQ(shape->Width, 8192);
    EXPECT_EQ(shape->Height, 1);
    const auto& s = std::get<TShapeRecord>(shape->KindRecord);
    EXPECT_EQ(s.BorderWidth, 4);
    EXPECT_EQ(s.Margin, -10);
    EXPECT_EQ(s.Round, 30);
}

// Width INT_MAX reads as kMaxStoredSide and Height -500 as 0. The form margin takes the signed
// border range, and a status panel width of INT_MIN reads as 0. The bevel inside the panel object
// is held like any other object.
TEST(Limits, AFormsOwnNumbersAreHeldAndItsObjectsToo) {
    TFormState written;
    written.Width = INT_MAX;
    written.Height = -500;
    written.FormPositionMargin = INT_MIN;
    written.FormPositionX = INT_MAX;
    written.StatusBarHeight = INT_MAX;
    written.StatusPanels.push_back({0, u"p", INT_MIN});
    written.PanelObject.AddChild(test::PlainObject(otBevel, u"B", INT_MIN, 0, INT_MAX, 10));
    TMemoryStream stream;
    ASSERT_TRUE(WriteFormStream(stream, written));
    stream.Seek(0);
    TFormState read;
    ASSERT_TRUE(ReadFormStream(stream, read, false));
    EXPECT_EQ(read.Width, kMaxStoredSide);
    EXPECT_EQ(read.Height, 0);
    EXPECT_EQ(read.FormPositionMargin, -kMaxStoredBorder);
    EXPECT_EQ(read.FormPositionX, kMaxCoordinate);
    EXPECT_EQ(read.StatusBarHeight, kMaxStoredBorder);
    EXPECT_EQ(read.StatusPanels.at(0).Width, 0);
    ASSERT_EQ(read.PanelObject.Objects.size(), 1u);
    EXPECT_EQ(read.PanelObject.Objects[0]->Left, -kMaxCoordinate);
    EXPECT_EQ(read.PanelObject.Objects[0]->Width, kMaxStoredSide);
}

} // namespace
} // namespace vl
