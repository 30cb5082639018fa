/*
 * Exercises the property sheet inside a shown main window over the document that DocumentFixture
 * loads. A test picks an object through the project tree with Select, which makes the sheet
 * rebuild its rows for that object. It then edits a cell either directly through CommitCell or
 * OpenRowDialog, or by sending keys to whatever widget has the focus. Results are checked in three
 * places: the object's record, its live control, the document's undo stack and change flags, and
 * the sheet's cells. Messages.Texts() collects the refusal texts. KindSheet replaces the written
 * project with a web browser and a tab notebook, for rows that depend on an object's kind.
 */
#include "designer/sheet/PropertySheet.h"

#include "designer/main/MainForm.h"
#include "designer/surface/EditForm.h"
#include "designer/tree/ProjectTree.h"
#include "designer/ui/DocumentFixture.h"
#include "objects/controls/ObjectControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace vl::test {
namespace {

class Sheet : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        Window = std::make_unique<TMainForm>(*Doc);
        // Any question the main window asks is answered No at once, so no modal box can block a
        // test.
        Window->Ask = [](const QString&, const QString&, int) { return int(QMessageBox::No); };
        Window->show();
        // Lets the window finish showing and building its tree and sheet before the first
        // selection.
        QApplication::processEvents();
    }
    void TearDown() override {
        Window.reset();
        DocumentFixture::TearDown();
    }
    // The tree's node of form 0's object at the path of child indices.
    void Select(std::initializer_list<int> path) {
        // Top-level item 0 is the project node, and its child 0 is form 0. An empty path therefore
        // selects the form itself.
        QTreeWidgetItem* node = Window->Tree().topLevelItem(0)->child(0);
        for (int i : path)
            node = node->child(i);
        Window->Tree().setCurrentItem(node);
        // The sheet is refreshed once the tree's selection change has been processed.
        QApplication::processEvents();
    }
    TPropertySheet& Grid() { return Window->Sheet(); }
    // Keys as typed: the first opens the cell's editor, the rest go to whatever has the focus.
    void Type(const QString& text) {
        // The focus widget is read again for every character, so the keys after the first one land
        // in the editor that the first key opened.
        for (QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    // Find counts rows from one, while item() and CommitCell take zero-based rows, so one is
    // subtracted.
    int Row(const char16_t* label) { return Grid().Sheet().Find(label) - 1; }
    // Column 1 holds the value and column 0 the label.
    QString Cell(const char16_t* label) { return Grid().item(Row(label), 1)->text(); }

    std::unique_ptr<TMainForm> Window;
};

TEST_F(Sheet, ACommittedNumberReachesTheControlAndIsOneUndoStep) {
    Select({0, 0}); // Panel1 - Button1
    TAuObject& button = Named(u"Panel1 - Button1");
    ASSERT_EQ(Grid().Address().Kind, TSheetAddress::saObject);
    EXPECT_EQ(Cell(u"Name"), QStringLiteral("Button1"));
    // Counting steps before the edit lets the test show that the commit adds exactly one.
    const int steps = Doc->UndoStack().count();
    Grid().CommitCell(Row(u"Width"), QStringLiteral("140"));
    EXPECT_EQ(button.Width, 140);
    // The committed width reaches both the object's record and the widget shown on the form.
    EXPECT_EQ(ControlOf(button)->width(), 140);
    EXPECT_EQ(Cell(u"Width"), QStringLiteral("140"));
    EXPECT_TRUE(Doc->Flags().EditChanged());
    EXPECT_EQ(Doc->UndoStack().count(), steps + 1);
    Doc->UndoStack().undo();
    // The sheet's cell is read only after the event loop runs following the undo.
    QApplication::processEvents();
    EXPECT_EQ(button.Width, 75);
    EXPECT_EQ(ControlOf(button)->width(), 75);
    EXPECT_EQ(Cell(u"Width"), QStringLiteral("75"));
    Doc->UndoStack().redo();
    EXPECT_EQ(ControlOf(button)->width(), 140);
}

TEST_F(Sheet, TypingIntoATextRowAppliesAtOnceAndMergesIntoOneStep) {
    Select({0, 0});
    TAuObject& button = Named(u"Panel1 - Button1");
    // The caption is set straight in the record, bypassing the undo stack. Selecting the panel and
    // then the button again makes the sheet show that value.
    std::get<TStandardButtonRecord>(button.KindRecord).Caption = u"Button1";
    Select({0});
    Select({0, 0});
    const int steps = Doc->UndoStack().count();
    const int row = Row(u"Caption");
    Grid().setCurrentCell(row, 1);
    Grid().setFocus();
    Type(QStringLiteral("Go on"));
    // The record already holds the typed text before Return is pressed, so each key applies as it
    // is typed.
    EXPECT_EQ(std::get<TStandardButtonRecord>(button.KindRecord).Caption, u"Go on");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Cell(u"Caption"), QStringLiteral("Go on"));
    // Typing five characters produced only one undo step, because the keystrokes were merged.
    EXPECT_EQ(Doc->UndoStack().count(), steps + 1);
    // the next row is a step of its own
    Grid().CommitCell(Row(u"Width"), QStringLiteral("90"));
    EXPECT_EQ(Doc->UndoStack().count(), steps + 2);
    Doc->UndoStack().undo();
    // Two undos remove the width step and then the whole caption step.
    Doc->UndoStack().undo();
    EXPECT_EQ(std::get<TStandardButtonRecord>(button.KindRecord).Caption, u"Button1");
    EXPECT_EQ(button.Width, 75);
    EXPECT_EQ(Cell(u"Caption"), QStringLiteral("Button1"));
}

