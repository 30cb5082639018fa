/*
 * Turns arrow keys with Ctrl or Shift into one-pixel moves or resizes of the selection. KeyMoveFor
 * maps the key to a delta. MoveSelectedObject or ResizeSelectedObject applies it to each of
 * SelectedChildren of the primary selection's container, and returns only those whose records
 * changed.
 */
#include "designer/geometry/KeyboardMoves.h"

#include "designer/geometry/Selection.h"
#include "model/Limits.h"

namespace vl {

std::optional<TKeyMove> KeyMoveFor(int key, TShiftState shift) {
    TPoint delta;
    switch (key) {
    case vkLeft:
        delta = {-1, 0};
        break;
    case vkRight:
        delta = {1, 0};
        break;
    case vkUp:
        delta = {0, -1};
        break;
    case vkDown:
        delta = {0, 1};
        break;
    default:
        return std::nullopt;
    }
    // Ctrl is tested first, so Ctrl+Shift with an arrow moves rather than resizes.
    if (shift & ssCtrl) return TKeyMove{false, delta};
    if (shift & ssShift) return TKeyMove{true, delta};
    return std::nullopt;
}

// The records stay within the ranges a stored project is held to.
bool MoveObject(TAuObject& object, int dx, int dy) {
    // The 64-bit sum is saturated first, so the clamp always receives an int.
    const int left = ClampCoordinate(SaturateInt(int64_t(object.Left) + dx));
    const int top = ClampCoordinate(SaturateInt(int64_t(object.Top) + dy));
    // An object already at the clamp limit stays unchanged, returns false and is left out of the
    // changed list.
    if (left == object.Left && top == object.Top) return false;
    object.Left = left;
    object.Top = top;
    return true;
}

bool ResizeObject(TAuObject& object, int dx, int dy) {
    // Same scheme as MoveObject, with ClampSide bounding width and height.
    const int width = ClampSide(SaturateInt(int64_t(object.Width) + dx));
    const int height = ClampSide(SaturateInt(int64_t(object.Height) + dy));
    if (width == object.Width && height == object.Height) return false;
    object.Width = width;
    object.Height = height;
    return true;
}

namespace {

template <class F>
std::vector<TAuObject*> ForSelectedSiblings(const TDesignView& view, const TAuObject* primary,
                                            F change) {
    std::vector<TAuObject*> changed;
    // When the primary selection has no container, nothing changes and the list stays empty.
    if (TAuObject* container = ContainerOf(view, primary))
        for (TAuObject* object : SelectedChildren(*container))
            if (change(*object)) changed.push_back(object);
    return changed;
}

} // namespace

std::vector<TAuObject*> MoveSelectedObject(const TDesignView& view, const TAuObject* primary,
                                           int dx, int dy) {
    // dx and dy are captured by reference, and the lambda runs only within this call.
    return ForSelectedSiblings(view, primary,
                               [&](TAuObject& object) { return MoveObject(object, dx, dy); });
}

std::vector<TAuObject*> ResizeSelectedObject(const TDesignView& view, const TAuObject* primary,
                                             int dx, int dy) {
    return ForSelectedSiblings(view, primary,
                               [&](TAuObject& object) { return ResizeObject(object, dx, dy); });
}

} // namespace vl
