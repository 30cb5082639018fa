/*
 * Drives the designer's list editors through scripted modal dialogs. The action-list editor is
 * called directly through EditActions, and the action, menu, popup-menu and status-bar-panel
 * editors are opened from a main window's property-sheet rows or surface bars. Each test queues a
 * script with WhenUp before the call that opens the dialog. Once the dialog is up, the script
 * finds widgets by object name, acts on them and ends with PressOk or a click on the cancel
 * button. The test then checks the returned flag, the edited data, the sheet cell text and the
 * document's undo stack.
 */
#include "designer/editors/Editors.h"

#include "designer/main/MainForm.h"
#include "designer/sheet/PropertySheet.h"
#include "designer/surface/EditForm.h"
#include "designer/tree/ProjectTree.h"
#include "designer/ui/DialogDriver.h"
#include "designer/ui/DocumentFixture.h"
#include "player/RunForm.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

namespace vl::test {
namespace {

// Finds the dialog's descendant of type W by its object name; a miss is recorded as a non-fatal
// failure that names the widget being looked for.
template <class W> W& Child(QDialog& d, const char* name) {
    W* w = d.findChild<W*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no " << name;
    return *w;
}
// Clicks the named push button; the clicked handlers run synchronously, so the dialog's state has
// already changed when this returns.
void Click(QDialog& d, const char* name) {
    Child<QPushButton>(d, name).click();
}
// The author picks an entry of a drop-down list.
void Choose(QComboBox& box, const QString& text) {
    // A failed lookup stops only this helper (ASSERT in a void function returns), leaving the box
    // as it was.
    const int index = box.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the signal
    // is raised by hand to run the editor's pick handlers.
    box.setCurrentIndex(index);
    emit box.activated(index);
}
// Collects the given column of every top-level row, top to bottom; in these tests column 0 holds
// the command name and column 1 the first parameter.
QStringList Rows(QDialog& d, const char* list, int column) {
    QStringList rows;
    auto& tree = Child<QTreeWidget>(d, list);
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        rows << tree.topLevelItem(i)->text(column);
    return rows;
}

// VELLORAN_DIALOG_LINGER_MS also holds a filled dialog up before the step closes it.
void Linger() {
    // qEnvironmentVariableIntValue yields 0 when the variable is unset or not a number, so by
    // default no wait happens.
    if (const int ms = qEnvironmentVariableIntValue("VELLORAN_DIALOG_LINGER_MS")) QTest::qWait(ms);
}

// Runs the action editor without a main window; Picks supplies the choice lists the editor offers,
// the first being the form names that GotoForm's param1 shows (Main, Second).
class ActionEditor : public DialogDriver {
protected:
    TActionPicks Picks{{u"Main", u"Second"}, {u"Label1"}, {u"Image1"}};
};

// Builds two rows, GotoForm and a question message, plus a nested Exit under the message's Yes
// answer, and checks how the dialog's names map onto the stored commands and options.
TEST_F(ActionEditor, BuildsAListWithAMessageAndItsNestedAnswers) {
    TAuActions list;
    WhenUp([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Actions (OnClick)"));
        auto& type = Child<QComboBox>(d, "actionType");
        EXPECT_FALSE(type.isEnabled()); // nothing selected yet
        Click(d, "add");
        // A freshly added row starts as OpenRunFile, which is also the default Command of
        // TAuActions::Add (see the first row in the next test).
        EXPECT_EQ(type.currentText(), QStringLiteral("OpenRunFile"));
        Choose(type, QStringLiteral("GotoForm"));
        auto& param1 = Child<QComboBox>(d, "param1");
        // GotoForm's target is picked only from the listed forms, so the box takes no typed text.
        EXPECT_FALSE(param1.isEditable());
        Choose(param1, QStringLiteral("Second"));
        EXPECT_EQ(Rows(d, "actions", 1), QStringList{QStringLiteral("Second")});

        Click(d, "add");
        Choose(type, QStringLiteral("ShowMessage"));
        param1.setEditText(QStringLiteral("Quit now?"));
        auto& yes = Child<QPushButton>(d, "nested1");
        EXPECT_FALSE(yes.isEnabled()); // an information box has no answers
        Choose(Child<QComboBox>(d, "param2"), QStringLiteral("Question (Yes, No)"));
        ASSERT_TRUE(yes.isEnabled());
        // This inner script is queued while the outer dialog is still open; it runs when yes.click
        // below opens the nested editor for the On Yes list.
        WhenUp([](QDialog& nested) {
            EXPECT_EQ(nested.windowTitle(), QStringLiteral("Actions (On Yes)"));
            Click(nested, "add");
            Choose(Child<QComboBox>(nested, "actionType"), QStringLiteral("Exit"));
            PressOk(nested);
        });
        yes.click();
        EXPECT_EQ(Rows(d, "actions", 0),
                  (QStringList{QStringLiteral("GotoForm"), QStringLiteral("ShowMessage")}));
        PressOk(d);
    });
    // EditActions returns true here because OK was pressed after changes; the tests below show
    // false for Cancel and for OK with nothing changed.
    ASSERT_TRUE(EditActions(nullptr, list, false, QStringLiteral("Actions (OnClick)"), Picks));
    ASSERT_EQ(list.Count(), 2u);
    // The dialog's GotoForm is stored as the ctGoToPage command.
    EXPECT_EQ(list.Actions[0].Command, ctGoToPage);
    EXPECT_EQ(list.Actions[0].Param1, u"Second");
    const TAuAction& message = list.Actions[1];
    EXPECT_EQ(message.Command, ctShowMessage);
    EXPECT_EQ(message.Param1, u"Quit now?");
    // The "Question (Yes, No)" kind is stored as OptionInt 3; the next test shows 4 for the
    // Yes/No/Cancel kind.
    EXPECT_EQ(message.OptionInt, 3);
    ASSERT_EQ(message.Actions1.Count(), 1u);
    EXPECT_EQ(message.Actions1.Actions[0].Command, ctExit);
    // The On No list was never opened, so it stays empty.
    EXPECT_TRUE(message.Actions2.Empty());
}

// Picking a command redraws the fields below; the keys stay in the box they were typed into.
TEST_F(ActionEditor, ACommandPickedByKeyboardKeepsTheFocusInItsBox) {
    TAuActions list;
    WhenUp([&](QDialog& d) {
        Click(d, "add");
        auto& type = Child<QComboBox>(d, "actionType");
        type.setFocus();
        // Pressing G jumps to the first entry that starts with G; the pick rebuilds the fields
        // below, yet focus must stay on the command box.
        QTest::keyClick(&type, Qt::Key_G);
        EXPECT_EQ(type.currentText(), QStringLiteral("GotoForm"));
        EXPECT_EQ(d.focusWidget(), &type);
        PressOk(d);
    });
    ASSERT_TRUE(EditActions(nullptr, list, false, QStringLiteral("Actions (OnClick)"), Picks));
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Actions[0].Command, ctGoToPage);
}

// Loads a three-row list and checks that selecting the message row fills its text, its kind and
// its answer buttons, and that a row without nested lists hides them.
TEST_F(ActionEditor, AMessageShowsItsTextKindAndAnswers) {
    TAuActions list;
    list.Add().Param1 = u"setup.exe";
    TAuAction& message = list.Add();
    message.Command = ctShowMessage;
    message.Param1 = u"Install the viewer now?";
    // OptionInt 4 is expected to show as "Question (Yes, No, Cancel)" in param2.
    message.OptionInt = 4;
    message.Actions1.Add().Param1 = u"viewer\\setup.exe";
    list.Add().Command = ctExit;
    WhenUp([](QDialog& d) {
        // Selecting row 1 loads that row's fields into the editors below the list.
        Child<QTreeWidget>(d, "actions").topLevelItem(1)->setSelected(true);
        EXPECT_EQ(Rows(d, "actions", 0), (QStringList{"OpenRunFile", "ShowMessage", "Exit"}));
        EXPECT_EQ(Child<QComboBox>(d, "param1").currentText(),
                  QStringLiteral("Install the viewer now?"));
        EXPECT_EQ(Child<QComboBox>(d, "param2").currentText(),
                  QStringLiteral("Question (Yes, No, Cancel)"));
        // For a message the third parameter, the option box and the first select button have no
        // use and are disabled.
        EXPECT_FALSE(Child<QComboBox>(d, "param3").isEnabled());
        EXPECT_FALSE(Child<QCheckBox>(d, "option").isEnabled());
        EXPECT_FALSE(Child<QPushButton>(d, "select1").isEnabled());
        for (const char* answer : {"nested1", "nested2"}) {
            EXPECT_TRUE(Child<QPushButton>(d, answer).isEnabled());
            EXPECT_TRUE(Child<QPushButton>(d, answer).isVisible());
        }
        // An answer button with nested actions shows their count, here one; On No has none and
        // shows no count.
        EXPECT_EQ(Child<QPushButton>(d, "nested1").text(), QStringLiteral("On Yes (1)..."));
        EXPECT_EQ(Child<QPushButton>(d, "nested2").text(), QStringLiteral("On No..."));
        Linger();
        // a command without nested lists shows no such buttons
        auto& rows = Child<QTreeWidget>(d, "actions");
        rows.clearSelection();
        rows.topLevelItem(0)->setSelected(true);
        EXPECT_FALSE(Child<QPushButton>(d, "nested1").isVisible());
        EXPECT_FALSE(Child<QPushButton>(d, "nested2").isVisible());
        Click(d, "cancel");
    });
    // Cancel returns false, and the test checks nothing else.
    EXPECT_FALSE(EditActions(nullptr, list, false, QStringLiteral("Actions (OnClick)"), Picks));
}

TEST_F(ActionEditor, CancelOrOkWithoutAChangeLeavesTheList) {
    TAuActions list;
    list.Add().Param1 = u"setup.exe";
    list.Actions[0].OptionInt = 1;
    // Runs twice over the same list: first a text edit plus an added row that are cancelled, then
    // OK after only looking; both passes must return false and keep the single setup.exe row.
    for (bool ok : {false, true}) {
        WhenUp([&](QDialog& d) {
            auto& rows = Child<QTreeWidget>(d, "actions");
            if (!ok) { // edits, then Cancel
                rows.topLevelItem(0)->setSelected(true);
                Child<QComboBox>(d, "param1").setEditText(QStringLiteral("other.exe"));
                Click(d, "add");
                Click(d, "cancel");
            } else { // a look at the row only
                rows.topLevelItem(0)->setSelected(true);
                EXPECT_EQ(Child<QComboBox>(d, "param1").currentText(), QStringLiteral("setup.exe"));
                PressOk(d);
            }
        });
        EXPECT_FALSE(EditActions(nullptr, list, false, {}, Picks));
        ASSERT_EQ(list.Count(), 1u);
        EXPECT_EQ(list.Actions[0].Param1, u"setup.exe");
    }
}

// The true third argument selects the project's own list: 13 commands and no GotoForm.
TEST_F(ActionEditor, AProjectListClearAndTheCloseAfterList) {
    TAuActions list;
    for (int32_t ms : {5, 2500}) {
        TAuAction& a = list.Add();
        a.Command = ctShowPage;
        a.OptionInt = ms;
    }
    // The two Clear prompts are answered in order, first No, then Yes.
    Answers = {QMessageBox::No, QMessageBox::Yes};
    WhenUp([&](QDialog& d) {
        auto& type = Child<QComboBox>(d, "actionType");
        EXPECT_EQ(type.count(), 13);
        EXPECT_EQ(type.findText(QStringLiteral("GotoForm")), -1);
        auto& rows = Child<QTreeWidget>(d, "actions");
        auto& closeAfter = Child<QComboBox>(d, "param2");
        rows.topLevelItem(0)->setSelected(true);
        // OptionInt 5 on a ShowPage row shows as "Never" in the close-after box.
        EXPECT_EQ(closeAfter.currentText(), QStringLiteral("Never"));
        rows.topLevelItem(0)->setSelected(false);
        rows.topLevelItem(1)->setSelected(true);
        // A value that matches no entry leaves the box with no current item rather than the
        // nearest one.
        EXPECT_EQ(closeAfter.currentIndex(), -1); // 2500 is no item
        Click(d, "clear");                        // answered No
        EXPECT_EQ(rows.topLevelItemCount(), 2);
        Click(d, "clear"); // answered Yes
        EXPECT_EQ(rows.topLevelItemCount(), 0);
        PressOk(d);
    });
    // Clearing counts as a change, so OK returns true and the list ends empty.
    EXPECT_TRUE(EditActions(nullptr, list, true, {}, Picks));
    EXPECT_TRUE(list.Empty());
    // Both Clear presses put up the same confirmation, and each text is recorded once.
    EXPECT_EQ(Messages, (std::vector<QString>{QStringLiteral("Clear: Delete all the actions?"),
                                              QStringLiteral("Clear: Delete all the actions?")}));
}

// Copies rows b, d and e from one editor and pastes them into another through the system
// clipboard, then checks that clipboard data which cannot be read leaves the list untouched.
TEST_F(ActionEditor, CopiedRowsPasteIntoAnotherEditorThroughTheClipboard) {
    TAuActions five, other;
    for (const char16_t* name : {u"a", u"b", u"c", u"d", u"e"})
        five.Add().Param1 = name;
    other.Add().Param1 = u"x";
    WhenUp([](QDialog& d) {
        auto& rows = Child<QTreeWidget>(d, "actions");
        // Rows 1, 3 and 4 hold b, d and e.
        for (int i : {1, 3, 4})
            rows.topLevelItem(i)->setSelected(true);
        QAction* copy = d.findChild<QAction*>(QStringLiteral("copy"));
        EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
        // Copy works although the dialog is then cancelled; the clipboard keeps the rows after the
        // editor is gone.
        copy->trigger();
        Click(d, "cancel");
    });
    EXPECT_FALSE(EditActions(nullptr, five, false, {}, Picks));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The rows travel under the editor's own MIME type, not as plain text.
    ASSERT_TRUE(data && data->hasFormat(QString::fromLatin1(kActionsMimeType)));
    WhenUp([](QDialog& d) {
        d.findChild<QAction*>(QStringLiteral("paste"))->trigger();
        // Pasted rows follow the existing x, in their original order.
        EXPECT_EQ(Rows(d, "actions", 1), (QStringList{"x", "b", "d", "e"}));
        PressOk(d);
    });
    EXPECT_TRUE(EditActions(nullptr, other, false, {}, Picks));
    EXPECT_EQ(other.Count(), 4u);
    // a damaged block pastes nothing and changes nothing
    auto* damaged = new QMimeData;
    damaged->setData(QString::fromLatin1(kActionsMimeType), QByteArray("\x40\0\0\0\x02", 5));
    QApplication::clipboard()->setMimeData(damaged);
    WhenUp([](QDialog& d) {
        auto& rows = Child<QTreeWidget>(d, "actions");
        d.findChild<QAction*>(QStringLiteral("paste"))->trigger();
        EXPECT_EQ(rows.topLevelItemCount(), 4);
        PressOk(d);
    });
    // The paste added nothing, so OK reports no change.
    EXPECT_FALSE(EditActions(nullptr, other, false, {}, Picks));
}

// The editors opened from the property sheet's rows, through its undo.
class ListRows : public DocumentFixture, public TDialogScript {
protected:
    // Builds a main window over the fixture document; Ask always answers No so that no prompt can
    // block a test, and processEvents lets the tree and sheet fill before the first Select.
    void SetUp() override {
        DocumentFixture::SetUp();
        Window = std::make_unique<TMainForm>(*Doc);
        Window->Ask = [](const QString&, const QString&, int) { return int(QMessageBox::No); };
        Window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window is destroyed before the base tear-down because it was built on *Doc.
        Window.reset();
        DocumentFixture::TearDown();
    }
    // The tree's node of form 0, or of its object at the path of child indices.
    void Select(std::initializer_list<int> path) {
        // Starts at form 0, the first child of the project root; an empty path selects the form
        // itself.
        QTreeWidgetItem* node = Window->Tree().topLevelItem(0)->child(0);
        for (int i : path)
            node = node->child(i);
        Window->Tree().setCurrentItem(node);
        QApplication::processEvents();
    }
    void Open(const char16_t* label) {
        // The sheet row passed in is one less than the value Find returns for the label.
        Window->Sheet().OpenRowDialog(Window->Sheet().Sheet().Find(label) - 1);
    }
    QString Cell(const char16_t* label) {
        // Column 1 holds the shown value of the row, such as "[Actions]" or "[None]".
        return Window->Sheet().item(Window->Sheet().Sheet().Find(label) - 1, 1)->text();
    }
    std::unique_ptr<TMainForm> Window;
};

// Cancel must write nothing and add no undo step; OK must write the list as exactly one undo step
// that undo and redo swap out and back.
TEST_F(ListRows, AnActionListIsOneUndoStepAndCancelWritesNothing) {
    Select({0, 0});
    TAuObject& button = Named(u"Panel1 - Button1");
    const int steps = Doc->UndoStack().count();
    WhenUp([](QDialog& d) {
        Click(d, "add");
        Choose(Child<QComboBox>(d, "actionType"), QStringLiteral("GotoForm"));
        // the project's forms and, for the set-text command, the canvas's text objects
        auto& forms = Child<QComboBox>(d, "param1");
        // GotoForm's list holds the fixture project's three forms.
        EXPECT_EQ(forms.count(), 3);
        Choose(forms, QStringLiteral("Third"));
        Click(d, "cancel");
    });
    Open(u"OnClick");
    EXPECT_TRUE(button.OnClickActions.Empty());
    EXPECT_EQ(Doc->UndoStack().count(), steps);

    WhenUp([](QDialog& d) {
        Click(d, "add");
        Choose(Child<QComboBox>(d, "actionType"), QStringLiteral("SetObjectText"));
        auto& objects = Child<QComboBox>(d, "param2");
        // SetObjectText offers the canvas's text objects in param2.
        EXPECT_GE(objects.findText(QStringLiteral("Text1")), 0);
        Choose(objects, QStringLiteral("Text1"));
        PressOk(d);
    });
    Open(u"OnClick");
    ASSERT_EQ(button.OnClickActions.Count(), 1u);
    EXPECT_EQ(button.OnClickActions.Actions[0].Param2, u"Text1");
    EXPECT_EQ(Cell(u"OnClick"), QStringLiteral("[Actions]"));
    EXPECT_EQ(Doc->UndoStack().count(), steps + 1);
    EXPECT_TRUE(Doc->Flags().EditChanged());
    Doc->UndoStack().undo();
    QApplication::processEvents();
    // After undo the object is looked up by name again rather than through the earlier button
    // reference.
    EXPECT_TRUE(Named(u"Panel1 - Button1").OnClickActions.Empty());
    EXPECT_EQ(Cell(u"OnClick"), QStringLiteral("[None]"));
    Doc->UndoStack().redo();
    EXPECT_EQ(Named(u"Panel1 - Button1").OnClickActions.Count(), 1u);
}

// Adds a Quit submenu with a shortcut and an Exit click action, plus a second root item, then
// checks what the form stores and that one undo restores the original single item.
TEST_F(ListRows, TheMenuBarRoundTripsThroughTheMenuEditor) {
    TFormState& form = Doc->Canvas().Form();
    form.MenuItems.push_back(std::make_unique<TMenuItemData>());
    form.MenuItems[0]->Caption = u"&File";
    Select({});
    WhenUp([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Menu Editor"));
        auto& tree = Child<QTreeWidget>(d, "items");
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        // The stored "&File" shows without its ampersand in the editor's tree.
        EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("File"));
        // Adding a submenu needs a current item, and none is current yet.
        EXPECT_FALSE(Child<QPushButton>(d, "addSub").isEnabled());
        tree.setCurrentItem(tree.topLevelItem(0));
        Click(d, "addSub");
        Child<QLineEdit>(d, "caption").setText(QStringLiteral("Quit"));
        Child<QComboBox>(d, "shortCut").setEditText(QStringLiteral("Ctrl+Q"));
        EXPECT_EQ(Child<QLabel>(d, "onClick").text(), QStringLiteral("[None]"));
        WhenUp([](QDialog& actions) {
            EXPECT_EQ(actions.windowTitle(), QStringLiteral("Actions (OnClick)"));
            Click(actions, "add");
            Choose(Child<QComboBox>(actions, "actionType"), QStringLiteral("Exit"));
            PressOk(actions);
        });
        // The nested Actions dialog is opened from the menu editor; its script above adds Exit,
        // and the label then reads "[Actions]".
        Click(d, "clickActions");
        EXPECT_EQ(Child<QLabel>(d, "onClick").text(), QStringLiteral("[Actions]"));
        Click(d, "addRoot");
        // A new root item is named MenuItem1 by default.
        EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("MenuItem1"));
        tree.setCurrentItem(tree.topLevelItem(0)->child(0));
        Linger();
        PressOk(d);
    });
    const int steps = Doc->UndoStack().count();
    Open(u"MenuBarItems");
    ASSERT_EQ(form.MenuItems.size(), 2u);
    // After the round trip the caption is stored as shown in the tree, without the ampersand.
    EXPECT_EQ(form.MenuItems[0]->Caption, u"File");
    ASSERT_EQ(form.MenuItems[0]->Items.size(), 1u);
    const TMenuItemData& quit = *form.MenuItems[0]->Items[0];
    EXPECT_EQ(quit.Caption, u"Quit");
    EXPECT_EQ(VisibleActionText(quit.Hint), u"MenuItem1");
    TAuActions click;
    // The click actions are encoded into the item's Hint text and decoded back here.
    ASSERT_TRUE(DecodeActionText(quit.Hint, click));
    ASSERT_EQ(click.Count(), 1u);
    EXPECT_EQ(click.Actions[0].Command, ctExit);
    EXPECT_EQ(Doc->UndoStack().count(), steps + 1);
    Doc->UndoStack().undo();
    QApplication::processEvents();
    ASSERT_EQ(Doc->Canvas().Form().MenuItems.size(), 1u);
    // The form is re-fetched from the canvas after undo instead of through the earlier form
    // reference.
    EXPECT_EQ(Doc->Canvas().Form().MenuItems[0]->Caption, u"&File");
}

