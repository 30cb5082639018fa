#pragma once

#include "cli/JsonWriter.h"

#include <string>
#include <vector>

namespace vl {

// The designer executable's headless commands. Returns the exit status; text for stdout and
// stderr is appended to out and err. Given a stream, a command with large output (dump) writes
// it there as it goes instead of into out.
int RunCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
               const TTextSink& stream = {});

// True when the arguments ask for a headless command rather than the designer window.
bool IsHeadlessCommand(const std::vector<std::string>& args);

} // namespace vl
