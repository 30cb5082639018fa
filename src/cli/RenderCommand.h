#pragma once

#include <string>
#include <vector>

namespace vl {

// velloran render PROJECT [--form NAME] -o OUT.png: a form's client area as the player shows
// it, rendered without a display. args[0] is the program, args[1] "render". Messages go to err.
int RenderCommand(const std::vector<std::string>& args, std::string& err);

} // namespace vl