TEST_F(ListRows, APopupMenuLeftWithoutItemsIsNoPopupMenu) {
    Select({0, 0});
    TAuObject& button = Named(u"Panel1 - Button1");
    ASSERT_FALSE(button.PopupMenu);
    const int steps = Doc->UndoStack().count();
    // Each case runs in order on the same button; Has is whether a popup menu must exist
    // afterwards, and only the last case leaves one and adds an undo step.
    struct TCase {
        bool AddFirst, DeleteAgain, Ok;
        bool Has;
    } cases[] = {
        {true, false, false, false}, // Cancel
        {true, true, true, false},   // OK, but nothing left
        {false, false, true, false}, // OK without a change
        {true, false, true, true},
    };
    for (const TCase& c : cases) {
        WhenUp([&](QDialog& d) {
            // Every dialog opens empty because no earlier case left a popup menu behind.
            EXPECT_EQ(Child<QTreeWidget>(d, "items").topLevelItemCount(), 0);
            if (c.AddFirst) Click(d, "addRoot");
            if (c.DeleteAgain) Click(d, "deleteItem");
            c.Ok ? PressOk(d) : Click(d, "cancel");
        });
        Open(u"PopupMenu");
        EXPECT_EQ(bool(Named(u"Panel1 - Button1").PopupMenu), c.Has);
        // A popup menu that ends up with no items counts as none and records no undo step.
        EXPECT_EQ(Doc->UndoStack().count(), steps + (c.Has ? 1 : 0));
    }
    EXPECT_EQ(Cell(u"PopupMenu"), QStringLiteral("[Items]"));
    Doc->UndoStack().undo();
    QApplication::processEvents();
    EXPECT_FALSE(Named(u"Panel1 - Button1").PopupMenu);
}

