#include "objects/render/FormPaint.h"

#include "gfx/Colors.h"
#include "model/FormStream.h"
#include "support/Samples.h"

#include <climits>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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

// A live form's places: the shape moved by the place, only its part inside the clip drawn; an
// object without a place is not painted, and neither are its children.
TEST(PaintFormObjects, ObjectsAtTheirLivePlacesInsideTheirClip) {
    const uint32_t red = Argb(255, 255, 0, 0), green = Argb(255, 0, 255, 0), blank = 0xFF123456;
    struct TCase {
        bool PlaceRoot;
        TRect Bounds, Clip; // the shape's
        std::vector<std::pair<std::pair<int, int>, uint32_t>> Pixels;
    };
    for (const TCase& c : {
             // scrolled up and left by 20, held to the box (0, 0)-(40, 40)
             TCase{true,
                   {-10, -10, 40, 40},
                   {0, 0, 30, 30},
                   {{{5, 5}, red}, {{29, 29}, red}, {{35, 35}, green}, {{31, 5}, green}}},
             TCase{true, {20, 20, 70, 70}, {20, 20, 70, 70}, {{{25, 25}, red}, {{15, 15}, green}}},
             // an empty clip, a clip past the image
             TCase{true, {20, 20, 70, 70}, {30, 30, 30, 90}, {{{40, 40}, green}}},
             TCase{true,
                   {20, 20, 70, 70},
                   {60, 60, INT_MAX, INT_MAX},
                   {{{65, 65}, red}, {{75, 75}, green}, {{59, 59}, green}}},
             TCase{false, {20, 20, 70, 70}, {20, 20, 70, 70}, {{{25, 25}, blank}}},
         }) {
        TFormState form;
        GreenFormWithRedShape(form);
        const TAuObject* shape = form.PanelObject.Objects[0].get();
        Bitmap32 target(100, 100, blank);
        TPaintBudget budget;
        PaintFormObjects(form, target, budget, {}, {},
                         [&](const TAuObject& o, TRect& bounds, TRect& clip) {
                             if (&o != shape) {
                                 bounds = clip = {0, 0, 100, 100};
                                 return c.PlaceRoot;
                             }
                             bounds = c.Bounds;
                             clip = c.Clip;
                             return true;
                         });
        for (const auto& [point, expected] : c.Pixels)
            EXPECT_EQ(target.Pixel(point.first, point.second), expected)
                << point.first << "," << point.second << " of " << c.Bounds.Left;
    }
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

// A fading kind shows at its normal opacity, as it rests in the player, or at the opacity the
// live form's look gives it: the red shape over the green background; a damaged value is held to
// 0..100.
// The text kinds fade through their effect's alpha: at a look of 0 nothing of the text shows,
// at 100 and at rest it does.
TEST(PaintFormObjects, TextKindsFadeByTheLooksOpacity) {
    for (const TObjectType kind : {otLabel, otText}) {
        for (const int opacity : {-1, 0, 100}) {
            TFormState form;
            std::get<TPanelRecord>(form.PanelObject.KindRecord).Color = 0xFFFFFF;
            TAuObject& text =
                form.PanelObject.AddChild(test::PlainObject(kind, u"T", 0, 0, 100, 40));
            std::visit(
                [](auto& r) {
                    if constexpr (requires { r.Caption = u""; }) r.Caption = u"WWWW";
                    if constexpr (requires { r.Text = u""; }) r.Text = u"WWWW";
                    if constexpr (requires { r.Font.Size = 20; }) r.Font.Size = 20;
                },
                text.KindRecord);
            Bitmap32 target(100, 40);
            TPaintBudget budget;
            PaintFormObjects(form, target, budget, {}, [&](const TAuObject& o) {
                TObjectLook look;
                if (&o == &text) look.Opacity = opacity;
                return look;
            });
            int inked = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 100; ++x)
                    inked += target.Pixel(x, y) != Argb(255, 255, 255, 255);
            if (opacity == 0)
                EXPECT_EQ(inked, 0) << int(kind);
            else
                EXPECT_GT(inked, 20) << int(kind) << " " << opacity;
        }
    }
}

