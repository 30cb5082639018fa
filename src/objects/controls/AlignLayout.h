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

// What of a scroll box's content shows: the view left inside its frame once the scroll bars that
// the content needs are taken off, and the content, which reaches at least the view's size.
struct TScrollView {
    int ViewWidth = 0, ViewHeight = 0;
    int ContentWidth = 0, ContentHeight = 0;
    bool HorzBar = false, VertBar = false;
    int MaxX() const { return ContentWidth - ViewWidth; }
    int MaxY() const { return ContentHeight - ViewHeight; }
};
// children: the bounds of the box's shown, unaligned children, in its view's coordinates.
TScrollView ScrollBoxView(int width, int height, int frame, int barSize,
                          const std::vector<TRect>& children);

// The sibling a splitter resizes: aligned to the same side and touching the splitter's edge;
// -1 when there is none.
int SplitterNeighbour(const std::vector<TAlignItem>& items, size_t splitter);
// The neighbour's width (left and right) or height (top and bottom) after the pointer moved by
// dx, dy from where the drag began; below minSize it snaps shut or stops there.
int SplitterDragSize(TAlign align, int startSize, int dx, int dy, int minSize, bool autoSnap);

} // namespace vl
