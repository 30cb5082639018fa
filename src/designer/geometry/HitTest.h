#pragma once

#include "designer/geometry/DesignView.h"

#include <cstdint>
#include <functional>

namespace vl {

struct TPlacement;

// Visits the root's objects in the surface's search order: a container's objects from the
// topmost (last) to the first, each object's children before the object itself, and of a tab
// notebook only the sheet of its active page. The walk stops when the visitor returns true.
using TSearchVisitor = std::function<bool(TAuObject& object, const TPlacement& placement)>;
void SearchObjects(const TDesignView& view, const TSearchVisitor& visit);

struct TObjectHit {
    TAuObject* Object = nullptr;
    int Code = -1; // a THandleCode
};
// The first object in search order that the point hits on its body or, when selected, on a
// handle; with selectedOnly, among the selected objects only.
TObjectHit FirstHit(const TDesignView& view, TPoint point, bool selectedOnly = false);

// The first object whose body is under the point, the root last; nullptr off the form.
TAuObject* GetTopObject(const TDesignView& view, TPoint point);

// The container that takes an object created or dropped at the point: the object hit on its
// body when it is a container, else the nearest container above the object hit; the root when
// nothing is hit.
TAuObject* GetTopParentObject(const TDesignView& view, TPoint point);

// The cursor over the point while no button is down: the handle or body of the first selected,
// unlocked object under it, else the arrow.
int16_t HoverCursor(const TDesignView& view, TPoint point);

} // namespace vl
