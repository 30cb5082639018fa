/*
 * Finds what lies under a point on the design surface by walking the tree in the surface's search
 * order, carrying each object's TPlacement. Walk is the one traversal. FirstHit, GetTopObject and
 * HoverCursor are visitors over it that stop at their first match. GetTopParentObject climbs from
 * FirstHit's object to the container that takes new objects.
 */
#include "designer/geometry/HitTest.h"

#include "designer/geometry/Handles.h"
#include "designer/geometry/Placement.h"

namespace vl {

namespace {

bool Walk(const TDesignView& view, TAuObject& container, const TPlacement& placement,
          const TSearchVisitor& visit) {
    // With no active page (-1), PageAt gives nullptr and none of the notebook's children is
    // visited.
    const TAuObject* page = container.ObjectType == otTabNotebook
                                ? PageAt(container, view.ActivePageOf(container))
                                : nullptr;
    // Reverse order tries the last, topmost child first. Each child's subtree is tried before the
    // child itself, so a nested object wins over its container.
    for (auto it = container.Objects.rbegin(); it != container.Objects.rend(); ++it) {
        TAuObject& child = **it;
        if (container.ObjectType == otTabNotebook && &child != page) continue;
        TPlacement childPlacement = placement.Child(view, container, child);
        if (Walk(view, child, childPlacement, visit)) return true;
        if (visit(child, childPlacement)) return true;
    }
    return false;
}

} // namespace

void SearchObjects(const TDesignView& view, const TSearchVisitor& visit) {
    // The root itself is never passed to the visitor.
    if (view.Root) Walk(view, *view.Root, TPlacement::OfRoot(*view.Root), visit);
}

TObjectHit FirstHit(const TDesignView& view, TPoint point, bool selectedOnly) {
    TObjectHit hit;
    SearchObjects(view, [&](TAuObject& object, const TPlacement& placement) {
        if (selectedOnly && !object.Selected) return false;
        int code = PointAt(placement, point, object);
        if (code == hcNone) return false;
        hit = {&object, code};
        return true;
    });
    return hit;
}

TAuObject* GetTopObject(const TDesignView& view, TPoint point) {
    TAuObject* found = nullptr;
    SearchObjects(view, [&](TAuObject& object, const TPlacement& placement) {
        // Only body hits count here. A handle zone outside the body does not make an object the
        // top one.
        if (PointAt(placement, point, object) != hcBody) return false;
        found = &object;
        return true;
    });
    // The root is tested last against its own placement, so presses on bare form area return it.
    if (!found && view.Root && PointAt(TPlacement::OfRoot(*view.Root), point, *view.Root) == hcBody)
        found = view.Root;
    return found;
}

TAuObject* GetTopParentObject(const TDesignView& view, TPoint point) {
    TObjectHit hit = FirstHit(view, point);
    if (!hit.Object) return view.Root;
    // Example: a press on a button's body inside a group box returns the group box. A press on a
    // notebook's body climbs to the notebook's parent.
    if (hit.Code == hcBody && IsContainerKind(hit.Object->ObjectType)) return hit.Object;
    // A tab sheet's parent is its notebook, which takes only sheets: go on up to a container.
    TAuObject* parent = ParentOf(view, *hit.Object);
    while (parent && parent != view.Root && !IsContainerKind(parent->ObjectType))
        parent = ParentOf(view, *parent);
    return parent ? parent : view.Root;
}

int16_t HoverCursor(const TDesignView& view, TPoint point) {
    int16_t cursor = crArrow;
    SearchObjects(view, [&](TAuObject& object, const TPlacement& placement) {
        // Locked objects are skipped, so their handles show the arrow.
        if (!object.Selected || object.Locked) return false;
        int code = PointAt(placement, point, object);
        if (code == hcNone) return false;
        // A body hit takes the body row's cursor, the arrow.
        cursor = HandleRow(code).Cursor;
        return true;
    });
    return cursor;
}

} // namespace vl
