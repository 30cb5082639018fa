/*
 * Checks the handle geometry of selected objects: where each handle zone lies around an object's
 * surface bounds, which code wins where zones overlap, and the squares that get drawn. It also
 * covers the per-handle drag effect and cursor table, the handle colours, and the marks built for
 * selected objects. Hit codes come from GetPointAtAuObject, which answers with a handle code,
 * hcBody or hcNone.
 */
#include "designer/geometry/Handles.h"

#include "designer/SurfaceForm.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::TSurfaceForm;

// An object at (100, 100), 40 x 30: R = 140, B = 130, the middles at x 120 and y 115.
struct HandleCase {
    TPoint Point;
    int Code;
};

// Left and top zones centre on the first pixel, 100. Right and bottom zones centre on the last
// pixel inside, 139 and 129. Each zone reaches four pixels either way, so the top-right zone spans
// x 135 to 143. The middle zones centre on 120 and 115, which makes (115, 100) body.
TEST(Handles, ZonesOfASelectedObject) {
    TSurfaceForm form;
    TAuObject& o = form.Add(u"Shape1", otShape, 100, 100, 40, 30);
    o.Selected = true;
    const HandleCase cases[] = {
        {{96, 96}, hcTopLeft},        {{104, 104}, hcTopLeft},     {{95, 100}, hcNone},
        {{120, 96}, hcTopCentre},     {{116, 100}, hcTopCentre},   {{115, 100}, hcBody},
        {{135, 96}, hcTopRight},      {{143, 104}, hcTopRight},    {{134, 96}, hcNone},
        {{144, 100}, hcNone},         {{140, 115}, hcRightMiddle}, {{135, 111}, hcRightMiddle},
        {{135, 125}, hcBottomRight},  {{143, 133}, hcBottomRight}, {{120, 133}, hcBottomCentre},
        {{116, 125}, hcBottomCentre}, {{100, 130}, hcBottomLeft},  {{96, 133}, hcBottomLeft},
        {{96, 115}, hcLeftMiddle},    {{120, 115}, hcBody},        {{139, 129}, hcBottomRight},
        {{105, 134}, hcNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPointAtAuObject(form.View, c.Point, o), c.Code)
            << "at " << c.Point.X << "," << c.Point.Y;
}

// On a 6 x 6 object every zone holds (102, 102), and the highest code, hcLeftMiddle, is returned.
// An unselected object has no zones, so (97, 97), outside its body, is hcNone.
TEST(Handles, OverlappingZonesGiveTheHighestCodeAndUnselectedObjectsOnlyABody) {
    TSurfaceForm form;
    TAuObject& small = form.Add(u"Shape1", otShape, 100, 100, 6, 6);
    small.Selected = true;
    // Every zone holds (102, 102) on an object this small.
    EXPECT_EQ(GetPointAtAuObject(form.View, {102, 102}, small), hcLeftMiddle);
    small.Selected = false;
    EXPECT_EQ(GetPointAtAuObject(form.View, {102, 102}, small), hcBody);
    EXPECT_EQ(GetPointAtAuObject(form.View, {97, 97}, small), hcNone);
}

// Zones use surface coordinates: the inner shape starts at (50 + 10, 60 + 20), so its last pixel
// is (99, 109) and (100, 110) falls in the bottom-right zone.
TEST(Handles, ZonesFollowTheObjectInsideItsParents) {
    TSurfaceForm form;
    TAuObject& box = form.Add(u"GroupBox1", otGroupBox, 50, 60, 200, 200);
    TAuObject& inner = TSurfaceForm::Add(box, u"Shape1", otShape, 10, 20, 40, 30);
    inner.Selected = true;
    EXPECT_EQ(GetControlPoint(form.View, inner), (TPoint{60, 80}));
    EXPECT_EQ(GetPointAtAuObject(form.View, {100, 110}, inner), hcBottomRight);
    EXPECT_EQ(GetPointAtAuObject(form.View, {40, 30}, inner), hcNone);
}

// Unlike hit zones, the drawn squares start four before the exclusive edge: the bottom-right one
// begins at 140 - 4 = 136 and 130 - 4 = 126.
TEST(Handles, SquaresCoverEightPixelsFromFourBeforeTheCentre) {
    const TRect bounds{100, 100, 140, 130};
    EXPECT_EQ(HandleSquare(bounds, hcTopLeft), (TRect{96, 96, 104, 104}));
    EXPECT_EQ(HandleSquare(bounds, hcBottomRight), (TRect{136, 126, 144, 134}));
    EXPECT_EQ(HandleSquare(bounds, hcLeftMiddle), (TRect{96, 111, 104, 119}));
    EXPECT_TRUE(HandleSquare(bounds, hcBody).Empty());
    for (const TRect& square : HandleSquares(bounds)) {
        EXPECT_EQ(square.Width(), 8);
        EXPECT_EQ(square.Height(), 8);
    }
}

// Each effect scales the mouse delta for Left, Top, Width and Height. For example, the top-left
// handle moved by (-3, -3) shifts both edges by -3 and grows the size by 3. Codes outside the
// table, such as 42, get no effect and the arrow cursor.
TEST(Handles, DragEffectsAndCursorsFollowTheEdgeEachHandleMoves) {
    struct Row {
        int Code;
        TDragEffect Effect;
        int16_t Cursor;
    };
    const Row rows[] = {
        {hcBody, {1, 1, 0, 0}, crArrow},
        {hcTopLeft, {1, 1, -1, -1}, crSizeNWSE},
        {hcTopCentre, {0, 1, 0, -1}, crSizeNS},
        {hcTopRight, {0, 1, 1, -1}, crSizeNESW},
        {hcRightMiddle, {0, 0, 1, 0}, crSizeWE},
        {hcBottomRight, {0, 0, 1, 1}, crSizeNWSE},
        {hcBottomCentre, {0, 0, 0, 1}, crSizeNS},
        {hcBottomLeft, {1, 0, -1, 1}, crSizeNESW},
        {hcLeftMiddle, {1, 0, -1, 0}, crSizeWE},
        {hcNone, {0, 0, 0, 0}, crArrow},
        {42, {0, 0, 0, 0}, crArrow},
    };
    for (const auto& row : rows) {
        const THandleRow& got = HandleRow(row.Code);
        EXPECT_EQ(got.Effect.Left, row.Effect.Left) << row.Code;
        EXPECT_EQ(got.Effect.Top, row.Effect.Top) << row.Code;
        EXPECT_EQ(got.Effect.Width, row.Effect.Width) << row.Code;
        EXPECT_EQ(got.Effect.Height, row.Effect.Height) << row.Code;
        EXPECT_EQ(got.Cursor, row.Cursor) << row.Code;
    }
}

// Alignment changes both handle colours, and locking turns the fill white whatever the alignment.
TEST(Handles, ColoursTellLockedAndAlignedObjects) {
    TAuObject o;
    EXPECT_EQ(HandleColors(o).Fill, 0x808080);
    EXPECT_EQ(HandleColors(o).Outline, clBlack);
    o.Align = alTop;
    EXPECT_EQ(HandleColors(o).Fill, 0xC0C0C0);
    EXPECT_EQ(HandleColors(o).Outline, 0x808080);
    o.Locked = true; // locked wins over aligned
    EXPECT_EQ(HandleColors(o).Fill, clWhite);
    EXPECT_EQ(HandleColors(o).Outline, 0x808080);
}

// Only selected objects get marks, locked ones included, with a container ahead of its child.
// Bounds are surface coordinates (15, 15, 35, 35). The first focus rectangle is those bounds grown
// by 3 on each side; the fourth is the bounds themselves.
TEST(Handles, MarksGoToEverySelectedObjectParentsFirstAndFocusToThePrimary) {
    TSurfaceForm form;
    TAuObject& box = form.Add(u"GroupBox1", otGroupBox, 10, 10, 100, 100);
    TAuObject& inner = TSurfaceForm::Add(box, u"Shape1", otShape, 5, 5, 20, 20);
    TAuObject& other = form.Add(u"Shape2", otShape, 200, 0, 10, 10);
    TAuObject& locked = form.Add(u"Shape3", otShape, 300, 0, 10, 10);
    box.Selected = inner.Selected = locked.Selected = true;
    locked.Locked = true;
    auto marks = SelectionMarks(form.View, &inner);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].Object, &box);
    EXPECT_EQ(marks[1].Object, &inner);
    EXPECT_EQ(marks[2].Object, &locked);
    EXPECT_FALSE(marks[0].Primary);
    EXPECT_TRUE(marks[1].Primary);
    EXPECT_EQ(marks[1].Bounds, (TRect{15, 15, 35, 35}));
    EXPECT_EQ(marks[1].Squares[0], (TRect{11, 11, 19, 19}));
    EXPECT_EQ(marks[1].FocusRects()[0], (TRect{12, 12, 38, 38}));
    EXPECT_EQ(marks[1].FocusRects()[3], marks[1].Bounds);
    EXPECT_EQ(marks[2].Colors.Fill, clWhite);
    EXPECT_FALSE(other.Selected);
}

// Left INT32_MAX - 2 plus width INT32_MAX would overflow, so the right edge is clamped to
// INT32_MAX. Every zone up to kHandleCount must still keep Left below Right.
TEST(Handles, HostileBoundsStayInRange) {
    TSurfaceForm form;
    TAuObject& o = form.Add(u"Shape1", otShape, INT32_MAX - 2, INT32_MIN + 1, INT32_MAX, 5);
    o.Selected = true;
    const TRect bounds = GetControlRect(form.View, o);
    EXPECT_EQ(bounds.Right, INT32_MAX);
    for (int code = hcTopLeft; code <= kHandleCount; ++code) {
        TRect zone = HandleHitZone(bounds, code);
        EXPECT_LT(zone.Left, zone.Right);
    }
    EXPECT_EQ(GetPointAtAuObject(form.View, {0, 0}, o), hcNone);
}

} // namespace
} // namespace vl
