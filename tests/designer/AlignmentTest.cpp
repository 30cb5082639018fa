/*
 * Tests the designer's geometry commands on small forms. They cover aligning the selected siblings
 * of a primary object by edge or centre, snapping to a grid, nudging and resizing by one pixel
 * from arrow keys, and moving objects front or back within their container's child list. The
 * commands take the form's view and a primary object, then return what changed or report whether
 * anything did. Each alignment case builds a fresh form because the commands change positions in
 * place, and the checks cover both the objects that move and those that must stay put.
 */
#include "designer/geometry/Alignment.h"

#include "designer/SurfaceForm.h"
#include "designer/geometry/KeyboardMoves.h"
#include "designer/geometry/ZOrder.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::TSurfaceForm;

// P, the primary selection, (100, 100) 60 x 40; Q and R selected with it; S not; T selected in
// another container.
struct AlignForm : TSurfaceForm {
    // References into the form's object tree, filled from what Add returns; T sits inside a group
    // box rather than on the root.
    TAuObject &P, &Q, &R, &S, &T;
    AlignForm()
        : P(Add(u"P", otShape, 100, 100, 60, 40)), Q(Add(u"Q", otShape, 10, 10, 20, 10)),
          R(Add(u"R", otShape, 200, 300, 30, 21)), S(Add(u"S", otShape, 5, 5, 10, 10)),
          T(Add(Add(u"Box", otGroupBox, 0, 0, 50, 50), u"T", otShape, 1, 1, 10, 10)) {
        P.Selected = Q.Selected = R.Selected = T.Selected = true;
        R.Locked = true; // the commands align locked objects too
    }
};

TEST(Alignment, EachModeMovesTheOtherSelectedSiblingsToThePrimary) {
    struct Case {
        int Mode;
        TPoint Q, R; // left, top afterwards
    };
    // Expected positions follow from P's edges. Its right edge 160 and centre x 130 put Q at 160 −
    // 20 = 140 and 130 − 10 = 120. Its bottom 140 and centre y 120 put R at 140 − 21 = 119 and 120
    // − 10 = 110, half of 21 being truncated.
    const Case cases[] = {
        {amLeft, {100, 10}, {100, 300}},       {amRight, {140, 10}, {130, 300}},
        {amHorzCenter, {120, 10}, {115, 300}}, {amTop, {10, 100}, {200, 100}},
        {amBottom, {10, 130}, {200, 119}},     {amVertCenter, {10, 115}, {200, 110}},
    };
    for (const auto& c : cases) {
        // A fresh form per case, since each mode leaves Q and R moved.
        AlignForm form;
        auto moved = AlignSelectedObjects(form.View, &form.P, c.Mode);
        EXPECT_EQ((TPoint{form.Q.Left, form.Q.Top}), c.Q) << c.Mode;
        EXPECT_EQ((TPoint{form.R.Left, form.R.Top}), c.R) << c.Mode;
        // Only Q and R move in every mode, while P, S and T stay, so exactly two objects come
        // back.
        EXPECT_EQ(moved.size(), 2u) << c.Mode;
        EXPECT_EQ((TPoint{form.P.Left, form.P.Top}), (TPoint{100, 100}));
        EXPECT_EQ((TPoint{form.S.Left, form.S.Top}), (TPoint{5, 5}));
        EXPECT_EQ((TPoint{form.T.Left, form.T.Top}), (TPoint{1, 1}));
        // Aligned already: nothing more moves.
        EXPECT_TRUE(AlignSelectedObjects(form.View, &form.P, c.Mode).empty());
    }
    // The menu lists the modes in this order, which differs from their numeric order.
    EXPECT_EQ(std::vector<int>(std::begin(kAlignMenuModes), std::end(kAlignMenuModes)),
              (std::vector<int>{0, 2, 1, 3, 5, 4}));
}

TEST(Alignment, NothingWithoutAPrimaryOrWithAnUnknownMode) {
    AlignForm form;
    EXPECT_TRUE(AlignSelectedObjects(form.View, nullptr, amLeft).empty());
    // The root object as primary yields nothing either.
    EXPECT_TRUE(AlignSelectedObjects(form.View, &form.Root, amLeft).empty());
    // Mode 6 lies past the last mode, so nothing moves, as the unchanged Q confirms.
    EXPECT_TRUE(AlignSelectedObjects(form.View, &form.P, 6).empty());
    EXPECT_EQ(form.Q.Left, 10);
}

TEST(Alignment, AlignToGridTakesTheNearestGridLine) {
    struct Case {
        int Left, Top, GridX, GridY, NewLeft, NewTop;
    };
    // Halves round up, so 20 on an 8 grid gives 24 and 12 gives 16. Negative positions end at 0
    // rather than −8. Each axis uses its own size, so 7 on a 3 grid gives 6. A grid size of zero
    // or less leaves that axis unchanged.
    const Case cases[] = {
        {21, 19, 8, 8, 24, 16}, {20, 12, 8, 8, 24, 16}, {16, 16, 8, 8, 16, 16},
        {-5, -3, 8, 8, 0, 0},   {7, 7, 10, 3, 10, 6},   {5, 5, 0, -1, 5, 5},
    };
    for (const auto& c : cases) {
        TAuObject o;
        o.Left = c.Left, o.Top = c.Top;
        bool moved = AlignToGrid(o, {true, c.GridX, c.GridY});
        EXPECT_EQ(o.Left, c.NewLeft) << c.Left;
        EXPECT_EQ(o.Top, c.NewTop) << c.Top;
        EXPECT_EQ(moved, c.Left != c.NewLeft || c.Top != c.NewTop) << c.Left;
    }
    AlignForm form;
    // Q's left of 10 on an 8 grid snaps to 8, so the first call reports a change and the repeat,
    // with nothing left off the grid, reports none.
    EXPECT_TRUE(AlignSelectedToGrid(form.View, &form.P, {false, 8, 8}));
    EXPECT_EQ(form.Q.Left, 8); // snapping off does not matter here
    EXPECT_EQ(form.S.Left, 5); // not selected
    EXPECT_EQ(form.T.Left, 1); // another container
    EXPECT_FALSE(AlignSelectedToGrid(form.View, &form.P, {false, 8, 8}));
}

