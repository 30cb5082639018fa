/*
 * Drives TSurfaceGesture through press, move and release on a fixed three-object form, then checks
 * the selection, bounds, cursors and outcomes that result. GestureForm owns the gesture and a
 * shared TGridSettings. Its Click, Band and Drag helpers replay the button sequences the gesture's
 * state depends on: a Press starts a click, band, grab or creation, each Move updates it, and
 * Release ends it. Every table case builds a fresh form, so no selection or bounds carry over
 * between cases.
 */
#include "designer/geometry/Gesture.h"

#include "designer/SurfaceForm.h"
#include "designer/geometry/Handles.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::TSurfaceForm;
using Names = std::vector<std::u16string>;

struct Box {
    int Left, Top, Width, Height;
    friend bool operator==(const Box&, const Box&) = default;
};

// PagePanel 400 x 300
//   A (16, 16) 40 x 40, B (80, 16) 40 x 40
//   G, a group box (160, 16) 100 x 100, holding C (8, 24) 40 x 40 at (168, 40) on the surface
struct GestureForm : TSurfaceForm {
    TSurfaceGesture Gesture;
    // Snapping starts off, with two cell sizes of 8; snap cases switch SnapToGrid on, and the last
    // test replaces all three values.
    TGridSettings Grid{false, 8, 8};

    GestureForm() {
        Add(u"A", otShape, 16, 16, 40, 40);
        Add(u"B", otShape, 80, 16, 40, 40);
        // C is stored relative to G, so its surface position (168, 40) is G's (160, 16) plus (8,
        // 24).
        Add(Add(u"G", otGroupBox, 160, 16, 100, 100), u"C", otShape, 8, 24, 40, 40);
    }
    void Select(const Names& names) {
        for (const auto& name : names)
            (*this)[name].Selected = true;
    }
    void Click(TPoint at, TShiftState shift = 0) {
        Gesture.Press(View, mbLeft, shift, at, Grid);
        Gesture.Release(View, mbLeft, shift, at);
    }
    // Only one Move happens between press and release; a press on the empty form draws a rubber
    // band between the two points.
    void Band(TPoint from, TPoint to, TShiftState shift = 0) {
        Gesture.Press(View, mbLeft, shift, from, Grid);
        Gesture.Move(View, to, Grid);
        Gesture.Release(View, mbLeft, shift, to);
    }
    // Returns the outcome of the last Move only. The path must not be empty, because its last
    // element is the release point.
    TMoveOutcome Drag(TPoint from, std::initializer_list<TPoint> path) {
        Gesture.Press(View, mbLeft, 0, from, Grid);
        TMoveOutcome last;
        for (TPoint at : path)
            last = Gesture.Move(View, at, Grid);
        Gesture.Release(View, mbLeft, 0, *(path.end() - 1));
        return last;
    }
    Box Bounds(std::u16string_view name) {
        const TAuObject& o = (*this)[name];
        return {o.Left, o.Top, o.Width, o.Height};
    }
};

struct ClickCase {
    const char* What;
    Names Before;
    TPoint At;
    TShiftState Shift;
    Names After;
};

// The Ctrl click at (170, 45) hits C inside G. A lies directly on the form, and the toggle does
// not mix containers, so only C ends up selected. A press on B, which is already selected, keeps
// the whole selection. After every click the gesture is back in mgHover.
TEST(Gesture, ClicksSelectAndCtrlTogglesWithinOneContainer) {
    const ClickCase cases[] = {
        {"a click selects", {}, {20, 20}, 0, {u"A"}},
        {"a click selects alone", {u"B"}, {20, 20}, 0, {u"A"}},
        {"Ctrl adds", {u"B"}, {20, 20}, ssCtrl, {u"A", u"B"}},
        {"Ctrl removes", {u"A", u"B"}, {20, 20}, ssCtrl, {u"B"}},
        {"a click on the form clears", {u"A", u"B"}, {300, 250}, 0, {}},
        {"Ctrl on the form keeps", {u"A"}, {300, 250}, ssCtrl, {u"A"}},
        {"a nested object alone", {u"A"}, {170, 45}, 0, {u"C"}},
        {"Ctrl does not mix containers", {u"A"}, {170, 45}, ssCtrl, {u"C"}},
        {"a click on the selection keeps it", {u"A", u"B"}, {90, 30}, 0, {u"A", u"B"}},
        {"Shift is no toggle", {u"B"}, {20, 20}, ssShift, {u"A"}},
    };
    for (const auto& c : cases) {
        GestureForm form;
        form.Select(c.Before);
        form.Click(c.At, c.Shift);
        EXPECT_EQ(form.Selected(), c.After) << c.What;
        EXPECT_EQ(form.Gesture.MouseDownGraphic, TSurfaceGesture::mgHover) << c.What;
    }
}

