#pragma once

#include "model/Picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vl {

struct TMenuItemData;
using TMenuItems = std::vector<std::unique_ptr<TMenuItemData>>;

// A stored menu item of a menu bar or popup menu. Its hint carries the click actions as an action
// text.
struct TMenuItemData {
    std::u16string Caption;
    std::u16string Hint;
    uint16_t ShortCut = 0; // virtual-key code, plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt
    bool RadioItem = false;
    uint8_t GroupIndex = 0;
    bool Enabled = true;
    bool Default = false;
    bool Checked = false;
    bool AutoCheck = false;
    bool Visible = true;
    TPicture Bitmap;
    TMenuItems Items;
};

struct TAuPopupMenu {
    TMenuItems Items;
};

} // namespace vl

namespace vl {

class TStream;

// Menu item record, recursive: version, caption, hint (with the click actions as an action text),
// shortcut, flags, image, children.
bool WriteMenuItem(TStream& stream, const TMenuItemData& item);
bool ReadMenuItem(TStream& stream, TMenuItemData& item);

// Smallest stored menu item, for count checks.
constexpr int64_t kMinMenuItemSize = 4 + 4 + 4 + 2 + 7 + 4 + 4;

} // namespace vl
