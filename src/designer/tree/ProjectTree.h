#pragma once

// The "Project" tree: the project, its forms in order and the objects of each form (live ones for
// the form on the canvas, the stored name tree for the others). Its selection is the document's
// form and primary selection.

#include "designer/document/DesignDocument.h"

#include <QTreeWidget>

namespace vl {

class TProjectTree : public QTreeWidget {
public:
    TProjectTree(TDesignDocument& document, QWidget* parent = nullptr);

    // The nodes anew from the document (ShowTree and the sub-trees).
    void Rebuild();
    // Captions and icons that follow the changed flags and the markers.
    void UpdateTexts();
    // The selected node follows the document's primary selection or form.
    void FollowSelection();
    // The object's node shows its name again.
    void UpdateCaption(const TAuObject& object);

    // 0 the project, 1 a form, 2 and deeper an object; -1 with nothing selected.
    int SelectedLevel() const;
    // The form of the selected node, -1 for the project or nothing.
    int SelectedForm() const;

    // Whether a change of the selected node may happen (commits a pending property edit).
    std::function<bool()> CommitEdit;

private:
    void Selected(QTreeWidgetItem* item, QTreeWidgetItem* previous);
    QTreeWidgetItem* NodeOf(const TAuObject* object) const;
    void Schedule();

    TDesignDocument& FDoc;
    bool FSyncing = false;
    bool FInHandler = false;
    bool FRebuildPending = false;
};

} // namespace vl
