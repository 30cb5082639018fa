#pragma once

#include <QIcon>
#include <QPixmap>

namespace vl {

// Small painted icons of the object kinds, the forms and the project for the tree and the object
// tool bar: a tinted tile with the kind's short mark.
QIcon KindIcon(int kind);
// The tree's slots for the project (0, 1 while changed) and the forms (2, 3 while changed).
QIcon DocumentIcon(int slot);
// The select tool's arrow.
QIcon SelectIcon();
// A rounded tile of side size, outlined in fill made darker by the factor, with a bold mark.
QPixmap MarkTile(int size, const QColor& fill, int darker, const QColor& ink, int pixelSize,
                 const QString& mark);
// The short mark and the button hint of each kind, in kind order.
const char* KindMark(int kind);
const char* KindHint(int kind);

} // namespace vl
