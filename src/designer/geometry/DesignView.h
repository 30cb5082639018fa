#pragma once

#include "gfx/Canvas.h"
#include "model/AuObject.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vl {

// Rectangles here are the canvas's: Right and Bottom lie one past the last pixel.
bool PointInRect(const TRect& rect, TPoint point);
TRect IntersectRect(const TRect& a, const TRect& b);
// Whether the two share a pixel.
bool RectsTouch(const TRect& a, const TRect& b);
// The rectangle between two corners in any order, both corner pixels in it.
TRect NormalRect(TPoint a, TPoint b);

// The form on the design surface as the geometry sees it. Surface coordinates are those of the
// form's content area, where the root panel lies at (0, 0) with the root's Width and Height.
// Every other object lies at its Left and Top inside its parent: the front end keeps the records'
// bounds equal to its controls'.
struct TDesignView {
    TAuObject* Root = nullptr;
    // The page a tab notebook shows, counted among its tab-sheet children; -1 for none. Without
    // one the page the notebook opens on after loading is taken.
    std::function<int(const TAuObject& notebook)> ActivePage;

    int ActivePageOf(const TAuObject& notebook) const;
};

// The page a notebook opens on after loading: page 1 once two pages exist, then the stored
// default when it names a page.
int LoadedActivePage(const TAuObject& notebook);

// The tab-sheet child that is the notebook's page at index, or nullptr.
const TAuObject* PageAt(const TAuObject& notebook, int index);

// The pages to show so that the object can be seen: for the object and each ancestor that is a
// tab sheet, its notebook and its page index there, innermost first.
struct TPageToShow {
    TAuObject* Notebook;
    int Page;
};
std::vector<TPageToShow> PagesToShow(const TDesignView& view, const TAuObject& object);

// Kinds that take new, pasted and dropped objects: panel, tab sheet, group box, scroll box.
bool IsContainerKind(int kind);

// The object's parent in the view, or nullptr for the root and for objects not in it.
TAuObject* ParentOf(const TDesignView& view, const TAuObject& object);

// The object's top-left corner in surface coordinates.
TPoint GetControlPoint(const TDesignView& view, const TAuObject& object);
// Its whole rectangle there, unclipped.
TRect GetControlRect(const TDesignView& view, const TAuObject& object);
// Its rectangle clipped by each ancestor below the root; empty inside a tab sheet that is not
// its notebook's active page.
TRect GetControlAuObjectVisibleRect(const TDesignView& view, const TAuObject& object);

// Sums of stored numbers in 64 bits, brought back into int.
int SaturateInt(int64_t value);

} // namespace vl
