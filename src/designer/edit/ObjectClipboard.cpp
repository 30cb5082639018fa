/*
 * Carries design objects through a byte block: CopyObjects writes the selected ones and records
 * their top-left corner, ReadObjectsBlock reads them back, PasteFits checks them against a
 * container and PlacePasted renames and positions them. The paste steps feed one another:
 * PasteTarget's container and ReadObjectsBlock's objects are what PasteFits and PlacePasted take,
 * together with the offsets CopyObjects produced.
 */
#include "designer/edit/ObjectClipboard.h"

#include "designer/geometry/ObjectPlacement.h"
#include "designer/geometry/Selection.h"
#include "model/ClipboardBlock.h"
#include "model/ObjectStream.h"

#include <algorithm>
#include <limits>

namespace vl {

namespace {

// A block holds what one author selected; anything claiming more is damaged, not large.
constexpr int32_t kMaxPastedObjects = 100000;

} // namespace

// left and top start at the int32 maximum and take the minimum over the copied objects, so offsets
// hold the group's corner: objects at (40,10) and (12,30) give XOff 12 and YOff 10.
bool CopyObjects(TAuObject& container, std::vector<uint8_t>& block, TPasteOffsets& offsets) {
    std::vector<TAuObject*> copied;
    for (TAuObject* child : SelectedChildren(container))
        if (child->ObjectType != otTabSheet) copied.push_back(child);
    if (copied.empty()) return false;
    TMemoryStream stream;
    stream.WriteInt32(int32_t(copied.size()));
    int32_t left = std::numeric_limits<int32_t>::max(), top = left;
    for (TAuObject* object : copied) {
        // Returning here keeps block and offsets untouched, as they are assigned only at the end.
        if (!WriteObject(stream, *object)) return false;
        left = std::min(left, object->Left);
        top = std::min(top, object->Top);
    }
    // Rewound to the start before the stream is handed to MakeClipboardBlock, since the writes
    // left it at the end.
    stream.Seek(0);
    block = MakeClipboardBlock(stream);
    // Off starts at 8, the distance from the target's corner where the first paste puts the group.
    offsets = {left, top, 8};
    return true;
}

TAuObject* PasteTarget(const TDesignView& view, TAuObject* primary) {
    if (!view.Root) return nullptr;
    // With nothing selected, or the root itself selected, the paste goes into the root.
    if (!primary || primary == view.Root) return view.Root;
    if (IsContainerKind(primary->ObjectType)) return primary;
    // A selected object that holds no children gets the paste beside it, in its parent.
    return ParentOf(view, *primary);
}

bool ReadObjectsBlock(const std::vector<uint8_t>& block,
                      std::vector<std::unique_ptr<TAuObject>>& objects, std::u16string& error) {
    objects.clear();
    const std::u16string damaged = u"The clipboard's objects are damaged; nothing was pasted.";
    TMemoryStream stream;
    int32_t count = -1;
    // count stays -1 when the block does not unwrap or holds fewer than 4 bytes, and the check
    // below rejects it.
    if (ReadClipboardBlock(block, stream) && stream.Remaining() >= 4) count = stream.ReadInt32();
    // every record takes bytes of its own
    if (count < 0 || count > kMaxPastedObjects || count > stream.Remaining()) {
        error = damaged;
        return false;
    }
    // A record that fails to read discards every object read before it, so the caller never
    // receives a partial list.
    for (int32_t i = 0; i < count; ++i) {
        auto object = std::make_unique<TAuObject>();
        if (!ReadObject(stream, *object)) {
            objects.clear();
            error = damaged;
            return false;
        }
        objects.push_back(std::move(object));
    }
    // A count of 0 passes the damage check and ends here with its own message.
    if (objects.empty()) {
        error = u"The clipboard holds no objects.";
        return false;
    }
    return true;
}

bool PasteFits(const TAuObject& target, const std::vector<std::unique_ptr<TAuObject>>& objects,
               std::u16string& error) {
    if (!IsContainerKind(target.ObjectType)) {
        error = u"The selected object can not hold pasted objects.";
        return false;
    }
    for (const auto& object : objects) {
        // Only the splitter-into-panel pairing is refused; a splitter may go into any other
        // container.
        if (object->ObjectType == otSplitter && target.ObjectType == otPanel) {
            error = kSplitterRefusal;
            return false;
        }
        // a sheet belongs to its notebook, which makes its own
        if (object->ObjectType == otTabSheet) {
            error = u"A tab sheet can not be pasted; add one through its notebook.";
            return false;
        }
    }
    return true;
}

void PlacePasted(const TAuObject& target, std::vector<std::unique_ptr<TAuObject>>& objects,
                 const TPasteOffsets& offsets) {
    // The names taken so far: the target's children, then each pasted object as it is named.
    TAuObject names;
    // names holds name-only objects, so MakeNameUnique can check against the target's children
    // without touching the target.
    for (const auto& child : target.Objects) {
        auto name = std::make_unique<TAuObject>();
        name->ObjectName = child->ObjectName;
        names.Objects.push_back(std::move(name));
    }
    for (auto& object : objects) {
        // Each renamed object joins names at once, so two pasted objects with the same name cannot
        // both keep it.
        MakeNameUnique(names, *object, true);
        auto name = std::make_unique<TAuObject>();
        name->ObjectName = object->ObjectName;
        names.Objects.push_back(std::move(name));

        // Adding Off minus the group corner moves the corner to Off from the target's: an object
        // at 30 in a group cornered at 12, with Off 8, lands at 26. The sums are taken in 64 bits
        // so they cannot overflow int.
        int64_t left = int64_t(object->Left) + offsets.Off - offsets.XOff;
        int64_t top = int64_t(object->Top) + offsets.Off - offsets.YOff;
        // An object reaching past the right or bottom edge is pulled back to end at it; one wider
        // or taller than the target goes negative here and the clamp to 0 below applies.
        if (left + object->Width > target.Width) left = int64_t(target.Width) - object->Width;
        if (top + object->Height > target.Height) top = int64_t(target.Height) - object->Height;
        object->Left = SaturateInt(std::max<int64_t>(left, 0));
        object->Top = SaturateInt(std::max<int64_t>(top, 0));
        object->Selected = true;
    }
}

} // namespace vl
