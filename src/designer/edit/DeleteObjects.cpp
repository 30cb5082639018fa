/*
 * Moves the selected siblings of the primary selection out of their container and hands their
 * ownership back to the caller.
 */
#include "designer/edit/DeleteObjects.h"

#include "designer/geometry/Selection.h"

namespace vl {

std::vector<std::unique_ptr<TAuObject>> DeleteSelectedObjects(const TDesignView& view,
                                                              const TAuObject* primary) {
    std::vector<std::unique_ptr<TAuObject>> removed;
    TAuObject* container = ContainerOf(view, primary);
    if (!container) return removed;
    auto& children = container->Objects;
    // Walking from the back means each erase shifts only children already visited, and the results
    // come out last child first.
    for (size_t i = children.size(); i-- > 0;) {
        if (!children[i]->Selected) continue;
        removed.push_back(std::move(children[i]));
        children.erase(children.begin() + std::ptrdiff_t(i));
    }
    return removed;
}

} // namespace vl
