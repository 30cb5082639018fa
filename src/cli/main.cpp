#include "app/Paths.h"
#include "app/RunMode.h"
#include "cli/CommandLine.h"
#include "cli/RenderCommand.h"
#include "designer/main/DesignerMain.h"
#include "gfx/Bitmap32.h"
#include "player/PlayerMain.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace vl;
    KeepImageMemoryInHeap();
    std::vector<std::string> args(argv, argv + argc);
    // A built menu reads only its documented second argument; commands belong to the designer.
    if (ChooseRunMode(FileNameOf(ExecutablePath(argv[0]))) == TRunMode::Player)
        return RunPlayer(argc, argv);
    if (IsHeadlessCommand(args)) {
        std::string out, err;
        int status = args[1] == "render" ? RenderCommand(args, err) : RunCommand(args, out, err);
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fwrite(err.data(), 1, err.size(), stderr);
        return status;
    }
    return RunDesigner(argc, argv);
}
