/*
 * Checks an AutoRun project before publishing and estimates how much space it needs on the chosen
 * medium. RunPreflight runs one TChecker over the report it returns. The checker first checks
 * project-wide settings and duplicate form names, then loads each form and follows every action
 * list, menu, object and kind record that names a file, folder or form. Finally it walks the
 * project folder by the composer's rules to add up bytes and flag names a disc would change. Each
 * step sets FForm and FObject before checking, so findings carry where they arose, and a repeated
 * finding is dropped by its formatted text.
 */
#include "publish/Preflight.h"

#include "app/Paths.h"
#include "app/ProjectPaths.h"
#include "model/Utf16.h"
#include "publish/Build.h"
#include "publish/Disc.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <type_traits>
#include <variant>

namespace vl {

namespace {

constexpr uint64_t kSector = 2048;
// The copy and the image go no deeper than this below the project folder.
constexpr int kMaxDepth = 256;
// Joliet holds 64 UTF-16 units of a name; longer ones are cut on the disc.
constexpr size_t kJolietNameLimit = 64;
// Volume descriptors, path tables and the root: what an image holds besides its entries.
constexpr uint64_t kImageOverhead = 32 * kSector;

enum class TWant { File, Folder, Either };

// Rounds up to whole sectors: 1 byte gives 2048, 2048 stays 2048, 2049 gives 4096, and 0 stays 0.
uint64_t Sectors(uint64_t bytes) {
    return (bytes + kSector - 1) / kSector * kSector;
}

std::string Plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Control bytes and DEL become \xHH in upper-case hex, so a tab in a name becomes \x09 and cannot
// split the tab-separated fields of FormatFinding; bytes of 0x80 and above pass through, keeping
// UTF-8 sequences whole.
std::string Escaped(std::u16string_view text) {
    std::string out;
    for (char c : ToUtf8(text)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Holds references to the project, the request and the report, so it lives only as long as the
// RunPreflight statement that creates it.
class TChecker {
public:
    TChecker(TAutoRunProject& project, const TPreflightRequest& request, TPreflightReport& report)
        : FProject(project), FRequest(request), FReport(report),
          FFolder(FolderOf(request.ProjectFile)) {
        // The project file's identity is used to leave it out under any name; without a stat
        // nothing is treated as the project file.
        FHaveProjectInfo = stat(request.ProjectFile.c_str(), &FProjectInfo) == 0;
        // Only CD and DVD get sector rounding, folder sectors and image overhead; the disc name
        // warnings also apply to TMedium::Any.
        FDisc = request.Medium == TMedium::Cd || request.Medium == TMedium::Dvd;
        FDiscNames = FDisc || request.Medium == TMedium::Any;
    }

    // Measure runs last; it clears FForm so that size findings belong to no form.
    void Run() {
        CheckProject();
        for (auto& entry : FProject.Forms)
            if (entry) CheckForm(*entry);
        Measure();
    }

private:
    TAutoRunProject& FProject;
    const TPreflightRequest& FRequest;
    TPreflightReport& FReport;
    std::string FFolder;
    struct stat FProjectInfo {};
    bool FHaveProjectInfo = false;
    bool FDisc = false, FDiscNames = false;
    std::u16string FForm, FObject; // where the walk is
    // Keys are whole formatted findings, so identical findings are reported only once.
    std::set<std::string> FReported;

    // The same reference in several lists of one object is one finding.
    void Add(TFindingLevel level, std::string what, std::u16string_view path) {
        // The key covers level, form, object, message and path, so the same path named from
        // another object is still reported; insert returns false in second for a repeat.
        TFinding finding{level, FForm, FObject, std::move(what), std::u16string(path)};
        if (FReported.insert(FormatFinding(finding)).second)
            FReport.Findings.push_back(std::move(finding));
    }
    void Error(std::string what, std::u16string_view path) {
        Add(TFindingLevel::Error, std::move(what), path);
    }
    void Warning(std::string what, std::u16string_view path) {
        Add(TFindingLevel::Warning, std::move(what), path);
    }

    bool IsProjectFile(const struct stat& st) const {
        return FHaveProjectInfo && st.st_dev == FProjectInfo.st_dev &&
               st.st_ino == FProjectInfo.st_ino;
    }

    void Missing(TWant want, std::u16string_view name) {
        Error(want == TWant::File     ? "missing file"
              : want == TWant::Folder ? "missing folder"
                                      : "missing file or folder",
              name);
    }

    // Follows the name the way the player resolves it, one component at a time, so that a link
    // on the way (which publishing leaves out) or a ".." above the folder is caught.
    void CheckPath(std::u16string_view name, TWant want) {
        // An empty name is treated as unset and not checked.
        if (name.empty()) return;
        std::string native = ToUtf8(name);
        std::replace(native.begin(), native.end(), '\\', '/');
        // A leading "//" or a drive letter such as "C:" names a place outside the folder whether
        // or not it exists.
        const bool drive = native.size() >= 2 &&
                           std::isalpha(static_cast<unsigned char>(native[0])) && native[1] == ':';
        if (native.starts_with("//") || drive) {
            Error("outside the project folder", name);
            return;
        }
        const std::string relative = StoredNameToRelative(name);
        // A NUL in the converted name cannot name any file on disk, so the name counts as missing.
        if (relative.find('\0') != std::string::npos) {
            Missing(want, name);
            return;
        }
        std::vector<std::string> parts;
        // Splits on '/' and drops empty and "." parts, so "a//./b/" gives a and b; the loop runs
        // once past the last slash to take the tail.
        for (size_t start = 0; start <= relative.size();) {
            size_t end = relative.find('/', start);
            if (end == std::string::npos) end = relative.size();
            std::string part = relative.substr(start, end - start);
            if (!part.empty() && part != ".") parts.push_back(std::move(part));
            start = end + 1;
        }

        std::string path = FFolder;
        // Works as a stack: ".." restores the length saved for the component it undoes, and an
        // empty stack at ".." means the name climbs above the folder, as in "a/../../x".
        std::vector<size_t> lengths; // of path before each component still on it
        struct stat st {};
        bool haveFinal = false;
        for (size_t i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            // haveFinal is true only when the last part was a real component; a trailing ".."
            // leaves it false, so the folder reached is examined again below.
            haveFinal = false;
            if (parts[i] == "..") {
                if (lengths.empty()) {
                    Error("outside the project folder", name);
                    return;
                }
                path.resize(lengths.back());
                lengths.pop_back();
                continue;
            }
            lengths.push_back(path.size());
            path = JoinPath(path, parts[i]);
            if (lstat(path.c_str(), &st) != 0) {
                Missing(want, name);
                return;
            }
            // Only the last component may be a link, and only to a regular file, whose stat then
            // stands in for the link's.
            if (S_ISLNK(st.st_mode)) {
                if (!last) {
                    Error("reached through a link, which is not published", name);
                    return;
                }
                struct stat to {};
                if (stat(path.c_str(), &to) != 0) {
                    Missing(want, name);
                    return;
                }
                if (!S_ISREG(to.st_mode)) {
                    Error("a link to a folder or special file, which is not published", name);
                    return;
                }
                st = to;
            } else if (!last && !S_ISDIR(st.st_mode)) {
                Missing(want, name);
                return;
            }
            haveFinal = true;
        }
        // The name resolves to the project folder itself, as "." or "sub/.." do.
        if (lengths.empty()) {
            // the project folder itself
            if (want == TWant::File) Error("a folder where a file is expected", name);
            return;
        }
        if (!haveFinal && lstat(path.c_str(), &st) != 0) {
            Missing(want, name);
            return;
        }
        // Decides by what the final stat shows: a folder, a regular file that is not the project
        // file, or anything else, which is never published.
        if (S_ISDIR(st.st_mode)) {
            if (want == TWant::File) Error("a folder where a file is expected", name);
        } else if (S_ISREG(st.st_mode)) {
            if (want == TWant::Folder)
                Error("a file where a folder is expected", name);
            else if (IsProjectFile(st))
                Error("the project file, which is not published", name);
        } else {
            Error("not a regular file or folder, which is not published", name);
        }
    }

    // A negative index means no form has the name; an empty name gets its own message.
    void CheckFormName(std::u16string_view name) {
        if (FProject.FindFormIndex(name) >= 0) return;
        Error(name.empty() ? "names no form" : "form not found", name);
    }

    // Only the lists the player runs: the question boxes' answers and a modal page's follow-up.
    void CheckActions(const TAuActions& list) {
        // Only these commands name paths or forms; Param3 of ctOpenRunFile is checked as a folder
        // and Param1 as either kind.
        for (const TAuAction& a : list.Actions) {
            switch (a.Command) {
            case ctOpenRunFile:
                CheckPath(a.Param1, TWant::Either);
                CheckPath(a.Param3, TWant::Folder);
                break;
            case ctPrintDocument:
            case ctPlaySound:
            case ctPlayBackMusic:
                CheckPath(a.Param1, TWant::File);
                break;
            case ctBrowse:
                CheckPath(a.Param1, TWant::Folder);
                break;
            case ctShowPage:
            case ctGoToPage:
                CheckFormName(a.Param1);
                break;
            case ctShowPageModal:
                CheckFormName(a.Param1);
                CheckActions(a.Actions1);
                break;
            case ctShowMessage:
                // Only OptionInt 3 and 4 have their two answer lists followed; other values check
                // no lists.
                if (a.OptionInt == 3 || a.OptionInt == 4) {
                    CheckActions(a.Actions1);
                    CheckActions(a.Actions2);
                }
                break;
            default:
                break;
            }
        }
    }

    void CheckMenu(const TMenuItems& items) {
        for (const auto& item : items) {
            if (!item) continue;
            // a hint without the mark carries no actions; decoding it would only complain
            TAuActions list;
            // A hint that fails to decode is passed over without a finding, and the submenu is
            // checked either way.
            if (item->Hint.find(u'\x0001') != std::u16string::npos &&
                DecodeActionText(item->Hint, list))
                CheckActions(list);
            CheckMenu(item->Items);
        }
    }

    void CheckRecord(const TKindRecord& record) {
        // Kinds not listed here name no file or folder and are not checked.
        std::visit(
            [&](const auto& r) {
                using R = std::decay_t<decltype(r)>;
                if constexpr (std::is_same_v<R, TSlideShowRecord>)
                    CheckPath(r.Folder, TWant::Folder);
                else if constexpr (std::is_same_v<R, TMediaPlayerRecord>)
                    CheckPath(r.MediaFile, TWant::File);
                else if constexpr (std::is_same_v<R, TFlashPlayerRecord>)
                    CheckPath(r.MovieFile, TWant::File);
                else if constexpr (std::is_same_v<R, TPDFReaderRecord>)
                    CheckPath(r.FileName, TWant::File);
                else if constexpr (std::is_same_v<R, TWebBrowserRecord>) {
                    // type 0 is a web address
                    if (r.BrowserType == 1) CheckPath(r.URL, TWant::File);
                    if (r.BrowserType == 2) CheckPath(r.URL, TWant::Folder);
                }
            },
            record);
    }

    // Objects are addressed by their names joined with kPathSeparator from the panel down; one
    // names map is shared by the whole form, so duplicates are found at every level.
    void CheckObjects(const TAuObject& parent, const std::u16string& prefix,
                      std::map<std::u16string, int>& names) {
        for (const auto& child : parent.Objects) {
            if (!child) continue;
            const TAuObject& o = *child;
            const std::u16string path =
                prefix.empty() ? o.ObjectName : prefix + kPathSeparator + o.ObjectName;
            // actions address objects by this path, so a second one is never reached
            if (++names[path] == 2) {
                FObject = path;
                Error("object name used more than once", o.ObjectName);
            }
            // FObject stays at this object's path through its lists, menu and record until a child
            // overwrites it.
            FObject = path;
            for (const TAuActions* list :
                 {&o.OnClickActions, &o.OnDblClickActions, &o.OnEnterActions, &o.OnLeaveActions,
                  &o.OnMouseDownActions, &o.OnMouseUpActions})
                CheckActions(*list);
            if (o.PopupMenu) CheckMenu(o.PopupMenu->Items);
            CheckRecord(o.KindRecord);
            CheckObjects(o, path, names);
        }
    }

    // FForm is cleared so that project-level findings name no form.
    void CheckProject() {
        FForm.clear();
        struct Setting {
            const char16_t* Label;
            const std::u16string& Name;
        };
        for (const Setting& s : {Setting{u"(splash screen)", FProject.SplashScreenName},
                                 Setting{u"(exit form)", FProject.ExitFormName},
                                 Setting{u"(full screen)", FProject.FullScreenName}}) {
            FObject = s.Label;
            // Unset settings are skipped; an empty name in an action would instead be reported as
            // naming no form.
            if (!s.Name.empty()) CheckFormName(s.Name);
        }
        FObject = u"(start actions)";
        CheckActions(FProject.OnStartActions);
        FObject = u"(exit actions)";
        CheckActions(FProject.OnExitActions);

        std::set<std::u16string> seen, reported;
        FObject.clear();
        for (const auto& entry : FProject.Forms) {
            // The first use of a name only fills seen, the second reports, and reported stops any
            // later ones: A, A, A gives a single finding.
            if (!entry || seen.insert(entry->FormName).second) continue;
            if (!reported.insert(entry->FormName).second) continue;
            FForm = entry->FormName;
            Error("form name used more than once", entry->FormName);
        }
    }

    // A form that cannot be loaded gets one error with an empty path, and none of its lists are
    // checked.
    void CheckForm(TFormData& entry) {
        FForm = entry.FormName;
        FObject.clear();
        TFormState form;
        if (!FProject.LoadFormBody(entry, form, false, {FRequest.ProjectFile, false})) {
            Error("the form cannot be read", {});
            return;
        }
        FObject = u"(show actions)";
        CheckActions(form.OnShowActions);
        FObject = u"(close actions)";
        CheckActions(form.OnCloseActions);
        FObject = u"(menu bar)";
        CheckMenu(form.MenuItems);
        std::map<std::u16string, int> names;
        CheckObjects(form.PanelObject, {}, names);
    }

    // A 100-byte file counts as 2048 bytes on a CD or DVD and 100 bytes elsewhere.
    uint64_t Counted(uint64_t bytes) const { return FDisc ? Sectors(bytes) : bytes; }

    // The names of one folder as the medium will hold them.
    void CheckNames(const std::vector<std::u16string>& names, const std::u16string& stored) {
        // Keys are upper-cased names with the first spelling kept, so with "README" and "Readme"
        // in byte order, "Readme" is warned about as differing from "README".
        std::map<std::u16string, std::u16string> folded;
        for (const std::u16string& name : names) {
            const std::u16string path = stored + u"\\" + name;
            auto [it, fresh] = folded.emplace(UpperCase(name), name);
            if (!fresh)
                Warning("differs only in letter case from " + ToUtf8(it->second) +
                            "; one hides the other where case does not count",
                        path);
            // The case warning applies to every medium; the length and character warnings only
            // where disc names count.
            if (!FDiscNames) continue;
            // size() counts UTF-16 units, the unit of Joliet's limit.
            if (name.size() > kJolietNameLimit)
                Warning("name longer than 64 characters, cut short on a disc", path);
            if (name.find_first_of(u"*:;?\\") != std::u16string::npos)
                Warning("name holds * : ; ? or \\, which a disc replaces", path);
        }
    }

    // Walks what publishing writes: the folder without the project file, links to files as
    // files, links to folders and special files left out.
    void Walk(const std::string& folder, const std::u16string& stored, int depth,
              const std::set<std::string>& replaced) {
        std::vector<std::string> entries;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* d = readdir(dir)) {
                std::string name = d->d_name;
                if (name != "." && name != "..") entries.push_back(std::move(name));
            }
            closedir(dir);
        } else {
            Error(std::string("folder cannot be read: ") + std::strerror(errno),
                  stored.empty() ? u"\\" : stored);
            return;
        }
        std::sort(entries.begin(), entries.end());
        std::vector<std::u16string> names;
        for (const std::string& name : entries) {
            const std::string path = JoinPath(folder, name);
            const std::u16string entryStored = stored + u"\\" + FromUtf8(name);
            struct stat st {};
            if (lstat(path.c_str(), &st) != 0) continue; // gone meanwhile
            const bool link = S_ISLNK(st.st_mode);
            if (link) {
                struct stat to {};
                if (stat(path.c_str(), &to) == 0 && S_ISREG(to.st_mode)) st = to;
            }
            if (S_ISREG(st.st_mode)) {
                if (IsProjectFile(st)) continue;
                names.push_back(FromUtf8(name));
                // The name still joins the name checks; only its size is left to Measure.
                if (depth == 0 && replaced.count(name)) continue; // counted as built
                FReport.Bytes += Counted(uint64_t(st.st_size));
            } else if (S_ISDIR(st.st_mode) && !link) {
                names.push_back(FromUtf8(name));
                // On a disc each folder adds one sector for its own directory entries.
                if (FDisc) FReport.Bytes += kSector;
                // The root is depth 0, so folders down to 256 levels below the project folder are
                // walked and a deeper one is reported, not entered.
                if (depth + 1 > kMaxDepth)
                    Error("folder nested too deep to be published", entryStored);
                else
                    Walk(path, entryStored, depth + 1, replaced);
            } else {
                Warning(link ? "a link to a folder or to nothing, which is not published"
                             : "not a regular file or folder, which is not published",
                        entryStored);
            }
        }
        // Names are compared only within this folder, after all its entries are gathered.
        CheckNames(names, stored);
    }

    // Adds the built files' sizes first, then the folder walk, then compares the total with the
    // medium's capacity.
    void Measure() {
        FForm.clear();
        FObject = u"(project folder)";
        std::set<std::string> replaced;
        if (!FRequest.Executable.empty()) {
            // the build writes both players and the modules; the folder's old copies go
            struct stat st {};
            // Each player present adds its own size plus the project file's size once more.
            if (stat(FRequest.Executable.c_str(), &st) == 0) FReport.Bytes += Counted(st.st_size);
            if (FHaveProjectInfo) FReport.Bytes += Counted(FProjectInfo.st_size);
            const std::string player = OutputFileName(FProject, FRequest.ProjectFile);
            const std::string runtime = FindWindowsRuntime(FRequest.Executable);
            if (!runtime.empty() && stat(runtime.c_str(), &st) == 0) {
                FReport.Bytes += Counted(st.st_size);
                if (FHaveProjectInfo) FReport.Bytes += Counted(FProjectInfo.st_size);
            }
            // The names of both players and of each module go into replaced, so their old copies
            // at the folder's top are not counted again in Walk.
            if (!player.empty()) {
                replaced.insert(FileNameOf(player));
                replaced.insert(FileNameOf(LinuxPlayerFileName(FProject, FRequest.ProjectFile)));
            }
            for (const std::string& module : MediaModules(FRequest.Executable)) {
                if (stat(module.c_str(), &st) == 0) FReport.Bytes += Counted(st.st_size);
                replaced.insert(FileNameOf(module));
            }
        }
        // The overhead is 32 sectors, 65,536 bytes.
        if (FDisc) FReport.Bytes += kImageOverhead;
        Walk(FFolder, {}, 0, replaced);

        FReport.Capacity = MediumCapacity(FRequest.Medium);
        // A capacity of 0 (USB and any other medium) means no size limit, so no size error is
        // possible.
        if (FReport.Capacity && FReport.Bytes > FReport.Capacity) {
            FObject = u"(medium)";
            Error(std::string("too large for a ") + MediumName(FRequest.Medium) + ": " +
                      MegaBytes(double(FReport.Bytes)) + " of " +
                      MegaBytes(double(FReport.Capacity)),
                  u"\\");
        }
    }
};

} // namespace

// Only the exact lower-case words match; medium is left unchanged when false is returned.
bool ParseMedium(std::string_view text, TMedium& medium) {
    if (text == "cd")
        medium = TMedium::Cd;
    else if (text == "dvd")
        medium = TMedium::Dvd;
    else if (text == "usb")
        medium = TMedium::Usb;
    else
        return false;
    return true;
}

uint64_t MediumCapacity(TMedium medium) {
    switch (medium) {
    case TMedium::Cd:
        // 360,000 sectors is 737,280,000 bytes.
        return 360000 * kSector; // 80 minutes
    case TMedium::Dvd:
        // 2,295,104 sectors is 4,700,372,992 bytes.
        return 2295104 * kSector; // single layer, 4.7 GB
    default:
        return 0;
    }
}

const char* MediumName(TMedium medium) {
    switch (medium) {
    case TMedium::Cd:
        return "CD";
    case TMedium::Dvd:
        return "DVD";
    case TMedium::Usb:
        return "USB drive";
    default:
        return "";
    }
}

int TPreflightReport::Count(TFindingLevel level) const {
    return int(std::count_if(Findings.begin(), Findings.end(),
                             [&](const TFinding& f) { return f.Level == level; }));
}

TPreflightReport RunPreflight(TAutoRunProject& project, const TPreflightRequest& request) {
    TPreflightReport report;
    TChecker(project, request, report).Run();
    return report;
}

// Five tab-separated fields, with an empty form, object or path shown as "-"; the same text is the
// key Add uses to drop repeats.
std::string FormatFinding(const TFinding& f) {
    auto field = [](std::u16string_view text) { return text.empty() ? "-" : Escaped(text); };
    return std::string(f.Level == TFindingLevel::Error ? "error" : "warning") + "\t" +
           field(f.Form) + "\t" + field(f.Object) + "\t" + Escaped(FromUtf8(f.What)) + "\t" +
           field(f.Path);
}

// Gives, for example, "1 error, 2 warnings; " and the size, then " of " the capacity " on a CD",
// or " for a USB drive" or " to publish" when the report has no capacity.
std::string FormatSummary(const TPreflightReport& report, TMedium medium) {
    std::string text = Plural(report.Count(TFindingLevel::Error), "error") + ", " +
                       Plural(report.Count(TFindingLevel::Warning), "warning") + "; " +
                       MegaBytes(double(report.Bytes));
    if (report.Capacity)
        text += " of " + MegaBytes(double(report.Capacity)) + " on a " + MediumName(medium);
    else
        text += medium == TMedium::Usb ? " for a USB drive" : " to publish";
    return text;
}

} // namespace vl
