#pragma once

#include "designer/geometry/DesignView.h"

#include <vector>

namespace vl {

// The surface's align modes. The Edit menu's entries, in their order Left, Center, Right, Top,
// Center, Bottom, give modes 0, 2, 1, 3, 5, 4.
enum TAlignMode : int {
    amLeft = 0,
    amRight = 1,
    amHorzCenter = 2,
    amTop = 3,
    amBottom = 4,
    amVertCenter = 5,
};
extern const TAlignMode kAlignMenuModes[6];

// The align entries need more than one selected sibling of the primary selection.
bool AlignEnabled(const TDesignView& view, const TAuObject* primary);

// Aligns every other selected sibling of the primary selection to it, locked ones too; returns
// the objects that moved.
std::vector<TAuObject*> AlignSelectedObjects(const TDesignView& view, const TAuObject* primary,
                                             int mode);

// Moves the object's corner to the nearest grid point; true when it moved.
bool AlignToGrid(TAuObject& object, const TGridSettings& grid);
// Align to Grid of the Edit menu: each selected sibling of the primary selection; true when any
// moved.
bool AlignSelectedToGrid(const TDesignView& view, const TAuObject* primary,
                         const TGridSettings& grid);

} // namespace vl
