/*
 * Places new objects into the tree, whether created by a tool press, dropped onto the surface or
 * added as a notebook's tab sheet. A surface point becomes a position inside the container by
 * subtracting the container's surface corner. The object is then added and selected, and the
 * container's order is reset.
 */
#include "designer/geometry/ObjectPlacement.h"

#include "designer/geometry/HitTest.h"
#include "designer/geometry/Selection.h"

namespace vl {

TAddOutcome DoAddAuObject(const TDesignView& view, int kind, TPoint point,
                          const TGridSettings& grid) {
    TAddOutcome outcome;
    // Tab sheets only come from their notebook's own command.
    if (!view.Root || !IsKnownObjectType(kind) || kind == otTabSheet) return outcome;
    TAuObject* container = GetTopParentObject(view, point);
    if (!container) return outcome;
    outcome.Container = container;
    // A splitter pressed into a panel is refused, with Container still set.
    if (kind == otSplitter && container->ObjectType == otPanel) {
        outcome.Refused = true;
        return outcome;
    }
    // Example: with the container at surface (40, 30), a press at (100, 50) passes (60, 20) and
    // the grid to CreateAuObject.
    const TPoint origin = container == view.Root ? TPoint{} : GetControlPoint(view, *container);
    TAuObject& object =
        CreateAuObject(*container, TObjectType(kind), SaturateInt(int64_t(point.X) - origin.X),
                       SaturateInt(int64_t(point.Y) - origin.Y), grid);
    // The new object joins the selection; nothing else is unselected here.
    object.Selected = true;
    ReSetObjectsOrder(*container);
    outcome.Object = &object;
    return outcome;
}

TPoint DropPosition(const TDesignView& view, const TAuObject& container, TPoint point,
                    const TGridSettings& grid) {
    const TPoint origin = &container == view.Root ? TPoint{} : GetControlPoint(view, container);
    TPoint at{SaturateInt(int64_t(point.X) - origin.X), SaturateInt(int64_t(point.Y) - origin.Y)};
    // With SnapToGrid set, each axis snaps to its own grid step.
    if (grid.SnapToGrid) at = {SnapToGrid(at.X, grid.Width), SnapToGrid(at.Y, grid.Height)};
    return at;
}

TAuObject& InsertDroppedObject(const TDesignView& view, TAuObject& container,
                               std::unique_ptr<TAuObject> object, TPoint position) {
    // Clearing the selection first makes the dropped object the only selected one.
    if (view.Root) UnselectAuObjects(*view.Root);
    if (auto* image = std::get_if<TImageRecord>(&object->KindRecord)) {
        image->AutoSize = false;
        image->Stretch = true;
    }
    object->Left = position.X;
    object->Top = position.Y;
    // The position is set before MakeNameUnique and AddChild. After AddChild the container owns
    // the object, and placed refers to it.
    MakeNameUnique(container, *object, true);
    object->Selected = true;
    TAuObject& placed = container.AddChild(std::move(object));
    ReSetObjectsOrder(container);
    return placed;
}

TAuObject* AddTabSheet(TAuObject& notebook, const TGridSettings& grid) {
    if (notebook.ObjectType != otTabNotebook) return nullptr;
    // The sheet starts at (0, 0) and is selected. Unlike the other paths, the selection is not
    // cleared and the container's order is not reset.
    TAuObject& sheet = CreateAuObject(notebook, otTabSheet, 0, 0, grid);
    sheet.Selected = true;
    return &sheet;
}

} // namespace vl
