#pragma once

#include "designer/geometry/DesignView.h"

#include <memory>

namespace vl {

inline constexpr char16_t kSplitterRefusal[] =
    u"Form or Panel object can not be container (parent) for Splitter object, please try to add "
    u"the Splitter to the ScrollBox, GroupBox or TabSheet object.";
inline constexpr char16_t kSplitterRefusalCaption[] = u"Add Splitter Object";

struct TAddOutcome {
    bool Refused = false;        // a splitter on a panel; the front end shows the refusal
    TAuObject* Object = nullptr; // the new object, selected, in its container's child order
    TAuObject* Container = nullptr;
};

// Creates an object of a creation tool's kind at a surface point, inside the container under it
// (GetTopParentObject), named, sized and snapped as the model creates objects, and selects it.
TAddOutcome DoAddAuObject(const TDesignView& view, int kind, TPoint point,
                          const TGridSettings& grid);

// Where an object dropped at a surface point lands inside its container: snapped to the nearest
// grid line with snapping on.
TPoint DropPosition(const TDesignView& view, const TAuObject& container, TPoint point,
                    const TGridSettings& grid);

// Puts an object loaded from a template into the container at a position: the only object
// selected, renamed when a sibling has its name, an image stretched instead of sized to its
// picture.
TAuObject& InsertDroppedObject(const TDesignView& view, TAuObject& container,
                               std::unique_ptr<TAuObject> object, TPoint position);

// A new tab sheet in the notebook, at its corner, selected. nullptr when notebook is not one.
TAuObject* AddTabSheet(TAuObject& notebook, const TGridSettings& grid);

} // namespace vl
