#pragma once

#include "designer/geometry/DesignView.h"

#include <memory>
#include <vector>

namespace vl {

// The Delete command: every selected sibling of the primary selection leaves its container,
// children and all. They come back to the caller, last child first, so that it can drop their
// tree nodes and controls before releasing them. Nothing without a primary selection below the
// root.
std::vector<std::unique_ptr<TAuObject>> DeleteSelectedObjects(const TDesignView& view,
                                                              const TAuObject* primary);

} // namespace vl