// Adds two panels and edits the second, then checks the stored caption, alignment and width, and
// the default width of the first.
TEST_F(ListRows, StatusBarPanelsAddedAndEdited) {
    Select({});
    WhenUp([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Status Bar Panels Editor"));
        // With no panels the clear button and the caption field are disabled.
        EXPECT_FALSE(Child<QPushButton>(d, "clear").isEnabled());
        EXPECT_FALSE(Child<QLineEdit>(d, "caption").isEnabled());
        Click(d, "add");
        Click(d, "add");
        EXPECT_EQ(Rows(d, "panels", 0), (QStringList{"Panel0", "Panel1"}));
        // The edits apply to Panel1, the last added row, which is current.
        Child<QLineEdit>(d, "caption").setText(QStringLiteral("Ready"));
        Child<QComboBox>(d, "alignment").setCurrentText(QStringLiteral("Right"));
        Child<QSpinBox>(d, "width").setValue(240);
        EXPECT_EQ(Rows(d, "panels", 1), (QStringList{"Panel0", "Ready"}));
        Linger();
        PressOk(d);
    });
    Open(u"StatusBarPanels");
    const auto& panels = Doc->Canvas().Form().StatusPanels;
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[1].Text, u"Ready");
    // "Right" is stored as alignment 1.
    EXPECT_EQ(panels[1].Alignment, 1);
    EXPECT_EQ(panels[1].Width, 240);
    EXPECT_EQ(panels[0].Width, 100);
    EXPECT_EQ(Cell(u"StatusBarPanels"), QStringLiteral("[Panels]"));
}

