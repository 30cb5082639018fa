// Publishes a folder the way the designer and `velloran publish` do, without the build in front:
// `publish_tool iso FOLDER IMAGE` writes an ISO image, `publish_tool copy FOLDER TARGET` copies
// the folder into TARGET. For timing against other tools on the same folder (run_publish.py).
#include "publish/IsoImage.h"
#include "publish/Publish.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: publish_tool iso|copy FOLDER OUTPUT\n");
        return 2;
    }
    const std::string mode = argv[1], folder = argv[2], output = argv[3];
    // no project file in a generated folder: nothing is left out, as with the other tools
    const std::string projectFile = folder + "/autorun.vlrprj";
    vl::TPublishResult result;
    if (mode == "iso")
        result = vl::WriteIsoImage({folder, projectFile, "BENCH", output}, {});
    else if (mode == "copy")
        result = vl::PublishToFolder(projectFile, output, {});
    else
        return 2;
    return result == vl::TPublishResult::Done ? 0 : 1;
}
