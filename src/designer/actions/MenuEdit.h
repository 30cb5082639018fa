#pragma once

// The menu editor's tree without its window: items loaded from a menu with their names and click
// actions out of the hint, new items' names, adding, deleting and moving subtrees, and the menu
// rebuilt from the tree. Shortcut key names are here too.

#include "model/AuAction.h"
#include "model/MenuItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

struct TMenuNode {
    std::u16string Caption;
    std::u16string Name;
    uint16_t ShortCut = 0;
    bool RadioItem = false;
    uint8_t GroupIndex = 0;
    bool Enabled = true;
    bool Default = false;
    bool Checked = false;
    bool AutoCheck = false;
    bool Visible = true;
    TPicture Image;
    TAuActions ClickActions;
    std::vector<std::unique_ptr<TMenuNode>> Children;
};
using TMenuNodes = std::vector<std::unique_ptr<TMenuNode>>;
// A node by its indices from the top level down.
using TMenuPath = std::vector<size_t>;

class TMenuEdit {
public:
    // The tree from the menu's items; a hint whose actions cannot be decoded loads without them.
    void Load(const TMenuItems& items);
    // On OK after a change the items are rebuilt from the tree; true then.
    bool Close(bool ok, TMenuItems& items);

    const TMenuNodes& Roots() const { return FRoots; }
    TMenuNode* Node(const TMenuPath& path);
    bool Changed() const { return FChanged; }
    void MarkChanged() { FChanged = true; }

    // A new item at the end of the top level, or under the parent; its path.
    TMenuPath AddRoot();
    TMenuPath AddSub(const TMenuPath& parent);
    // Removes the node with its subtree; false when there is none.
    bool Delete(const TMenuPath& path);
    // The dragged node with its subtree goes just before the target at the target's level; the
    // moved node's new path, or empty when nothing moved (onto itself or its own subtree).
    TMenuPath MoveBefore(const TMenuPath& dragged, const TMenuPath& target);

private:
    TMenuNodes* Siblings(const TMenuPath& path);
    TMenuNodes FRoots;
    bool FChanged = false;
};

// "MenuItem" + the smallest n >= 1 no sibling has.
std::u16string NewMenuItemName(const TMenuNodes& siblings);
// The caption without its accelerator marks.
std::u16string StripAmpersands(std::u16string_view caption);

// Shortcut names as the editor's list writes them ("Shift+Ctrl+F1"); "" for no shortcut.
std::u16string ShortCutToText(uint16_t shortCut);
// 0 when the text names no key.
uint16_t TextToShortCut(std::u16string_view text);
// The names the shortcut list offers, in its order.
const std::vector<std::u16string>& ShortCutNames();

} // namespace vl
