/*
 * Walks the object tree depth first, children before their parent, to clear or collect the
 * selection, and works out which object the project tree should follow after the surface changed
 * the selection. DoSelect uses its own walk, from each container's last child, so the tree lands
 * on the object found first in that order.
 */
#include "designer/geometry/Selection.h"

namespace vl {

void ForEachObject(TAuObject& root, const std::function<void(TAuObject&)>& visit) {
    for (const auto& child : root.Objects) {
        ForEachObject(*child, visit);
        visit(*child);
    }
}

void ForEachObject(TAuObject& root,
                   const std::function<void(TAuObject& object, TAuObject& parent)>& visit) {
    for (const auto& child : root.Objects) {
        ForEachObject(*child, visit);
        visit(*child, root);
    }
}

void UnselectAuObjects(TAuObject& root) {
    ForEachObject(root, [](TAuObject& object) { object.Selected = false; });
}

std::vector<TAuObject*> SelectedObjects(TAuObject& root) {
    std::vector<TAuObject*> selected;
    ForEachObject(root, [&](TAuObject& object) {
        if (object.Selected) selected.push_back(&object);
    });
    return selected;
}

TAuObject* ContainerOf(const TDesignView& view, const TAuObject* primary) {
    return primary ? ParentOf(view, *primary) : nullptr;
}

std::vector<TAuObject*> SelectedChildren(TAuObject& container) {
    std::vector<TAuObject*> selected;
    for (const auto& child : container.Objects)
        if (child->Selected) selected.push_back(child.get());
    return selected;
}

namespace {

TAuObject* FirstSelected(TAuObject& container) {
    for (auto it = container.Objects.rbegin(); it != container.Objects.rend(); ++it) {
        // Descending before testing the child itself means a selected object inside a selected
        // container wins; with a notebook and a button on one of its sheets both selected, the
        // button is returned.
        if (TAuObject* found = FirstSelected(**it)) return found;
        if ((*it)->Selected) return it->get();
    }
    return nullptr;
}

} // namespace

TTreeFollow DoSelect(const TDesignView& view, const TAuObject* treeObject) {
    if (!view.Root) return {};
    TAuObject* first = FirstSelected(*view.Root);
    // A tree node whose object is still selected keeps the tree where it is, even when other
    // objects are selected as well.
    if (treeObject && treeObject->Selected) return {};
    // With nothing selected, a tree on an object moves to the form node, while a tree already on
    // the form node stays.
    if (!first) return treeObject ? TTreeFollow{TTreeFollow::tfSelectForm} : TTreeFollow{};
    return {TTreeFollow::tfSelectObject, first};
}

} // namespace vl
