#pragma once

#include "publish/Publish.h"

#include <string>
#include <vector>

namespace vl {

// What of the work reaches the log: everything; the saving without the layout's entries (a
// dialog that lists the layout itself); or only what goes wrong (an image on its way to a disc).
enum class TIsoLog { All, NoLayout, Failures };

struct TIsoRequest {
    std::string Folder;      // what the image holds: the project folder
    std::string ProjectFile; // never in the image
    std::string Label;       // the volume label
    std::string Output;      // the image file; never in the image either
    TIsoLog Log = TIsoLog::All;
};

// Composes an image of the folder (ISO 9660 with Joliet and Rock Ridge, names the first two cannot
// hold mapped rather than dropped, the players *.exe and autorun.sh executable) and writes it to
// a temporary file beside Output, renamed over it only once it is whole. Links to files are
// added as files; links to folders and special files are skipped and logged. Failures are
// reported through the message service; a failed or cancelled write leaves Output as it was.
TPublishResult WriteIsoImage(const TIsoRequest& request, const TPublishCallbacks& callbacks,
                             TCopyStats* stats = nullptr);

// The top of an image of folder as a list shows it: the sub-folders, then the files, each sorted
// by name, by the rules the image is composed by (links to folders and special files left out),
// without projectFile.
struct TImageTop {
    std::vector<std::string> Folders;
    std::vector<std::string> Files;
};
TImageTop ListImageTop(const std::string& folder, const std::string& projectFile);

} // namespace vl
