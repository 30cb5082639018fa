/*
 * Keeps the tree of form objects, in which each TAuObject owns its children through unique_ptr in
 * Objects, and answers questions about it by path name. VisitTree walks the tree depth-first in
 * child order and builds each object's path from its ancestors' names; the lookups and the name
 * lists are visitors on that walk. Creation picks a name no sibling holds, and reordering keeps
 * windowed children after the others. BuildInfoTree copies names and kinds into a TObjectInfo
 * tree, which is what gets written and read, with one reservation budget shared by the whole tree
 * when reading.
 */
#include "model/AuObject.h"

#include "model/Primitives.h"
#include "model/Routine.h"
#include "model/SiteCodes.h"

#include <algorithm>
#include <functional>
#include <string>

namespace vl {

// One name for each align value, in the values' order.
const char* const kAlignNames[7] = {"alNone",  "alTop",    "alBottom", "alLeft",
                                    "alRight", "alClient", "alCustom"};

TAuObject::~TAuObject() {
    while (!Objects.empty()) Objects.pop_back();
    for (TAuActions* list : {&OnClickActions, &OnDblClickActions, &OnEnterActions, &OnLeaveActions,
                             &OnMouseDownActions, &OnMouseUpActions})
        list->Release();
    PopupMenu.reset();
    ObjectControl.reset();
}

TAuObject& TAuObject::AddChild(std::unique_ptr<TAuObject> child) {
    // The child lives on the heap behind its unique_ptr, so the returned reference outlasts later
    // additions to Objects.
    return *Objects.emplace_back(std::move(child));
}

TObjectInfo::~TObjectInfo() {
    while (!Objects.empty()) Objects.pop_back();
}

namespace {

std::u16string JoinPath(const std::u16string& prefix, const std::u16string& name) {
    // e.g. "Panel1" and "Button1" are joined with kPathSeparator; at the top level the name stands
    // alone.
    return prefix.empty() ? name : prefix + kPathSeparator + name;
}

// Visits every object below root depth-first in child order with its path name; stops when the
// visitor returns true.
bool VisitTree(const TAuObject& parent, const std::u16string& prefix,
               const std::function<bool(TAuObject&, const std::u16string&)>& visit) {
    // The root itself is not visited, so paths are relative to it and never include its name.
    for (const auto& child : parent.Objects) {
        std::u16string path = JoinPath(prefix, child->ObjectName);
        // A child is visited before its own children, and a stop at any depth ends the whole walk
        // through the chain of true returns.
        if (visit(*child, path)) return true;
        if (VisitTree(*child, path, visit)) return true;
    }
    return false;
}

} // namespace

TAuObject* GetAuObjectFromName(const TAuObject& root, std::u16string_view pathName) {
    TAuObject* found = nullptr;
    // The first object in walk order whose path equals pathName wins; the pointer is non-const
    // because unique_ptr gives mutable access to the children even of a const root.
    VisitTree(root, {}, [&](TAuObject& object, const std::u16string& path) {
        if (path != pathName) return false;
        found = &object;
        return true;
    });
    return found;
}

void GetTextNames(const TAuObject& root, int statusPanelCount, std::vector<std::u16string>& names) {
    VisitTree(root, {}, [&](TAuObject& object, const std::u16string& path) {
        // names is appended to, not cleared.
        if (ObjectKindInfo(object.ObjectType).TextTarget) names.push_back(path);
        return false;
    });
    // Status bar panels have no object, so their names are made up here: a count of 2 gives
    // Panel[0] and Panel[1]. The digits are ASCII, so widening each char to char16_t is exact.
    for (int i = 0; i < statusPanelCount; ++i) {
        std::string index = std::to_string(i);
        names.push_back(u"StatusBar - Panel[" + std::u16string(index.begin(), index.end()) + u"]");
    }
}

void GetImageNames(const TAuObject& root, std::vector<std::u16string>& names) {
    VisitTree(root, {}, [&](TAuObject& object, const std::u16string& path) {
        if (ObjectKindInfo(object.ObjectType).ImageTarget) names.push_back(path);
        return false;
    });
}

TAuObject* FindParent(const TAuObject& root, const TAuObject& object) {
    for (const auto& child : root.Objects) {
        // The root is returned for its own direct children; null means object is not below root,
        // which includes root itself.
        if (child.get() == &object) return const_cast<TAuObject*>(&root);
        if (TAuObject* parent = FindParent(*child, object)) return parent;
    }
    return nullptr;
}

void MoveAuObject(TAuObject& parent, int index, int newIndex) {
    int count = static_cast<int>(parent.Objects.size());
    // Equal or out-of-range indices leave the list as it was.
    if (index == newIndex || index < 0 || index >= count || newIndex < 0 || newIndex >= count)
        return;
    // e.g. [A, B, C, D] with index 0 and newIndex 2 becomes [B, C, A, D] after the erase and the
    // insert.
    auto moved = std::move(parent.Objects[size_t(index)]);
    parent.Objects.erase(parent.Objects.begin() + index);
    parent.Objects.insert(parent.Objects.begin() + newIndex, std::move(moved));
    // The reorder may then move the object again, since a non-windowed object cannot stay after
    // windowed ones.
    ReSetObjectsOrder(parent);
}

void ReSetObjectsOrder(TAuObject& object) {
    // Non-windowed children come first, each group in its former order; e.g. [W1, N1, W2, N2]
    // becomes [N1, N2, W1, W2].
    std::stable_partition(object.Objects.begin(), object.Objects.end(), [](const auto& child) {
        return !ObjectKindInfo(child->ObjectType).Windowed;
    });
}

std::u16string NewSiblingName(const TAuObject* parent, int kind) {
    // Without a parent no sibling can be checked, so a fixed name is returned.
    if (!parent) return u"UnknowObject";
    std::u16string base = ObjectKindInfo(kind).BaseName;
    // Tries base1, base2 and so on, and returns the first that no direct child holds; the loop
    // ends because the children are finite in number.
    for (int n = 1;; ++n) {
        std::string digits = std::to_string(n);
        std::u16string name = base + std::u16string(digits.begin(), digits.end());
        bool taken = std::any_of(parent->Objects.begin(), parent->Objects.end(),
                                 [&](const auto& child) { return child->ObjectName == name; });
        if (!taken) return name;
    }
}

void MakeNameUnique(const TAuObject& parent, TAuObject& object, bool enabled) {
    if (!enabled) return;
    // The object itself is skipped, so only a sibling with the same name causes a rename.
    bool taken = std::any_of(parent.Objects.begin(), parent.Objects.end(), [&](const auto& child) {
        return child.get() != &object && child->ObjectName == object.ObjectName;
    });
    // The new name is the kind's base name plus the lowest free number.
    if (taken) object.ObjectName = NewSiblingName(&parent, object.ObjectType);
}

int SnapToGrid(int value, int gridSize) {
    if (gridSize <= 0) return value;
    // Rounds to the nearest multiple, with halves going up: with a grid of 8, 13 gives 16 and 11
    // gives 8.
    return ((value + gridSize / 2) / gridSize) * gridSize;
}

TAuObject& CreateAuObject(TAuObject& parent, TObjectType kind, int x, int y,
                          const TGridSettings& grid) {
    auto object = std::make_unique<TAuObject>();
    object->ObjectType = kind;
    object->KindRecord = MakeKindRecord(kind);
    // Named before it is added, so its own name is not among those checked.
    object->ObjectName = NewSiblingName(&parent, kind);
    object->Left = grid.SnapToGrid ? SnapToGrid(x, grid.Width) : x;
    object->Top = grid.SnapToGrid ? SnapToGrid(y, grid.Height) : y;
    object->Width = ObjectKindInfo(kind).DefaultWidth;
    object->Height = ObjectKindInfo(kind).DefaultHeight;
    if (kind == otSplitter) {
        object->Align = alLeft;
        object->Cursor = -14; // HSplit
    }
    // Runs after the name is chosen, because the caption copies the name.
    SetCaptionToName(*object);
    return parent.AddChild(std::move(object));
}

void SetCaptionToName(TAuObject& object) {
    const std::u16string& name = object.ObjectName;
    // The branch is chosen at compile time for each record type; a record with neither a caption
    // nor a text is left as it is.
    std::visit(
        [&](auto& r) {
            using R = std::decay_t<decltype(r)>;
            // A panel keeps its caption in its background part.
            if constexpr (std::is_same_v<R, TPanelRecord>) r.Background.Caption = name;
            else if constexpr (std::is_same_v<R, TTextRecord> || std::is_same_v<R, TMemoRecord>)
                r.Text = name;
            else if constexpr (requires { r.Caption; })
                r.Caption = name;
        },
        object.KindRecord);
}

void BuildInfoTree(const TAuObject& object, TObjectInfo& info) {
    info.ObjectName = object.ObjectName;
    info.ObjectType = object.ObjectType;
    // Children are rebuilt from scratch; reserving first means one allocation for each node's list
    // of children.
    info.Objects.clear();
    info.Objects.reserve(object.Objects.size());
    for (const auto& child : object.Objects)
        BuildInfoTree(*child, info.Objects.emplace_back());
}

namespace {

// version, empty name, kind, child count
constexpr int64_t kMinInfoSize = 4 + 4 + 1 + 4;

bool WriteObjectInfoAt(TStream& stream, const TObjectInfo& info, int depth) {
    // Fields go in the order ReadObjectInfoAt reads them.
    return Guarded(scWriteObjectInfo, [&] {
        CheckDepth(depth);
        WriteVersion(stream);
        Require(WriteString(stream, info.ObjectName));
        stream.WriteByte(info.ObjectType);
        stream.WriteInt32(static_cast<int32_t>(info.Objects.size()));
        for (const auto& child : info.Objects)
            Require(WriteObjectInfoAt(stream, child, depth + 1));
    });
}

// slots: the children that may still be reserved ahead, shared by the whole tree so that nested
// counts never multiply; past them the children are added one by one as read.
bool ReadObjectInfoAt(TStream& stream, TObjectInfo& info, int depth, int64_t& slots) {
    return Guarded(scReadObjectInfo, [&] {
        CheckDepth(depth);
        ReadVersion(stream);
        Require(ReadString(stream, info.ObjectName));
        info.ObjectType = TObjectType(stream.ReadByte());
        int32_t count = stream.ReadInt32();
        // Checked against the 13-byte smallest node before the count is used.
        stream.CheckCount(count, kMinInfoSize);
        info.Objects.clear();
        // e.g. with 100 slots, a root of 60 children reserves 60 and leaves 40; a child that then
        // claims 50 reserves nothing and grows as it reads.
        if (count <= slots) {
            info.Objects.reserve(size_t(count));
            slots -= count;
        }
        for (int32_t i = 0; i < count; ++i)
            Require(ReadObjectInfoAt(stream, info.Objects.emplace_back(), depth + 1, slots));
    });
}

} // namespace

bool WriteObjectInfo(TStream& stream, const TObjectInfo& info) {
    return WriteObjectInfoAt(stream, info, 0);
}

bool ReadObjectInfo(TStream& stream, TObjectInfo& info) {
    // a form of the usual size reserves all its nodes; a hostile one no more than a few MB
    int64_t slots = std::clamp<int64_t>(stream.Remaining() / kMinInfoSize, 0, 1 << 16);
    // e.g. 1300 bytes left gives 100 slots; no more than 65536 nodes are reserved ahead in all.
    return ReadObjectInfoAt(stream, info, 0, slots);
}

} // namespace vl
