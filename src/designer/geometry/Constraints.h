#pragma once

#include "designer/geometry/DesignView.h"

#include <optional>
#include <vector>

namespace vl {

// A grid step the arithmetic can divide by, whatever the settings hold.
int GridStep(int size);

// The part of the mouse's movement since the last applied point that a drag applies now: all of
// it, or with snapping nothing until one axis moved a whole grid step, then whole steps
// (truncated toward zero) on each axis.
std::optional<TPoint> DragStep(TPoint delta, const TGridSettings& grid);

// Moves or resizes the object by the drag effect of the handle (THandleCode), then holds it to
// the drag limits inside a parent of the given client size: a handle drag leaves it at least one
// grid cell large, and every drag leaves at least one grid cell of it inside the parent.
void ApplyDrag(TAuObject& object, int code, TPoint step, const TGridSettings& grid, int parentWidth,
               int parentHeight);

// Applies the step to every selected, unlocked object below the root, children before
// parents, each in its own parent; returns those whose bounds changed.
std::vector<TAuObject*> DragSelection(const TDesignView& view, int code, TPoint step,
                                      const TGridSettings& grid);

} // namespace vl
