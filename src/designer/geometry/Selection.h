#pragma once

#include "designer/geometry/DesignView.h"

#include <functional>
#include <vector>

namespace vl {

// Every object below root, children before their parent, in child order.
void ForEachObject(TAuObject& root, const std::function<void(TAuObject&)>& visit);
// The same walk with each object's parent.
void ForEachObject(TAuObject& root,
                   const std::function<void(TAuObject& object, TAuObject& parent)>& visit);

void UnselectAuObjects(TAuObject& root);
// The selected objects below root, children before their parent.
std::vector<TAuObject*> SelectedObjects(TAuObject& root);

// The container whose objects the edit commands work on: the parent of the primary selection
// (the object of the tree's selected node). nullptr when the primary is the root or not in view.
TAuObject* ContainerOf(const TDesignView& view, const TAuObject* primary);
// The selected objects among the container's children, in child order.
std::vector<TAuObject*> SelectedChildren(TAuObject& container);

} // namespace vl
