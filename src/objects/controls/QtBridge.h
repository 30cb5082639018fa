#pragma once

// Conversions between the model's values and Qt's, in one place.

#include "gfx/Bitmap32.h"
#include "model/Font.h"
#include "model/MenuItem.h"
#include "model/Picture.h"
#include "model/Primitives.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QKeySequence>
#include <QString>

#include <functional>
#include <string>

class QMenu;
class QWidget;

namespace vl {

QString ToQString(std::u16string_view text);
std::u16string FromQString(const QString& text);

// System colours resolve through the fixed table, so widgets match the painted objects.
QColor ToQColor(TColor color);
// Sizes in points are taken at 96 dots per inch, as the painted objects take them.
QFont ToQFont(const TFont& font);
// A deep copy; straight alpha.
QImage ToQImage(const Bitmap32& image);
// The same pixels without a copy, for drawing at once: valid while image lives unchanged.
QImage ViewAsQImage(const Bitmap32& image);
Bitmap32 FromQImage(const QImage& image);
// The picture's first frame; an empty image when it does not decode.
QImage PictureImage(const TPicture& picture);
// The toolkit cursor number of an object; 0 leaves the parent's cursor.
bool HasOwnCursor(int16_t cursor);
QCursor ToQCursor(int16_t cursor);
// Virtual-key code plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
QKeySequence ToKeySequence(uint16_t shortCut);

// Fills menu with the stored items (recursively); chosen calls back with the item.
using TMenuChosen = std::function<void(const TMenuItemData&)>;
void FillMenu(QMenu& menu, const std::vector<std::unique_ptr<TMenuItemData>>& items,
              const TMenuChosen& chosen);

// A menu caption's '&' marks the access key, as Qt takes it; "-" alone is a separator.
bool IsSeparatorCaption(std::u16string_view caption);

} // namespace vl
