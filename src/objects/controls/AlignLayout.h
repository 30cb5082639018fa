#pragma once

#include "gfx/Canvas.h"
#include "model/AuObject.h"

#include <vector>

namespace vl {

// One child of a container as the alignment pass sees it.
struct TAlignItem {
    TAlign Align = alNone;
    TRect Bounds; // in the container's client coordinates
};

// Places aligned children the way the classic toolkit does: top-aligned ones first, stacked
// down from the top in order of their tops, then bottom-aligned ones up from the bottom, then
// left and right ones in the height that remains, and client-aligned ones in whatever is left.
// Unaligned and custom-aligned children keep their bounds. Sizes never go below 0.
void AlignItems(const TRect& client, std::vector<TAlignItem>& items);

} // namespace vl
