#pragma once

#include <QIcon>

namespace vl {

// The program's icon, drawn from the same SVG that the desktop entry installs, at the sizes
// window managers and task bars ask for.
QIcon ApplicationIcon();

} // namespace vl
