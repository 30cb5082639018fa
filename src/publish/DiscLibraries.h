#pragma once

#include "publish/Publish.h"

namespace vl {

// Starts the image and burning libraries once per process, with UTF-8 names and their messages
// queued for us instead of printed; false when either cannot start.
bool InitDiscLibraries();

// Hands the libraries' queued warnings and errors to the caller's log.
void DrainDiscMessages(const TPublishCallbacks& callbacks);

} // namespace vl