// Touching includes a shared corner: the band to (80, 16) reaches B only at B's top-left point.
// The band to (175, 45) covers C at (168, 40) but selects G. With Ctrl, A is touched again, so it
// drops out while B is added. C, selected by its path name, is dropped because the band does not
// touch it.
TEST(Gesture, RubberBandSelectsTouchedObjectsDirectlyOnTheForm) {
    const ClickCase cases[] = {
        // At is the band's far corner; every band starts at (0, 0) unless noted.
        {"touches both", {}, {80, 16}, 0, {u"A", u"B"}},
        {"touches none", {u"A"}, {70, 10}, 0, {}},
        {"only the form's own objects", {}, {175, 45}, 0, {u"A", u"B", u"G"}},
        {"Ctrl toggles the touched", {u"A"}, {90, 30}, ssCtrl, {u"B"}},
        {"Ctrl unselects the rest", {u"G - C"}, {20, 20}, ssCtrl, {u"A"}},
    };
    for (const auto& c : cases) {
        GestureForm form;
        form.Select(c.Before);
        form.Band({0, 0}, c.At, c.Shift);
        EXPECT_EQ(form.Selected(), c.After) << c.What;
    }
    // The press at x 150 lies left of G, which starts at 160, so it lands on the form; the band
    // covers both G and C, yet only G is taken.
    GestureForm inside; // a band drawn over C selects its group box, not C
    inside.Band({150, 30}, {200, 60});
    EXPECT_EQ(inside.Selected(), Names{u"G"});
}

TEST(Gesture, TheBandFollowsTheMouseNormalised) {
    GestureForm form;
    form.Gesture.Press(form.View, mbLeft, 0, {100, 90}, form.Grid);
    TMoveOutcome moved = form.Gesture.Move(form.View, {60, 120}, form.Grid);
    EXPECT_TRUE(moved.BandChanged);
    // Corners are ordered per axis, and Right and Bottom sit one past the mouse. Pressing at (100,
    // 90) and moving to (60, 120) gives 60, 90, 101, 121.
    EXPECT_EQ(form.Gesture.GraphicLastSelectRect, (TRect{60, 90, 101, 121}));
    form.Gesture.Release(form.View, mbLeft, 0, {60, 120});
    EXPECT_FALSE(form.Gesture.GraphicLastSelectRect);
}

struct DragCase {
    const char* What;
    bool Snap;
    TPoint From;
    std::vector<TPoint> Path;
    Box A; // afterwards
};

