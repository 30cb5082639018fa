#pragma once

#include "objects/controls/ObjectControl.h"
#include "objects/media/MediaPlayerLogic.h"
#include "objects/media/SlideShowList.h"

namespace vl {

// What a media player control is doing; nullptr before it opened its file, or for other kinds.
const TMediaPlayerLogic* MediaPlayerLogicOf(const TAuControl& control);
// Where a slide show is in its folder; nullptr for other kinds.
const TSlideNavigation* SlideNavigationOf(const TAuControl& control);
// The outside control a media host shows (PDF, web), or nullptr when it shows its fallback.
QWidget* MediaViewOf(const TAuControl& control);

} // namespace vl
