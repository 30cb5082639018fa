/*
 * Works out the sizing handles of objects. For each of the eight handles it gives the position on
 * the object's rectangle, the zone a press must hit, the square drawn, the colours and cursor, and
 * how a drag on it changes the object. HandleCentre is the base that the hit zones and drawn
 * squares are built from. All arithmetic runs in 64 bits and is saturated back to int.
 * SelectionMarks walks the tree with TPlacement to collect what the surface draws, and PointAt,
 * used by the hit tests, tells which handle or the body a point falls on.
 */
#include "designer/geometry/Handles.h"

#include "designer/geometry/Placement.h"

namespace vl {

namespace {

// Indexed by THandleCode, with hcBody first. For top-left, {1, 1, -1, -1} moves the corner by (dx,
// dy) and shrinks the size by the same, so the right and bottom edges stay put. The body row only
// moves the object.
const THandleRow kRows[] = {
    {{1, 1, 0, 0}, crArrow},      // body
    {{1, 1, -1, -1}, crSizeNWSE}, // top-left
    {{0, 1, 0, -1}, crSizeNS},    // top-centre
    {{0, 1, 1, -1}, crSizeNESW},  // top-right
    {{0, 0, 1, 0}, crSizeWE},     // right-middle
    {{0, 0, 1, 1}, crSizeNWSE},   // bottom-right
    {{0, 0, 0, 1}, crSizeNS},     // bottom-centre
    {{1, 0, -1, 1}, crSizeNESW},  // bottom-left
    {{1, 0, -1, 0}, crSizeWE},    // left-middle
};
// Used for hcNone and any code outside the table: no change and the arrow cursor.
const THandleRow kNoRow = {{0, 0, 0, 0}, crArrow};

// The table's L, T, W, H, R and B in 64 bits; R and B lie one past the last pixel.
struct TEdges {
    // 64 bits, so W, H and L + W / 2 cannot overflow for extreme stored bounds.
    int64_t L, T, W, H, R, B;
    explicit TEdges(const TRect& b)
        : L(b.Left), T(b.Top), W(int64_t(b.Right) - b.Left), H(int64_t(b.Bottom) - b.Top),
          R(b.Right), B(b.Bottom) {}
};

// From the first pixel to the last, both included.
TRect Span(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    // Right and bottom become exclusive by adding one after the widening, so the sum cannot wrap.
    return {SaturateInt(left), SaturateInt(top), SaturateInt(right + 1), SaturateInt(bottom + 1)};
}

} // namespace

const THandleRow& HandleRow(int code) {
    // kRows has kHandleCount + 1 rows, so code 8 is still a valid index.
    return code >= hcBody && code <= kHandleCount ? kRows[code] : kNoRow;
}

TPoint HandleCentre(const TRect& bounds, int code) {
    TEdges e(bounds);
    // Top-left, body and unknown codes stay at the top-left corner. Right and bottom handles sit
    // on R and B, one past the last pixel.
    int64_t x = e.L, y = e.T;
    switch (code) {
    case hcTopCentre:
        // Example: bounds {10, 20, 110, 70} give top-centre (60, 20), right-middle (110, 45) and
        // bottom-right (110, 70).
        x = e.L + e.W / 2;
        break;
    case hcTopRight:
        x = e.R;
        break;
    case hcRightMiddle:
        x = e.R, y = e.T + e.H / 2;
        break;
    case hcBottomRight:
        x = e.R, y = e.B;
        break;
    case hcBottomCentre:
        x = e.L + e.W / 2, y = e.B;
        break;
    case hcBottomLeft:
        y = e.B;
        break;
    case hcLeftMiddle:
        y = e.T + e.H / 2;
        break;
    default:
        break;
    }
    return {SaturateInt(x), SaturateInt(y)};
}

TRect HandleHitZone(const TRect& bounds, int code) {
    if (code < hcTopLeft || code > kHandleCount) return {};
    TPoint c = HandleCentre(bounds, code);
    // Zones on the right and bottom edges sit one pixel further in, over the last pixel.
    const bool right = code == hcTopRight || code == hcRightMiddle || code == hcBottomRight;
    const bool bottom = code == hcBottomRight || code == hcBottomCentre || code == hcBottomLeft;
    // Left and top zones span centre - 4 to centre + 4, nine pixels. Right and bottom zones span
    // centre - 5 to centre + 3, also nine pixels, centred on the last pixel. Example: R = 110
    // gives x from 105 to 113, a rectangle from 105 to 114.
    int64_t x0 = int64_t(c.X) - (right ? 5 : 4), x1 = int64_t(c.X) + (right ? 3 : 4);
    int64_t y0 = int64_t(c.Y) - (bottom ? 5 : 4), y1 = int64_t(c.Y) + (bottom ? 3 : 4);
    return Span(x0, y0, x1, y1);
}

TRect HandleSquare(const TRect& bounds, int code) {
    if (code < hcTopLeft || code > kHandleCount) return {};
    TPoint c = HandleCentre(bounds, code);
    // Eight pixels per side. Example: centre (60, 20) gives {56, 16, 64, 24}.
    return Span(int64_t(c.X) - 4, int64_t(c.Y) - 4, int64_t(c.X) + 3, int64_t(c.Y) + 3);
}

std::array<TRect, kHandleCount> HandleSquares(const TRect& bounds) {
    std::array<TRect, kHandleCount> squares;
    for (int code = hcTopLeft; code <= kHandleCount; ++code)
        squares[size_t(code - 1)] = HandleSquare(bounds, code);
    return squares;
}

THandleColors HandleColors(const TAuObject& object) {
    constexpr TColor grey = 0x808080, silver = 0xC0C0C0;
    // Lock is tested first, so a locked object that is also aligned gets the white fill.
    if (object.Locked) return {clWhite, grey};
    if (object.Align != alNone) return {silver, grey};
    return {grey, clBlack};
}

std::array<TRect, 4> TSelectionMark::FocusRects() const {
    std::array<TRect, 4> rects;
    // rects[0] is grown by 3 and rects[3] is the bounds. Example: bounds {10, 20, 110, 70} give
    // {7, 17, 113, 73} first.
    for (int grow = 3; grow >= 0; --grow)
        rects[size_t(3 - grow)] = {
            SaturateInt(int64_t(Bounds.Left) - grow), SaturateInt(int64_t(Bounds.Top) - grow),
            SaturateInt(int64_t(Bounds.Right) + grow), SaturateInt(int64_t(Bounds.Bottom) + grow)};
    return rects;
}

namespace {

void CollectMarks(const TDesignView& view, const TAuObject& parent, const TPlacement& placement,
                  const TAuObject* primary, std::vector<TSelectionMark>& marks) {
    for (const auto& child : parent.Objects) {
        // Each child's placement is derived from its parent's, so bounds are resolved in one walk
        // down the tree.
        TPlacement childPlacement = placement.Child(view, parent, *child);
        if (child->Selected) {
            TSelectionMark& mark = marks.emplace_back();
            mark.Object = child.get();
            mark.Bounds = childPlacement.Bounds;
            mark.Squares = HandleSquares(mark.Bounds);
            mark.Colors = HandleColors(*child);
            mark.Primary = child.get() == primary;
        }
        // The walk goes into every child, selected or not, so selected objects inside unselected
        // containers are found too.
        CollectMarks(view, *child, childPlacement, primary, marks);
    }
}

} // namespace

std::vector<TSelectionMark> SelectionMarks(const TDesignView& view, const TAuObject* primary) {
    std::vector<TSelectionMark> marks;
    // The root itself is never marked, since only its descendants are visited.
    if (view.Root) CollectMarks(view, *view.Root, TPlacement::OfRoot(*view.Root), primary, marks);
    return marks;
}

int PointAt(const TPlacement& placement, TPoint point, const TAuObject& object) {
    if (!placement.InView) return hcNone;
    // Handle zones use the unclipped bounds and reach past the object's edges. Only the body test
    // uses the clipped visible rectangle.
    if (object.Selected)
        for (int code = kHandleCount; code >= hcTopLeft; --code)
            if (PointInRect(HandleHitZone(placement.Bounds, code), point)) return code;
    return PointInRect(placement.VisibleRect(), point) ? hcBody : hcNone;
}

int GetPointAtAuObject(const TDesignView& view, TPoint point, const TAuObject& object) {
    // PlacementIn locates the object for a single test. Walks that already hold a placement call
    // PointAt directly.
    return PointAt(PlacementIn(view, object), point, object);
}

} // namespace vl
