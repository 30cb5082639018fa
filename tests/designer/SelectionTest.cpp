/*
 * Checks, on a hand-built page panel, which tree node follows the surface's selection, which
 * notebook pages must be shown for an object, when alignment is enabled and what deleting the
 * selection removes. TreeForm builds the same tree for every test. Each test marks objects as
 * selected by path and then calls the selection, alignment or delete functions on the form's view.
 * The expected names are compared through test::Name, which prints "(none)" for a null object.
 */
#include "designer/geometry/Selection.h"

#include "designer/SurfaceForm.h"
#include "designer/edit/DeleteObjects.h"
#include "designer/geometry/Alignment.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::Name;
using test::TSurfaceForm;

// PagePanel: A, Book (Sheet1: X; Sheet2: Y, Z), B
struct TreeForm : TSurfaceForm {
    // Both sheets sit at (0, 20) inside Book, and Z sits at x 10 beside Y, so each shape can be
    // told apart by its place on the surface.
    TreeForm() {
        Add(u"A", otShape, 0, 0, 10, 10);
        TAuObject& book = Add(u"Book", otTabNotebook, 20, 0, 100, 100);
        Add(Add(book, u"Sheet1", otTabSheet, 0, 20, 100, 80), u"X", otShape, 0, 0, 5, 5);
        TAuObject& sheet2 = Add(book, u"Sheet2", otTabSheet, 0, 20, 100, 80);
        Add(sheet2, u"Y", otShape, 0, 0, 5, 5);
        Add(sheet2, u"Z", otShape, 10, 0, 5, 5);
        Add(u"B", otShape, 0, 50, 10, 10);
    }
};

// Each case sets up a selection and the tree node that is current, then states the expected follow
// action and the object it names.
TEST(Selection, TheTreeFollowsTheSurface) {
    struct Case {
        const char* What;
        std::vector<const char16_t*> Selected;
        const char16_t* TreeObject; // nullptr: the form's node
        int Action;
        const char* Object;
    };
    // The expected object is "(none)" wherever the action needs no object, because Name prints
    // that for a null pointer.
    const Case cases[] = {
        {"a still selected node stays", {u"A", u"B"}, u"A", TTreeFollow::tfKeep, "(none)"},
        {"nothing selected: the form", {}, u"A", TTreeFollow::tfSelectForm, "(none)"},
        {"nothing selected on the form: stay", {}, nullptr, TTreeFollow::tfKeep, "(none)"},
        {"from the form: the topmost", {u"A", u"B"}, nullptr, TTreeFollow::tfSelectObject, "B"},
        {"from an unselected object", {u"A"}, u"B", TTreeFollow::tfSelectObject, "A"},
        {"children first, every page",
         {u"Book - Sheet2 - Y", u"Book - Sheet2 - Z", u"Book - Sheet1 - X"},
         u"A",
         TTreeFollow::tfSelectObject,
         "Z"},
    };
    for (const auto& c : cases) {
        TreeForm form;
        for (const char16_t* path : c.Selected)
            form[path].Selected = true;
        // A null TreeObject stands for the form's own node, not for any object.
        const TAuObject* tree = c.TreeObject ? &form[c.TreeObject] : nullptr;
        TTreeFollow follow = DoSelect(form.View, tree);
        EXPECT_EQ(int(follow.Action), c.Action) << c.What;
        EXPECT_EQ(Name(follow.Object), c.Object) << c.What;
    }
}

TEST(Selection, AnObjectOnAHiddenPageNamesThePagesToShow) {
    TreeForm form;
    // Z lies on Sheet2, which is Book's page 1, so exactly one entry is expected, naming Book and
    // page 1.
    auto pages = PagesToShow(form.View, form[u"Book - Sheet2 - Z"]);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Notebook, &form[u"Book"]);
    EXPECT_EQ(pages[0].Page, 1);
    // A sheet maps to its own index in its notebook, 0 for Sheet1. An object placed directly on
    // the panel needs no page at all.
    EXPECT_EQ(PagesToShow(form.View, form[u"Book - Sheet1"]).at(0).Page, 0);
    EXPECT_TRUE(PagesToShow(form.View, form[u"A"]).empty());
}

TEST(Selection, DeleteTakesTheSelectedSiblingsOfThePrimaryOnly) {
    TreeForm form;
    form[u"A"].Selected = form[u"B"].Selected = true;
    form[u"Book - Sheet2 - Y"].Selected = true; // another container
    // A and B share the panel as their container, so alignment is enabled for A. Y is the only
    // selected object in Sheet2, so alignment is refused there.
    EXPECT_TRUE(AlignEnabled(form.View, &form[u"A"]));
    EXPECT_FALSE(AlignEnabled(form.View, &form[u"Book - Sheet2 - Y"]));
    // Only the primary's selected siblings go. Y stays inside Book although it is selected. The
    // removed list comes back in the order B, then A.
    auto removed = DeleteSelectedObjects(form.View, &form[u"A"]);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0]->ObjectName, u"B");
    EXPECT_EQ(removed[1]->ObjectName, u"A");
    ASSERT_EQ(form.Root.Objects.size(), 1u);
    EXPECT_EQ(form.Root.Objects[0]->ObjectName, u"Book");
    // A null primary and the root itself both remove nothing.
    EXPECT_TRUE(DeleteSelectedObjects(form.View, nullptr).empty());
    EXPECT_TRUE(DeleteSelectedObjects(form.View, &form.Root).empty());
}

} // namespace
} // namespace vl
