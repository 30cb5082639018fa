/*
 * Moves an object to the end (front) or start (back) of its parent's child list and reports
 * whether its index changed and whether a panel's background must follow it to the back. Tab
 * sheets and the root are left alone.
 */
#include "designer/geometry/ZOrder.h"

#include <algorithm>

namespace vl {

namespace {

int IndexIn(const TAuObject& container, const TAuObject& object) {
    auto it = std::find_if(container.Objects.begin(), container.Objects.end(),
                           [&](const auto& child) { return child.get() == &object; });
    return it == container.Objects.end() ? -1 : int(it - container.Objects.begin());
}

TZOrderOutcome MoveTo(const TDesignView& view, TAuObject& object, bool front) {
    TZOrderOutcome outcome;
    if (object.ObjectType == otTabSheet) return outcome;
    TAuObject* container = ParentOf(view, object);
    if (!container) return outcome;
    const int index = IndexIn(*container, object);
    // Front is the last index and back is index 0; with three children the front target is 2.
    const int target = front ? int(container->Objects.size()) - 1 : 0;
    if (index < 0 || index == target) return outcome;
    MoveAuObject(*container, index, target);
    // Changed is read back from the object's new index rather than assumed from the target, since
    // MoveAuObject decides where the object ends.
    outcome.Changed = IndexIn(*container, object) != index;
    outcome.BackgroundToBack = !front && container->ObjectType == otPanel;
    return outcome;
}

} // namespace

TZOrderOutcome BringToFront(const TDesignView& view, TAuObject& object) {
    return MoveTo(view, object, true);
}

TZOrderOutcome SendToBack(const TDesignView& view, TAuObject& object) {
    return MoveTo(view, object, false);
}

} // namespace vl
