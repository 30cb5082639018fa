/*
 * Tests copy, cut and paste of objects on a DesignDocument fixture whose first form holds Shape1,
 * Text1 and Panel1. A paste is a single undo step and places the block at an 8-pixel offset that
 * grows with each paste. It goes into the selected container, or into the selected object's own
 * container. A block that cannot be placed is refused with a message and changes nothing.
 * ClipboardWindow then drives the same steps through the main window's Edit menu and the system
 * clipboard under the application's own MIME type.
 */
#include "designer/edit/ObjectClipboard.h"
#include "designer/geometry/Selection.h"
#include "designer/main/MainForm.h"
#include "designer/tree/ProjectTree.h"
#include "designer/ui/DocumentFixture.h"
#include "model/ClipboardBlock.h"
#include "model/Utf16.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>

namespace vl::test {
namespace {

class Clipboard : public DocumentFixture {
protected:
    // Clears the selection, selects every path and makes the first path the primary. At least one
    // path must be given, because the first is read without a check.
    void SelectAll(std::initializer_list<const char16_t*> paths) {
        UnselectAuObjects(Doc->Root());
        for (const char16_t* path : paths)
            Named(path).Selected = true;
        Doc->SetPrimary(&Named(*paths.begin()));
    }
    struct TPlaced {
        std::u16string Name;
        int32_t Left, Top;
        friend bool operator==(const TPlaced&, const TPlaced&) = default;
    };
    // A snapshot of each child's name and position, in z-order.
    std::vector<TPlaced> Children(const TAuObject& container) {
        std::vector<TPlaced> placed;
        for (const auto& child : container.Objects)
            placed.push_back({child->ObjectName, child->Left, child->Top});
        return placed;
    }
    // What the undo history and the canvas's form hold, to see that a refusal changed nothing.
    std::pair<int, std::vector<TPlaced>> State() {
        return {Doc->UndoStack().count(), Children(Doc->Root())};
    }
};

TEST_F(Clipboard, APasteOnAnotherFormIsOneStepEightPixelsFurtherEachTime) {
    // Shape1 sits at (240, 40) and Text1 at (240, 160).
    SelectAll({u"Shape1", u"Text1"}); // at (240, 40) and (240, 160)
    std::vector<uint8_t> block;
    ASSERT_TRUE(Doc->CopySelected(block));
    ASSERT_TRUE(Doc->SelectForm(1)); // Second holds a Shape1 already
    // With no primary, the paste targets the form itself.
    Doc->SetPrimary(nullptr);
    const int steps = Doc->UndoStack().count();
    ASSERT_TRUE(Doc->Paste(block));
    EXPECT_EQ(Doc->UndoStack().count(), steps + 1);
    // The block's top-left lands at (8, 8), so Text1 goes to 160 − 40 + 8 = 128. The clashing
    // Shape1 becomes Shape2, while the form's own Shape1 stays at (40, 40).
    EXPECT_EQ(Children(Doc->Root()),
              (std::vector<TPlaced>{{u"Shape1", 40, 40}, {u"Shape2", 8, 8}, {u"Text1", 8, 128}}));
    // the pasted objects are the selection, with live controls where the records say
    EXPECT_EQ(SelectedObjects(Doc->Root()).size(), 2u);
    ASSERT_NE(ControlOf(Named(u"Shape2")), nullptr);
    EXPECT_EQ(ControlOf(Named(u"Shape2"))->geometry(), QRect(8, 8, 80, 60));
    EXPECT_TRUE(Doc->Flags().EditChanged());

    Doc->SetPrimary(nullptr);
    ASSERT_TRUE(Doc->Paste(block));
    // The second paste sits 8 pixels further, at (16, 16) and Top 136, and both objects get new
    // names.
    EXPECT_EQ(Named(u"Shape3").Left, 16);
    EXPECT_EQ(Named(u"Label1").Top, 136); // the kind's base name, the first free number

    // Two undos remove both pastes, and one redo brings back the first paste with its three
    // children.
    Doc->UndoStack().undo();
    Doc->UndoStack().undo();
    EXPECT_EQ(Children(Doc->Root()), (std::vector<TPlaced>{{u"Shape1", 40, 40}}));
    Doc->UndoStack().redo();
    EXPECT_EQ(Doc->Root().Objects.size(), 3u);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(Clipboard, APasteGoesIntoTheSelectedContainerOrTheSelectedObjectsOwn) {
    SelectAll({u"Shape1"});
    std::vector<uint8_t> block;
    ASSERT_TRUE(Doc->CopySelected(block));
    // Panel1 as primary pastes into the panel. Button1 as primary pastes into its container, the
    // same panel.
    for (const char16_t* primary : {u"Panel1", u"Panel1 - Button1"}) {
        UnselectAuObjects(Doc->Root());
        Doc->SetPrimary(&Named(primary));
        ASSERT_TRUE(Doc->Paste(block));
    }
    // 80 x 60 in a 200 x 120 panel: the second paste still fits
    EXPECT_EQ(Children(Named(u"Panel1")),
              (std::vector<TPlaced>{{u"Button1", 8, 8}, {u"Shape1", 8, 8}, {u"Shape2", 16, 16}}));
}

TEST_F(Clipboard, CutIsOneStepAndItsBlockPastesBack) {
    SelectAll({u"Shape1", u"Text1"});
    const int steps = Doc->UndoStack().count();
    std::vector<uint8_t> block;
    ASSERT_TRUE(Doc->CutSelected(block));
    // The cut removes both objects in one undo step.
    EXPECT_EQ(Doc->UndoStack().count(), steps + 1);
    EXPECT_EQ(Doc->Root().Objects.size(), 1u);
    Doc->UndoStack().undo();
    EXPECT_EQ(Doc->Root().Objects.size(), 3u);
    Doc->UndoStack().redo();
    Doc->SetPrimary(nullptr);
    ASSERT_TRUE(Doc->Paste(block));
    // Pasting the cut block places it at the same (8, 8) offset as a copy.
    EXPECT_EQ(Named(u"Shape1").Left, 8);
    EXPECT_EQ(Named(u"Text1").Top, 128);
}

TEST_F(Clipboard, ABlockThatDoesNotFitIsRefusedWithAMessageAndChangesNothing) {
    // a splitter copied from a group box
    TAuObject box;
    box.ObjectType = otGroupBox;
    box.AddChild(PlainObject(otSplitter, u"Splitter1", 0, 0, 5, 50)).Selected = true;
    std::vector<uint8_t> splitter;
    TPasteOffsets offsets;
    // The source is a group box, so the block records a splitter copied from one.
    ASSERT_TRUE(CopyObjects(box, splitter, offsets));
    std::vector<uint8_t> damaged = splitter;
    // Cutting the last two bytes off the block damages it.
    damaged.resize(damaged.size() - 2);

    struct Case {
        const char* Why;
        std::vector<uint8_t> Block;
        const char* Message;
    };
    const Case cases[] = {
        {"splitter on the form", splitter, "can not be container (parent) for Splitter"},
        {"damaged", damaged, "damaged"},
        {"not a block", {1, 2}, "damaged"},
    };
    for (const Case& c : cases) {
        Doc->SetPrimary(nullptr);
        Messages.Messages.clear();
        const auto before = State();
        EXPECT_FALSE(Doc->Paste(c.Block)) << c.Why;
        // Neither the undo count nor the form's children may change on a refusal.
        EXPECT_TRUE(State() == before) << c.Why;
        ASSERT_FALSE(Messages.Messages.empty()) << c.Why;
        EXPECT_NE(Messages.Messages.back().Text.find(c.Message), std::string::npos)
            << c.Why << ": " << Messages.Messages.back().Text;
    }
    // in a group box the splitter fits
    Doc->SetPrimary(nullptr);
    // Form 2 starts empty. The group box is added straight to the tree, outside the undo history.
    ASSERT_TRUE(Doc->SelectForm(2));
    Doc->Root().AddChild(PlainObject(otGroupBox, u"GroupBox1", 0, 0, 100, 100));
    Doc->SetPrimary(&Named(u"GroupBox1"));
    EXPECT_TRUE(Doc->Paste(splitter));
}

// Runs the same document inside a shown main window. The clipboard is cleared first, so Paste
// starts disabled.
class ClipboardWindow : public Clipboard {
protected:
    void SetUp() override {
        Clipboard::SetUp();
        Window = std::make_unique<TMainForm>(*Doc);
        Window->show();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // Any question asked while the window is destroyed is answered No, so teardown does not
        // wait on a dialog.
        Window->Ask = [](const QString&, const QString&, int) { return int(QMessageBox::No); };
        Window.reset();
        Clipboard::TearDown();
    }
    // Searches every top-level menu's entries for the exact text, ampersand included.
    QAction* Entry(const QString& text) {
        for (QAction* menu : Window->menuBar()->actions())
            for (QAction* a : menu->menu()->actions())
                if (a->text() == text) return a;
        return nullptr;
    }
    // The project is top-level item 0, its children are the forms and their children are objects.
    // A negative child index returns the form node itself.
    QTreeWidgetItem* Node(int form, int child = -1) {
        QTreeWidgetItem* node = Window->Tree().topLevelItem(0)->child(form);
        return child < 0 ? node : node->child(child);
    }
    std::unique_ptr<TMainForm> Window;
};

TEST_F(ClipboardWindow, TheEditMenuCopiesThroughTheSystemClipboardUnderOurType) {
    QAction* copy = Entry(QStringLiteral("&Copy"));
    QAction* paste = Entry(QStringLiteral("&Paste"));
    ASSERT_TRUE(copy && paste);
    Window->Tree().setCurrentItem(Node(0, 1)); // Shape1
    // Processing events lets the menu entries update their enabled state after the tree's
    // selection changes.
    QApplication::processEvents();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled());
    copy->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(QStringLiteral("application/x-velloran-objects")));
    QApplication::processEvents();
    EXPECT_TRUE(paste->isEnabled());

