/*
 * Renders the bundled SVG into transparent pixmaps of eight fixed sizes and gathers them into one
 * icon, falling back to the document icon when the SVG cannot be loaded.
 */
#include "designer/main/AppIcon.h"

#include "designer/tree/KindIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace vl {

QIcon ApplicationIcon() {
    QSvgRenderer svg(QStringLiteral(":/velloran/velloran.svg"));
    if (!svg.isValid()) return DocumentIcon(0);
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace vl
