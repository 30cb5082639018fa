#include "objects/render/FormPaint.h"

#include "gfx/Colors.h"
#include "model/FormStream.h"
#include "support/Samples.h"

#include <climits>
#include <gtest/gtest.h>

namespace vl {
namespace {

// A green form with a red shape at (10, 10) of 50 × 50.
void GreenFormWithRedShape(TFormState& form) {
    std::get<TPanelRecord>(form.PanelObject.KindRecord).Color = 0x00FF00;
    auto& shape = form.PanelObject.AddChild(test::PlainObject(otShape, u"S", 10, 10, 50, 50));
    auto& r = std::get<TShapeRecord>(shape.KindRecord);
    r.Color = 0x0000FF;
    r.BorderWidth = 0;
}

TEST(PaintFormObjects, EachObjectAtItsPlaceOverTheBackground) {
    TFormState form;
    GreenFormWithRedShape(form);
    Bitmap32 target(100, 100);
    TPaintBudget budget;
    TFormPaintCount count = PaintFormObjects(form, target, budget);
    EXPECT_EQ(count.Painted, 2);
    EXPECT_EQ(count.Skipped, 0);
    EXPECT_EQ(target.Pixel(30, 30), Argb(255, 255, 0, 0));
    EXPECT_EQ(target.Pixel(80, 80), Argb(255, 0, 255, 0));
}

TEST(PaintFormObjects, AnObjectPastTheBudgetStaysUnpainted) {
    TFormState form;
    GreenFormWithRedShape(form);
    Bitmap32 target(100, 100);
    TPaintBudget budget(100 * 100 + 50 * 50 - 1);
    TFormPaintCount count = PaintFormObjects(form, target, budget);
    EXPECT_EQ(count.Painted, 1);
    EXPECT_EQ(count.Skipped, 1);
    EXPECT_EQ(target.Pixel(30, 30), Argb(255, 0, 255, 0));
}

// Every painted kind with its numbers at the ends of int, as a stranger's file may store them,
// read back as the player reads them and painted: the sanitizer build fails on any overflow.
TEST(PaintFormObjects, NumbersAtTheEndsOfIntPaintWithoutOverflow) {
    for (int32_t v : {INT_MIN, -1, INT_MAX}) {
        SCOPED_TRACE(v);
        TFormState written;
        TAuObject& root = written.PanelObject;
        for (int kind = 0; kind < kObjectTypeCount; ++kind) {
            auto& o = root.AddChild(test::PlainObject(TObjectType(kind), u"O", 5, 5, 60, 40));
            std::visit(
                [&](auto& r) {
                    using R = std::decay_t<decltype(r)>;
                    if constexpr (std::is_same_v<R, TShapeRecord>) {
                        r.Margin = r.BorderWidth = r.Round = v;
                        r.Caption = u"caption";
                    } else if constexpr (std::is_same_v<R, TBalloonRecord> ||
                                         std::is_same_v<R, TNoteRecord>) {
                        r.Margin = v;
                    } else if constexpr (std::is_same_v<R, TFadeButtonRecord> ||
                                         std::is_same_v<R, TImageButtonRecord>) {
                        r.Margin = r.Space = v;
                        r.Caption = u"caption";
                    } else if constexpr (std::is_same_v<R, TLabelRecord>) {
                        r.Border = v;
                        r.AutoSize = true;
                    } else if constexpr (std::is_same_v<R, TTextRecord>) {
                        r.Border = v;
                        r.AutoSize = true;
                    }
                },
                o.KindRecord);
            auto& far = root.AddChild(test::PlainObject(TObjectType(kind), u"F", v, v, v, v));
            (void)far;
        }
        TMemoryStream stream;
        ASSERT_TRUE(WriteFormStream(stream, written));
        stream.Seek(0);
        TFormState read;
        ASSERT_TRUE(ReadFormStream(stream, read, false));
        Bitmap32 target(120, 80);
        TPaintBudget budget(int64_t(4) << 20);
        PaintFormObjects(read, target, budget);
        EXPECT_LE(budget.Used(), budget.Limit());
    }
}

} // namespace
} // namespace vl
