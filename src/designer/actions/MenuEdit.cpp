/*
 * Keeps the menu editor's tree apart from any window. Load copies each menu item and its children
 * into owned nodes, reading each node's name and click actions out of the item's hint. The edit
 * calls then add, delete and move subtrees addressed by index paths and set FChanged. Close turns
 * the tree back into items only when OK follows a change, and empties the tree either way, so Load
 * must come before the next edit. Paths are resolved afresh on each call, so a path held across an
 * edit may name a different node afterwards.
 */
#include "designer/actions/MenuEdit.h"

#include <algorithm>
#include <array>

namespace vl {

namespace {

// Modifier bits above the key code; ShortCutToText masks them off with 0x1FFF to get the key.
constexpr uint16_t kShift = 0x2000, kCtrl = 0x4000, kAlt = 0x8000;

// Recursive, depth first: each item becomes a node appended to nodes, then its Items fill the
// node's Children, so the tree keeps the menu's nesting and order.
void LoadNodes(const TMenuItems& items, TMenuNodes& nodes) {
    for (const auto& item : items) {
        auto node = std::make_unique<TMenuNode>();
        // The caption is kept without ampersands, so the editor shows and edits it plain.
        node->Caption = StripAmpersands(item->Caption);
        node->ShortCut = item->ShortCut;
        node->RadioItem = item->RadioItem;
        node->GroupIndex = item->GroupIndex;
        node->Enabled = item->Enabled;
        node->Default = item->Default;
        node->Checked = item->Checked;
        node->AutoCheck = item->AutoCheck;
        node->Visible = item->Visible;
        node->Image = item->Bitmap;
        // The hint carries both the name and the encoded click actions; the name is its visible
        // part.
        node->Name = VisibleActionText(item->Hint);
        // When the actions do not decode, the node's list is released and the node keeps only its
        // name.
        if (!DecodeActionText(item->Hint, node->ClickActions)) node->ClickActions.Release();
        LoadNodes(item->Items, node->Children);
        nodes.push_back(std::move(node));
    }
}

// The inverse of LoadNodes, with the same recursion, so Children become Items at each level in the
// same order.
void SaveNodes(const TMenuNodes& nodes, TMenuItems& items) {
    for (const auto& node : nodes) {
        auto item = std::make_unique<TMenuItemData>();
        item->Caption = node->Caption;
        item->ShortCut = node->ShortCut;
        item->RadioItem = node->RadioItem;
        item->GroupIndex = node->GroupIndex;
        item->Enabled = node->Enabled;
        item->Default = node->Default;
        item->Checked = node->Checked;
        item->AutoCheck = node->AutoCheck;
        item->Visible = node->Visible;
        item->Bitmap = node->Image;
        // a list that cannot be encoded leaves the item its name only
        if (!EncodeActionText(node->Name, node->ClickActions, item->Hint))
            item->Hint = node->Name + u'\x0001';
        SaveNodes(node->Children, item->Items);
        items.push_back(std::move(item));
    }
}

// Widens each char to one char16_t; right only for ASCII, which is all it is given in this file.
std::u16string Ascii(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

// Key names beyond letters, digits and F keys.
struct TKeyName {
    uint16_t Key;
    const char* Name;
};
// Looked up by a linear search; a code missing here and outside the letter, digit and F ranges has
// no name.
constexpr std::array<TKeyName, 18> kKeyNames{{{0x08, "BkSp"},
                                              {0x09, "Tab"},
                                              {0x0D, "Enter"},
                                              {0x1B, "Esc"},
                                              {0x20, "Space"},
                                              {0x21, "PgUp"},
                                              {0x22, "PgDn"},
                                              {0x23, "End"},
                                              {0x24, "Home"},
                                              {0x25, "Left"},
                                              {0x26, "Up"},
                                              {0x27, "Right"},
                                              {0x28, "Down"},
                                              {0x2D, "Ins"},
                                              {0x2E, "Del"},
                                              {0x6A, "Num *"},
                                              {0x6B, "Num +"},
                                              {0x6D, "Num -"}}};

// Letters and digits name themselves; 0x70 to 0x87 are F1 to F24 (0x70 - 0x70 + 1 = 1, 0x87 gives
// 24); the rest come from kKeyNames. An empty result means the key has no name, which
// ShortCutToText treats as no shortcut.
std::u16string KeyName(uint16_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::u16string(1, key);
    if (key >= 0x70 && key <= 0x87) return Ascii("F" + std::to_string(key - 0x70 + 1));
    for (const TKeyName& k : kKeyNames)
        if (k.Key == key) return Ascii(k.Name);
    return {};
}

// Case folding is ASCII only: A to Z are lowered by adding 32 and any other character must match
// exactly. Sizes are compared first, so std::equal never reads past b.
bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               auto lower = [](char16_t c) {
                   return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
               };
               return lower(x) == lower(y);
           });
}

} // namespace