TEST(PaintFormObjects, FadingKindsAtTheirNormalOpacityOrTheLooks) {
    struct TCase {
        int NormalAlpha;
        int LookOpacity; // -1: no look
        uint32_t Expected;
    };
    const uint32_t red = Argb(255, 255, 0, 0), green = Argb(255, 0, 255, 0);
    for (const TCase& c :
         {TCase{100, -1, red}, TCase{0, -1, green}, TCase{-7, -1, green}, TCase{1000, -1, red},
          TCase{100, 0, green}, TCase{0, 100, red}, TCase{0, 5000, red}}) {
        TFormState form;
        GreenFormWithRedShape(form);
        TAuObject& shape = *form.PanelObject.Objects[0];
        std::get<TShapeRecord>(shape.KindRecord).FadeParam.NormalAlpha = c.NormalAlpha;
        TLookOf lookOf;
        if (c.LookOpacity >= 0)
            lookOf = [&](const TAuObject& o) {
                TObjectLook look;
                if (&o == &shape) look.Opacity = c.LookOpacity;
                return look;
            };
        Bitmap32 target(100, 100);
        TPaintBudget budget;
        PaintFormObjects(form, target, budget, {}, lookOf);
        EXPECT_EQ(target.Pixel(30, 30), c.Expected) << c.NormalAlpha << " " << c.LookOpacity;
    }
    TFormState half;
    GreenFormWithRedShape(half);
    std::get<TShapeRecord>(half.PanelObject.Objects[0]->KindRecord).FadeParam.NormalAlpha = 50;
    Bitmap32 target(100, 100);
    TPaintBudget budget;
    PaintFormObjects(half, target, budget);
    const uint32_t mixed = target.Pixel(30, 30);
    EXPECT_NEAR(RedOf(mixed), 128, 2);
    EXPECT_NEAR(GreenOf(mixed), 127, 2);
}

// The front end's painter is asked first for every object: its image wins (a toolkit kind, or a
// kind's live state), an empty one leaves the object to the core; without it a toolkit kind shows
// nothing. A child is painted over whatever painted its parent.
TEST(PaintFormObjects, TheFrontEndsPainterFirstThenTheCore) {
    TFormState form;
    std::get<TPanelRecord>(form.PanelObject.KindRecord).Color = 0x00FF00;
    auto& memo = form.PanelObject.AddChild(test::PlainObject(otMemo, u"M", 10, 10, 40, 40));
    auto& inner = memo.AddChild(test::PlainObject(otShape, u"S", 20, 20, 10, 10));
    std::get<TShapeRecord>(inner.KindRecord).Color = 0x0000FF;
    std::get<TShapeRecord>(inner.KindRecord).BorderWidth = 0;
    auto& own = form.PanelObject.AddChild(test::PlainObject(otShape, u"T", 60, 60, 20, 20));

    std::vector<std::pair<const TAuObject*, int>> asked;
    TPaintOther other = [&](const TAuObject& o, int w, int h) {
        asked.emplace_back(&o, w * 1000 + h);
        if (&o == &memo) return Bitmap32(w, h, Argb(255, 0, 0, 255));
        if (&o == &own) return Bitmap32(w, h, Argb(255, 255, 255, 0));
        return Bitmap32();
    };
    Bitmap32 target(100, 100);
    TPaintBudget budget;
    TFormPaintCount count = PaintFormObjects(form, target, budget, other);
    EXPECT_EQ(count.Painted, 4);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[1].first, &memo);
    EXPECT_EQ(asked[1].second, 40040);
    EXPECT_EQ(target.Pixel(12, 12), Argb(255, 0, 0, 255));   // the memo, from the front end
    EXPECT_EQ(target.Pixel(35, 35), Argb(255, 255, 0, 0));   // its child, from the core
    EXPECT_EQ(target.Pixel(70, 70), Argb(255, 255, 255, 0)); // a core kind the front end took
    EXPECT_EQ(target.Pixel(55, 55), Argb(255, 0, 255, 0));

    Bitmap32 without(100, 100);
    TPaintBudget again;
    PaintFormObjects(form, without, again);
    EXPECT_EQ(without.Pixel(12, 12), Argb(255, 0, 255, 0));
    EXPECT_EQ(without.Pixel(35, 35), Argb(255, 255, 0, 0));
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
