#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace vl {

// The icon kinds of a log line, as the publish and disc dialogs show them.
enum class TLogIcon { None, Folder, File, Progress, Error, Success };

// How long work reports to its caller and learns that it should stop. Every member may be empty.
struct TPublishCallbacks {
    std::function<void(TLogIcon icon, const std::string& text)> Log;
    // bytes done of total; total is 0 when it is not known yet
    std::function<void(uint64_t done, uint64_t total)> Progress;
    // checked between files and between chunks of one file
    const std::atomic<bool>* Cancel = nullptr;

    void Line(TLogIcon icon, const std::string& text) const {
        if (Log) Log(icon, text);
    }
    void Step(uint64_t done, uint64_t total) const {
        if (Progress) Progress(done, total);
    }
    bool Cancelled() const { return Cancel && Cancel->load(); }
};

enum class TPublishResult {
    Done,      // everything was written
    Refused,   // nothing was written: the target is not allowed (reported)
    Failed,    // stopped at an entry that could not be written (reported); entries before it stay
    Cancelled, // stopped on request; entries before the current one stay
};

// Whether path is folder itself or lies below it, judged on the real paths by whole components
// (and by the file system's identity of each folder on the way, so links and bind mounts do not
// hide it): /m/Demo2 is not inside /m/Demo. A path that does not exist is judged by its existing
// part.
bool IsInsideFolder(const std::string& folder, const std::string& path);

// Counts of a copy, for the caller's summary.
struct TCopyStats {
    uint64_t Files = 0;
    uint64_t Folders = 0;
    uint64_t Bytes = 0;
    uint64_t Skipped = 0; // entries that cannot be published: links to folders, devices, pipes
};

// Copies the folder of projectFile, without projectFile itself, into target: folders are created,
// files replace existing ones as a whole (written beside them and renamed), extra files in the
// target stay. A link in the target is replaced, never written through; links in the source to
// files are copied as files, links to folders and special files are skipped and logged. A target
// inside the project folder is refused with "Selected folder can not be in the current project
// folder."; a failure shows the system's text for it (caption "Error") and stops at that entry.
TPublishResult PublishToFolder(const std::string& projectFile, const std::string& target,
                               const TPublishCallbacks& callbacks, TCopyStats* stats = nullptr);

} // namespace vl