std::u16string StripAmpersands(std::u16string_view caption) {
    std::u16string s;
    for (char16_t c : caption)
        if (c != u'&') s += c;
    return s;
}

// Tries MenuItem1, MenuItem2 and so on, returning the first that no sibling has as its Name;
// siblings MenuItem1 and MenuItem3 give MenuItem2. It always ends, since n siblings can block at
// most n names.
std::u16string NewMenuItemName(const TMenuNodes& siblings) {
    for (size_t n = 1;; ++n) {
        const std::u16string name = Ascii("MenuItem" + std::to_string(n));
        if (std::none_of(siblings.begin(), siblings.end(),
                         [&](const auto& s) { return s->Name == name; }))
            return name;
    }
}

// Clearing first makes a second Load replace the tree instead of appending to it; FChanged is
// reset because a freshly loaded tree matches the menu.
void TMenuEdit::Load(const TMenuItems& items) {
    FRoots.clear();
    LoadNodes(items, FRoots);
    FChanged = false;
}

// The items are rebuilt into a local list and moved in only once complete. Cancel, or OK without a
// change, leaves items as they were; the tree is cleared in every case.
bool TMenuEdit::Close(bool ok, TMenuItems& items) {
    const bool write = ok && FChanged;
    if (write) {
        TMenuItems rebuilt;
        SaveNodes(FRoots, rebuilt);
        items = std::move(rebuilt);
    }
    FRoots.clear();
    return write;
}

// Walks all but the last index down through Children, checking each against its level's size; the
// last index is only checked, not followed. Null for an empty path or any index out of range, so
// callers can index the returned level with path.back() unchecked. Example: {1, 0} gives
// FRoots[1]->Children when FRoots has at least two nodes and that node has a child.
TMenuNodes* TMenuEdit::Siblings(const TMenuPath& path) {
    if (path.empty()) return nullptr;
    TMenuNodes* level = &FRoots;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        if (path[i] >= level->size()) return nullptr;
        level = &(*level)[path[i]]->Children;
    }
    return path.back() < level->size() ? level : nullptr;
}

TMenuNode* TMenuEdit::Node(const TMenuPath& path) {
    TMenuNodes* level = Siblings(path);
    return level ? (*level)[path.back()].get() : nullptr;
}

// A new item's name and caption are the same fresh name.
TMenuPath TMenuEdit::AddRoot() {
    auto node = std::make_unique<TMenuNode>();
    node->Name = node->Caption = NewMenuItemName(FRoots);
    FRoots.push_back(std::move(node));
    FChanged = true;
    return {FRoots.size() - 1};
}

// An invalid parent yields an empty path and changes nothing; otherwise the new child's path is
// the parent's path plus its index at the end of Children.
TMenuPath TMenuEdit::AddSub(const TMenuPath& parent) {
    TMenuNode* owner = Node(parent);
    if (!owner) return {};
    auto node = std::make_unique<TMenuNode>();
    node->Name = node->Caption = NewMenuItemName(owner->Children);
    owner->Children.push_back(std::move(node));
    FChanged = true;
    TMenuPath path = parent;
    path.push_back(owner->Children.size() - 1);
    return path;
}

// Erasing the owning pointer frees the node and its whole subtree.
bool TMenuEdit::Delete(const TMenuPath& path) {
    TMenuNodes* level = Siblings(path);
    if (!level) return false;
    level->erase(level->begin() + std::ptrdiff_t(path.back()));
    FChanged = true;
    return true;
}

