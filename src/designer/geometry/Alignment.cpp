/*
 * Align and Align to Grid commands for the Edit menu. Each finds the primary selection's container
 * through ContainerOf and acts on that container's selected children, so selected objects in other
 * containers are untouched. AlignSelectedObjects moves the others to the primary's edge or centre;
 * the grid commands snap each one's top-left corner. Each reports what moved so the caller can
 * refresh only that.
 */
#include "designer/geometry/Alignment.h"

#include "designer/geometry/Constraints.h"
#include "designer/geometry/Selection.h"
#include "model/Limits.h"

namespace vl {

// Indexed by the Edit menu entry's position, giving the TAlignMode to pass as mode.
const TAlignMode kAlignMenuModes[6] = {amLeft, amHorzCenter, amRight,
                                       amTop,  amVertCenter, amBottom};

bool AlignEnabled(const TDesignView& view, const TAuObject* primary) {
    TAuObject* container = ContainerOf(view, primary);
    return container && SelectedChildren(*container).size() > 1;
}

std::vector<TAuObject*> AlignSelectedObjects(const TDesignView& view, const TAuObject* primary,
                                             int mode) {
    std::vector<TAuObject*> moved;
    TAuObject* container = ContainerOf(view, primary);
    if (!container) return moved;
    // Held as 64-bit values so the sums below cannot overflow before SaturateInt.
    const int64_t left = primary->Left, top = primary->Top, width = primary->Width,
                  height = primary->Height;
    for (TAuObject* object : SelectedChildren(*container)) {
        if (object == primary) continue;
        int64_t x = object->Left, y = object->Top;
        switch (mode) {
        case amLeft:
            x = left;
            break;
        case amRight:
            x = left + width - object->Width;
            break;
        case amHorzCenter:
            // Centres match up to integer halving. Example: primary Left 10, Width 100 and an
            // object of Width 30 give 10 + 50 - 15 = 45.
            x = left + width / 2 - object->Width / 2;
            break;
        case amTop:
            y = top;
            break;
        case amBottom:
            y = top + height - object->Height;
            break;
        case amVertCenter:
            y = top + height / 2 - object->Height / 2;
            break;
        default:
            // The mode is the same for each object, so an unknown mode returns on the first
            // non-primary object with nothing moved.
            return moved;
        }
        const int newLeft = ClampCoordinate(SaturateInt(x)),
                  newTop = ClampCoordinate(SaturateInt(y));
        // Objects already in place are left out of the result.
        if (newLeft == object->Left && newTop == object->Top) continue;
        object->Left = newLeft;
        object->Top = newTop;
        moved.push_back(object);
    }
    return moved;
}

bool AlignToGrid(TAuObject& object, const TGridSettings& grid) {
    // GridStep turns a zero or negative grid size into 1, so SnapToGrid never divides by zero.
    const int left = SnapToGrid(object.Left, GridStep(grid.Width));
    const int top = SnapToGrid(object.Top, GridStep(grid.Height));
    if (left == object.Left && top == object.Top) return false;
    object.Left = left;
    object.Top = top;
    return true;
}

bool AlignSelectedToGrid(const TDesignView& view, const TAuObject* primary,
                         const TGridSettings& grid) {
    TAuObject* container = ContainerOf(view, primary);
    if (!container) return false;
    bool moved = false;
    for (TAuObject* object : SelectedChildren(*container))
        moved = AlignToGrid(*object, grid) || moved;
    return moved;
}

} // namespace vl
