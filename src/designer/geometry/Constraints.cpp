/*
 * Grid-aware drag arithmetic for the design surface. DragStep decides how much of the mouse
 * movement a drag applies, ApplyDrag turns that step into new bounds for one object through its
 * handle's effect and the parent's size, and DragSelection applies it to each selected, unlocked
 * object below the root. All sums are done in 64 bits and then saturated and clamped to the
 * model's limits.
 */
#include "designer/geometry/Constraints.h"

#include "designer/geometry/Handles.h"
#include "designer/geometry/Selection.h"
#include "model/Limits.h"

#include <algorithm>
#include <cstdlib>

namespace vl {

// Grid sizes of zero or less act as 1.
int GridStep(int size) {
    return std::max(size, 1);
}

std::optional<TPoint> DragStep(TPoint delta, const TGridSettings& grid) {
    if (!grid.SnapToGrid) return delta;
    const int gx = GridStep(grid.Width), gy = GridStep(grid.Height);
    // The 64-bit abs avoids overflow on the lowest int; when both axes are below a step nothing is
    // applied, so the delta keeps accumulating.
    if (std::abs(int64_t(delta.X)) < gx && std::abs(int64_t(delta.Y)) < gy) return std::nullopt;
    // Example: delta (17, -9) on an 8 by 8 grid gives (16, -8); the remainder stays unapplied.
    return TPoint{delta.X / gx * gx, delta.Y / gy * gy};
}

void ApplyDrag(TAuObject& object, int code, TPoint step, const TGridSettings& grid, int parentWidth,
               int parentHeight) {
    // Codes outside the handle table are ignored.
    if (code < hcBody || code > kHandleCount) return;
    const TDragEffect e = HandleRow(code).Effect;
    const int64_t gx = GridStep(grid.Width), gy = GridStep(grid.Height);
    // Each edge of the effect scales the step, so one handle can move an edge, resize, or both.
    int64_t left = object.Left + int64_t(e.Left) * step.X;
    int64_t top = object.Top + int64_t(e.Top) * step.Y;
    int64_t width = object.Width + int64_t(e.Width) * step.X;
    int64_t height = object.Height + int64_t(e.Height) * step.Y;
    if (code != hcBody) {
        width = std::max(width, gx);
        height = std::max(height, gy);
    }
    // Lower bound first: in a parent narrower than the cell the upper bound wins.
    left = std::min(std::max(left, gx - width), int64_t(parentWidth) - gx);
    top = std::min(std::max(top, gy - height), int64_t(parentHeight) - gy);
    object.Left = ClampCoordinate(SaturateInt(left));
    object.Top = ClampCoordinate(SaturateInt(top));
    object.Width = ClampSide(SaturateInt(width));
    object.Height = ClampSide(SaturateInt(height));
}

std::vector<TAuObject*> DragSelection(const TDesignView& view, int code, TPoint step,
                                      const TGridSettings& grid) {
    std::vector<TAuObject*> changed;
    if (!view.Root) return changed;
    ForEachObject(*view.Root, [&](TAuObject& object, TAuObject& parent) {
        if (!object.Selected || object.Locked) return;
        // Bounds are saved to tell which objects the drag actually changed.
        const int left = object.Left, top = object.Top, width = object.Width,
                  height = object.Height;
        ApplyDrag(object, code, step, grid, parent.Width, parent.Height);
        if (object.Left != left || object.Top != top || object.Width != width ||
            object.Height != height)
            changed.push_back(&object);
    });
    return changed;
}

} // namespace vl
