/*
 * A modal dialog edits a list of actions: the tree lists each action's command and settings, the
 * panel below shows the fields of the first selected action, and the side buttons add, delete,
 * clear, reorder, copy and paste. Every change goes through FEdit, which is opened in the
 * constructor and closed by Finish with the dialog's result; the widgets only mirror it. Fill
 * rebuilds the rows and the selection from FEdit, then ShowAction resets and refills the panel.
 * While either runs, FShowing is set so that the widgets' change signals do not write back into
 * the action. Nested lists open a further dialog through EditActions.
 */
#include "designer/actions/ActionEdit.h"
#include "designer/dialogs/Dialogs.h"
#include "designer/editors/EditorParts.h"
#include "designer/editors/Editors.h"
#include "designer/props/PropValues.h"
#include "designer/sheet/FilePickers.h"
#include "designer/tree/KindIcons.h"
#include "model/ClipboardBlock.h"
#include "model/Picture.h"
#include "objects/controls/QtBridge.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <map>

namespace vl {

// Each tile is drawn once per slot and cached for the rest of the process. Slots 2, 23 and 40 get
// their own colour and mark, and every other slot shares one fallback tile.
QIcon ActionSlotIcon(int slot) {
    static std::map<int, QIcon> icons;
    auto found = icons.find(slot);
    if (found != icons.end()) return found->second;
    struct TTile {
        QColor Color;
        const char* Mark;
    };
    const TTile tile = slot == 2    ? TTile{QColor(0x3B, 0x7D, 0xD8), "F"}
                       : slot == 23 ? TTile{QColor(0x2E, 0x9E, 0x5B), "\u266A"}
                       : slot == 40 ? TTile{QColor(0xC0, 0x6A, 0x1B), "T"}
                                    : TTile{QColor(0x6B, 0x5B, 0xB8), "\u25B6"};
    const QPixmap pixmap =
        MarkTile(16, tile.Color, 130, Qt::white, 11, QString::fromUtf8(tile.Mark));
    return icons[slot] = QIcon(pixmap);
}

// InternalMove lets the view start drags of its own rows, but dropEvent stops the view from moving
// anything itself.
TDragList::TDragList(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

void TDragList::dragMoveEvent(QDragMoveEvent* event) {
    // Only a drag from this same list that is over an existing row is accepted, so empty space
    // below the rows shows no drop indicator.
    if (event->source() != this || !itemAt(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TDragList::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // the list's own model never moves the rows: the editor does
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The dragged row is taken as the current item. Dropped receives it together with the row
    // under the drop point.
    if (event->source() != this || !target || !currentItem()) return;
    if (Dropped) Dropped(currentItem(), target);
}

namespace {

class TActionsForm : public QDialog {
public:
    TActionsForm(QWidget* parent, const TAuActions& list, bool projectList, const QString& caption,
                 const TActionPicks& picks);
    // FEdit.Close is told whether OK ended the dialog and is given the caller's list. Its result
    // is what EditActions returns.
    bool Finish(TAuActions& list) { return FEdit.Close(result() == Accepted, list); }

private:
    void Build();
    void Fill(const std::vector<size_t>& selected);
    void ShowAction();
    void RefreshRow(size_t row);
    std::vector<size_t> SelectedRows() const;
    TAuAction* Current();
    void Edited() {
        FEdit.MarkChanged();
        if (!FRows.empty()) RefreshRow(FRows.front());
    }
    void Row2Changed(const QString& text);
    void Row3Changed(const QString& text);
    void CommandChosen(int index);
    void Row2Button();
    void Row3Button();
    void EditNested(int list);
    void Add();
    void Delete();
    void Clear();
    void MoveBy(int step);
    void Copy();
    void Paste();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TActionListEdit FEdit;
    TActionPicks FPicks;
    std::vector<TCommandType> FOffered;
    std::vector<size_t> FRows; // the selected rows, in order, while the panel shows the first
    // This is set while Fill or ShowAction put values into the widgets. Every change handler
    // checks it and leaves the action alone.
    bool FShowing = false;
    TDragList* FList = nullptr;
    QComboBox* FType = nullptr;
    QLabel *FLabel1 = nullptr, *FLabel2 = nullptr, *FLabel3 = nullptr, *FLabel4 = nullptr;
    QComboBox *FBox2 = nullptr, *FBox3 = nullptr, *FBox4 = nullptr;
    QPushButton *FButton2 = nullptr, *FButton3 = nullptr, *FButton4 = nullptr;
    QLabel* FImage = nullptr;
    QCheckBox* FCheck = nullptr;
    // Buttons for the action's two nested lists: index 0 edits Actions1 and index 1 edits
    // Actions2.
    QPushButton* FNested[2] = {nullptr, nullptr};
};

QPushButton* Button(QWidget* parent, const char* text, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    // With autoDefault off, Enter in a box does not press this button; only OK is made the
    // default.
    b->setAutoDefault(false);
    return b;
}

TActionsForm::TActionsForm(QWidget* parent, const TAuActions& list, bool projectList,
                           const QString& caption, const TActionPicks& picks)
    : QDialog(parent), FPicks(picks), FOffered(OfferedCommands(projectList)) {
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Actions") : caption);
    // FEdit must be open before Fill runs, because Fill reads its rows.
    FEdit.Open(list, projectList);
    Build();
    Fill({});
}

void TActionsForm::Build() {
    FList = new TDragList(this);
    FList->setObjectName(QStringLiteral("actions"));
    FList->setHeaderLabels({QStringLiteral("Action Type"), QStringLiteral("Settings")});
    FList->setRootIsDecorated(false);
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setColumnWidth(0, 170);
    FList->header()->setStretchLastSection(true);
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both items are turned into row indexes. After FEdit.Move the rows are rebuilt with the moved
    // action selected at its new place, so dragging row 0 onto row 2 leaves row 2 selected.
    FList->Dropped = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
        const size_t from = size_t(FList->indexOfTopLevelItem(dragged));
        const size_t to = size_t(FList->indexOfTopLevelItem(target));
        if (FEdit.Move(from, to)) Fill({to});
    };
    connect(FList, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Selection changes made by Fill itself are ignored; Fill calls ShowAction once, when it
        // ends.
        if (!FShowing) ShowAction();
    });
    // the context menu's entries, also on Ctrl+C and Ctrl+V while the list has the focus
    auto* copy = new QAction(QStringLiteral("Copy"), FList);
    copy->setObjectName(QStringLiteral("copy"));
    copy->setShortcut(QKeySequence::Copy);
    // WidgetShortcut makes the keys act only while the list has the focus, so the panel's edit
    // boxes keep their own copy and paste.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { Copy(); });
    auto* paste = new QAction(QStringLiteral("Paste"), FList);
    paste->setObjectName(QStringLiteral("paste"));
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);
    connect(paste, &QAction::triggered, this, [this] { Paste(); });
    FList->addAction(copy);
    FList->addAction(paste);
    connect(FList, &QWidget::customContextMenuRequested, this,
            [this, copy, paste](const QPoint& at) {
                // Copy is offered only with a selection, and Paste only when the clipboard holds
                // the actions format.
                copy->setEnabled(!SelectedRows().empty());
                const QMimeData* data = QApplication::clipboard()->mimeData();
                paste->setEnabled(data && data->hasFormat(QString::fromLatin1(kActionsMimeType)));
                QMenu menu(this);
                menu.addAction(copy);
                menu.addAction(paste);
                menu.exec(FList->viewport()->mapToGlobal(at));
                // Both actions are re-enabled after the menu closes, so the shortcuts keep
                // working; Copy and Paste each return early when there is nothing to do.
                copy->setEnabled(true);
                paste->setEnabled(true);
            });

    auto* panel = new QGroupBox(this);
    auto* grid = new QGridLayout(panel);
    FLabel1 = new QLabel(QStringLiteral("Action Type:"), panel);
    FType = new QComboBox(panel);
    FType->setObjectName(QStringLiteral("actionType"));
    FType->setMaxVisibleItems(12);
    FType->setIconSize(QSize(16, 16));
    // FType's item index matches FOffered's index, which both CommandChosen and ShowAction rely
    // on.
    for (TCommandType c : FOffered)
        FType->addItem(ActionSlotIcon(GetActionImageIndex(c)), ToQString(GetCommandName(c)));
    FLabel2 = new QLabel(panel);
    FBox2 = new QComboBox(panel);
    FBox2->setObjectName(QStringLiteral("param1"));
    FImage = new QLabel(panel);
    FImage->setObjectName(QStringLiteral("image"));
    FImage->setFrameShape(QFrame::StyledPanel);
    FImage->setFrameShadow(QFrame::Sunken);
    FImage->installEventFilter(this);
    FButton2 = Button(panel, "Select...", "select1");
    FLabel3 = new QLabel(panel);
    FBox3 = new QComboBox(panel);
    FBox3->setObjectName(QStringLiteral("param2"));
    FButton3 = Button(panel, "Select...", "select2");
    FLabel4 = new QLabel(panel);
    FBox4 = new QComboBox(panel);
    FBox4->setObjectName(QStringLiteral("param3"));
    FBox4->setEditable(true);
    FButton4 = Button(panel, "Select...", "select3");
    FCheck = new QCheckBox(panel);
    FCheck->setObjectName(QStringLiteral("option"));
    auto* nested = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        FNested[i] = Button(panel, "", i == 0 ? "nested1" : "nested2");
        // the panel keeps its height whichever command shows
        QSizePolicy policy = FNested[i]->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        FNested[i]->setSizePolicy(policy);
        connect(FNested[i], &QPushButton::clicked, this, [this, i] { EditNested(i); });
        nested->addWidget(FNested[i]);
    }
    nested->addStretch();
    grid->addWidget(FLabel1, 0, 0);
    grid->addWidget(FType, 0, 1);
    grid->addWidget(FLabel2, 1, 0);
    grid->addWidget(FBox2, 1, 1);
    // FImage shares FBox2's cell. ShowAction shows one and hides the other, depending on whether
    // row 2 holds a picture.
    grid->addWidget(FImage, 1, 1);
    grid->addWidget(FButton2, 1, 2);
    grid->addWidget(FLabel3, 2, 0);
    grid->addWidget(FBox3, 2, 1);
    grid->addWidget(FButton3, 2, 2);
    grid->addWidget(FLabel4, 3, 0);
    grid->addWidget(FBox4, 3, 1);
    grid->addWidget(FButton4, 3, 2);
    grid->addWidget(FCheck, 4, 1);
    grid->addLayout(nested, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    for (QComboBox* box : {FBox2, FBox3, FBox4})
        box->setMinimumContentsLength(24);

    // activated fires only on a user's choice, not on setCurrentIndex, so ShowAction setting the
    // index never changes the command.
    connect(FType, &QComboBox::activated, this, [this](int index) { CommandChosen(index); });
    connect(FBox2, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { Row2Changed(t); });
    connect(FBox3, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { Row3Changed(t); });
    // Row 4's text always goes to Param3, whatever the command.
    connect(FBox4, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (FShowing || !Current()) return;
        Current()->Param3 = FromQString(t);
        Edited();
    });
    connect(FCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (FShowing || !Current()) return;
        Current()->OptionBool = on;
        Edited();
    });
    connect(FButton2, &QPushButton::clicked, this, [this] { Row2Button(); });
    connect(FButton3, &QPushButton::clicked, this, [this] { Row3Button(); });
    connect(FButton4, &QPushButton::clicked, this, [this] {
        // The folder dialog starts from the box's text. Setting the edit text on confirm triggers
        // the handler above, which stores Param3.
        std::u16string folder = FromQString(FBox4->currentText());
        if (Current() && GetFolderName(this, folder)) FBox4->setEditText(ToQString(folder));
    });