    // Selecting a form's node in the tree makes that form current.
    Window->Tree().setCurrentItem(Node(2)); // Third, empty
    QApplication::processEvents();
    ASSERT_EQ(Doc->CurrentForm(), 2);
    paste->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Doc->Root().Objects.size(), 1u);
    EXPECT_EQ(Doc->Root().Objects[0]->ObjectName, u"Shape1");
    // The new object also appears under the form's node in the tree.
    EXPECT_EQ(Node(2)->childCount(), 1); // the tree follows
}

TEST_F(ClipboardWindow, ABlockFromAnotherDesignerPastesFromItsOwnCorner) {
    // what a second designer puts there: its offsets never reach this one
    TAuObject root;
    root.AddChild(PlainObject(otLabel, u"Label1", 300, 200, 50, 20)).Selected = true;
    std::vector<uint8_t> block;
    TPasteOffsets offsets;
    // The block is built with its own paste offsets, not the document's.
    ASSERT_TRUE(CopyObjects(root, block, offsets));
    // setMimeData takes ownership of the QMimeData, so the test does not delete it.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("application/x-velloran-objects"),
                  QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    QGuiApplication::clipboard()->setMimeData(data);

    Window->Tree().setCurrentItem(Node(1));
    QApplication::processEvents();
    ASSERT_TRUE(Window->PasteObjects());
    // The label was copied at (300, 200) but lands at the first offset, (8, 8).
    EXPECT_EQ(Named(u"Label1").Left, 8);
    EXPECT_EQ(Named(u"Label1").Top, 8);
}

} // namespace
} // namespace vl::test