TEST_F(Sheet, TypingReplacesATextWithAList) {
    Select({0, 0});
    TAuObject& button = Named(u"Panel1 - Button1");
    Grid().setCurrentCell(Row(u"Cursor"), 1);
    Grid().setFocus();
    // The typed name is resolved to its entry on Return. The test only requires that the stored
    // cursor is nonzero.
    Type(QStringLiteral("HandPoint"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Cell(u"Cursor"), QStringLiteral("HandPoint"));
    EXPECT_NE(button.Cursor, 0);
}

TEST_F(Sheet, EscapeTakesTypedTextBackWithoutAStep) {
    Select({0, 0});
    TAuObject& button = Named(u"Panel1 - Button1");
    std::get<TStandardButtonRecord>(button.KindRecord).Caption = u"Button1";
    Select({0});
    Select({0, 0});
    const int steps = Doc->UndoStack().count();
    Grid().setCurrentCell(Row(u"Caption"), 1);
    Grid().setFocus();
    Type(QStringLiteral("Nope"));
    // Escape restores the text from before the editor opened and adds no undo step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(std::get<TStandardButtonRecord>(button.KindRecord).Caption, u"Button1");
    EXPECT_EQ(Cell(u"Caption"), QStringLiteral("Button1"));
    EXPECT_EQ(Doc->UndoStack().count(), steps);
}

TEST_F(Sheet, ARefusedNumberKeepsTheValueAndStopsTheSave) {
    Select({0, 0});
    TAuObject& button = Named(u"Panel1 - Button1");
    Grid().setCurrentCell(Row(u"Width"), 1);
    Grid().setFocus();
    Type(QStringLiteral("abc"));
    // The editor must still be open with the bad text, so that Save has a pending cell to commit.
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    // Comparing the file's bytes before and after proves the refused save wrote nothing.
    const auto before = ReadWholeFile(File);
    // Save commits the open cell first; the refusal stops it
    EXPECT_FALSE(Window->Save());
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"\"abc\" is not a valid value."});
    EXPECT_EQ(button.Width, 75);
    EXPECT_EQ(Cell(u"Width"), QStringLiteral("75"));
    EXPECT_EQ(ReadWholeFile(File), before);
    // once a valid value is in, saving works again
    Grid().CommitCell(Row(u"Width"), QStringLiteral("1"));
    EXPECT_EQ(button.Width, 2);
    EXPECT_TRUE(Window->Save());
}