TEST(KeyboardMoves, CtrlArrowsMoveShiftArrowsResizePlainArrowsNothing) {
    struct Case {
        int Key;
        TShiftState Shift;
        bool Any, Resize;
        TPoint Delta;
    };
    // Ctrl with an arrow moves and Shift resizes, each by one pixel in the arrow's direction. Ctrl
    // plus Shift counts as a move, while no modifier, Alt alone, or a non-arrow key gives no step.
    const Case cases[] = {
        {vkLeft, ssCtrl, true, false, {-1, 0}},
        {vkRight, ssCtrl, true, false, {1, 0}},
        {vkUp, ssCtrl, true, false, {0, -1}},
        {vkDown, ssCtrl, true, false, {0, 1}},
        {vkLeft, ssShift, true, true, {-1, 0}},
        {vkDown, ssShift, true, true, {0, 1}},
        {vkUp, 0, false, false, {}},
        {vkUp, ssAlt, false, false, {}},
        {65, ssCtrl, false, false, {}},
        {vkRight, ssCtrl | ssShift, true, false, {1, 0}},
    };
    for (const auto& c : cases) {
        auto move = KeyMoveFor(c.Key, c.Shift);
        ASSERT_EQ(move.has_value(), c.Any) << c.Key << " " << int(c.Shift);
        if (!move) continue;
        EXPECT_EQ(move->Resize, c.Resize) << c.Key;
        EXPECT_EQ(move->Delta, c.Delta) << c.Key;
    }
}

TEST(KeyboardMoves, MoveLockedSiblingsTooAndKeepSizesAtZeroOrMore) {
    AlignForm form;
    // P, Q and the locked R move; S is unselected and T is in another container, hence three.
    EXPECT_EQ(MoveSelectedObject(form.View, &form.P, -1, 0).size(), 3u);
    EXPECT_EQ(form.R.Left, 199); // locked
    EXPECT_EQ(form.S.Left, 5);
    EXPECT_EQ(form.T.Left, 1);
    // The same three objects grow by one in height, taking R from 21 to 22.
    EXPECT_EQ(ResizeSelectedObject(form.View, &form.P, 0, 1).size(), 3u);
    EXPECT_EQ(form.R.Height, 22);
    TAuObject flat;
    flat.Width = 0;
    // Shrinking a zero width is refused and reports no change.
    EXPECT_FALSE(ResizeObject(flat, -1, 0));
    EXPECT_EQ(flat.Width, 0);
    EXPECT_TRUE(MoveSelectedObject(form.View, nullptr, 1, 1).empty());
}

TEST(ZOrder, FrontAndBackWithinTheKindsLayers) {
    TSurfaceForm form;
    TAuObject& a = form.Add(u"A", otShape, 0, 0, 10, 10);
    TAuObject& b = form.Add(u"B", otShape, 0, 0, 10, 10);
    TAuObject& button = form.Add(u"Button1", otStandardButton, 0, 0, 10, 10);
    // Snapshot of the root's children in list order; SendToBack puts an object first and
    // BringToFront puts it last.
    auto order = [&] {
        std::vector<const TAuObject*> objects;
        for (const auto& child : form.Root.Objects)
            objects.push_back(child.get());
        return objects;
    };

    // Painted kinds stay below windowed ones: B is as far front as it can go.
    EXPECT_FALSE(BringToFront(form.View, b).Changed);
    // A moves past B but stays before the windowed button.
    EXPECT_TRUE(BringToFront(form.View, a).Changed);
    EXPECT_EQ(order(), (std::vector<const TAuObject*>{&b, &a, &button}));
    EXPECT_FALSE(BringToFront(form.View, button).Changed); // last already

    EXPECT_FALSE(SendToBack(form.View, b).Changed); // first already
    // A returns to index 0, ahead of B.
    TZOrderOutcome back = SendToBack(form.View, a);
    EXPECT_TRUE(back.Changed);
    EXPECT_TRUE(back.BackgroundToBack); // the form's own panel keeps its background behind
    EXPECT_EQ(order(), (std::vector<const TAuObject*>{&a, &b, &button}));

    TAuObject& box = form.Add(u"Box", otGroupBox, 0, 0, 50, 50);
    TSurfaceForm::Add(box, u"X", otShape, 0, 0, 5, 5);
    TAuObject& y = TSurfaceForm::Add(box, u"Y", otShape, 0, 0, 5, 5);
    // Y moves ahead of X within the box's own list.
    back = SendToBack(form.View, y);
    EXPECT_TRUE(back.Changed);
    EXPECT_FALSE(back.BackgroundToBack); // a group box has no background panel

    TAuObject& book = form.Add(u"Book", otTabNotebook, 0, 0, 50, 50);
    TSurfaceForm::Add(book, u"Sheet1", otTabSheet, 0, 0, 5, 5);
    TAuObject& sheet2 = TSurfaceForm::Add(book, u"Sheet2", otTabSheet, 0, 0, 5, 5);
    EXPECT_FALSE(SendToBack(form.View, sheet2).Changed); // pages keep their order
    EXPECT_FALSE(BringToFront(form.View, form.Root).Changed);
}

} // namespace
} // namespace vl
