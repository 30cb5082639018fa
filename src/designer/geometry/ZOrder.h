#pragma once

#include "designer/geometry/DesignView.h"

namespace vl {

struct TZOrderOutcome {
    bool Changed = false;
    // Sent to the back inside a panel: the panel's background goes to the back after it.
    bool BackgroundToBack = false;
};

// The object moves to the end (front) or the start (back) of its container's children, the
// windowed kinds staying above the others. Nothing changes for a tab sheet, for the root, or
// when it already is last or first.
TZOrderOutcome BringToFront(const TDesignView& view, TAuObject& object);
TZOrderOutcome SendToBack(const TDesignView& view, TAuObject& object);

} // namespace vl