    auto* buttons = new QVBoxLayout;
    QPushButton* ok = Button(this, "&OK", "ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = Button(this, "&Cancel", "cancel");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* add = Button(this, "&Add...", "add");
    connect(add, &QPushButton::clicked, this, [this] { Add(); });
    QPushButton* del = Button(this, "&Delete", "delete");
    connect(del, &QPushButton::clicked, this, [this] { Delete(); });
    QPushButton* clear = Button(this, "Clear", "clear");
    connect(clear, &QPushButton::clicked, this, [this] { Clear(); });
    QPushButton* up = Button(this, "Up", "up");
    connect(up, &QPushButton::clicked, this, [this] { MoveBy(-1); });
    QPushButton* down = Button(this, "Down", "down");
    connect(down, &QPushButton::clicked, this, [this] { MoveBy(1); });
    for (QPushButton* b : {ok, cancel})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    for (QPushButton* b : {add, del, clear})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    for (QPushButton* b : {up, down})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(FList, 1);
    left->addWidget(panel);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(640, 460);
}

// Rows are collected in list order, not in the order they were clicked, so the first entry is the
// topmost selected row.
std::vector<size_t> TActionsForm::SelectedRows() const {
    std::vector<size_t> rows;
    for (int i = 0; i < FList->topLevelItemCount(); ++i)
        if (FList->topLevelItem(i)->isSelected()) rows.push_back(size_t(i));
    return rows;
}

TAuAction* TActionsForm::Current() {
    // This is null with no selection, or when the first selected index lies beyond FEdit's count
    // after a change.
    return FRows.empty() || FRows.front() >= FEdit.Count() ? nullptr : &FEdit.At(FRows.front());
}

void TActionsForm::RefreshRow(size_t row) {
    QTreeWidgetItem* item = FList->topLevelItem(int(row));
    if (!item || row >= FEdit.Count()) return;
    const TAuAction& action = FEdit.At(row);
    item->setText(0, ToQString(GetCommandName(action.Command)));
    const int slot = GetActionImageIndex(action.Command);
    // A negative slot means the command has no image; any other slot without its own tile gets the
    // fallback one.
    item->setIcon(0, slot < 0 ? QIcon() : ActionSlotIcon(slot));
    item->setText(1, ToQString(SettingsText(action)));
}

void TActionsForm::Fill(const std::vector<size_t>& selected) {
    FShowing = true;
    // All rows are rebuilt from FEdit, so every row matches the list after any add, delete, move
    // or paste.
    FList->clear();
    for (size_t i = 0; i < FEdit.Count(); ++i) {
        FList->addTopLevelItem(new QTreeWidgetItem);
        RefreshRow(i);
    }
    for (size_t row : selected)
        if (QTreeWidgetItem* item = FList->topLevelItem(int(row))) {
            item->setSelected(true);
            // NoUpdate makes the row current without replacing the selection, so several rows stay
            // selected and the last one in selected ends up current.
            FList->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            FList->scrollToItem(item);
        }
    FShowing = false;
    // This runs after FShowing is cleared; ShowAction sets and clears the flag itself.
    ShowAction();
}

void TActionsForm::ShowAction() {
    FShowing = true;
    FRows = SelectedRows();
    // switching everything off moves the focus away; it goes back where it was when that field
    // stays on, so that a command picked by keyboard leaves the keys in the box
    const QPointer<QWidget> focused = focusWidget();
    // everything off and back to its first words
    for (QWidget* w : std::initializer_list<QWidget*>{
             FLabel1, FType, FLabel2, FBox2, FButton2, FLabel3, FBox3, FButton3, FLabel4, FBox4,
             FButton4, FCheck, FImage, FNested[0], FNested[1]})
        w->setEnabled(false);
    // A default TActionFields supplies the captions every row starts from.
    const TActionFields plain;
    FLabel2->setText(ToQString(plain.Label2));
    FLabel3->setText(ToQString(plain.Label3));
    FLabel4->setText(ToQString(plain.Label4));
    FCheck->setText(ToQString(plain.CheckCaption));
    FButton2->setText(QStringLiteral("Select..."));
    // Rows 2 and 3 return to empty editable boxes; fillList turns them into fixed lists when a
    // command needs one.
    for (QComboBox* box : {FBox2, FBox3}) {
        box->clear();
        box->setEditable(true);
        box->setEditText({});
    }
    FBox4->setEditText({});
    FCheck->setChecked(false);
    FImage->hide();
    FBox2->show();
    FNested[0]->hide();
    FNested[1]->hide();
    TAuAction* action = Current();
    // With no action, the type box shows nothing and the whole panel stays disabled.
    if (!action) {
        FType->setCurrentIndex(-1);
        FShowing = false;
        return;
    }
    const auto offered = std::find(FOffered.begin(), FOffered.end(), action->Command);
    // A command that is not among the offered ones leaves the type box blank, though its fields
    // are still shown.
    FType->setCurrentIndex(offered == FOffered.end() ? -1 : int(offered - FOffered.begin()));
    FLabel1->setEnabled(true);
    FType->setEnabled(true);
    FCheck->setChecked(action->OptionBool);
    const TActionFields f = FieldsOf(action->Command);
    auto fillList = [](QComboBox* box, const std::vector<std::u16string>& names,
                       const std::u16string& current) {
        box->setEditable(false);
        box->clear();
        for (const std::u16string& n : names)
            box->addItem(ToQString(n));
        // findText returns -1 when the stored value is not among the names, which leaves the box
        // with nothing chosen.
        box->setCurrentIndex(box->findText(ToQString(current), Qt::MatchExactly));
    };
    if (f.Row2 != fiNone) {
        FLabel2->setText(ToQString(f.Label2));
        FLabel2->setEnabled(true);
        if (f.Row2 == fiForms) {
            fillList(FBox2, FPicks.Forms, action->Param1);
        } else if (f.Row2 == fiPicture) {
            FBox2->hide();
            FImage->show();
            FImage->setEnabled(true);
            // With no picture, the image label is left blank.
            FImage->setText(action->Picture ? ToQString(PictureText(*action->Picture)) : QString());
        } else {
            FBox2->setEditText(ToQString(Row2Text(*action)));
        }
        FBox2->setEnabled(f.Row2 != fiPicture);
    }
    if (f.Button2 != fbNone) {
        FButton2->setEnabled(true);
        if (f.Button2 == fbEditText) FButton2->setText(QStringLiteral("Edit Text..."));
    }
    if (f.Row3 != fiNone) {
        FLabel3->setText(ToQString(f.Label3));
        FLabel3->setEnabled(true);
        FBox3->setEnabled(true);
        switch (f.Row3) {
        case fiText:
            FBox3->setEditText(ToQString(action->Param2));
            break;
        case fiCloseAfter: {
            std::vector<std::u16string> items(kCloseAfterItems.begin(), kCloseAfterItems.end());
            fillList(FBox3, items, {});
            // CloseAfterIndex maps the stored number to a row of the fixed list.
            FBox3->setCurrentIndex(CloseAfterIndex(action->OptionInt));
            break;
        }
        case fiMessageKind: {
            std::vector<std::u16string> items(kMessageKinds.begin(), kMessageKinds.end());
            fillList(FBox3, items, {});
            const int kind = action->OptionInt;
            // An out-of-range OptionInt selects nothing instead of a wrong kind. For example, with
            // three kinds, a stored 5 gives -1.
            FBox3->setCurrentIndex(kind >= 0 && kind < int(items.size()) ? kind : -1);
            break;
        }
        case fiTextObjects:
            fillList(FBox3, FPicks.TextObjects, action->Param2);
            break;
        case fiImageObjects:
            fillList(FBox3, FPicks.ImageObjects, action->Param2);
            break;
        default:
            break;
        }
    }
    FButton3->setEnabled(f.Button3 != fbNone);
    if (f.Row4) {
        for (QWidget* w : std::initializer_list<QWidget*>{FLabel4, FBox4, FButton4})
            w->setEnabled(true);
        FBox4->setEditText(ToQString(action->Param3));
    }
    if (f.Check) {
        FCheck->setEnabled(true);
        FCheck->setText(ToQString(f.CheckCaption));
    }
    // At most two nested lists are shown, whatever the fields offer.
    for (size_t i = 0; i < f.Nested.size() && i < 2; ++i) {
        // a list with actions says how many
        const TAuActions& nested = i == 0 ? action->Actions1 : action->Actions2;
        QString text = ToQString(f.Nested[i]);
        if (!nested.Empty())
            text.replace(QStringLiteral("..."), QStringLiteral(" (%1)...").arg(nested.Count()));
        FNested[i]->setText(text);
        FNested[i]->show();
        // The button is shown for every nested list the command has, but is enabled only when
        // RunsNestedList says this action runs it.
        FNested[i]->setEnabled(RunsNestedList(*action, int(i)));
    }
    // Focus goes back only if the saved widget still exists, is enabled and visible, and something
    // else took the focus.
    if (focused && focused != focusWidget() && focused->isEnabled() && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    FShowing = false;
}

void TActionsForm::Row2Changed(const QString& text) {
    TAuAction* action = Current();
    // A command without a row 2 never writes Param1, even when the box's text changes.
    if (FShowing || !action || FieldsOf(action->Command).Row2 == fiNone) return;
    action->Param1 = FromQString(text);
    Edited();
}

void TActionsForm::Row3Changed(const QString& text) {
    TAuAction* action = Current();
    if (FShowing || !action) return;
    switch (FieldsOf(action->Command).Row3) {
    case fiText:
    case fiTextObjects:
    case fiImageObjects:
        action->Param2 = FromQString(text);
        break;
    case fiCloseAfter:
        // The chosen text is turned into OptionInt by ApplyCloseAfter.
        ApplyCloseAfter(FromQString(text), action->OptionInt);
        break;
    case fiMessageKind:
        // The kind is stored as its index in the fixed list.
        action->OptionInt = FBox3->currentIndex();
        // the nested lists follow the kind
        for (int i = 0; i < 2; ++i)
            FNested[i]->setEnabled(RunsNestedList(*action, i));
        break;
    default:
        // Row types not handled here change nothing and do not mark the list changed.
        return;
    }
    Edited();
}

void TActionsForm::CommandChosen(int index) {
    // An index outside FOffered, or no selected row, is ignored.
    if (FShowing || FRows.empty() || index < 0 || size_t(index) >= FOffered.size()) return;
    // Only the first selected row gets the command. ShowAction then lays out the panel for the new
    // command's fields.
    FEdit.SetCommand(FRows.front(), FOffered[size_t(index)]);
    RefreshRow(FRows.front());
    ShowAction();
}

void TActionsForm::Row2Button() {
    TAuAction* action = Current();
    if (!action) return;
    std::u16string text = FromQString(FBox2->currentText());
    switch (FieldsOf(action->Command).Button2) {
    case fbFile:
        // A picker that is cancelled changes nothing. A confirmed one sets the box text, and
        // Row2Changed stores it into Param1.
        if (GetFileName(this, text)) FBox2->setEditText(ToQString(text));
        break;
    case fbSoundFile:
        if (GetSoundFileName(this, text)) FBox2->setEditText(ToQString(text));
        break;
    case fbFolder:
        if (GetFolderName(this, text)) FBox2->setEditText(ToQString(text));
        break;
    case fbEditText: {
        std::u16string edited = action->Param1;
        if (!EditText(this, edited)) break;
        // Long text is stored directly and the box is blanked under FShowing, so Row2Changed
        // cannot overwrite Param1 with the empty text. Shorter text goes through the box and
        // Row2Changed.
        if (edited.size() >= kLongTextSize) {
            action->Param1 = std::move(edited);
            FShowing = true;
            FBox2->setEditText({});
            FShowing = false;
            Edited();
        } else {
            FBox2->setEditText(ToQString(edited));
        }
        break;
    }
    case fbPicture: {
        // An empty picture is created so that EditImage has one to work on; it remains even when
        // the edit is cancelled.
        if (!action->Picture) action->Picture.emplace();
        if (EditImage(this, *action->Picture, false)) {
            FImage->setText(ToQString(PictureText(*action->Picture)));
            Edited();
        }
        break;
    }
    default:
        break;
    }
}

void TActionsForm::Row3Button() {
    // The picker lists row 3's items. Changing the index fires currentTextChanged, and Row3Changed
    // stores the choice.
    if (!Current() || FBox3->count() == 0) return;
    QStringList names;
    for (int i = 0; i < FBox3->count(); ++i)
        names << FBox3->itemText(i);
    const int chosen = SelectObject(this, names, FBox3->currentIndex());
    if (chosen >= 0 && chosen != FBox3->currentIndex()) FBox3->setCurrentIndex(chosen);
}

void TActionsForm::EditNested(int list) {
    TAuAction* action = Current();
    // A list the action does not run cannot be opened, even if the button was pressed.
    if (!action || !RunsNestedList(*action, list)) return;
    const TActionFields f = FieldsOf(action->Command);
    QString name = ToQString(f.Nested[size_t(list)]);
    // The caption without its "..." becomes part of the nested dialog's title.
    name.remove(QStringLiteral("..."));
    TAuActions& nested = list == 0 ? action->Actions1 : action->Actions2;
    // offset from this one, so that both lists stay in sight
    if (EditActions(this, nested, FEdit.ProjectList(), QStringLiteral("Actions (%1)").arg(name),
                    FPicks, pos() + QPoint(24, 24))) {
        Edited();
        // ShowAction refreshes the nested buttons' counts.
        ShowAction();
    }
}

void TActionsForm::Add() {
    // FEdit.Add returns the new row, which Fill selects. If its command is not among the offered
    // ones, the first offered command is applied through CommandChosen.
    const size_t row = FEdit.Add();
    Fill({row});
    if (FType->currentIndex() < 0 && !FOffered.empty()) {
        FType->setCurrentIndex(0);
        CommandChosen(0);
    }
}

void TActionsForm::Delete() {
    // Every selected row is handed to FEdit, and the list is rebuilt with no selection only when
    // something was deleted.
    if (FEdit.Delete(SelectedRows())) Fill({});
}

void TActionsForm::Clear() {
    if (FEdit.Count() == 0) return;
    // Clearing needs a Yes from the user; any other answer leaves the list as it was.
    if (DialogHooks().Ask(this, QStringLiteral("Delete all the actions?"), QStringLiteral("Clear"),
                          QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    FEdit.Clear();
    Fill({});
}

void TActionsForm::MoveBy(int step) {
    const std::vector<size_t> rows = SelectedRows();
    if (rows.empty()) return;
    const size_t from = rows.front();
    // Only the first selected row moves. With 3 rows, moving row 2 down or row 0 up does nothing.
    if ((step < 0 && from == 0) || (step > 0 && from + 1 >= FEdit.Count())) return;
    const size_t to = step < 0 ? from - 1 : from + 1;
    if (FEdit.Move(from, to)) Fill({to});
}

void TActionsForm::Copy() {
    const std::vector<uint8_t> block = FEdit.Copy(SelectedRows());
    // An empty block from FEdit.Copy leaves the clipboard as it was.
    if (block.empty()) return;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kActionsMimeType),
                  QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    // The clipboard takes ownership of the QMimeData.
    QApplication::clipboard()->setMimeData(data);
}

void TActionsForm::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return;
    // A clipboard without the actions format gives empty bytes, and then Paste adds nothing.
    const QByteArray bytes = data->data(QString::fromLatin1(kActionsMimeType));
    const size_t before = FEdit.Count();
    if (FEdit.Paste(std::vector<uint8_t>(bytes.begin(), bytes.end())) > 0) {
        std::vector<size_t> added;
        // Rows from the old count onward are treated as the pasted ones and are all selected.
        for (size_t i = before; i < FEdit.Count(); ++i)
            added.push_back(i);
        Fill(added);
    }
}

bool TActionsForm::eventFilter(QObject* watched, QEvent* event) {
    // A click on the enabled image label acts as row 2's button, opening the picture editor.
    if (watched == FImage && event->type() == QEvent::MouseButtonRelease && FImage->isEnabled()) {
        Row2Button();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace

bool EditActions(QWidget* parent, TAuActions& list, bool projectList, const QString& caption,
                 const TActionPicks& picks, QPoint at) {
    TActionsForm form(parent, list, projectList, caption, picks);
    // The dialog is moved only when both coordinates are nonzero; otherwise it keeps its default
    // place.
    if (!at.isNull() && at.x() != 0 && at.y() != 0) form.move(at);
    form.exec();
    // Finish runs after exec, so result() tells whether OK or Cancel closed the dialog.
    return form.Finish(list);
}

} // namespace vl