TEST_F(Sheet, ARefusedNumberKeepsTheTreesSelection) {
    Select({0, 0});
    TAuObject& button = Named(u"Panel1 - Button1");
    QTreeWidgetItem* node = Window->Tree().currentItem();
    Grid().setCurrentCell(Row(u"Height"), 1);
    Grid().setFocus();
    Type(QStringLiteral("1x"));
    // Trying to move to Shape1 while the invalid text is pending commits the cell first. That
    // commit is refused, so the tree keeps the button selected and the sheet keeps the old value.
    Window->Tree().setCurrentItem(Window->Tree().topLevelItem(0)->child(0)->child(1));
    QApplication::processEvents();
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"\"1x\" is not a valid value."});
    EXPECT_EQ(Doc->Primary(), &button);
    EXPECT_EQ(Window->Tree().currentItem(), node);
    EXPECT_EQ(Cell(u"Name"), QStringLiteral("Button1"));
    EXPECT_EQ(Cell(u"Height"), QStringLiteral("25"));
    // the next change of the selection goes through
    Window->Tree().setCurrentItem(Window->Tree().topLevelItem(0)->child(0)->child(1));
    QApplication::processEvents();
    EXPECT_EQ(Doc->Primary()->ObjectName, u"Shape1");
    EXPECT_EQ(Cell(u"Name"), QStringLiteral("Shape1"));
}

TEST_F(Sheet, RenamingFollowsInTheTreeAndWarnsAboutADuplicate) {
    Select({0, 0});
    // Row 0 is the name row. Shape1 is already a sibling's name, so the tree node is renamed but
    // the sheet flags the clash.
    Grid().CommitCell(0, QStringLiteral("Shape1"));
    QTreeWidgetItem* node = Window->Tree().currentItem();
    EXPECT_EQ(node->text(0), QStringLiteral("Shape1"));
    EXPECT_EQ(Grid().DuplicateOf(), QStringLiteral("Shape1"));
    // The duplicate name appears in the name cell's tooltip and disappears once the name is
    // unique.
    EXPECT_TRUE(Grid().item(0, 1)->toolTip().contains(QStringLiteral("Shape1")));
    Grid().CommitCell(0, QStringLiteral("Unique"));
    EXPECT_TRUE(Grid().DuplicateOf().isEmpty());
    EXPECT_TRUE(Grid().item(0, 1)->toolTip().isEmpty());
}

TEST_F(Sheet, FormAndProjectRowsSetTheirOwnFlags) {
    Select({});
    ASSERT_EQ(Grid().Address().Kind, TSheetAddress::saForm);
    // A negative Left is accepted and stored as the form's X position. This counts as an
    // edit-level change, not a project change.
    Grid().CommitCell(Row(u"Left"), QStringLiteral("-30"));
    EXPECT_EQ(Doc->Canvas().Form().FormPositionX, -30);
    EXPECT_TRUE(Doc->Flags().EditChanged());
    EXPECT_FALSE(Doc->Flags().ProjectChanged());
    Grid().CommitCell(Row(u"Width"), QStringLiteral("500"));
    EXPECT_EQ(Doc->Canvas().Form().Width, 500);
    Grid().CommitCell(Row(u"FormName"), QStringLiteral("Renamed"));
    EXPECT_EQ(Doc->Project().Forms[0]->FormName, u"Renamed");
    // The form's name belongs to the project, so only this row sets ProjectChanged.
    EXPECT_TRUE(Doc->Flags().ProjectChanged());
    // The undos run in reverse order: the name first, then the width, which returns to the
    // fixture's value.
    Doc->UndoStack().undo();
    EXPECT_EQ(Doc->Project().Forms[0]->FormName, u"Main");
    Doc->UndoStack().undo();
    EXPECT_EQ(Doc->Canvas().Form().Width, 696);

    // Selecting the project node switches the sheet to project rows, and the node's text follows
    // the application title.
    Window->Tree().setCurrentItem(Window->Tree().topLevelItem(0));
    QApplication::processEvents();
    ASSERT_EQ(Grid().Address().Kind, TSheetAddress::saProject);
    Grid().CommitCell(Row(u"ApplicationTitle"), QStringLiteral("Titled"));
    EXPECT_EQ(Window->Tree().topLevelItem(0)->text(0), QStringLiteral("Titled [Project]"));
    // The slash makes the executable name invalid. CommitPending then returns false, and the last
    // message is the file-name error.
    Grid().CommitCell(Row(u"ExeFileName"), QStringLiteral("a/b"));
    EXPECT_FALSE(Grid().CommitPending());
    EXPECT_EQ(Messages.Texts().back(), "Invalid file name!");
}

