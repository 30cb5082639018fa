#pragma once

#include "designer/geometry/DesignView.h"
#include "designer/geometry/Gesture.h"

#include <optional>

namespace vl {

// The arrow keys' virtual-key numbers.
enum TArrowKey : int { vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40 };

struct TKeyMove {
    bool Resize = false; // else a move
    TPoint Delta;
};
// Ctrl with an arrow moves the selection one pixel, Shift with an arrow resizes it; plain
// arrows and other keys do nothing.
std::optional<TKeyMove> KeyMoveFor(int key, TShiftState shift);

// Plain changes of one object: no grid, no minimum size, no lock. True when it changed.
bool MoveObject(TAuObject& object, int dx, int dy);
bool ResizeObject(TAuObject& object, int dx, int dy);

// MoveObject or ResizeObject on every selected sibling of the primary selection; returns those
// that changed.
std::vector<TAuObject*> MoveSelectedObject(const TDesignView& view, const TAuObject* primary,
                                           int dx, int dy);
std::vector<TAuObject*> ResizeSelectedObject(const TDesignView& view, const TAuObject* primary,
                                             int dx, int dy);

} // namespace vl
