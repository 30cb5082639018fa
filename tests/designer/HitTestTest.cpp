#include "designer/geometry/HitTest.h"

#include "designer/SurfaceForm.h"
#include "designer/geometry/Handles.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::Name;
using test::TSurfaceForm;

// PagePanel 400 x 300
//   GroupBox1 (100, 100) 120 x 80: Button1 (10, 10) 50 x 20, Overhang (100, 60) 60 x 40
//   TabNotebook1 (250, 20) 120 x 100
//     TabSheet1 (0, 20) 120 x 80: OnPage1 (10, 10) 30 x 30
//     TabSheet2 (0, 20) 120 x 80: OnPage2 (50, 10) 30 x 30
//   Hidden (20, 20) 40 x 20, not visible
//   Top (30, 25) 40 x 20, above Hidden
struct SampleForm : TSurfaceForm {
    SampleForm() {
        TAuObject& box = Add(u"GroupBox1", otGroupBox, 100, 100, 120, 80);
        Add(box, u"Button1", otStandardButton, 10, 10, 50, 20);
        Add(box, u"Overhang", otShape, 100, 60, 60, 40);
        TAuObject& book = Add(u"TabNotebook1", otTabNotebook, 250, 20, 120, 100);
        Add(Add(book, u"TabSheet1", otTabSheet, 0, 20, 120, 80), u"OnPage1", otShape, 10, 10, 30,
            30);
        Add(Add(book, u"TabSheet2", otTabSheet, 0, 20, 120, 80), u"OnPage2", otImage, 50, 10, 30,
            30);
        Add(u"Hidden", otSimpleText, 20, 20, 40, 20).Visible = false;
        Add(u"Top", otShape, 30, 25, 40, 20);
    }
};

struct HitCase {
    TPoint Point;
    const char* Top;    // GetTopObject
    const char* Parent; // GetTopParentObject
};

TEST(HitTest, TopmostFirstChildrenBeforeParentsClippedByContainers) {
    SampleForm form;
    const HitCase cases[] = {
        {{35, 30}, "Top", "PagePanel"},           // the later of two overlapping siblings
        {{21, 21}, "Hidden", "PagePanel"},        // hidden objects are there to design
        {{115, 115}, "Button1", "GroupBox1"},     // a child before its container
        {{105, 105}, "GroupBox1", "GroupBox1"},   // a container hit on its body takes objects
        {{210, 170}, "Overhang", "GroupBox1"},    // the part inside its container
        {{240, 190}, "PagePanel", "PagePanel"},   // the part the container cuts off
        {{265, 55}, "OnPage1", "TabSheet1"},      // on the notebook's active page
        {{305, 55}, "TabSheet1", "TabSheet1"},    // an object of another page is not there
        {{255, 25}, "TabNotebook1", "PagePanel"}, // a notebook takes only its sheets
        {{500, 10}, "(none)", "PagePanel"},       // off the form
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Name(GetTopObject(form.View, c.Point)), c.Top) << c.Point.X << "," << c.Point.Y;
        EXPECT_EQ(Name(GetTopParentObject(form.View, c.Point)), c.Parent)
            << c.Point.X << "," << c.Point.Y;
    }
}

TEST(HitTest, TheNotebooksActivePageDecidesWhatIsThere) {
    SampleForm form;
    form.View.ActivePage = [](const TAuObject&) { return 1; };
    EXPECT_EQ(Name(GetTopObject(form.View, {305, 55})), "OnPage2");
    EXPECT_EQ(Name(GetTopObject(form.View, {265, 55})), "TabSheet2");
    EXPECT_TRUE(
        GetControlAuObjectVisibleRect(form.View, form[u"TabNotebook1 - TabSheet1 - OnPage1"])
            .Empty());
    EXPECT_EQ(GetControlAuObjectVisibleRect(form.View, form[u"TabNotebook1 - TabSheet2 - OnPage2"]),
              (TRect{300, 50, 330, 80}));
}

TEST(HitTest, ANotebookOpensOnItsStoredPageOrOnItsSecond) {
    TSurfaceForm form;
    TAuObject& book = form.Add(u"TabNotebook1", otTabNotebook, 0, 0, 100, 100);
    EXPECT_EQ(LoadedActivePage(book), -1);
    TSurfaceForm::Add(book, u"TabSheet1", otTabSheet, 0, 20, 100, 80);
    EXPECT_EQ(LoadedActivePage(book), 0);
    TSurfaceForm::Add(book, u"TabSheet2", otTabSheet, 0, 20, 100, 80);
    TSurfaceForm::Add(book, u"TabSheet3", otTabSheet, 0, 20, 100, 80);
    auto& record = std::get<TTabNotebookRecord>(book.KindRecord);
    record.DefaultActivePageIndex = 2;
    EXPECT_EQ(LoadedActivePage(book), 2);
    record.DefaultActivePageIndex = 7; // no such page: the second stays
    EXPECT_EQ(LoadedActivePage(book), 1);
}

TEST(HitTest, HandlesOfSelectedObjectsCountForTheContainerSearch) {
    SampleForm form;
    // On the group box's bottom-right handle the box is hit, but not on its body.
    form[u"GroupBox1"].Selected = true;
    EXPECT_EQ(Name(GetTopParentObject(form.View, {220, 180})), "PagePanel");
    EXPECT_EQ(GetTopObject(form.View, {102, 178}), &form.Root); // a handle is not a body
    // A sheet grabbed by a handle sends new objects past its notebook.
    form[u"GroupBox1"].Selected = false;
    form[u"TabNotebook1 - TabSheet1"].Selected = true;
    EXPECT_EQ(Name(GetTopParentObject(form.View, {247, 37})), "PagePanel");
}

TEST(HitTest, FirstHitAmongSelectedObjectsSkipsTheOthers) {
    SampleForm form;
    form[u"Hidden"].Selected = true;
    TObjectHit any = FirstHit(form.View, {35, 30});
    EXPECT_EQ(Name(any.Object), "Top");
    TObjectHit selected = FirstHit(form.View, {35, 30}, true);
    EXPECT_EQ(Name(selected.Object), "Hidden");
    EXPECT_EQ(selected.Code, hcBody);
}

TEST(HitTest, HoverCursorComesFromSelectedUnlockedObjectsOnly) {
    SampleForm form;
    TAuObject& top = form[u"Top"]; // (30, 25) to (69, 44)
    EXPECT_EQ(HoverCursor(form.View, {70, 45}), crArrow);
    top.Selected = true;
    EXPECT_EQ(HoverCursor(form.View, {70, 45}), crSizeNWSE);
    EXPECT_EQ(HoverCursor(form.View, {50, 25}), crSizeNS);
    EXPECT_EQ(HoverCursor(form.View, {50, 35}), crArrow);
    top.Locked = true;
    EXPECT_EQ(HoverCursor(form.View, {70, 45}), crArrow);
}

TEST(HitTest, ObjectsOutsideTheViewAreNeverHit) {
    SampleForm form;
    TAuObject stray;
    stray.Selected = true;
    EXPECT_EQ(GetPointAtAuObject(form.View, {0, 0}, stray), hcNone);
    EXPECT_EQ(ParentOf(form.View, stray), nullptr);
    TDesignView empty;
    EXPECT_EQ(GetTopObject(empty, {1, 1}), nullptr);
    EXPECT_EQ(GetTopParentObject(empty, {1, 1}), nullptr);
}

} // namespace
} // namespace vl
