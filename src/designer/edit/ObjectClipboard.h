#pragma once

#include "designer/geometry/DesignView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vl {

// The objects format on the system clipboard: one clipboard block whose content is an int32
// count, then that many object records with their children.
inline constexpr char kObjectsMimeType[] = "application/x-velloran-objects";

// Where the next paste lands: the copied group's top-left corner, and how far from the target's
// corner the next paste puts it (8 after a copy, 8 more after each paste).
struct TPasteOffsets {
    int32_t XOff = 0, YOff = 0;
    int32_t Off = 0;
};

// Copy: the selected children of container in child order, tab sheets left out (they only live
// in their notebook). False, with block and offsets untouched, when none is selected or a record
// does not encode.
bool CopyObjects(TAuObject& container, std::vector<uint8_t>& block, TPasteOffsets& offsets);

// The container a paste goes into: the root with no object selected; a panel, tab sheet, group
// box or scroll box itself; otherwise the selected object's own container.
TAuObject* PasteTarget(const TDesignView& view, TAuObject* primary);

// The block's objects read as records only (no controls). False with a message for the author
// when the block is damaged: nothing is to be pasted then.
bool ReadObjectsBlock(const std::vector<uint8_t>& block,
                      std::vector<std::unique_ptr<TAuObject>>& objects, std::u16string& error);

// Whether the objects may go into target: only a container takes them, a splitter never a panel,
// and a tab sheet is never pasted. False with the message to show.
bool PasteFits(const TAuObject& target, const std::vector<std::unique_ptr<TAuObject>>& objects,
               std::u16string& error);

// Names and places the objects for target as a paste does: a name a child of target (or an
// object pasted before it) has is replaced by a free one, children keep theirs; the group's
// corner lands offsets.Off from target's corner, an object reaching past target's right or bottom
// edge ends at it, and a negative left or top becomes 0. The objects stay out of target.
void PlacePasted(const TAuObject& target, std::vector<std::unique_ptr<TAuObject>>& objects,
                 const TPasteOffsets& offsets);

} // namespace vl
