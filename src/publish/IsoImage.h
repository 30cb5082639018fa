#pragma once

#include "publish/Publish.h"

#include <string>

namespace vl {

struct TIsoRequest {
    std::string Folder;      // what the image holds: the project folder
    std::string ProjectFile; // never in the image
    std::string Label;       // the volume label
    std::string Output;      // the image file; never in the image either
};

// Composes an image of the folder (ISO 9660 with Joliet and Rock Ridge, names the first two cannot
// hold mapped rather than dropped, the players *.exe and autorun.sh executable) and writes it to
// a temporary file beside Output, renamed over it only once it is whole. Links to files are
// added as files; links to folders and special files are skipped and logged. Failures are
// reported through the message service; a failed or cancelled write leaves Output as it was.
TPublishResult WriteIsoImage(const TIsoRequest& request, const TPublishCallbacks& callbacks,
                             TCopyStats* stats = nullptr);

} // namespace vl
