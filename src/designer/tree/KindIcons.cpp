#include "designer/tree/KindIcons.h"

#include "model/ObjectKinds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace vl {

namespace {

struct TKindLook {
    const char* Mark;
    const char* Hint;
    int Hue;
};

constexpr std::array<TKindLook, kObjectTypeCount> kLooks{{
    {"Pn", "Add Panel (Container)", 210},
    {"Tb", "Add TabNotebook (Container)", 210},
    {"Ts", "Add TabSheet", 210},
    {"Gb", "Add GroupBox (Container)", 210},
    {"Sb", "Add ScrollBox (Container)", 210},
    {"Sp", "Add Splitter", 0},
    {"Bt", "Add Button", 30},
    {"IB", "Add ImageButton", 30},
    {"Lb", "Add Label", 120},
    {"Im", "Add Image", 280},
    {"Bv", "Add Bevel", 0},
    {"FB", "Add FadeButton", 30},
    {"FL", "Add FadeLabel", 120},
    {"Tx", "Add Text", 120},
    {"Sh", "Add Shape", 330},
    {"Ba", "Add Balloon", 330},
    {"No", "Add Note", 50},
    {"SS", "Add SlideShow", 280},
    {"Me", "Add Memo", 160},
    {"RT", "Add RichText", 160},
    {"Wb", "Add WebBrowser", 190},
    {"MP", "Add MediaPlayer", 260},
    {"Fl", "Add FlashPlayer", 260},
    {"PD", "Add PDFReader", 0},
}};

QPixmap Tile(const QColor& fill, const QString& mark, bool folded) {
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (folded) {
        // a sheet of paper with a folded corner
        path.moveTo(5, 2);
        path.lineTo(20, 2);
        path.lineTo(27, 9);
        path.lineTo(27, 30);
        path.lineTo(5, 30);
        path.closeSubpath();
    } else {
        path.addRoundedRect(QRectF(2, 2, kSize - 4, kSize - 4), 6, 6);
    }
    painter.fillPath(path, fill);
    painter.setPen(QPen(fill.darker(140), 1.5));
    painter.drawPath(path);
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(fill.lightness() > 150 ? QColor(40, 40, 40) : Qt::white);
    painter.drawText(QRect(0, 2, kSize, kSize - 2), Qt::AlignCenter, mark);
    return pixmap;
}

} // namespace

const char* KindMark(int kind) {
    return kind >= 0 && kind < kObjectTypeCount ? kLooks[size_t(kind)].Mark : "?";
}

const char* KindHint(int kind) {
    return kind >= 0 && kind < kObjectTypeCount ? kLooks[size_t(kind)].Hint : "";
}

QPixmap MarkTile(int size, const QColor& fill, int darker, const QColor& ink, int pixelSize,
                 const QString& mark) {
    QPixmap tile(size, size);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill.darker(darker));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, mark);
    return tile;
}

QIcon KindIcon(int kind) {
    static std::array<QIcon, kObjectTypeCount> cache;
    if (kind < 0 || kind >= kObjectTypeCount) return {};
    QIcon& icon = cache[size_t(kind)];
    if (icon.isNull()) {
        const TKindLook& look = kLooks[size_t(kind)];
        const QColor fill =
            look.Hue == 0 ? QColor(120, 128, 138) : QColor::fromHsv(look.Hue, 110, 200);
        icon = QIcon(Tile(fill, QString::fromLatin1(look.Mark), false));
    }
    return icon;
}

QIcon SelectIcon() {
    static QIcon icon;
    if (icon.isNull()) {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(9, 4);
        arrow.lineTo(9, 26);
        arrow.lineTo(14, 21);
        arrow.lineTo(18, 29);
        arrow.lineTo(21, 27);
        arrow.lineTo(17, 19);
        arrow.lineTo(24, 19);
        arrow.closeSubpath();
        painter.fillPath(arrow, Qt::white);
        painter.setPen(QPen(QColor(40, 40, 40), 1.6));
        painter.drawPath(arrow);
        icon = QIcon(pixmap);
    }
    return icon;
}

QIcon DocumentIcon(int slot) {
    static std::array<QIcon, 4> cache;
    if (slot < 0 || slot > 3) return {};
    QIcon& icon = cache[size_t(slot)];
    if (icon.isNull()) {
        const bool changed = slot % 2 == 1;
        const bool project = slot < 2;
        const QColor fill = project ? QColor(230, 190, 90) : QColor(235, 238, 242);
        QPixmap tile = Tile(fill, project ? QStringLiteral("P") : QString(), !project);
        if (changed) {
            // a red dot: not yet in the project file
            QPainter painter(&tile);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(220, 50, 47));
            painter.setPen(Qt::white);
            painter.drawEllipse(QRectF(17, 17, 13, 13));
        }
        icon = QIcon(tile);
    }
    return icon;
}

} // namespace vl
