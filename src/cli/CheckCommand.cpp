#include "cli/CheckCommand.h"

#include "app/ProjectPaths.h"
#include "app/RunMode.h"

namespace vl {

namespace {

const char kUsage[] = "Usage: velloran check FOLDER [--medium cd|dvd|usb]\n";

int Usage(std::string& err, const std::string& problem) {
    err += "velloran check: " + problem + "\n" + kUsage;
    return 2;
}

} // namespace

std::string PreflightText(const TPreflightReport& report, TMedium medium) {
    std::string text;
    for (const TFinding& f : report.Findings)
        text += FormatFinding(f) + "\n";
    return text + "check: " + FormatSummary(report, medium) + "\n";
}

int CheckCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::string folder;
    TMedium medium = TMedium::Any;
    bool mediumGiven = false;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--medium") {
            if (i + 1 >= args.size()) return Usage(err, "missing value after --medium");
            if (mediumGiven) return Usage(err, "--medium given twice");
            if (!ParseMedium(args[++i], medium))
                return Usage(err, "unknown medium '" + args[i] + "'");
            mediumGiven = true;
        } else if (!a.empty() && a[0] == '-') {
            return Usage(err, "unknown option '" + a + "'");
        } else if (folder.empty() && !a.empty()) {
            folder = a;
        } else {
            return Usage(err, "unexpected argument '" + a + "'");
        }
    }
    if (folder.empty()) return Usage(err, "missing FOLDER");

    const std::string projectFile = ProjectFileOf(folder);
    TAutoRunProject project;
    if (!project.ReadProjectFile(projectFile)) {
        err += "velloran check: cannot read the project " + projectFile + "\n";
        return 2;
    }
    TPreflightReport report = RunPreflight(project, {projectFile, medium, ExecutablePath(nullptr)});
    out += PreflightText(report, medium);
    return report.Count(TFindingLevel::Error) ? 1 : 0;
}

} // namespace vl
