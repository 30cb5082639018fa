/*
 * Tests where newly dropped or created objects go in the designer. DropPosition turns a view point
 * into coordinates inside a container, optionally snapped to the grid. InsertDroppedObject adds a
 * loaded object under a name free among its siblings and makes it the only selection. AddTabSheet
 * and DoAddAuObject create tab sheets only inside a notebook.
 */
#include "designer/geometry/ObjectPlacement.h"

#include "designer/SurfaceForm.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::TSurfaceForm;

// Builds an object as a loader would hand it over: only a name, a kind and that kind's default
// record, with no position or parent.
std::unique_ptr<TAuObject> Loaded(std::u16string name, TObjectType kind) {
    auto object = std::make_unique<TAuObject>();
    object->ObjectName = std::move(name);
    object->ObjectType = kind;
    object->KindRecord = MakeKindRecord(kind);
    return object;
}

// Coordinates are relative to the container, so the box at (100,50) sees (21,19) as (-79,-31). The
// expected values agree with adding half a cell and dividing by 8 with truncation toward zero:
// (-79+4)/8 = -9 gives -72, and (125+4)/8 = 16 gives 128 on the root. With snapping off the raw
// offset (25,3) is kept.
TEST(ObjectPlacement, DropsLandOnTheNearestGridLineOfTheirContainer) {
    TSurfaceForm form;
    TAuObject& box = form.Add(u"GroupBox1", otGroupBox, 100, 50, 200, 200);
    struct Case {
        bool Snap;
        TPoint At, Root, Box;
    };
    const Case cases[] = {
        {true, {21, 19}, {24, 16}, {-72, -24}}, // truncating: before the box, toward it
        {true, {125, 53}, {128, 56}, {24, 0}},
        {false, {125, 53}, {125, 53}, {25, 3}},
    };
    for (const auto& c : cases) {
        const TGridSettings grid{c.Snap, 8, 8};
        EXPECT_EQ(DropPosition(form.View, form.Root, c.At, grid), c.Root) << c.At.X;
        EXPECT_EQ(DropPosition(form.View, box, c.At, grid), c.Box) << c.At.X;
    }
}

// The dropped image is renamed past the existing Image1 and placed at the given point. It is
// switched from sizing to its picture to stretching, and the earlier selection of Image1 is
// dropped.
TEST(ObjectPlacement, ADroppedObjectIsTheOnlySelectionUnderAFreeName) {
    TSurfaceForm form;
    TAuObject& old = form.Add(u"Image1", otImage, 0, 0, 10, 10);
    old.Selected = true;
    auto loaded = Loaded(u"Image1", otImage);
    std::get<TImageRecord>(loaded->KindRecord).AutoSize = true;
    TAuObject& placed = InsertDroppedObject(form.View, form.Root, std::move(loaded), {24, 16});
    EXPECT_EQ(placed.ObjectName, u"Image2");
    EXPECT_EQ((TPoint{placed.Left, placed.Top}), (TPoint{24, 16}));
    const auto& image = std::get<TImageRecord>(placed.KindRecord);
    EXPECT_FALSE(image.AutoSize);
    EXPECT_TRUE(image.Stretch);
    EXPECT_EQ(form.Selected(), std::vector<std::u16string>{u"Image2"});

    // A name no sibling has stays; only siblings count.
    TAuObject& box = form.Add(u"GroupBox1", otGroupBox, 0, 0, 50, 50);
    TAuObject& inBox = InsertDroppedObject(form.View, box, Loaded(u"Image1", otImage), {0, 0});
    EXPECT_EQ(inBox.ObjectName, u"Image1");
}

// Sheets are numbered within their notebook, and the first gets a caption equal to its name.
TEST(ObjectPlacement, ANewTabSheetGoesIntoANotebookOnly) {
    TSurfaceForm form;
    TAuObject& book = form.Add(u"TabNotebook1", otTabNotebook, 0, 0, 100, 100);
    TAuObject* sheet = AddTabSheet(book, {true, 8, 8});
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->ObjectName, u"TabSheet1");
    EXPECT_TRUE(sheet->Selected);
    EXPECT_EQ(std::get<TTabSheetRecord>(sheet->KindRecord).Caption, u"TabSheet1");
    EXPECT_EQ(AddTabSheet(book, {})->ObjectName, u"TabSheet2");
    EXPECT_EQ(AddTabSheet(form.Root, {}), nullptr);
    // Nor does a creation tool make one elsewhere.
    EXPECT_EQ(DoAddAuObject(form.View, otTabSheet, {150, 150}, {}).Object, nullptr);
    // The unknown kind 99 is refused the same way; the size check after shows neither call left an
    // object on the root.
    EXPECT_EQ(DoAddAuObject(form.View, 99, {150, 150}, {}).Object, nullptr);
    EXPECT_EQ(form.Root.Objects.size(), 1u);
}

} // namespace
} // namespace vl
