#include "cli/CommandLine.h"

#include "app/ProjectPaths.h"
#include "app/RunMode.h"
#include "cli/CheckCommand.h"
#include "cli/Dump.h"
#include "cli/PublishCommand.h"
#include "cli/Version.h"
#include "model/Utf16.h"
#include "publish/Build.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace vl {

namespace {

const char kHelp[] =
    "Usage: velloran [PROJECT | COMMAND]\n"
    "\n"
    "Velloran designs and plays autorun menus. Without a command it opens the designer, on\n"
    "PROJECT (a project folder or its autorun.vlrprj) when one is given.\n"
    "\n"
    "Commands:\n"
    "  build PROJECT          build the menu of a project folder (or its autorun.vlrprj):\n"
    "                         the Windows player <output name>.exe, which autorun.inf\n"
    "                         starts, and the Linux player <output name> (no extension),\n"
    "                         which autorun.sh starts; without the Windows runtime\n"
    "                         (lib/velloran/velloran-win64.exe) only the Linux player is\n"
    "                         built, and a warning says so\n"
    "  check PROJECT [--medium cd|dvd|usb]\n"
    "                         check a project before publishing: files and folders that\n"
    "                         are missing or outside the project folder, forms that do not\n"
    "                         exist, object names used twice in a form, names a disc or\n"
    "                         drive cannot hold as they are (warnings), and the size\n"
    "                         against the medium; one tab-separated line per finding\n"
    "                         (level, form, object, what, path), then a summary; exit\n"
    "                         status 1 when there are errors\n"
    "  publish PROJECT (--to DIR | --iso FILE | --burn DRIVE) [--label TEXT] [--icon FILE]\n"
    "          [--medium cd|dvd|usb] [--force]\n"
    "                         check, build the menu, then copy the project folder without\n"
    "                         its project file into DIR (a USB drive, say), write it as an\n"
    "                         ISO image, or burn it to the disc in DRIVE (/dev/sr0;\n"
    "                         stdio:FILE writes a file); --label and --icon set\n"
    "                         autorun.inf's volume label and icon first; errors of the\n"
    "                         check stop it unless --force is given (the medium is usb\n"
    "                         for --to, dvd otherwise, unless --medium says)\n"
    "  dump FILE [--bodies]   print a project file or a built menu as JSON; with --bodies\n"
    "                         every form's body is decoded too\n"
    "  render PROJECT [--form NAME] -o OUT.png\n"
    "                         render a form (the first when no name is given) as the player\n"
    "                         shows it, without a display\n"
    "  --help                 show this help and exit\n"
    "  --version              print the version and exit\n";

int Build(const std::vector<std::string>& args, std::string& out, std::string& err) {
    if (args.size() != 3) {
        err += "velloran build: expected one PROJECT\n\n" + std::string(kHelp);
        return 2;
    }
    const std::string projectFile = ProjectFileOf(args[2]);
    TAutoRunProject project;
    if (!project.ReadProjectFile(projectFile)) return 1;
    std::u16string notice;
    if (!BuildPlayer(project, {projectFile, ExecutablePath(nullptr), {}}, &notice)) return 1;
    out += BuiltLines(project, projectFile, notice.empty());
    if (!notice.empty()) err += "velloran build: warning: " + ToUtf8(notice) + "\n";
    return 0;
}

std::atomic<bool> gCancel{false};

void CancelOnInterrupt(int) {
    gCancel = true;
}

} // namespace

bool IsHeadlessCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return false;
    const std::string& first = args[1];
    // anything else names a project for the designer to open
    static const char* const kCommands[] = {"build", "check", "dump", "publish", "render"};
    return args.size() > 2 || first.starts_with('-') ||
           std::find(std::begin(kCommands), std::end(kCommands), first) != std::end(kCommands);
}

int RunCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
               const TTextSink& stream) {
    const std::string command = args.size() >= 2 ? args[1] : "";
    if (command == "--version") {
        out += std::string("velloran ") + VELLORAN_VERSION + "\n";
        return 0;
    }
    if (command == "--help" || command == "-h") {
        out += kHelp;
        return 0;
    }
    if (command == "build") return Build(args, out, err);
    if (command == "check") return CheckCommand(args, out, err);
    if (command == "publish") {
        // Ctrl+C stops between chunks, so that no half-written file is left behind
        gCancel = false;
        auto previous = std::signal(SIGINT, CancelOnInterrupt);
        int status =
            PublishCommand(args, out, err, isatty(STDOUT_FILENO) ? stdout : nullptr, &gCancel);
        std::signal(SIGINT, previous);
        return status;
    }
    if (command == "dump") {
        std::string file;
        bool bodies = false;
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--bodies")
                bodies = true;
            else if (file.empty())
                file = args[i];
            else {
                err += "velloran dump: unexpected argument '" + args[i] + "'\n";
                return 2;
            }
        }
        if (file.empty()) {
            err += "velloran dump: missing FILE\n\n" + std::string(kHelp);
            return 2;
        }
        return stream ? DumpFile(file, bodies, stream) : DumpFile(file, bodies, out);
    }
    err += "velloran: unknown command '" + command + "'\n\n" + kHelp;
    return 2;
}

} // namespace vl
