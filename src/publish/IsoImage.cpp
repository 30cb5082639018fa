/*
 * Builds an ISO 9660 image of a project folder with libisofs and streams it into the output file,
 * and lists the top level of such an image for display. WriteIsoImage starts the libraries and
 * creates an image with its tree options. TComposer then walks the folder depth-first in sorted
 * order, adding folders and files and leaving out the project file and the output, which it
 * recognises by device and inode. Next come the write options, and the composed bytes are pulled
 * from a burn source in large chunks into a TAtomicFile that is committed only when the loop ends
 * as Done. The libraries' queued messages are drained after composing, on a failed source and
 * after streaming. ListImageTop applies the same link and project-file rules to a single folder
 * level without building anything.
 */
#include "publish/IsoImage.h"

#include "app/Paths.h"
#include "model/AtomicFile.h"
#include "model/Messages.h"
#include "model/Utf16.h"
#include "publish/DiscLibraries.h"

// the data source type comes with libisofs; nothing of libburn is used here
#define LIBISOFS_WITHOUT_LIBBURN
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <libisofs/libisofs.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace vl {

namespace {

// Only upper-case ASCII letters in name are folded, so suffix must already be lower case:
// "Setup.EXE" matches ".exe", but a suffix of ".EXE" would never match.
bool EndsWithNoCase(const std::string& name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = name[name.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// A medium is read by everybody; the players must run from it.
mode_t ImageMode(const std::string& name, mode_t diskMode) {
    // The disk's permission bits are kept and read is added for everyone, so a disk mode of 0600
    // becomes 0644.
    mode_t mode = (diskMode & 0777) | 0444;
    // whoever mounts the medium is not the owner the files had here
    if ((mode & 0111) || EndsWithNoCase(name, ".exe") || name == "autorun.sh") mode |= 0111;
    return mode;
}

// These deleters release the library's reference or allocation when the unique_ptr leaves scope,
// so each early return in WriteIsoImage frees the image and the options.
struct TImageDeleter {
    void operator()(IsoImage* image) const { iso_image_unref(image); }
};
struct TOptsDeleter {
    void operator()(IsoWriteOpts* opts) const { iso_write_opts_free(opts); }
};

// Adds a disk folder tree under an image directory and accumulates the counts in Stats; it holds a
// reference to the callbacks, so it must not outlive them.
class TComposer {
public:
    // The device and inode of the project file and of the output are recorded when they exist, so
    // they are left out whatever name or link reaches them; an output that does not exist yet is
    // simply not recorded.
    TComposer(IsoImage* image, const TIsoRequest& request, const TPublishCallbacks& callbacks)
        : FImage(image), FCallbacks(callbacks), FLogEntries(request.Log == TIsoLog::All) {
        struct stat st {};
        if (stat(request.ProjectFile.c_str(), &st) == 0) FExcluded.push_back(st);
        if (stat(request.Output.c_str(), &st) == 0) FExcluded.push_back(st);
    }

    // Returns false to end the whole walk, on an unreadable folder, a failed add or cancellation,
    // and a false from a child call passes straight up. Names are sorted by byte value, so the
    // image layout and the log come out in the same order on every run.
    bool AddFolder(const std::string& path, IsoDir* parent, int depth = 0) {
        std::vector<std::string> names;
        if (DIR* dir = opendir(path.c_str())) {
            while (dirent* d = readdir(dir)) {
                std::string name = d->d_name;
                if (name != "." && name != "..") names.push_back(std::move(name));
            }
            closedir(dir);
        } else {
            return RefuseFolder(path);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (FCallbacks.Cancelled()) return false;
            const std::string entry = JoinPath(path, name);
            struct stat st {};
            if (lstat(entry.c_str(), &st) != 0) continue; // gone meanwhile
            const bool link = S_ISLNK(st.st_mode);
            if (link) {
                struct stat to {};
                // A link that resolves to a regular file takes its target's stat and is added as
                // that file; links to folders and dangling links keep the link's own mode and end
                // in the skip branch.
                if (stat(entry.c_str(), &to) == 0 && S_ISREG(to.st_mode)) st = to;
            }
            // Folders are added only down to 256 levels below the root. A deeper folder, like a
            // link to a folder, is neither this branch nor a regular file, so it is counted and
            // logged as skipped.
            if (S_ISDIR(st.st_mode) && !link && depth < 256) {
                IsoDir* dir = nullptr;
                if (iso_tree_add_new_dir(parent, name.c_str(), &dir) < 0 || !dir)
                    return RefuseFolder(entry);
                // Folders get read and search for everyone (0700 becomes 0755) and keep their disk
                // modification time.
                iso_node_set_permissions(reinterpret_cast<IsoNode*>(dir),
                                         (st.st_mode & 0777) | 0555);
                iso_node_set_mtime(reinterpret_cast<IsoNode*>(dir), st.st_mtime);
                ++Stats.Folders;
                if (FLogEntries) FCallbacks.Line(TLogIcon::Folder, name);
                if (!AddFolder(entry, dir, depth + 1)) return false;
            } else if (S_ISREG(st.st_mode)) {
                if (Excluded(st)) continue;
                IsoNode* node = nullptr;
                if (iso_tree_add_new_node(FImage, parent, name.c_str(), entry.c_str(), &node) < 0 ||
                    !node) {
                    ShowMessageBox(u"Can not add \"" + FromUtf8(entry) + u"\" to the image!",
                                   u"Error", TMsgIcon::Error);
                    return false;
                }
                iso_node_set_permissions(node, ImageMode(name, st.st_mode));
                ++Stats.Files;
                // Bytes sums file sizes only; folders and the image's own structures are not
                // counted.
                Stats.Bytes += uint64_t(st.st_size);
                if (FLogEntries) FCallbacks.Line(TLogIcon::File, name);
            } else {
                ++Stats.Skipped;
                // Skipped entries are logged at every log level, not only when entries are listed.
                FCallbacks.Line(TLogIcon::Error,
                                "Skipped \"" + entry + "\": only files and folders are published");
            }
        }
        return true;
    }

    TCopyStats Stats;

private:
    bool Excluded(const struct stat& st) const {
        for (const struct stat& e : FExcluded)
            if (e.st_dev == st.st_dev && e.st_ino == st.st_ino) return true;
        return false;
    }

    // Returns false so that callers can return its result directly.
    bool RefuseFolder(const std::string& path) {
        ShowMessageBox(u"\"" + FromUtf8(path) + u"\" can not be added to the CD/DVD image!",
                       u"Error", TMsgIcon::Error);
        return false;
    }

    IsoImage* FImage;
    const TPublishCallbacks& FCallbacks;
    std::vector<struct stat> FExcluded;
    bool FLogEntries;
};

} // namespace

// Returns Failed after a message on any library or file error, Cancelled when
// callbacks.Cancelled() is true during composing or streaming, and Done once the committed file is
// in place; stats receives the composer's counts even when composing stopped early.
TPublishResult WriteIsoImage(const TIsoRequest& request, const TPublishCallbacks& callbacks,
                             TCopyStats* stats) {
    if (!InitDiscLibraries()) {
        ShowMessageBox(u"Error creating ISO File.", u"Error", TMsgIcon::Error);
        return TPublishResult::Failed;
    }
    IsoImage* raw = nullptr;
    if (iso_image_new("CDROM", &raw) < 0 || !raw) {
        ShowMessageBox(u"Error creating ISO File.", u"Error", TMsgIcon::Error);
        return TPublishResult::Failed;
    }
    std::unique_ptr<IsoImage, TImageDeleter> image(raw);
    iso_tree_set_follow_symlinks(raw, 1); // only links to files reach it
    // Names beginning with a dot are published like any other entry.
    iso_tree_set_ignore_hidden(raw, 0);
    iso_tree_set_ignore_special(raw, 1);
    // the label maps onto each tree's own rules (upper-case ISO 9660, 16 Joliet characters)
    if (!request.Label.empty()) iso_image_set_volume_id(raw, request.Label.c_str());

    // Failures mode suppresses the save phase's progress lines; only All also logs each entry of
    // the layout.
    const bool saving = request.Log != TIsoLog::Failures;
    if (request.Log == TIsoLog::All)
        callbacks.Line(TLogIcon::None, "========== ADD FILES TO CD/DVD LAYOUT ... ");
    TComposer composer(raw, request, callbacks);
    // the library reads the files later, by these paths: they must not depend on the folder we
    // are in then
    std::error_code error;
    // If the path cannot be made absolute the result is empty, opendir fails on it, and the
    // composer reports the folder as not addable.
    const std::string folder = std::filesystem::absolute(request.Folder, error).string();
    const bool composed = composer.AddFolder(folder, iso_image_get_root(raw));
    if (stats) *stats = composer.Stats;
    DrainDiscMessages(callbacks);
    // A stop while composing is reported as Cancelled only if the callbacks still say so;
    // otherwise the composer has already shown its message.
    if (!composed)
        return callbacks.Cancelled() ? TPublishResult::Cancelled : TPublishResult::Failed;

    IsoWriteOpts* rawOpts = nullptr;
    if (iso_write_opts_new(&rawOpts, 0) < 0 || !rawOpts) {
        ShowMessageBox(u"Error creating ISO File.", u"Error", TMsgIcon::Error);
        return TPublishResult::Failed;
    }
    std::unique_ptr<IsoWriteOpts, TOptsDeleter> opts(rawOpts);
    iso_write_opts_set_iso_level(rawOpts, 3); // files of 4 GiB and more on a DVD
    iso_write_opts_set_rockridge(rawOpts, 1);
    iso_write_opts_set_joliet(rawOpts, 1);
    iso_write_opts_set_joliet_longer_paths(rawOpts, 1);
    iso_write_opts_set_output_charset(rawOpts, "UTF-8");

    if (saving) {
        callbacks.Line(TLogIcon::None, "========== SAVE IMAGE AS ISO FILE ... ");
        callbacks.Line(TLogIcon::File, "File name: " + request.Output);
    }
    // The output is opened before the burn source is created, and Output is replaced only through
    // Commit after a complete stream.
    TAtomicFile file(request.Output);
    burn_source* source = nullptr;
    if (!file.Open() || iso_image_create_burn_source(raw, rawOpts, &source) < 0 || !source) {
        DrainDiscMessages(callbacks);
        ShowMessageBox(u"Error creating ISO File.", u"Error", TMsgIcon::Error);
        return TPublishResult::Failed;
    }
    if (saving) callbacks.Line(TLogIcon::Progress, "Preparing image...");
    // get_size gives the whole image size before any read, and that size bounds the loop and sets
    // the progress range.
    const uint64_t total = uint64_t(source->get_size(source));
    uint64_t done = 0;
    // large reads: each one wakes the composing thread and takes its lock
    std::vector<unsigned char> buffer(512 * 2048);
    TPublishResult result = TPublishResult::Done;
    std::u16string failure;
    // the source ends after exactly total bytes; reading past it would wait for ever
    while (done < total) {
        if (callbacks.Cancelled()) {
            source->cancel(source);
            result = TPublishResult::Cancelled;
            break;
        }
        // Each read asks for at most the 1 MiB buffer or what remains: a 2,500,000-byte image is
        // read as 1,048,576 twice and then 402,848.
        const int want = int(std::min<uint64_t>(buffer.size(), total - done));
        int n = source->read_xt(source, buffer.data(), want);
        // A zero or negative count means the source stopped before total; the library's own reason
        // reaches the log through DrainDiscMessages below.
        if (n <= 0) {
            failure = u"Source File Error: the image could not be composed";
            result = TPublishResult::Failed;
            break;
        }
        // On a failed write the source is cancelled so that composing stops too.
        if (!file.Write(buffer.data(), size_t(n))) {
            failure = u"Output File Error: " + FromUtf8(FileErrorText(file.Error()));
            source->cancel(source);
            result = TPublishResult::Failed;
            break;
        }
        done += uint64_t(n);
        callbacks.Step(done, std::max(done, total));
    }
    // The source's data is released and the struct freed on every way out of the loop, after any
    // cancel.
    source->free_data(source);
    free(source); // the library's own allocation
    DrainDiscMessages(callbacks);
    // Commit is attempted only after a full, uncancelled stream.
    if (result == TPublishResult::Done && !file.Commit()) {
        failure = u"Output File Error: " + FromUtf8(FileErrorText(file.Error()));
        result = TPublishResult::Failed;
    }
    // A cancellation is only logged, while a failure is also shown with the text stored where it
    // happened.
    switch (result) {
    case TPublishResult::Done:
        if (saving) callbacks.Line(TLogIcon::Success, "Save ISO image file completed!");
        break;
    case TPublishResult::Cancelled:
        callbacks.Line(TLogIcon::Error, "Write cancelled!");
        break;
    default:
        callbacks.Line(TLogIcon::Error, "Write error!");
        ShowMessageBox(failure, u"Error", TMsgIcon::Error);
        break;
    }
    return result;
}

// Reads one level of folder and sorts both lists by byte value; an unreadable folder gives empty
// lists. Links to folders are left out because the directory test uses the link's own mode. Only
// the project file is excluded here, not the output.
TImageTop ListImageTop(const std::string& folder, const std::string& projectFile) {
    TImageTop top;
    struct stat project {};
    const bool hasProject = stat(projectFile.c_str(), &project) == 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return top;
    while (dirent* d = readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        const std::string entry = JoinPath(folder, name);
        struct stat st {};
        if (lstat(entry.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            top.Folders.push_back(name);
            continue;
        }
        // A link is replaced by its target's stat; a dangling link fails stat and is dropped, and
        // a link to a folder fails the regular-file test.
        if (S_ISLNK(st.st_mode) && stat(entry.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode)) continue;
        if (hasProject && st.st_dev == project.st_dev && st.st_ino == project.st_ino) continue;
        top.Files.push_back(name);
    }
    closedir(dir);
    std::sort(top.Folders.begin(), top.Folders.end());
    std::sort(top.Files.begin(), top.Files.end());
    return top;
}

} // namespace vl
