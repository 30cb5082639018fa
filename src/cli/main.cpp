#include "app/Paths.h"
#include "app/RunMode.h"
#include "cli/CommandLine.h"
#include "cli/RenderCommand.h"
#include "designer/main/DesignerMain.h"
#include "gfx/Bitmap32.h"
#include "gfx/FontLookup.h"
#include "player/PlayerMain.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace vl;
    KeepImageMemoryInHeap();
    std::vector<std::string> args(argv, argv + argc);
    // A built menu reads only its documented second argument; commands belong to the designer.
    const bool player = ChooseRunMode(FileNameOf(ExecutablePath(argv[0]))) == TRunMode::Player;
    const bool headless = !player && IsHeadlessCommand(args);
    // the player, the designer and a rendered form all show text soon
    if (!headless || args[1] == "render") PrepareFontLookup();
    if (player) return RunPlayer(argc, argv);
    if (headless) {
        std::string out, err;
        int writeError = 0;
        auto toStdout = [&](std::string_view piece) {
            errno = 0;
            if (std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size()) return true;
            writeError = errno ? errno : EIO;
            return false;
        };
        // A rendered form's image is written and nothing else is kept: the process ends there,
        // as tearing down the form and Qt would take a good part of the render's own time.
        auto endRender = [&](int status) {
            std::fwrite(err.data(), 1, err.size(), stderr);
            std::fflush(nullptr);
            std::_Exit(status);
        };
        int status = args[1] == "render" ? RenderCommand(args, err, endRender)
                                         : RunCommand(args, out, err, toStdout);
        if (!out.empty()) toStdout(out);
        errno = 0;
        if (std::fflush(stdout) != 0 && !writeError) writeError = errno ? errno : EIO;
        if (writeError) {
            err += std::string("velloran: cannot write the output: ") + std::strerror(writeError) +
                   "\n";
            status = status ? status : 1;
        }
        std::fwrite(err.data(), 1, err.size(), stderr);
        return status;
    }
    return RunDesigner(argc, argv);
}
