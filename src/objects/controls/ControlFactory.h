#pragma once

#include "objects/controls/ObjectControl.h"

namespace vl {

// Makes the live control of object under parent, applies its record and common fields and
// hands the object its handle. Unknown kinds get no control.
TAuControl* CreateObjectControl(TAuObject& object, IObjectEvents* events, const TControlView& view,
                                QWidget* parent);

} // namespace vl
