#pragma once

#include "designer/geometry/DesignView.h"

#include <cstdint>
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

// What the project tree does after the surface changed the selection.
struct TTreeFollow {
    enum : uint8_t { tfKeep, tfSelectForm, tfSelectObject } Action = tfKeep;
    TAuObject* Object = nullptr; // for tfSelectObject
};
// treeObject is the object of the tree's selected node, nullptr when the form's node is
// selected. The tree keeps an object that is still selected; with nothing selected it goes to the
// form; otherwise to the first selected object in search order over the whole tree (each
// container's objects from the last, children before the object), inactive pages included.
TTreeFollow DoSelect(const TDesignView& view, const TAuObject* treeObject);

} // namespace vl
