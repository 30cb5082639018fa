#pragma once

// Pieces the list editors share; not for use outside this folder.

#include <QIcon>
#include <QTreeWidget>
#include <functional>

namespace vl {

// The icons the action list and the command list draw: a tinted tile per slot of the main
// window's small image list (2 forms, 6 programs and messages, 23 sounds, 40 objects).
QIcon ActionSlotIcon(int slot);

// A list whose rows move by dragging within it; drops from elsewhere are refused.
class TDragList : public QTreeWidget {
public:
    explicit TDragList(QWidget* parent);
    // The dragged item dropped on target; nothing when dropped beside every item.
    std::function<void(QTreeWidgetItem* dragged, QTreeWidgetItem* target)> Dropped;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace vl
