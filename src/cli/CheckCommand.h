#pragma once

#include "publish/Preflight.h"

#include <string>
#include <vector>

namespace vl {

// velloran check FOLDER [--medium cd|dvd|usb]: one line per finding and a summary on out.
// Returns 0 when nothing is wrong (warnings allowed), 1 with errors, 2 on a usage error or a
// project that cannot be read.
int CheckCommand(const std::vector<std::string>& args, std::string& out, std::string& err);

// The findings' lines and the summary, as check prints them.
std::string PreflightText(const TPreflightReport& report, TMedium medium);

} // namespace vl
