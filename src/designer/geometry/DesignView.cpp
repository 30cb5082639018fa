/*
 * Rectangle helpers and the geometry of objects on the design surface. PlacementIn finds the chain
 * from the view's root down to an object and folds TPlacement::Child along it, so each level adds
 * its Left and Top to the parent's origin, narrows the clip to the parent's bounds and passes on
 * hidden state. Tab notebooks show one sheet at a time: the view's ActivePage callback names it,
 * else the page stored in the loaded notebook, and sheets that are not active hide their contents.
 * PagesToShow lists which notebook page must be shown for an object to be visible.
 */
#include "designer/geometry/DesignView.h"

#include "designer/geometry/Placement.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vl {

// Right and Bottom are exclusive, so a point on those edges is outside.
bool PointInRect(const TRect& rect, TPoint point) {
    return point.X >= rect.Left && point.X < rect.Right && point.Y >= rect.Top &&
           point.Y < rect.Bottom;
}

TRect IntersectRect(const TRect& a, const TRect& b) {
    // Empty inputs or a non-overlapping result give a default TRect rather than an inverted one.
    if (a.Empty() || b.Empty()) return {};
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    return r.Empty() ? TRect{} : r;
}

bool RectsTouch(const TRect& a, const TRect& b) {
    return !IntersectRect(a, b).Empty();
}

TRect NormalRect(TPoint a, TPoint b) {
    // Both corners are inclusive, hence the +1. Example: (5, 2) and (1, 7) give {1, 2, 6, 8}.
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), SaturateInt(int64_t(std::max(a.X, b.X)) + 1),
            SaturateInt(int64_t(std::max(a.Y, b.Y)) + 1)};
}

int SaturateInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int LoadedActivePage(const TAuObject& notebook) {
    int pages = 0;
    for (const auto& child : notebook.Objects)
        if (child->ObjectType == otTabSheet) ++pages;
    if (pages == 0) return -1;
    // With two or more sheets the second is active by default, else the first; a stored
    // DefaultActivePageIndex in range overrides it. Example: three sheets with a stored index 5
    // give 1.
    int active = pages >= 2 ? 1 : 0;
    if (const auto* r = std::get_if<TTabNotebookRecord>(&notebook.KindRecord))
        if (r->DefaultActivePageIndex >= 0 && r->DefaultActivePageIndex < pages)
            active = r->DefaultActivePageIndex;
    return active;
}

int TDesignView::ActivePageOf(const TAuObject& notebook) const {
    // The view's callback, when set, takes precedence over the loaded value.
    return ActivePage ? ActivePage(notebook) : LoadedActivePage(notebook);
}

const TAuObject* PageAt(const TAuObject& notebook, int index) {
    if (index < 0) return nullptr;
    for (const auto& child : notebook.Objects)
        if (child->ObjectType == otTabSheet && index-- == 0) return child.get();
    return nullptr;
}

std::vector<TPageToShow> PagesToShow(const TDesignView& view, const TAuObject& object) {
    std::vector<TPageToShow> pages;
    const TAuObject* current = &object;
    // Walks up from the object; the innermost notebook comes first in the result.
    while (TAuObject* parent = ParentOf(view, *current)) {
        if (current->ObjectType == otTabSheet && parent->ObjectType == otTabNotebook) {
            int page = 0;
            for (const auto& child : parent->Objects) {
                if (child.get() == current) break;
                if (child->ObjectType == otTabSheet) ++page;
            }
            pages.push_back({parent, page});
        }
        current = parent;
    }
    return pages;
}

bool IsContainerKind(int kind) {
    return kind == otPanel || kind == otTabSheet || kind == otGroupBox || kind == otScrollBox;
}

TAuObject* ParentOf(const TDesignView& view, const TAuObject& object) {
    // The root and objects of an empty view have no parent.
    if (!view.Root || &object == view.Root) return nullptr;
    return FindParent(*view.Root, object);
}

namespace {

// The chain from the root down to the object, both included; empty when it is not in the view.
bool PathTo(const TAuObject& from, const TAuObject& target, std::vector<const TAuObject*>& path) {
    path.push_back(&from);
    if (&from == &target) return true;
    for (const auto& child : from.Objects)
        if (PathTo(*child, target, path)) return true;
    path.pop_back();
    return false;
}

} // namespace

TPlacement PlacementIn(const TDesignView& view, const TAuObject& object) {
    std::vector<const TAuObject*> path;
    // An object not under the root gets a placement that is hidden and out of view.
    if (!view.Root || !PathTo(*view.Root, object, path)) return TPlacement::Missing();
    TPlacement placement = TPlacement::OfRoot(*view.Root);
    for (size_t i = 1; i < path.size(); ++i)
        placement = placement.Child(view, *path[i - 1], *path[i]);
    return placement;
}

TPoint GetControlPoint(const TDesignView& view, const TAuObject& object) {
    return PlacementIn(view, object).Origin;
}

TRect GetControlRect(const TDesignView& view, const TAuObject& object) {
    return PlacementIn(view, object).Bounds;
}

TRect GetControlAuObjectVisibleRect(const TDesignView& view, const TAuObject& object) {
    return PlacementIn(view, object).VisibleRect();
}

// ---- placement

TRect BoundsAt(TPoint origin, int width, int height) {
    return {origin.X, origin.Y, SaturateInt(int64_t(origin.X) + width),
            SaturateInt(int64_t(origin.Y) + height)};
}

TPlacement TPlacement::OfRoot(const TAuObject& root) {
    TPlacement p;
    p.Bounds = BoundsAt({0, 0}, root.Width, root.Height);
    return p;
}

TPlacement TPlacement::Missing() {
    TPlacement p;
    p.Hidden = true;
    p.InView = false;
    return p;
}

TPlacement TPlacement::Child(const TDesignView& view, const TAuObject& parent,
                             const TAuObject& child) const {
    TPlacement p;
    const bool parentIsRoot = &parent == view.Root;
    // Children of the root are placed by their own Left and Top; deeper ones add the parent's
    // origin.
    p.Origin = {SaturateInt(int64_t(parentIsRoot ? 0 : Origin.X) + child.Left),
                SaturateInt(int64_t(parentIsRoot ? 0 : Origin.Y) + child.Top)};
    p.Bounds = BoundsAt(p.Origin, child.Width, child.Height);
    // The root is the whole content area and clips nothing the surface shows.
    p.Clip = parentIsRoot ? Clip : IntersectRect(Clip, Bounds);
    // Hidden comes from the parent, so an inactive sheet is not hidden itself but everything
    // inside it is.
    p.Hidden = Hidden || InactiveSheet;
    if (parent.ObjectType == otTabNotebook && child.ObjectType == otTabSheet)
        p.InactiveSheet = PageAt(parent, view.ActivePageOf(parent)) != &child;
    return p;
}

TRect TPlacement::VisibleRect() const {
    // A hidden object has an empty visible rectangle whatever its bounds.
    return Hidden ? TRect{} : IntersectRect(Bounds, Clip);
}

} // namespace vl
