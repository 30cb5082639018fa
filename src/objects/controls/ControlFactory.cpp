#include "objects/controls/ControlFactory.h"

#include "objects/controls/ControlKinds.h"

namespace vl {

// Tries each family's factory in turn and keeps the first control made, so a kind belongs to the
// first family in this list that knows it.
TAuControl* CreateObjectControl(TAuObject& object, IObjectEvents* events, const TControlView& view,
                                QWidget* parent) {
    using TFactory = TAuControl* (*)(TAuObject&, IObjectEvents*, const TControlView&, QWidget*);
    static constexpr TFactory kFamilies[] = {CreateContainerKind, CreateStandardKind,
                                             CreatePaintedKind, CreateTextKind, CreateMediaKind};
    TAuControl* control = nullptr;
    for (TFactory family : kFamilies)
        if ((control = family(object, events, view, parent))) break;
    // An unknown kind leaves the object without a handle.
    if (!control) return nullptr;
    object.ObjectControl = std::make_unique<TControlHandle>(control);
    control->ApplyCommon();
    control->ApplyRecord();
    return control;
}

} // namespace vl
