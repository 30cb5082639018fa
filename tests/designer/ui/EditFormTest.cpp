/*
 * Tests the design surface TEditForm on the fixture's Main form, driven by real mouse and key
 * events. SetUp turns snapping off so that moves follow the pointer exactly, then builds, fills
 * and shows the surface. TearDown destroys the surface before the document it refers to. At maps
 * form coordinates into the widget, Drag and Pixel build on it, and the tests check object fields,
 * their controls, the grabbed image and the undo stack.
 */
#include "designer/surface/EditForm.h"

#include "designer/geometry/Selection.h"
#include "designer/ui/DocumentFixture.h"

#include <QTest>

namespace vl::test {
namespace {

class EditForm : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        Doc->Settings().SnapToGrid = false;
        Surface = std::make_unique<TEditForm>(*Doc);
        Surface->UpdateForm();
        Surface->show();
    }
    void TearDown() override {
        Surface.reset();
        DocumentFixture::TearDown();
    }
    // A surface point in the widget.
    QPoint At(int x, int y) const { return Surface->ContentOrigin() + QPoint(x, y); }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(Surface.get(), Qt::LeftButton, modifiers, from);
        // in steps, as a hand moves
        const QPoint step = (to - from) / 4;
        for (int i = 1; i < 4; ++i)
            QTest::mouseMove(Surface.get(), from + step * i);
        QTest::mouseMove(Surface.get(), to);
        QTest::mouseRelease(Surface.get(), Qt::LeftButton, modifiers, to);
    }
    // Grabs the whole widget and reads the pixel at form point x, y.
    QColor Pixel(int x, int y) const { return Surface->grab().toImage().pixelColor(At(x, y)); }

    std::unique_ptr<TEditForm> Surface;
};

TEST_F(EditForm, ShowsTheCanvasAtItsSize) {
    const QSize canvas = Doc->Canvas().size();
    EXPECT_EQ(Surface->Snapshot().size(), canvas);
    // The widget adds 2 pixels across and the caption plus one pixel down to the canvas.
    EXPECT_EQ(Surface->size(), canvas + QSize(2, TEditForm::kCaptionHeight + 1));
    // a borderless form shows no caption
    Doc->Canvas().Form().BorderStyle = 0;
    Surface->UpdateForm();
    // Without a border the caption shrinks to one pixel, which puts the content at 1, 1.
    EXPECT_EQ(Surface->CaptionHeight(), 1);
    EXPECT_EQ(Surface->ContentOrigin(), QPoint(1, 1));
}

TEST_F(EditForm, DraggingAnObjectMovesItAndIsOneUndoStep) {
    TAuObject& shape = Named(u"Shape1");
    // A move of 20 by 12 takes the shape from 240, 40 to 260, 52.
    Drag(At(280, 70), At(300, 82));
    EXPECT_TRUE(shape.Selected);
    EXPECT_EQ(Doc->Primary(), &shape);
    EXPECT_EQ(shape.Left, 260);
    EXPECT_EQ(shape.Top, 52);
    EXPECT_EQ(ControlOf(shape)->pos(), QPoint(260, 52));
    EXPECT_TRUE(Doc->Flags().EditChanged());
    // The several mouse moves of the drag make a single undo step, and undoing it puts the control
    // back.
    ASSERT_EQ(Doc->UndoStack().count(), 1);
    Doc->UndoStack().undo();
    EXPECT_EQ(ControlOf(Named(u"Shape1"))->pos(), QPoint(240, 40));
}

TEST_F(EditForm, TheSnapshotFollowsTheDrag) {
    // the shape's default brush is white over the form's colour
    const QColor inside = Pixel(280, 70);
    const QColor outside = Pixel(360, 70);
    ASSERT_NE(inside, outside);
    TAuObject& shape = Named(u"Shape1");
    QTest::mousePress(Surface.get(), Qt::LeftButton, {}, At(280, 70));
    QTest::mouseMove(Surface.get(), At(330, 70));
    QTest::mouseMove(Surface.get(), At(360, 70));
    // mid-drag, the per-object image is drawn where the shape is now
    EXPECT_EQ(shape.Left, 320);
    EXPECT_EQ(Pixel(360, 70), inside);
    // x 250 lay inside the shape's old span of 240 to 320 and now shows the form.
    EXPECT_EQ(Pixel(250, 70), outside);
    QTest::mouseRelease(Surface.get(), Qt::LeftButton, {}, At(360, 70));
    EXPECT_EQ(Pixel(360, 70), inside);
    EXPECT_EQ(Pixel(250, 70), outside);
}

