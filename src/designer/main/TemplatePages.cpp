/*
 * Shows object and form templates in the sidebar as icon lists and lets them be dragged out.
 * TTemplatePages builds two pages. The objects page has a tab bar of groups above a list, and the
 * forms page has a single list. FillObjects rebuilds the group tabs and then fills the list for
 * the active group, while FillForms refills the form list. Each TTemplateList reads and decodes
 * every file's picture and stores the path under Qt::UserRole. A drag packs the kind and that path
 * under kTemplateMimeType, and ParseTemplateDrag unpacks it at the drop.
 */
#include "designer/main/TemplatePages.h"

#include "designer/edit/TemplateFiles.h"
#include "designer/tree/KindIcons.h"
#include "model/ObjectKinds.h"
#include "objects/controls/QtBridge.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QTabBar>
#include <QVBoxLayout>

namespace vl {

// The payload is the kind, a newline, then the path. For example "form\n/t/menu.tpl" gives Form
// true and Path "/t/menu.tpl". An unknown kind, a missing newline or an empty path returns false.
bool ParseTemplateDrag(const QMimeData& data, TDraggedTemplate& dragged) {
    if (!data.hasFormat(QString::fromLatin1(kTemplateMimeType))) return false;
    const QByteArray bytes = data.data(QString::fromLatin1(kTemplateMimeType));
    const qsizetype cut = bytes.indexOf('\n');
    if (cut < 0) return false;
    const QByteArray kind = bytes.left(cut);
    if (kind != "object" && kind != "form") return false;
    dragged.Form = kind == "form";
    dragged.Path = bytes.mid(cut + 1).toStdString();
    return !dragged.Path.empty();
}

TTemplateList::TTemplateList(bool forms, QWidget* parent) : QListWidget(parent), FForms(forms) {
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWrapping(true);
    const QSize icon = forms ? QSize(kFormPreviewWidth, kFormPreviewHeight)
                             : QSize(kObjectIconWidth, kObjectIconHeight);
    setSpacing(6);
    setIconSize(icon);
    // one cell size for every item, room for the caption: the pictures line up in
    // columns however long their names are
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    // form templates' names are short: one line
    const int lines = forms ? 1 : 2;
    // form cells are narrow enough that two columns fit the sidebar
    const int margin = forms ? 10 : 24;
    // The cell is the icon plus a margin wide, and the icon plus the caption lines plus 12 high.
    // With a line spacing of 16, an object cell is kObjectIconWidth+24 wide and
    // kObjectIconHeight+44 high.
    setGridSize(
        QSize(icon.width() + margin, icon.height() + lines * fontMetrics().lineSpacing() + 12));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

std::string TTemplateList::SelectedPath() const {
    const QList<QListWidgetItem*> items = selectedItems();
    // Under single selection the first selected item is the only one. With nothing selected the
    // result is an empty path.
    return items.isEmpty() ? std::string() : items[0]->data(Qt::UserRole).toString().toStdString();
}

void TTemplateList::Fill(const std::vector<TTemplateItem>& items) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clear();
    // The list's kind chooses the magic handed to the decoder. A file that cannot be read or
    // decoded is left out of the list, and its error is discarded.
    const uint32_t magic = FForms ? kFormTemplateMagic : kObjectTemplateMagic;
    for (const TTemplateItem& item : items) {
        std::vector<uint8_t> bytes;
        std::u16string error;
        Bitmap32 picture;
        if (!ReadTemplateFile(item.Path, bytes, error) ||
            !DecodeTemplatePicture(bytes, magic, picture, error))
            continue;
        auto* row = new QListWidgetItem(QIcon(QPixmap::fromImage(ToQImage(picture))),
                                        QString::fromStdString(item.Caption), this);
        row->setData(Qt::UserRole, QString::fromStdString(item.Path));
        row->setToolTip(QString::fromStdString(item.Path));
    }
    // The loop has no early exit, so the wait cursor set above is always restored here.
    QApplication::restoreOverrideCursor();
}

QMimeData* TTemplateList::mimeData(const QList<QListWidgetItem*>& items) const {
    // Only the first item travels, which under single selection is the dragged one.
    if (items.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    QByteArray bytes(FForms ? "form\n" : "object\n");
    bytes += items[0]->data(Qt::UserRole).toString().toUtf8();
    data->setData(QString::fromLatin1(kTemplateMimeType), bytes);
    return data;
}

QStringList TTemplateList::mimeTypes() const {
    return {QString::fromLatin1(kTemplateMimeType)};
}

TTemplatePages::TTemplatePages(std::vector<std::string> roots) : FRoots(std::move(roots)) {
    FObjectsPage = new QWidget;
    auto* objects = new QVBoxLayout(FObjectsPage);
    objects->setContentsMargins(4, 4, 4, 4);
    FGroups = new QTabBar;
    FGroups->setExpanding(false);
    FGroups->setUsesScrollButtons(true);
    FGroups->setIconSize(QSize(12, 12));
    FObjectList = new TTemplateList(false);
    objects->addWidget(FGroups);
    objects->addWidget(FObjectList, 1);
    // Switching group tabs refills the object list for the new group.
    QObject::connect(FGroups, &QTabBar::currentChanged, FObjectList, [this] { FillObjectList(); });

    FFormsPage = new QWidget;
    auto* forms = new QVBoxLayout(FFormsPage);
    forms->setContentsMargins(4, 4, 4, 4);
    FFormList = new TTemplateList(true);
    forms->addWidget(FFormList, 1);
}

void TTemplatePages::FillObjects() {
    // The active group is remembered by name before its tab is removed. It is reselected if it is
    // still among the groups; otherwise the first tab added becomes current.
    const std::string active = ActiveGroup();
    // Blocking signals stops each removeTab and addTab from refilling the list. The single
    // FillObjectList call at the end does that once.
    const QSignalBlocker block(FGroups);
    while (FGroups->count() > 0)
        FGroups->removeTab(0);
    for (const std::string& group : ObjectTemplateGroups(FRoots)) {
        const int tab = FGroups->addTab(KindIcon(otShape), QString::fromStdString(group));
        if (group == active) FGroups->setCurrentIndex(tab);
    }
    // With no groups the bar is hidden. ActiveGroup then returns empty, so the list is cleared.
    FGroups->setVisible(FGroups->count() > 0);
    FillObjectList();
}

void TTemplatePages::FillObjectList() {
    const std::string group = ActiveGroup();
    FObjectList->Fill(group.empty() ? std::vector<TTemplateItem>{}
                                    : ListTemplates(FRoots, false, group));
}

void TTemplatePages::FillForms() {
    FFormList->Fill(ListTemplates(FRoots, true));
}

std::string TTemplatePages::ActiveGroup() const {
    const int tab = FGroups->currentIndex();
    // currentIndex is -1 when the bar has no tabs.
    return tab < 0 ? std::string() : FGroups->tabText(tab).toStdString();
}

} // namespace vl