// Both paths must resolve before anything moves.
TMenuPath TMenuEdit::MoveBefore(const TMenuPath& dragged, const TMenuPath& target) {
    TMenuNodes* from = Siblings(dragged);
    TMenuNodes* to = Siblings(target);
    if (!from || !to) return {};
    // onto itself or into its own subtree
    if (target.size() >= dragged.size() &&
        std::equal(dragged.begin(), dragged.end(), target.begin()))
        return {};
    // Example: dragged {0} and target {2} on one level give {1}, since removing index 0 moves the
    // target to 1; dragged {0} and target {1, 3} give {0, 3}, the target's parent having moved up
    // one. A dragged node deeper than the target never shifts it.
    TMenuPath result = target;
    // taking the node out shifts the target when it follows it on the same level or below it
    if (dragged.size() <= target.size() &&
        std::equal(dragged.begin(), dragged.end() - 1, target.begin()) &&
        dragged.back() < target[dragged.size() - 1])
        --result[dragged.size() - 1];
    // The node comes out before the insert so that the result path, already adjusted for the
    // removal, is resolved against the tree without it.
    auto node = std::move((*from)[dragged.back()]);
    from->erase(from->begin() + std::ptrdiff_t(dragged.back()));
    // Resolving result checks that the shifted target still exists, so the insert lands before it
    // and never past the end.
    TMenuNodes* into = Siblings(result);
    if (!into) { // cannot happen with the checks above; the node goes back
        from->insert(from->begin() + std::ptrdiff_t(dragged.back()), std::move(node));
        return {};
    }
    into->insert(into->begin() + std::ptrdiff_t(result.back()), std::move(node));
    FChanged = true;
    return result;
}

// Example: kCtrl | 'A' (0x4041) masks to 0x41, named A, and gives Ctrl+A. Modifiers are written as
// Shift, Ctrl, Alt; a key with no name gives an empty string whatever the modifiers.
std::u16string ShortCutToText(uint16_t shortCut) {
    const std::u16string key = KeyName(shortCut & 0x1FFF);
    if (key.empty()) return {};
    std::u16string text;
    if (shortCut & kShift) text += u"Shift+";
    if (shortCut & kCtrl) text += u"Ctrl+";
    if (shortCut & kAlt) text += u"Alt+";
    return text + key;
}

// Strips modifier prefixes in any order and case, repeating whole passes until one strips none,
// then looks the rest up among key codes 1 to 0xFF. Example: ctrl+shift+f2 loses Ctrl+ on the
// first pass and Shift+ on the second, leaving f2, which matches KeyName(0x71) and returns 0x71 |
// 0x6000 = 0x6071.
uint16_t TextToShortCut(std::u16string_view text) {
    uint16_t mods = 0;
    for (;;) {
        bool found = false;
        for (auto [name, bit] :
             {std::pair{u"Shift+", kShift}, {u"Ctrl+", kCtrl}, {u"Alt+", kAlt}}) {
            const std::u16string_view n(name);
            // A prefix is only stripped when text follows it, so Ctrl+ on its own stays as the key
            // text and then matches no name.
            if (text.size() > n.size() && EqualNoCase(text.substr(0, n.size()), n)) {
                mods |= bit;
                text.remove_prefix(n.size());
                found = true;
            }
        }
        if (!found) break;
    }
    // Empty input is no shortcut.
    if (text.empty()) return 0;
    for (uint16_t key = 1; key < 0x100; ++key) {
        const std::u16string name = KeyName(key);
        if (!name.empty() && EqualNoCase(name, text)) return uint16_t(key | mods);
    }
    return 0;
}

// Built once on first call and shared after. 108 names: Ctrl with each letter, Ctrl+Alt with each
// letter, F1 to F12 bare and under three modifier prefixes, then eight editing keys. Modifiers
// appear in the Shift, Ctrl, Alt order that ShortCutToText writes, so a chosen name reads back the
// same.
const std::vector<std::u16string>& ShortCutNames() {
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> list;
        auto add = [&](std::string s) { list.push_back(Ascii(s)); };
        for (char c = 'A'; c <= 'Z'; ++c)
            add(std::string("Ctrl+") + c);
        for (char c = 'A'; c <= 'Z'; ++c)
            add(std::string("Ctrl+Alt+") + c);
        for (const char* prefix : {"", "Ctrl+", "Shift+", "Shift+Ctrl+"})
            for (int f = 1; f <= 12; ++f)
                add(prefix + std::string("F") + std::to_string(f));
        for (const char* s : {"Ins", "Shift+Ins", "Ctrl+Ins", "Del", "Shift+Del", "Ctrl+Del",
                              "Alt+BkSp", "Shift+Alt+BkSp"})
            add(s);
        return list;
    }();
    return names;
}

} // namespace vl
