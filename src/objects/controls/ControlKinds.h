#pragma once

// The factories of each family of kinds; each returns nullptr for kinds that are not its own.

#include "objects/controls/ObjectControl.h"

namespace vl {

TAuControl* CreateContainerKind(TAuObject& object, IObjectEvents* events, const TControlView& view,
                                QWidget* parent);
TAuControl* CreateStandardKind(TAuObject& object, IObjectEvents* events, const TControlView& view,
                               QWidget* parent);
TAuControl* CreatePaintedKind(TAuObject& object, IObjectEvents* events, const TControlView& view,
                              QWidget* parent);
TAuControl* CreateTextKind(TAuObject& object, IObjectEvents* events, const TControlView& view,
                           QWidget* parent);
TAuControl* CreateMediaKind(TAuObject& object, IObjectEvents* events, const TControlView& view,
                            QWidget* parent);

} // namespace vl

namespace vl {
// Presses control when it is a visible, enabled standard button marked cancel (Escape) or
// default (Enter); false otherwise.
bool PressStandardButton(TAuControl& control, bool cancel);
} // namespace vl