// Clicks on the surface's menu strip and on its status bar open the matching editors; the menu
// edit is kept, and the status-bar edit is cancelled.
TEST_F(ListRows, ClicksOnTheSurfacesBarsOpenTheirEditors) {
    Select({0, 0}); // the sheet shows an object; the bars are the form's all the same
    TEditForm& surface = Window->Surface();
    TAutoRunForm& canvas = Doc->Canvas();
    canvas.Form().MenuItems.push_back(std::make_unique<TMenuItemData>());
    canvas.Form().MenuItems[0]->Caption = u"Help";
    canvas.Form().StatusPanels.resize(1);
    canvas.ApplyState();
    surface.UpdateForm();
    QApplication::processEvents();
    // Two pixels above the content origin lies the menu strip; the check below keeps that point
    // clear of the caption.
    const int strip = surface.ContentOrigin().y() - 2;
    // Four pixels above the surface's bottom edge lies the status bar.
    const int bar = surface.height() - 4;
    ASSERT_GT(strip, TEditForm::kCaptionHeight);
    const int steps = Doc->UndoStack().count();

    std::vector<QString> opened;
    WhenUp([&](QDialog& d) {
        opened.push_back(d.windowTitle());
        Click(d, "addRoot");
        PressOk(d);
    });
    QTest::mouseClick(&surface, Qt::LeftButton, {}, QPoint(40, strip));
    WhenUp([&](QDialog& d) {
        opened.push_back(d.windowTitle());
        Click(d, "cancel");
    });
    QTest::mouseClick(&surface, Qt::LeftButton, {}, QPoint(40, bar));
    EXPECT_EQ(opened, (std::vector<QString>{"Menu Editor", "Status Bar Panels Editor"}));
    // The menu editor's added root item joins the Help item, giving two, with one undo step.
    EXPECT_EQ(Doc->Canvas().Form().MenuItems.size(), 2u);
    EXPECT_EQ(Doc->UndoStack().count(), steps + 1);
    // the status bar editor was cancelled
    EXPECT_EQ(Doc->Canvas().Form().StatusPanels.size(), 1u);
}

} // namespace
} // namespace vl::test
