#pragma once

#include "designer/geometry/DesignView.h"

#include <limits>

namespace vl {

// Where an object lies on the surface, carried down the tree so that a search over a whole form
// costs one step per object.
struct TPlacement {
    TPoint Origin;
    TRect Bounds; // the object's own rectangle
    TRect Clip{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
               std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    bool Hidden = false;        // below a tab sheet that is not showing, or not in the view
    bool InactiveSheet = false; // the object is a tab sheet that is not its notebook's page
    bool InView = true;

    static TPlacement OfRoot(const TAuObject& root);
    static TPlacement Missing();
    TPlacement Child(const TDesignView& view, const TAuObject& parent,
                     const TAuObject& child) const;
    TRect VisibleRect() const;
};

TRect BoundsAt(TPoint origin, int width, int height);
// The object's placement found from the root; not in view when the tree does not hold it.
TPlacement PlacementIn(const TDesignView& view, const TAuObject& object);
// GetPointAtAuObject with the placement known.
int PointAt(const TPlacement& placement, TPoint point, const TAuObject& object);

} // namespace vl
