#pragma once

#include "designer/geometry/DesignView.h"
#include "model/Primitives.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vl {

// What a press or the mouse is over on an object: nothing, its body or one of its eight sizing
// handles, numbered clockwise from the top-left corner.
enum THandleCode : int {
    hcNone = -1,
    hcBody = 0,
    hcTopLeft = 1,
    hcTopCentre,
    hcTopRight,
    hcRightMiddle,
    hcBottomRight,
    hcBottomCentre,
    hcBottomLeft,
    hcLeftMiddle,
};
constexpr int kHandleCount = 8;

// Cursor numbers as objects store them.
constexpr int16_t crArrow = -2, crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9;

// How a drag by (dx, dy) on a handle or the body changes an object: each field is the factor
// of dx (for left and width) or dy (for top and height).
struct TDragEffect {
    int8_t Left = 0, Top = 0, Width = 0, Height = 0;
};

struct THandleRow {
    TDragEffect Effect;
    int16_t Cursor;
};
// Rows for hcBody .. hcLeftMiddle; hcNone moves nothing and shows the arrow.
const THandleRow& HandleRow(int code);

// The handle's centre for an object whose whole rectangle is bounds.
TPoint HandleCentre(const TRect& bounds, int code);
// The zone a press must fall in to grab the handle.
TRect HandleHitZone(const TRect& bounds, int code);
// The 8 x 8 square drawn for the handle.
TRect HandleSquare(const TRect& bounds, int code);
std::array<TRect, kHandleCount> HandleSquares(const TRect& bounds);

struct THandleColors {
    TColor Fill, Outline;
};
// Locked objects white, objects aligned in their parent silver, the others grey.
THandleColors HandleColors(const TAuObject& object);

// What the surface draws over one selected object: its eight handles and, for the primary
// selection (the object of the tree's selected node), dotted focus rectangles around it.
struct TSelectionMark {
    const TAuObject* Object = nullptr;
    TRect Bounds;
    std::array<TRect, kHandleCount> Squares;
    THandleColors Colors;
    bool Primary = false;
    // The bounds grown by 3, 2 and 1 pixels and the bounds themselves; primary only.
    std::array<TRect, 4> FocusRects() const;
};
// Every selected object of the whole tree, each before its children, children in order.
std::vector<TSelectionMark> SelectionMarks(const TDesignView& view, const TAuObject* primary);

// hcNone, hcBody or, for a selected object, the handle under the point (the highest code when
// zones overlap).
int GetPointAtAuObject(const TDesignView& view, TPoint point, const TAuObject& object);

} // namespace vl