// The delta goes to each edge the grabbed point moves. Dragging the body from (30, 30) to (45, 37)
// moves A by (15, 7). The corner (56, 56) dragged to (66, 63) grows A to 50 x 47. With snapping,
// each axis is cut to whole cells toward zero: 18 becomes 16, 9 becomes 8, 6 becomes 0 and -17
// becomes -16. Far off the 400 x 300 form, 8 pixels stay inside: -32 = 8 - 40, and 392 = 400 - 8.
TEST(Gesture, DragsMoveAndResizeTheSelection) {
    const DragCase cases[] = {
        {"body moves", false, {30, 30}, {{40, 37}, {45, 37}}, {31, 23, 40, 40}},
        {"handle 5 grows", false, {56, 56}, {{66, 63}}, {16, 16, 50, 47}},
        {"handle 1 moves the corner", false, {16, 16}, {{13, 13}}, {13, 13, 43, 43}},
        {"handle 3", false, {56, 16}, {{60, 10}}, {16, 10, 44, 46}},
        {"handle 8", false, {16, 36}, {{26, 99}}, {26, 16, 30, 40}},
        {"less than a cell does nothing", true, {30, 30}, {{35, 30}}, {16, 16, 40, 40}},
        {"whole cells, the rest kept", true, {30, 30}, {{43, 30}, {48, 30}}, {32, 16, 40, 40}},
        {"each axis by its cells", true, {30, 30}, {{39, 36}}, {24, 16, 40, 40}},
        {"snapping truncates toward zero", true, {30, 30}, {{13, 30}}, {0, 16, 40, 40}},
        {"at least a cell wide", false, {56, 36}, {{-100, 36}}, {16, 16, 8, 40}},
        {"a cell stays inside on the left", false, {30, 30}, {{-990, 30}}, {-32, 16, 40, 40}},
        {"and on the right", false, {30, 30}, {{2010, 30}}, {392, 16, 40, 40}},
        {"and at the bottom", false, {30, 30}, {{30, 910}}, {16, 292, 40, 40}},
    };
    for (const auto& c : cases) {
        GestureForm form;
        form.Grid.SnapToGrid = c.Snap;
        form[u"A"].Selected = true;
        form.Gesture.Press(form.View, mbLeft, 0, c.From, form.Grid);
        for (TPoint at : c.Path)
            form.Gesture.Move(form.View, at, form.Grid);
        form.Gesture.Release(form.View, mbLeft, 0, c.Path.back());
        EXPECT_EQ(form.Bounds(u"A"), c.A) << c.What;
        EXPECT_EQ(form.Selected(), Names{u"A"}) << c.What;
    }
}

// Pressing B while A is selected replaces the selection with B, and the same press starts the
// drag. B moves by (10, 10) and is the only changed object reported.
TEST(Gesture, APressOnAnUnselectedObjectSelectsItAloneAndDragsIt) {
    GestureForm form;
    form.Select({u"A"});
    TMoveOutcome moved = form.Drag({90, 30}, {{100, 40}});
    EXPECT_EQ(form.Selected(), Names{u"B"});
    EXPECT_EQ(form.Bounds(u"B"), (Box{90, 26, 40, 40}));
    EXPECT_EQ(form.Bounds(u"A"), (Box{16, 16, 40, 40}));
    ASSERT_EQ(moved.Changed.size(), 1u);
    EXPECT_EQ(moved.Changed[0], &form[u"B"]);
}

TEST(Gesture, TheWholeSelectionMovesButLockedObjectsStay) {
    GestureForm form;
    form.Select({u"A", u"B"});
    form[u"B"].Locked = true;
    TMoveOutcome moved = form.Drag({30, 30}, {{35, 40}});
    EXPECT_EQ(form.Bounds(u"A"), (Box{21, 26, 40, 40}));
    EXPECT_EQ(form.Bounds(u"B"), (Box{80, 16, 40, 40}));
    EXPECT_EQ(moved.Changed.size(), 1u);
    // A locked object alone changes nothing, and says so.
    form[u"A"].Selected = false;
    // Now only the locked B is selected, so the drag from a point on B moves nothing.
    EXPECT_TRUE(form.Drag({90, 30}, {{120, 60}}).Changed.empty());
}

// E covers A's right-middle handle at (56, 36). The selected object's handle is tested first, so
// the press widens A by 10 instead of picking E.
TEST(Gesture, ASelectedObjectsHandleWinsOverAnObjectAboveIt) {
    GestureForm form;
    form.Add(u"E", otShape, 50, 30, 20, 20); // on top of A's right-middle handle
    form.Select({u"A"});
    form.Drag({56, 36}, {{66, 36}});
    EXPECT_EQ(form.Bounds(u"A"), (Box{16, 16, 50, 40}));
    EXPECT_EQ(form.Bounds(u"E"), (Box{50, 30, 20, 20}));
    EXPECT_EQ(form.Selected(), Names{u"A"});
    // Ctrl skips the grab and starts a band.
    form.Gesture.Press(form.View, mbLeft, ssCtrl, {56, 36}, form.Grid);
    EXPECT_EQ(form.Gesture.MouseDownGraphic, TSurfaceGesture::mgBand);
}