TEST_F(EditForm, ADraggedObjectLooksAsItDoesStill) {
    // the shape's rounded corners let the form show through; the drag image must too
    QTest::mouseClick(Surface.get(), Qt::LeftButton, {}, At(280, 70));
    const QImage still = Surface->grab().toImage();
    QTest::mousePress(Surface.get(), Qt::LeftButton, {}, At(280, 70));
    QTest::mouseMove(Surface.get(), At(300, 70));
    // Moving back to the press point leaves the shape where it started, so the two images can be
    // compared pixel by pixel.
    QTest::mouseMove(Surface.get(), At(280, 70));
    const QImage moving = Surface->grab().toImage();
    QTest::mouseRelease(Surface.get(), Qt::LeftButton, {}, At(280, 70));
    ASSERT_EQ(moving.size(), still.size());
    // the rounded corners show the form's colour, not the window's
    for (const QPoint corner : {At(241, 41), At(246, 41), At(318, 41), At(241, 98)})
        EXPECT_EQ(moving.pixelColor(corner), still.pixelColor(corner)) << corner.x();
    EXPECT_EQ(moving, still);
}

TEST_F(EditForm, SnapMovesInWholeGridSteps) {
    Doc->Settings().SnapToGrid = true;
    Doc->Settings().GridSizeX = Doc->Settings().GridSizeY = 8;
    // With a grid of 8, a move of 13 by 5 gives Left 248, one step, and Top 40, none.
    Drag(At(280, 70), At(293, 75));
    EXPECT_EQ(Named(u"Shape1").Left, 248);
    EXPECT_EQ(Named(u"Shape1").Top, 40);
}

TEST_F(EditForm, ARubberBandSelectsTheFormsObjectsItTouches) {
    // The band spans 230 to 400 across and 30 to 200 down, so it meets Shape1 and Text1 but not
    // Panel1, which ends at x 216; selecting adds no undo step.
    Drag(At(230, 30), At(400, 200));
    EXPECT_TRUE(Named(u"Shape1").Selected);
    EXPECT_TRUE(Named(u"Text1").Selected);
    EXPECT_FALSE(Named(u"Panel1").Selected);
    EXPECT_EQ(Doc->UndoStack().count(), 0);
}

TEST_F(EditForm, KeysMoveResizeAndDeleteTheSelection) {
    TAuObject& shape = Named(u"Shape1");
    QTest::mouseClick(Surface.get(), Qt::LeftButton, {}, At(280, 70));
    ASSERT_EQ(Doc->Primary(), &shape);
    QTest::keyClick(Surface.get(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(Surface.get(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(Surface.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(Surface.get(), Qt::Key_Right); // plain arrows do nothing
    // Ctrl+Right and Ctrl+Down moved the shape one pixel each and Shift+Right widened it by one,
    // which gives 241, 41, 81 by 60.
    EXPECT_EQ(ControlOf(shape)->geometry(), QRect(241, 41, 81, 60));
    QTest::keyClick(Surface.get(), Qt::Key_Delete);
    // Delete takes Shape1 from Main's three top-level objects.
    EXPECT_EQ(Doc->Root().Objects.size(), 2u);
    while (Doc->UndoStack().canUndo())
        Doc->UndoStack().undo();
    EXPECT_EQ(ControlOf(Named(u"Shape1"))->geometry(), QRect(240, 40, 80, 60));
}

TEST_F(EditForm, TheCreationToolAddsAnObjectAsOneStep) {
    // Tool gives the type of object a click creates, and ToolUsed is called once the click has
    // used it.
    Surface->Tool = [] { return int(otShape); };
    bool used = false;
    Surface->ToolUsed = [&] { used = true; };
    QTest::mouseClick(Surface.get(), Qt::LeftButton, {}, At(400, 300));
    EXPECT_TRUE(used);
    ASSERT_EQ(Doc->Root().Objects.size(), 4u);
    TAuObject* added = Doc->Primary();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ObjectType, otShape);
    // The new shape gets a name of its own, not the existing Shape1.
    EXPECT_NE(added->ObjectName, u"Shape1");
    EXPECT_NE(ControlOf(*added), nullptr);
    Doc->UndoStack().undo();
    EXPECT_EQ(Doc->Root().Objects.size(), 3u);
}

} // namespace
} // namespace vl::test