TEST_F(Sheet, DialogRowsWriteWhatTheDialogReturns) {
    Select({0, 0});
    TAuObject& button = Named(u"Panel1 - Button1");
    std::vector<std::u16string> lists; // the list rows reach the same hook with their encoding
    // RunDialog replaces the real dialogs: it edits the row's value in place, and returning true
    // accepts the edit. Here the color row receives a number and the font row a new face name,
    // while list rows are only recorded.
    Grid().RunDialog = [&](const TRowDef& row, TPropValue& value) {
        if (row.Dialog == rdColor) value = int32_t(0x0000FF);
        if (row.Dialog == rdFont) std::get<TFont>(value).Name = u"Courier New";
        // The OnClick row reaches the hook with its value held as TBytes.
        if (row.Dialog == rdActions && std::holds_alternative<TBytes>(value))
            lists.push_back(row.Label);
        return true;
    };
    Grid().OpenRowDialog(Row(u"FontColor"));
    EXPECT_EQ(std::get<TStandardButtonRecord>(button.KindRecord).Font.Color, 0x0000FF);
    // The color cell shows the sheet's name for the stored value, not the number itself.
    EXPECT_EQ(Cell(u"FontColor"), QStringLiteral("Red"));
    Grid().setCurrentCell(Row(u"Font"), 1);
    Grid().setFocus();
    // Space on a dialog row opens its dialog, and Ctrl+Return does the same on the OnClick row
    // below.
    QTest::keyClick(&Grid(), Qt::Key_Space);
    EXPECT_EQ(Cell(u"Font"), QStringLiteral("Courier New"));
    Grid().setCurrentCell(Row(u"OnClick"), 1);
    QTest::keyClick(&Grid(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(lists, std::vector<std::u16string>{u"OnClick"});
    // a cancelled dialog writes nothing
    Grid().RunDialog = [](const TRowDef&, TPropValue&) { return false; };
    const int steps = Doc->UndoStack().count();
    Grid().OpenRowDialog(Row(u"FontColor"));
    EXPECT_EQ(Doc->UndoStack().count(), steps);
}

TEST_F(Sheet, TheKeyboardReachesTheSheetAndLeavesIt) {
    Select({0});
    // F4 on the window moves the focus into the sheet on its first row, which is the panel's Name
    // row.
    QTest::keyClick(Window.get(), Qt::Key_F4);
    EXPECT_TRUE(Grid().hasFocus());
    EXPECT_EQ(Grid().currentRow(), 0);
    QTest::keyClick(&Grid(), Qt::Key_Down);
    EXPECT_EQ(Grid().currentRow(), 1);
    // The value cell carries its row label as accessible text.
    EXPECT_EQ(Grid().item(Grid().currentRow(), 1)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Caption"));
    // Tab moves the focus on rather than staying inside the grid.
    QTest::keyClick(&Grid(), Qt::Key_Tab);
    EXPECT_FALSE(Grid().hasFocus());
}

// A form with a web browser, whose address row changes with its type, and a notebook.
class KindSheet : public Sheet {
protected:
    // Writes a Main form holding a web browser with an address set and a notebook with one tab
    // sheet, stored into the fixture's project file.
    void WriteProject() override {
        TAutoRunProject project;
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = u"Main";
        TFormState form;
        form.InitForm(u"Main");
        TAuObject& browser =
            form.PanelObject.AddChild(PlainObject(otWebBrowser, u"Browser1", 8, 8, 200, 150));
        std::get<TWebBrowserRecord>(browser.KindRecord).URL = u"https://example.org/";
        TAuObject& book = form.PanelObject.AddChild(
            PlainObject(otTabNotebook, u"TabNotebook1", 220, 8, 200, 150));
        book.AddChild(PlainObject(otTabSheet, u"TabSheet1", 0, 0, 192, 120));
        ASSERT_TRUE(project.StoreFormBody(form, entry));
        ASSERT_TRUE(project.WriteProjectFile(File, ""));
    }
};

// Sheet row 2 is labelled after the browser type. Choosing File sets type 1, clears the address,
// and relabels the row; one undo brings back both the address and the label.
TEST_F(KindSheet, ChoosingAnotherTypeRelabelsTheAddressRowAndUndoBringsItBack) {
    Select({0});
    TAuObject& browser = Named(u"Browser1");
    auto& rec = std::get<TWebBrowserRecord>(browser.KindRecord);
    EXPECT_EQ(Grid().RowDef(2)->Label, u"WebsiteURL");
    Grid().CommitCell(Row(u"BrowserType"), QStringLiteral("File"));
    // The sheet's rows are read only after the event loop has run.
    QApplication::processEvents();
    EXPECT_EQ(rec.BrowserType, 1);
    EXPECT_TRUE(rec.URL.empty());
    EXPECT_EQ(Grid().RowDef(2)->Label, u"FileName");
    EXPECT_EQ(Grid().item(2, 0)->text(), QStringLiteral("FileName"));
    EXPECT_EQ(Cell(u"FileName"), QString());
    EXPECT_EQ(Cell(u"BrowserType"), QStringLiteral("File"));
    Doc->UndoStack().undo();
    QApplication::processEvents();
    EXPECT_EQ(rec.URL, u"https://example.org/");
    EXPECT_EQ(Grid().RowDef(2)->Label, u"WebsiteURL");
    EXPECT_EQ(Cell(u"WebsiteURL"), QStringLiteral("https://example.org/"));
}

// The notebook shows an AddTabSheet row and its default tab sheet. Opening that row's dialog adds
// TabSheet2 at Left 0 and makes it the primary selection in one undo step. The tree and the sheet
// then switch to the new sheet, and the undo removes it.
TEST_F(KindSheet, AddTabSheetSelectsTheNewSheetAndIsOneUndoStep) {
    Select({1});
    TAuObject& book = Named(u"TabNotebook1");
    EXPECT_EQ(Cell(u"AddTabSheet"), QStringLiteral("[Items]"));
    EXPECT_EQ(Cell(u"DefaultTabSheet"), QStringLiteral("TabSheet1"));
    const int steps = Doc->UndoStack().count();
    Grid().OpenRowDialog(Row(u"AddTabSheet"));
    QApplication::processEvents();
    ASSERT_EQ(book.Objects.size(), 2u);
    EXPECT_EQ(book.Objects[1]->ObjectName, u"TabSheet2");
    EXPECT_EQ(book.Objects[1]->Left, 0);
    EXPECT_EQ(Doc->Primary(), book.Objects[1].get());
    EXPECT_EQ(Doc->UndoStack().count(), steps + 1);
    // the tree and the sheet follow the new tab sheet
    ASSERT_TRUE(Window->Tree().currentItem());
    EXPECT_EQ(Window->Tree().currentItem()->text(0), QStringLiteral("TabSheet2"));
    EXPECT_EQ(Cell(u"Name"), QStringLiteral("TabSheet2"));
    // A tab sheet's rows differ from the notebook's, with Icon at Find position 3.
    EXPECT_EQ(Grid().Sheet().Find(u"Icon"), 3);
    Doc->UndoStack().undo();
    QApplication::processEvents();
    EXPECT_EQ(book.Objects.size(), 1u);
}

} // namespace
} // namespace vl::test
