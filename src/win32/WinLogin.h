#pragma once

#include "model/Project.h"

namespace vl {

// Start-up's login: true at once when the menu asks for none, else whether the login window
// accepted an entry. The check decides; the window shows the fields and the error message.
bool RunWinLogin(const TAutoRunProject& project);

} // namespace vl