// The first press only selects the notebook and reports none. Once the notebook is selected, a
// press at the same point returns it, so the tab under the point can be looked up.
TEST(Gesture, PressingASelectedNotebookAsksForTheTabUnderThePoint) {
    GestureForm form;
    TAuObject& book = form.Add(u"Book", otTabNotebook, 20, 150, 200, 100);
    EXPECT_EQ(form.Gesture.Press(form.View, mbLeft, 0, {30, 160}, form.Grid).NotebookPressed,
              nullptr);
    form.Gesture.Release(form.View, mbLeft, 0, {30, 160});
    EXPECT_TRUE(book.Selected);
    EXPECT_EQ(form.Gesture.Press(form.View, mbLeft, 0, {30, 160}, form.Grid).NotebookPressed,
              &book);
}

// With a tool down, the press adds the object into the container under the point. (171, 51) lies
// in G, so Shape1 is placed relative to G and snapped: 171 - 160 = 11 becomes 8. The release that
// follows is eaten and returns false.
TEST(Gesture, ACreationToolAddsInTheContainerUnderThePressAndEatsTheRelease) {
    GestureForm form;
    form.Grid.SnapToGrid = true;
    form.Select({u"A"});
    TPressOutcome pressed = form.Gesture.Press(form.View, mbLeft, 0, {171, 51}, form.Grid, otShape);
    ASSERT_NE(pressed.Added.Object, nullptr);
    EXPECT_EQ(pressed.Added.Container, &form[u"G"]);
    EXPECT_EQ(pressed.Added.Object->ObjectName, u"Shape1");
    EXPECT_EQ(pressed.Added.Object->Left, 8); // (171 - 160) to the grid
    EXPECT_EQ(pressed.Added.Object->Top, 32); // (51 - 16)
    EXPECT_TRUE(pressed.Added.Object->Selected);
    EXPECT_FALSE(form.Gesture.Release(form.View, mbLeft, 0, {171, 51}));
    EXPECT_TRUE(pressed.Added.Object->Selected); // the eaten release does not reselect

    // The right button with a tool down is an ordinary press.
    EXPECT_FALSE(
        form.Gesture.Press(form.View, mbRight, 0, {20, 20}, form.Grid, otShape).Added.Container);
    EXPECT_TRUE(form.Gesture.Release(form.View, mbRight, 0, {20, 20}));
}

// A splitter pressed on the form is refused: nothing is added, the root keeps three objects, and
// the release is still eaten. At (250, 100), inside G, the same tool is accepted.
TEST(Gesture, SplittersAreRefusedOnPanelsAndAcceptedInGroupBoxes) {
    GestureForm form;
    TPressOutcome onForm =
        form.Gesture.Press(form.View, mbLeft, 0, {300, 250}, form.Grid, otSplitter);
    EXPECT_TRUE(onForm.Added.Refused);
    EXPECT_EQ(onForm.Added.Object, nullptr);
    EXPECT_EQ(form.Root.Objects.size(), 3u);
    EXPECT_FALSE(form.Gesture.Release(form.View, mbLeft, 0, {300, 250}));

    TPressOutcome inBox =
        form.Gesture.Press(form.View, mbLeft, 0, {250, 100}, form.Grid, otSplitter);
    EXPECT_FALSE(inBox.Added.Refused);
    ASSERT_NE(inBox.Added.Object, nullptr);
    EXPECT_EQ(inBox.Added.Container, &form[u"G"]);
}

TEST(Gesture, TheHoverCursorShowsOnlyWithNoButtonDown) {
    GestureForm form;
    form.Select({u"A"});
    // Hovering A's bottom-right corner with no button down gives the diagonal cursor. While the
    // band press is held, Move reports 0.
    EXPECT_EQ(form.Gesture.Move(form.View, {56, 56}, form.Grid).Cursor, crSizeNWSE);
    form.Gesture.Press(form.View, mbLeft, 0, {300, 250}, form.Grid);
    EXPECT_EQ(form.Gesture.Move(form.View, {56, 56}, form.Grid).Cursor, 0);
}

// Snapping is on, but with cell sizes of 0 and -3 the drag is neither snapped nor stopped: the (3,
// 5) delta moves A by exactly that.
TEST(Gesture, ZeroGridSizesNeitherDivideByZeroNorStopTheDrag) {
    GestureForm form;
    form.Grid = {true, 0, -3};
    form.Select({u"A"});
    form.Drag({30, 30}, {{33, 35}});
    EXPECT_EQ(form.Bounds(u"A"), (Box{19, 21, 40, 40}));
}

} // namespace
} // namespace vl
