#pragma once

// A project form drawn as the player shows it, as a still: nothing runs, nothing plays and no
// window reaches a screen. `velloran render` and the starter templates' previews share it.

#include <QImage>

namespace vl {

class TRunSession;

// The form at index in the session's project; false (already reported) when its body does
// not load, the image then holds what could be drawn.
bool RenderProjectForm(TRunSession& session, int index, QImage& image);

} // namespace vl
