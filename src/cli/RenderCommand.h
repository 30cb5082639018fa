#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vl {

// velloran render PROJECT [--form NAME] -o OUT.png: a form's client area as the player shows
// it, rendered without a display. args[0] is the program, args[1] "render". Messages go to err.
// finished, when given, is called with the status once the image is written, while the form and
// Qt are still up: the program can end there without tearing them down.
int RenderCommand(const std::vector<std::string>& args, std::string& err,
                  const std::function<void(int status)>& finished = {});

} // namespace vl
