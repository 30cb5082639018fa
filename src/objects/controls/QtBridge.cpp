/*
 * Converts between the model's values and their Qt counterparts: UTF-16 strings, colours, fonts,
 * 32-bit bitmaps, pictures, cursor numbers and shortcut codes. It also builds a QMenu from stored
 * menu items. The functions are independent, except that fonts, images and key sequences feed
 * FillMenu, and ToQFont asks TFontWarmUp to prefetch each font it produces. Images cross as ARGB32
 * at 4 bytes a pixel, copied row by row except in ViewAsQImage, which shares the bitmap's memory.
 */
#include "objects/controls/QtBridge.h"

#include "gfx/Colors.h"
#include "gfx/FontLookup.h"
#include "gfx/Pictures.h"
#include "objects/controls/FontWarmUp.h"

#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace vl {

QString ToQString(std::u16string_view text) {
    // The length is passed explicitly, so embedded zero characters survive and no terminator is
    // needed.
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::u16string FromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

QColor ToQColor(TColor color) {
    // System colours are resolved first, so only plain RGB reaches QColor, whose alpha stays
    // opaque.
    TColor c = ResolveColor(color);
    return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c));
}

QFont ToQFont(const TFont& font) {
    QFont f(ToQString(font.Name));
    // in 64 bits: the stored size may be any int32, the smallest one included
    const int64_t points = font.Size < 0 ? -int64_t(font.Size) : int64_t(font.Size);
    // Negative and positive sizes give the same result. Points become pixels at 96/72, rounded,
    // then clamped to 1..kMaxGlyphPixels. Example: Size 12 or -12 gives llround(16.0) = 16 px, and
    // Size 0 gives 0, raised to 1.
    f.setPixelSize(
        int(std::clamp<int64_t>(std::llround(double(points) * 96.0 / 72.0), 1, kMaxGlyphPixels)));
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    // Prefetch receives the values as the QFont reports them after the setters, so the family and
    // size match what is drawn.
    TFontWarmUp::Prefetch(f.family(), f.pixelSize(), f.bold(), f.italic());
    return f;
}

QImage ToQImage(const Bitmap32& image) {
    if (image.Empty()) return {};
    QImage out(image.Width(), image.Height(), QImage::Format_ARGB32);
    // Copied one scan line at a time because QImage may pad its lines; each row is Width × 4
    // bytes.
    for (int y = 0; y < image.Height(); ++y)
        std::memcpy(out.scanLine(y), image.Row(y), size_t(image.Width()) * 4);
    return out;
}

QImage ViewAsQImage(const Bitmap32& image) {
    if (image.Empty()) return {};
    // Bytes per line is Width × 4, so the rows are read one after another from Row(0). The QImage
    // neither copies nor owns this memory.
    return QImage(reinterpret_cast<const uchar*>(image.Row(0)), image.Width(), image.Height(),
                  qsizetype(image.Width()) * 4, QImage::Format_ARGB32);
}

Bitmap32 FromQImage(const QImage& image) {
    if (image.isNull()) return {};
    // Any source format is converted first so that every scan line holds 4 bytes a pixel, the
    // width the copy below assumes.
    QImage src = image.convertToFormat(QImage::Format_ARGB32);
    Bitmap32 out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(out.Row(y), src.constScanLine(y), size_t(src.width()) * 4);
    return out;
}

QImage PictureImage(const TPicture& picture) {
    TDecodedPicture decoded;
    // A picture that fails to decode yields a null QImage, which callers test with isNull.
    if (!DecodePictureReported(picture, decoded)) return {};
    return ToQImage(decoded.Image());
}

bool HasOwnCursor(int16_t cursor) { return cursor != 0; }

