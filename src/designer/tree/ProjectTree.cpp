#include "designer/tree/ProjectTree.h"

#include "designer/geometry/DesignView.h"
#include "designer/geometry/Selection.h"
#include "designer/tree/KindIcons.h"
#include "objects/controls/QtBridge.h"

#include <QHeaderView>
#include <QTimer>

namespace vl {

namespace {

constexpr int kLevelRole = Qt::UserRole;
constexpr int kFormRole = Qt::UserRole + 1;

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& caption, const QIcon& icon,
                         int level, int form) {
    auto* item = new QTreeWidgetItem(parent, {caption});
    item->setIcon(0, icon);
    item->setData(0, kLevelRole, level);
    item->setData(0, kFormRole, form);
    return item;
}

void AddObjects(QTreeWidgetItem* parent, const TAuObject& object, int level, int form) {
    for (const auto& child : object.Objects) {
        QTreeWidgetItem* node =
            NewNode(parent, ToQString(child->ObjectName), KindIcon(child->ObjectType), level, form);
        AddObjects(node, *child, level + 1, form);
    }
}

void AddInfos(QTreeWidgetItem* parent, const TObjectInfo& info, int level, int form, int depth) {
    // a hostile tree may be deep; the names below this are not worth a stack
    if (depth > 200) return;
    for (const auto& child : info.Objects) {
        QTreeWidgetItem* node =
            NewNode(parent, ToQString(child.ObjectName), KindIcon(child.ObjectType), level, form);
        AddInfos(node, child, level + 1, form, depth + 1);
    }
}

} // namespace

TProjectTree::TProjectTree(TDesignDocument& document, QWidget* parent)
    : QTreeWidget(parent), FDoc(document) {
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(18, 18));
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                if (!FSyncing && current) Selected(current, previous);
            });
    FDoc.Listen([this](const TChange& change) {
        switch (change.Kind) {
        case TChange::chSelection:
            FollowSelection();
            break;
        case TChange::chFlags:
            UpdateTexts();
            break;
        case TChange::chGeometry:
        case TChange::chValues:
            break;
        default:
            Schedule();
            break;
        }
    });
}

void TProjectTree::Schedule() {
    // the nodes are not replaced under the handler of one of them
    if (!FInHandler) {
        Rebuild();
        return;
    }
    if (FRebuildPending) return;
    FRebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        if (FRebuildPending) Rebuild();
    });
}

void TProjectTree::Rebuild() {
    FRebuildPending = false;
    FSyncing = true;
    clear();
    TAutoRunProject& project = FDoc.Project();
    QTreeWidgetItem* root = NewNode(nullptr, QString(), QIcon(), 0, -1);
    addTopLevelItem(root);
    for (int i = 0; i < int(project.Forms.size()); ++i) {
        QTreeWidgetItem* form = NewNode(root, QString(), QIcon(), 1, i);
        if (i == FDoc.CurrentForm())
            AddObjects(form, FDoc.Root(), 2, i);
        else
            AddInfos(form, *project.Forms[size_t(i)]->ObjectInfo, 2, i, 0);
    }
    root->setExpanded(true);
    if (QTreeWidgetItem* current =
            FDoc.CurrentForm() >= 0 ? root->child(FDoc.CurrentForm()) : nullptr)
        current->setExpanded(true);
    UpdateTexts();
    FSyncing = false;
    FollowSelection();
}

void TProjectTree::UpdateTexts() {
    QTreeWidgetItem* root = topLevelItem(0);
    if (!root) return;
    TAutoRunProject& project = FDoc.Project();
    const TDocumentFlags& flags = FDoc.Flags();
    root->setText(0, ToQString(project.AppTitle) + QStringLiteral(" [Project]"));
    root->setIcon(0, DocumentIcon(flags.RootIcon()));
    for (int i = 0; i < root->childCount() && i < int(project.Forms.size()); ++i) {
        QTreeWidgetItem* form = root->child(i);
        form->setText(0, ToQString(FormCaption(project, i)));
        form->setIcon(0, DocumentIcon(flags.FormIcon(i)));
    }
}

void TProjectTree::UpdateCaption(const TAuObject& object) {
    QTreeWidgetItem* node = NodeOf(&object);
    if (node && node->data(0, kLevelRole).toInt() >= 2)
        node->setText(0, ToQString(object.ObjectName));
}

QTreeWidgetItem* TProjectTree::NodeOf(const TAuObject* object) const {
    QTreeWidgetItem* root = topLevelItem(0);
    if (!root || FDoc.CurrentForm() < 0 || FDoc.CurrentForm() >= root->childCount()) return root;
    QTreeWidgetItem* node = root->child(FDoc.CurrentForm());
    if (!object) return node;
    for (int index : PathOf(FDoc.Root(), *object)) {
        if (!node || index >= node->childCount()) return node;
        node = node->child(index);
    }
    return node;
}

void TProjectTree::FollowSelection() {
    if (FRebuildPending) return;
    // the project's node stays selected while no object is
    if (!FDoc.Primary() && SelectedLevel() == 0) return;
    QTreeWidgetItem* node = NodeOf(FDoc.Primary());
    if (!node || node == currentItem()) return;
    FSyncing = true;
    setCurrentItem(node);
    scrollToItem(node);
    FSyncing = false;
}

int TProjectTree::SelectedLevel() const {
    QTreeWidgetItem* item = currentItem();
    return item ? item->data(0, kLevelRole).toInt() : -1;
}

int TProjectTree::SelectedForm() const {
    QTreeWidgetItem* item = currentItem();
    return item ? item->data(0, kFormRole).toInt() : -1;
}

void TProjectTree::Selected(QTreeWidgetItem* item, QTreeWidgetItem* previous) {
    if (CommitEdit && !CommitEdit()) {
        // a refused property edit keeps the selection where it was
        const QPersistentModelIndex back = previous ? indexFromItem(previous) : QModelIndex();
        QTimer::singleShot(0, this, [this, back] {
            if (!back.isValid()) return;
            FSyncing = true;
            setCurrentIndex(back);
            FSyncing = false;
        });
        return;
    }
    FInHandler = true;
    const int level = item->data(0, kLevelRole).toInt();
    const int form = item->data(0, kFormRole).toInt();
    // the object's place, read before the nodes may be rebuilt
    TObjectPath path;
    for (QTreeWidgetItem* node = item; node && node->data(0, kLevelRole).toInt() >= 2;
         node = node->parent())
        path.insert(path.begin(), node->parent() ? node->parent()->indexOfChild(node) : 0);
    if (level == 0) {
        if (FDoc.CurrentForm() >= 0) UnselectAuObjects(FDoc.Root());
        FDoc.SetPrimary(nullptr);
    } else if (FDoc.SelectForm(form)) {
        UnselectAuObjects(FDoc.Root());
        TAuObject* object = level >= 2 ? ObjectAt(FDoc.Root(), path) : nullptr;
        if (object == &FDoc.Root()) object = nullptr;
        if (object) {
            object->Selected = true;
            FDoc.ShowPagesOf(*object);
        }
        FDoc.SetPrimary(object);
    }
    FDoc.Emit(TChange::chSelection);
    FInHandler = false;
}

} // namespace vl
