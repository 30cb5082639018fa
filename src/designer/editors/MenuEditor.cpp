/*
 * A modal dialog that edits a menu tree held by a TMenuEdit, with a tree widget on the left
 * mirroring FEdit's roots and a property panel for the current item. Widget items and model nodes
 * are linked only by index paths: PathOf turns an item into a path, FEdit.Node and ItemAt turn a
 * path back into a node or an item. Structural changes (add, delete, drag) go to FEdit, which
 * returns the path to select, and Fill then rebuilds the whole widget tree. While the code itself
 * writes to the widgets it raises FShowing, so the change signals this fires are not taken as user
 * edits. EditMenu runs the dialog and returns what FEdit.Close reports for OK or Cancel.
 */
#include "designer/actions/MenuEdit.h"
#include "designer/editors/EditorParts.h"
#include "designer/editors/Editors.h"
#include "objects/controls/QtBridge.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl {

namespace {

// Auto-default is off so that Enter typed in the caption or shortcut field does not press
// whichever of these buttons has focus; only OK, made default below, takes Enter.
QPushButton* Button(QWidget* parent, const char* text, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

class TMenuEditorForm : public QDialog {
public:
    TMenuEditorForm(QWidget* parent, const TMenuItems& items, const TActionPicks& picks);
    // Only meaningful after exec has returned: result() is Accepted only when OK closed the
    // dialog.
    bool Finish(TMenuItems& items) { return FEdit.Close(result() == Accepted, items); }

private:
    void Fill(const TMenuPath& select);
    void AddNodes(QTreeWidgetItem* parent, const TMenuNodes& nodes);
    TMenuPath PathOf(QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemAt(const TMenuPath& path) const;
    void ShowItem();
    void EditClickActions();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TMenuEdit FEdit;
    TActionPicks FPicks;
    // Raised by Fill and ShowItem while they set widget contents; every change handler returns
    // early while it is set.
    bool FShowing = false;
    TDragList* FTree = nullptr;
    QGroupBox* FPanel = nullptr;
    QLineEdit* FCaption = nullptr;
    QComboBox* FShortCut = nullptr;
    QLabel* FClick = nullptr;
    QPushButton *FAddSub = nullptr, *FDelete = nullptr;
};

TMenuEditorForm::TMenuEditorForm(QWidget* parent, const TMenuItems& items,
                                 const TActionPicks& picks)
    : QDialog(parent), FPicks(picks) {
    setWindowTitle(QStringLiteral("Menu Editor"));
    FEdit.Load(items);
    FTree = new TDragList(this);
    FTree->setObjectName(QStringLiteral("items"));
    FTree->setHeaderHidden(true);
    FTree->setSelectionMode(QAbstractItemView::SingleSelection);
    // MoveBefore returns the moved item's new path, or an empty path when it refused the move, in
    // which case the tree is left untouched.
    FTree->Dropped = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
        const TMenuPath moved = FEdit.MoveBefore(PathOf(dragged), PathOf(target));
        if (!moved.empty()) Fill(moved);
    };
    // Fill's clear and setCurrentItem fire this signal too; FShowing skips those calls and Fill
    // calls ShowItem once at its end instead.
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!FShowing) ShowItem();
    });

    FPanel = new QGroupBox(QStringLiteral("Menu Item Properties"), this);
    auto* grid = new QGridLayout(FPanel);
    FCaption = new QLineEdit(FPanel);
    FCaption->setObjectName(QStringLiteral("caption"));
    FShortCut = new QComboBox(FPanel);
    FShortCut->setObjectName(QStringLiteral("shortCut"));
    FShortCut->setEditable(true);
    FShortCut->setMaxVisibleItems(16);
    // NoInsert keeps typed shortcut text out of the drop-down list, so the list stays the fixed
    // set from ShortCutNames.
    FShortCut->setInsertPolicy(QComboBox::NoInsert);
    for (const std::u16string& name : ShortCutNames())
        FShortCut->addItem(ToQString(name));
    FClick = new QLabel(FPanel);
    FClick->setObjectName(QStringLiteral("onClick"));
    FClick->setFrameShape(QFrame::StyledPanel);
    FClick->setFrameShadow(QFrame::Sunken);
    // Lets a click on the OnClick label open the action editor, like the "..." button; see
    // eventFilter.
    FClick->installEventFilter(this);
    QPushButton* dots = Button(FPanel, "...", "clickActions");
    dots->setFixedWidth(32);
    grid->addWidget(new QLabel(QStringLiteral("Caption:"), FPanel), 0, 0);
    grid->addWidget(FCaption, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Shot Cut:"), FPanel), 1, 0);
    grid->addWidget(FShortCut, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("OnClick:"), FPanel), 2, 0);
    grid->addWidget(FClick, 2, 1);
    grid->addWidget(dots, 2, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);

    // The tree row's text is set in place rather than through Fill, which would rebuild the tree
    // and reload this field while the user is typing in it.
    connect(FCaption, &QLineEdit::textChanged, this, [this](const QString& text) {
        TMenuNode* node = FEdit.Node(PathOf(FTree->currentItem()));
        if (FShowing || !node) return;
        node->Caption = FromQString(text);
        FTree->currentItem()->setText(0, text);
        FEdit.MarkChanged();
    });
    connect(FShortCut, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        TMenuNode* node = FEdit.Node(PathOf(FTree->currentItem()));
        if (FShowing || !node) return;
        // Only the model changes here, since the tree shows captions and not shortcuts.
        node->ShortCut = TextToShortCut(FromQString(text));
        FEdit.MarkChanged();
    });
    connect(dots, &QPushButton::clicked, this, [this] { EditClickActions(); });

    QPushButton* ok = Button(this, "&OK", "ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = Button(this, "&Cancel", "cancel");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* addRoot = Button(this, "Add Root Item", "addRoot");
    connect(addRoot, &QPushButton::clicked, this, [this] { Fill(FEdit.AddRoot()); });
    FAddSub = Button(this, "Add Sub Item", "addSub");
    connect(FAddSub, &QPushButton::clicked, this, [this] {
        // With no current item PathOf gives an empty path; an empty result from AddSub leaves the
        // tree as it is.
        const TMenuPath added = FEdit.AddSub(PathOf(FTree->currentItem()));
        if (!added.empty()) Fill(added);
    });
    FDelete = Button(this, "Delete Item", "deleteItem");
    connect(FDelete, &QPushButton::clicked, this, [this] {
        TMenuPath path = PathOf(FTree->currentItem());
        if (!FEdit.Delete(path)) return;
        // the next sibling, else the one before, else the parent
        if (!FEdit.Node(path)) {
            if (path.back() > 0)
                --path.back();
            else
                path.pop_back();
        }
        Fill(path);
    });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(addRoot);
    buttons->addWidget(FAddSub);
    buttons->addWidget(FDelete);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* right = new QVBoxLayout;
    right->addWidget(FPanel, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(FTree, 1);
    layout->addLayout(right, 1);
    layout->addLayout(buttons);
    resize(600, 340);
    // An empty path selects nothing, so the panel and the Add Sub and Delete buttons start
    // disabled.
    Fill({});
}

// Children are added in model order, so each item's index among its siblings equals its node's
// index in Children, which PathOf and ItemAt rely on.
void TMenuEditorForm::AddNodes(QTreeWidgetItem* parent, const TMenuNodes& nodes) {
    for (const auto& node : nodes) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, ToQString(node->Caption));
        AddNodes(item, node->Children);
    }
}