QCursor ToQCursor(int16_t cursor) {
    // Unlisted numbers, 0 included, give the arrow. -11 and -17 both give the wait cursor, and -13
    // and -18 both give the forbidden one.
    switch (cursor) {
    case -1: return Qt::BlankCursor;
    case -3: return Qt::CrossCursor;
    case -4: return Qt::IBeamCursor;
    case -6: return Qt::SizeBDiagCursor;
    case -7: return Qt::SizeVerCursor;
    case -8: return Qt::SizeFDiagCursor;
    case -9: return Qt::SizeHorCursor;
    case -10: return Qt::UpArrowCursor;
    case -11: return Qt::WaitCursor;
    case -12: return Qt::DragMoveCursor;
    case -13:
    case -18: return Qt::ForbiddenCursor;
    case -14: return Qt::SplitHCursor;
    case -15: return Qt::SplitVCursor;
    case -16: return Qt::DragCopyCursor;
    case -17: return Qt::WaitCursor;
    case -19: return Qt::BusyCursor;
    case -20: return Qt::WhatsThisCursor;
    case -21: return Qt::PointingHandCursor;
    case -22: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

QKeySequence ToKeySequence(uint16_t shortCut) {
    if (shortCut == 0) return {};
    // Only the low byte is the key; the modifier bits are read once a key is found.
    int vk = shortCut & 0xFF;
    int key = 0;
    // Digits and capitals share their codes with Qt's keys and pass through unchanged. 0x70 to
    // 0x87 map onto F1 to F24 by offset, so 0x72 gives F3. 0x60 to 0x69 map onto the digit keys 0
    // to 9.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) key = vk;
    else if (vk >= 0x70 && vk <= 0x87) key = Qt::Key_F1 + (vk - 0x70);
    else if (vk >= 0x60 && vk <= 0x69) key = Qt::Key_0 + (vk - 0x60);
    else {
        switch (vk) {
        case 0x08: key = Qt::Key_Backspace; break;
        case 0x09: key = Qt::Key_Tab; break;
        case 0x0D: key = Qt::Key_Return; break;
        case 0x1B: key = Qt::Key_Escape; break;
        case 0x20: key = Qt::Key_Space; break;
        case 0x21: key = Qt::Key_PageUp; break;
        case 0x22: key = Qt::Key_PageDown; break;
        case 0x23: key = Qt::Key_End; break;
        case 0x24: key = Qt::Key_Home; break;
        case 0x25: key = Qt::Key_Left; break;
        case 0x26: key = Qt::Key_Up; break;
        case 0x27: key = Qt::Key_Right; break;
        case 0x28: key = Qt::Key_Down; break;
        case 0x2D: key = Qt::Key_Insert; break;
        case 0x2E: key = Qt::Key_Delete; break;
        // Any other code gives an empty sequence, whatever modifier bits are set.
        default: return {};
        }
    }
    int mods = 0;
    if (shortCut & 0x2000) mods |= Qt::SHIFT;
    if (shortCut & 0x4000) mods |= Qt::CTRL;
    if (shortCut & 0x8000) mods |= Qt::ALT;
    // Example: 0x4053 is 'S' with the 0x4000 bit, giving Ctrl+S.
    return QKeySequence(key | mods);
}

bool IsSeparatorCaption(std::u16string_view caption) { return caption == u"-"; }

void FillMenu(QMenu& menu, const std::vector<std::unique_ptr<TMenuItemData>>& items,
              const TMenuChosen& chosen) {
    // Radio groups are kept per call, so items in a submenu never share a group with items of the
    // menu above. Each group is parented to its menu.
    std::map<int, QActionGroup*> groups;
    for (const auto& owned : items) {
        const TMenuItemData& item = *owned;
        if (IsSeparatorCaption(item.Caption)) {
            // The separator keeps the item's visibility but takes none of its other settings.
            menu.addSeparator()->setVisible(item.Visible);
            continue;
        }
        QAction* action = nullptr;
        if (!item.Items.empty()) {
            QMenu* sub = menu.addMenu(ToQString(item.Caption));
            // A submenu's own action reports no choice; only leaf items connect to chosen.
            FillMenu(*sub, item.Items, chosen);
            action = sub->menuAction();
        } else {
            action = menu.addAction(ToQString(item.Caption));
            const TMenuItemData* target = &item;
            // The lambda keeps a copy of chosen and a pointer into items, so the items must
            // outlive the menu. Using menu as the context drops the connection when the menu is
            // destroyed.
            QObject::connect(action, &QAction::triggered, &menu,
                             [chosen, target] { chosen(*target); });
        }
        QImage image = PictureImage(item.Bitmap);
        if (!image.isNull()) action->setIcon(QIcon(QPixmap::fromImage(image)));
        action->setShortcut(ToKeySequence(item.ShortCut));
        action->setEnabled(item.Enabled);
        action->setVisible(item.Visible);
        if (item.Checked || item.AutoCheck || item.RadioItem) {
            action->setCheckable(true);
            action->setChecked(item.Checked);
            // only an auto-check item changes its mark when chosen
            if (!item.AutoCheck && !item.RadioItem) {
                // A plain checked item is checkable only to show its mark. When the user toggles
                // it, this handler sets the stored mark back, and the second toggled signal that
                // follows finds nothing to change.
                const bool mark = item.Checked;
                QObject::connect(action, &QAction::toggled, action,
                                 [action, mark] { action->setChecked(mark); });
            }
        }
        if (item.RadioItem) {
            QActionGroup*& group = groups[item.GroupIndex];
            // A QActionGroup is exclusive by default, so checking one radio item clears the others
            // with the same GroupIndex.
            if (!group) group = new QActionGroup(&menu);
            group->addAction(action);
        }
        if (item.Default) {
            // The default item is shown in bold, starting from the action's current font.
            QFont f = action->font();
            f.setBold(true);
            action->setFont(f);
        }
    }
}

} // namespace vl
