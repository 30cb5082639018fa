/*
 * Implements the publish command. It parses and checks the options, runs the preflight check
 * against a medium, builds the player and sets the autorun label and icon. It then copies the
 * folder, writes an ISO image, or writes a temporary image and burns it. The exit status is 2 for
 * a usage error, 1 for any failure, cancellation or skipped entry, and 0 for a full publish. Every
 * phase reports progress through one callback that rewrites a single terminal line; endLine closes
 * that line between phases.
 */
#include "cli/PublishCommand.h"

#include "app/Paths.h"
#include "app/ProjectPaths.h"
#include "app/RunMode.h"
#include "cli/CheckCommand.h"
#include "model/Utf16.h"
#include "publish/Autorun.h"
#include "publish/Build.h"
#include "publish/Disc.h"
#include "publish/IsoImage.h"
#include "publish/Publish.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace vl {

namespace {

const char kUsage[] =
    "Usage: velloran publish FOLDER (--to DIR | --iso FILE | --burn DRIVE) [--label TEXT] "
    "[--icon FILE] [--medium cd|dvd|usb] [--force]\n";

struct TOptions {
    std::string Folder, To, Iso, Burn, Label, Icon, Medium;
    bool HasLabel = false;
    bool Force = false;
};

// Every usage problem is reported with the usage text and exit status 2, so it stays distinct from
// the 1 of a failed publish.
int Usage(std::string& err, const std::string& problem) {
    err += "velloran publish: " + problem + "\n" + kUsage;
    return 2;
}

} // namespace

std::string ProgressLine(const std::string& what, uint64_t done, uint64_t total) {
    // A zero total gives 0% instead of a division by zero; done 50 of total 200 gives 25.
    const unsigned percent = total ? unsigned(done * 100 / total) : 0;
    return "\r" + what + " " + std::to_string(percent) + "% (" + MegaBytes(double(done)) + " of " +
           MegaBytes(double(total)) + ")";
}

int PublishCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
                   std::FILE* progress, const std::atomic<bool>* cancel) {
    TOptions o;
    // The first two arguments are skipped, so options and FOLDER are read from index 2 on.
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each option that takes a value maps to its field; any other argument leaves value null
        // and goes to the checks below.
        std::string* value = a == "--to"       ? &o.To
                             : a == "--iso"    ? &o.Iso
                             : a == "--burn"   ? &o.Burn
                             : a == "--label"  ? &o.Label
                             : a == "--icon"   ? &o.Icon
                             : a == "--medium" ? &o.Medium
                                               : nullptr;
        if (value) {
            if (i + 1 >= args.size()) return Usage(err, "missing value after " + a);
            // A field that is already filled means the option came twice.
            if (!value->empty()) return Usage(err, a + " given twice");
            *value = args[++i];
            // Only --label may be empty. HasLabel records that it was given at all, so an empty
            // label is still passed to WriteAutorunLabel.
            if (value->empty() && a != "--label") return Usage(err, "empty value after " + a);
            if (a == "--label") o.HasLabel = true;
        } else if (a == "--force") {
            o.Force = true;
        } else if (!a.empty() && a[0] == '-') {
            return Usage(err, "unknown option '" + a + "'");
        } else if (o.Folder.empty()) {
            o.Folder = a;
        } else {
            return Usage(err, "unexpected argument '" + a + "'");
        }
    }
    if (o.Folder.empty()) return Usage(err, "missing FOLDER");
    // This counts the destinations given: --to with --iso gives 2 and is refused, and so does
    // giving none.
    if (int(!o.To.empty()) + int(!o.Iso.empty()) + int(!o.Burn.empty()) != 1)
        return Usage(err, "give exactly one of --to, --iso and --burn");
    // a drive has no fixed size; an image or a disc is checked against a DVD unless told
    TMedium medium = o.To.empty() ? TMedium::Dvd : TMedium::Usb;
    // An explicit --medium replaces the default chosen above; a name that ParseMedium rejects is a
    // usage error.
    if (!o.Medium.empty() && !ParseMedium(o.Medium, medium))
        return Usage(err, "unknown medium '" + o.Medium + "'");

    const std::string projectFile = ProjectFileOf(o.Folder);
    const std::string folder = FolderOf(projectFile);
    TAutoRunProject project;
    if (!project.ReadProjectFile(projectFile)) return 1;
    const TPreflightReport check =
        RunPreflight(project, {projectFile, medium, ExecutablePath(nullptr)});
    // Findings are reported at every level, but only errors stop the publish, and --force
    // overrides even those.
    if (!check.Findings.empty()) err += PreflightText(check, medium);
    if (check.Count(TFindingLevel::Error) && !o.Force) {
        err += "velloran publish: nothing was published; fix the errors above or give --force\n";
        return 1;
    }
    std::u16string notice;
    // A failed build stops before any label, icon or copy is touched. The notice's emptiness is
    // passed to BuiltLines, and a non-empty notice also becomes a warning.
    if (!BuildPlayer(project, {projectFile, ExecutablePath(nullptr), {}}, &notice)) return 1;
    out += BuiltLines(project, projectFile, notice.empty());
    if (!notice.empty()) err += "velloran publish: warning: " + ToUtf8(notice) + "\n";
    // The label and icon are written into the project folder before publishing, so the copy or
    // image carries them.
    if (o.HasLabel && !WriteAutorunLabel(folder, o.Label)) return 1;
    if (!o.Icon.empty() && !InstallAutorunIcon(folder, o.Icon)) return 1;

    // The image's volume label comes from the autorun info as now written, and falls back to the
    // folder's own name when that has none.
    std::string label = ReadAutorunInfo(folder).Label;
    if (label.empty()) label = FileNameOf(folder);

    TPublishCallbacks callbacks;
    callbacks.Cancel = cancel;
    // Only error entries of the publish log reach err; entries with other icons are dropped.
    callbacks.Log = [&](TLogIcon icon, const std::string& text) {
        if (icon == TLogIcon::Error) err += text + "\n";
    };
    std::string what, last;
    bool shown = false;
    if (progress)
        callbacks.Progress = [&](uint64_t done, uint64_t total) {
            // a terminal line only when its text changes, not on every chunk
            std::string line = ProgressLine(what, done, total);
            // This compares the text up to '(' (carriage return, phase word and percentage). A
            // line is printed only when the percentage changes or the work reaches its total: 5
            // and then 6 of 1000 bytes both show 0%, so the second is skipped.
            if (line.substr(0, line.find('(')) == last.substr(0, last.find('(')) && done < total)
                return;
            last = line;
            std::fputs(line.c_str(), progress);
            std::fflush(progress);
            shown = true;
        };
    // This ends the rewritten line with a newline if one was printed, and clears last so the next
    // phase's first line is not suppressed as a repeat.
    auto endLine = [&] {
        if (shown) std::fputs("\n", progress);
        shown = false;
        last.clear();
    };

    TCopyStats stats;
    TPublishResult result;
    if (!o.To.empty()) {
        what = "copying";
        result = PublishToFolder(projectFile, o.To, callbacks, &stats);
        endLine();
        if (result == TPublishResult::Done)
            out += "published " + folder + " to " + o.To + " (" + std::to_string(stats.Files) +
                   " files, " + MegaBytes(double(stats.Bytes)) + ")\n";
    } else if (!o.Iso.empty()) {
        what = "writing";
        result = WriteIsoImage({folder, projectFile, label, o.Iso}, callbacks, &stats);
        endLine();
        if (result == TPublishResult::Done) out += "wrote " + o.Iso + "\n";
    } else {
        // the image goes to a private temporary file first, then onto the disc
        const char* tmp = std::getenv("TMPDIR");
        std::string image = std::string(tmp && *tmp ? tmp : "/tmp") + "/velloran-XXXXXX.iso";
        // mkstemps fills in the six X's, keeps the 4-character ".iso" suffix and creates the file.
        // Only the unique name is needed, so the descriptor is closed at once.
        int fd = mkstemps(image.data(), 4);
        if (fd < 0) {
            err +=
                "velloran publish: cannot make a temporary image: " + std::string(strerror(errno)) +
                "\n";
            return 1;
        }
        close(fd);
        what = "composing";
        result = WriteIsoImage({folder, projectFile, label, image}, callbacks, &stats);
        endLine();
        // The drive is written only when the image was written in full; the temporary image is
        // unlinked whatever the outcome.
        if (result == TPublishResult::Done) {
            what = "burning";
            result = MakeDiscEngine()->WriteImage(o.Burn, image, callbacks);
            endLine();
        }
        unlink(image.c_str());
        if (result == TPublishResult::Done) out += "burnt " + folder + " to " + o.Burn + "\n";
    }
    if (result == TPublishResult::Cancelled) err += "velloran publish: cancelled\n";
    if (result != TPublishResult::Done) return 1;
    // Entries skipped while copying or writing the image still make the exit status 1, even though
    // everything else was written.
    if (stats.Skipped) {
        err += "velloran publish: " + std::to_string(stats.Skipped) +
               " entries were not published (links to folders or special files)\n";
        return 1;
    }
    return 0;
}

} // namespace vl