void TMenuEditorForm::Fill(const TMenuPath& select) {
    FShowing = true;
    FTree->clear();
    for (const auto& node : FEdit.Roots()) {
        auto* item = new QTreeWidgetItem(FTree);
        item->setText(0, ToQString(node->Caption));
        AddNodes(item, node->Children);
    }
    FTree->expandAll();
    // ItemAt gives null for a path that no longer exists, leaving no current item.
    FTree->setCurrentItem(ItemAt(select));
    FShowing = false;
    // Called by hand because the signal-driven call was skipped while FShowing was set.
    ShowItem();
}

// Climbs to the top, inserting each level's index at the front. Example: the second child of the
// first root gives {0, 1}; a null item gives an empty path.
TMenuPath TMenuEditorForm::PathOf(QTreeWidgetItem* item) const {
    TMenuPath path;
    for (; item; item = item->parent())
        path.insert(path.begin(), size_t(item->parent() ? item->parent()->indexOfChild(item)
                                                        : FTree->indexOfTopLevelItem(item)));
    return path;
}

// An empty path or any index out of range gives null, since topLevelItem and child return null
// outside their range.
QTreeWidgetItem* TMenuEditorForm::ItemAt(const TMenuPath& path) const {
    QTreeWidgetItem* item = nullptr;
    for (size_t i = 0; i < path.size(); ++i) {
        item = i == 0 ? FTree->topLevelItem(int(path[0])) : item->child(int(path[i]));
        if (!item) return nullptr;
    }
    return item;
}

void TMenuEditorForm::ShowItem() {
    FShowing = true;
    TMenuNode* node = FEdit.Node(PathOf(FTree->currentItem()));
    FPanel->setEnabled(node != nullptr);
    FAddSub->setEnabled(node != nullptr);
    FDelete->setEnabled(node != nullptr);
    FCaption->setText(node ? ToQString(node->Caption) : QString());
    FShortCut->setEditText(node ? ToQString(ShortCutToText(node->ShortCut)) : QString());
    // The label only tells whether click actions exist; their content is seen through the action
    // editor.
    FClick->setText(
        node ? (node->ClickActions.Empty() ? QStringLiteral("[None]") : QStringLiteral("[Actions]"))
             : QString());
    FShowing = false;
}

void TMenuEditorForm::EditClickActions() {
    TMenuNode* node = FEdit.Node(PathOf(FTree->currentItem()));
    if (!node) return;
    // The node's ClickActions are edited in place; EditActions returns true only when it wrote to
    // them, and only then is the menu marked changed.
    if (EditActions(this, node->ClickActions, false, QStringLiteral("Actions (OnClick)"), FPicks)) {
        FEdit.MarkChanged();
        ShowItem();
    }
}

bool TMenuEditorForm::eventFilter(QObject* watched, QEvent* event) {
    // The panel is enabled only while a node is current, so a click on the empty label does
    // nothing; returning true consumes the release.
    if (watched == FClick && event->type() == QEvent::MouseButtonRelease && FPanel->isEnabled()) {
        EditClickActions();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace

bool EditMenu(QWidget* parent, TMenuItems& items, const TActionPicks& picks) {
    TMenuEditorForm form(parent, items, picks);
    form.exec();
    return form.Finish(items);
}

} // namespace vl
