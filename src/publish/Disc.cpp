/*
 * Implements the disc engine on the system's burning library. Each operation first starts the disc
 * libraries, then holds the drive named by its address only for that operation through a scoped
 * holder, and reports failures by message box and by draining library messages into the callbacks.
 * Writing and erasing start a library worker and poll it in Follow. Follow turns stage changes
 * into log lines and sector counts into byte progress, and passes a cancel request on once. Speeds
 * come from the drive's speed list, kept to the loaded medium and rated against its family's
 * single speed.
 */
#include "publish/Disc.h"

#include "model/AtomicFile.h"
#include "model/Messages.h"
#include "model/Utf16.h"
#include "publish/DiscLibraries.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <libburn/libburn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {

using namespace burn;

namespace {

// Every box carries the disc dialog's title, so callers pass only the text and icon.
void Tell(std::u16string_view text, TMsgIcon icon) {
    ShowMessageBox(text, u"Burn CD/DVD", icon);
}

// A drive held for one operation; released (and ejected when asked) at the end.
class TGrabbedDrive {
public:
    // The address is copied because the grab call takes a writable char pointer. FDrive stays null
    // when the grab fails or yields no info, so every operation checks Drive() before going on.
    TGrabbedDrive(const std::string& address, bool loadTray) {
        std::string adr = address;
        if (burn_drive_scan_and_grab(&FInfo, adr.data(), loadTray ? 1 : 0) == 1 && FInfo)
            FDrive = FInfo[0].drive;
    }
    // The drive is released first, ejecting only if Eject was set by then, and the info list that
    // named it is freed after.
    ~TGrabbedDrive() {
        if (FDrive) burn_drive_release(FDrive, Eject ? 1 : 0);
        if (FInfo) burn_drive_info_free(FInfo);
    }
    // Copies are refused so the drive is released and the info freed exactly once.
    TGrabbedDrive(const TGrabbedDrive&) = delete;
    TGrabbedDrive& operator=(const TGrabbedDrive&) = delete;

    burn_drive* Drive() const { return FDrive; }
    // Set by an operation before it returns, since the destructor reads it at scope end.
    bool Eject = false;

private:
    burn_drive_info* FInfo = nullptr;
    burn_drive* FDrive = nullptr;
};

// The libraries start once per process; on failure the box is shown and any library messages are
// drained into the callbacks, where they may explain the cause.
bool Start(const TPublishCallbacks& callbacks) {
    if (InitDiscLibraries()) return true;
    Tell(u"Devices cannot be initialized!", TMsgIcon::Error);
    DrainDiscMessages(callbacks);
    return false;
}

// Waits for the drive's worker, reporting its stages and progress; cancels on request.
bool Follow(burn_drive* drive, const TPublishCallbacks& callbacks, bool& cancelled) {
    burn_progress progress{};
    burn_drive_status last = BURN_DRIVE_SPAWNING;
    // The worker may still be spawning just after a write or erase is started; waiting here lets
    // the loop below see only the worker's own states and stop when it goes idle.
    while (burn_drive_get_status(drive, nullptr) == BURN_DRIVE_SPAWNING)
        usleep(10000);
    for (burn_drive_status status;
         (status = burn_drive_get_status(drive, &progress)) != BURN_DRIVE_IDLE;) {
        // The cancel is sent once, but the loop keeps polling until the worker is idle, so the
        // drive is never released while it still works.
        if (callbacks.Cancelled() && !cancelled) {
            cancelled = true;
            burn_drive_cancel(drive);
        }
        if (status != last) {
            switch (status) {
            case BURN_DRIVE_WRITING_LEADIN:
            case BURN_DRIVE_WRITING_PREGAP:
                callbacks.Line(TLogIcon::Progress, "Writing lead-in...");
                break;
            case BURN_DRIVE_WRITING_LEADOUT:
                callbacks.Line(TLogIcon::Progress, "Writing lead-out...");
                break;
            case BURN_DRIVE_CLOSING_TRACK:
                callbacks.Line(TLogIcon::Progress, "Closing track...");
                break;
            case BURN_DRIVE_CLOSING_SESSION:
                callbacks.Line(TLogIcon::Progress, "Updating volume...");
                break;
            default:
                break;
            }
            last = status;
        }
        // Sectors are 2048 bytes: sector 1000 of 4000 reports Step(2048000, 8192000). No step is
        // reported while the total is still unknown (0).
        if (progress.sectors > 0)
            callbacks.Step(uint64_t(progress.sector) * 2048, uint64_t(progress.sectors) * 2048);
        usleep(50000);
    }
    DrainDiscMessages(callbacks);
    // Callers read the cancelled flag rather than this result.
    return !cancelled;
}

// The single speed of a medium's family, in 1000 bytes a second, by its profile number.
double SingleSpeed(int profile) {
    // A write speed of 11080 on a DVD profile gives 11080 / 1385 = 8.00 times; an unknown profile
    // (0) falls to the CD rate.
    if (profile >= 0x40 && profile <= 0x43) return 4495.5; // BD
    if (profile >= 0x10 && profile <= 0x2b) return 1385.0; // DVD
    return 176.4;                                          // CD, and what is not known
}

class TBurnEngine : public IDiscEngine {
public:
    std::vector<TDiscDrive> Drives() override {
        std::vector<TDiscDrive> drives;
        TPublishCallbacks none;
        if (!Start(none)) return drives;
        burn_drive_info* info = nullptr;
        unsigned int count = 0;
        // The scan is retried every millisecond until it reports that it has finished.
        while (!burn_drive_scan(&info, &count))
            usleep(1000);
        for (unsigned int i = 0; i < count; ++i) {
            const burn_drive_info& d = info[i];
            // Drives that can write none of these media, or whose address cannot be read, are left
            // out of the list.
            if (!(d.write_cdr || d.write_cdrw || d.write_dvdr || d.write_dvdram)) continue;
            char adr[BURN_DRIVE_ADR_LEN] = {};
            if (burn_drive_get_adr(&info[i], adr) <= 0) continue;
            drives.push_back({adr, std::string(d.vendor) + " " + d.product});
        }
        // a scan holds every drive it found; let them go so that an operation can grab one
        for (unsigned int i = 0; i < count; ++i)
            burn_drive_info_forget(&info[i], 0);
        if (info) burn_drive_info_free(info);
        DrainDiscMessages(none);
        return drives;
    }

    std::vector<TDiscSpeed> Speeds(const std::string& address) override {
        std::vector<TDiscSpeed> speeds;
        TPublishCallbacks none;
        if (!Start(none)) return speeds;
        // The drive is grabbed without the load flag, so listing speeds does not pull the tray in.
        TGrabbedDrive grabbed(address, false);
        burn_drive* drive = grabbed.Drive();
        if (!drive) {
            DrainDiscMessages(none);
            return speeds;
        }
        int profile = 0;
        char name[80] = {};
        // A failed profile read leaves 0, which keeps every entry below and rates factors at CD
        // speed.
        if (burn_disc_get_profile(drive, &profile, name) <= 0) profile = 0;
        burn_speed_descriptor* list = nullptr;
        if (burn_drive_get_speedlist(drive, &list) > 0) {
            for (burn_speed_descriptor* d = list; d; d = d->next) {
                if (d->write_speed <= 0) continue;
                // the list describes the loaded medium and may name a speed more than once
                if (d->profile_loaded > 0 && profile > 0 && d->profile_loaded != profile) continue;
                // Duplicates are judged by Value alone, so the first entry with a given speed is
                // the one kept.
                bool seen = false;
                for (const TDiscSpeed& s : speeds)
                    seen = seen || s.Value == d->write_speed;
                if (!seen)
                    speeds.push_back({d->write_speed, d->write_speed / SingleSpeed(profile)});
            }
            burn_drive_free_speedlist(&list);
        }
        // Fastest first, as the interface promises.
        std::sort(speeds.begin(), speeds.end(),
                  [](const TDiscSpeed& a, const TDiscSpeed& b) { return a.Value > b.Value; });
        DrainDiscMessages(none);
        return speeds;
    }

    TPublishResult WriteImage(const std::string& address, const std::string& image,
                              const TPublishCallbacks& callbacks, int speed) override {
        if (!Start(callbacks)) return TPublishResult::Failed;
        struct stat st {};
        // A stat failure gives its errno; a path that exists but is no regular file, such as a
        // folder, gives kErrorNotRegularFile.
        const int error = stat(image.c_str(), &st) != 0 ? errno
                          : S_ISREG(st.st_mode)         ? 0
                                                        : kErrorNotRegularFile;
        if (error) {
            Tell(u"Source File Error: " + FromUtf8(FileErrorText(error)), TMsgIcon::Error);
            return TPublishResult::Failed;
        }
        // The load flag closes an open tray so the medium can be read.
        TGrabbedDrive grabbed(address, true);
        burn_drive* drive = grabbed.Drive();
        if (!drive) {
            DrainDiscMessages(callbacks);
            Tell(u"There is no compatible device!", TMsgIcon::Information);
            return TPublishResult::Failed;
        }
        const burn_disc_status status = burn_disc_get_status(drive);
        // Only blank or appendable media are accepted; closed, full or missing media stop the
        // write here.
        if (status != BURN_DISC_BLANK && status != BURN_DISC_APPENDABLE) {
            Tell(u"Please insert writable media before continuing!", TMsgIcon::Information);
            return TPublishResult::Failed;
        }
        burn_write_opts* opts = burn_write_opts_new(drive);
        burn_disc* disc = burn_disc_create();
        burn_session* session = burn_session_create();
        burn_track* track = burn_track_create();
        burn_source* source = burn_file_source_new(image.c_str(), nullptr);
        // Frees in reverse order of creation; the source alone may be null, when the image could
        // not be opened as a source.
        auto release = [&] {
            if (source) burn_source_free(source);
            burn_track_free(track);
            burn_session_free(session);
            burn_disc_free(disc);
            burn_write_opts_free(opts);
        };
        burn_disc_add_session(disc, session, BURN_POS_END);
        burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
        bool ready = source && burn_track_set_source(track, source) == BURN_SOURCE_OK &&
                     burn_session_add_track(session, track, BURN_POS_END);
        burn_write_opts_set_perform_opc(opts, 0);
        burn_write_opts_set_multi(opts, 0); // a closed disc, as a player expects to find it
        char reasons[BURN_REASONS_LEN] = {};
        // The library chooses a write type fitting this disc and medium; when none fits, its
        // reasons are written to the log.
        if (ready && burn_write_opts_auto_write_type(opts, disc, reasons, 0) == BURN_WRITE_NONE) {
            callbacks.Line(TLogIcon::Error, reasons);
            ready = false;
        }
        if (!ready) {
            release();
            DrainDiscMessages(callbacks);
            Tell(u"Disc write can not be started!", TMsgIcon::Error);
            return TPublishResult::Failed;
        }
        const off_t space = burn_disc_available_space(drive, opts);
        // Both sides are in bytes: 700 MB free against an 800 MB image refuses the write before
        // anything is written.
        if (space < st.st_size) {
            release();
            Tell(u"Free space on the loaded disc is " + FromUtf8(MegaBytes(double(space))) +
                     u"\r\nThis data image requires " + FromUtf8(MegaBytes(double(st.st_size))) +
                     u" of free space!",
                 TMsgIcon::Information);
            return TPublishResult::Failed;
        }
        // A negative speed is treated as 0 too.
        burn_drive_set_speed(drive, 0, speed > 0 ? speed : 0); // 0: the fastest there is
        callbacks.Line(TLogIcon::None, "========== WRITE DATA TO CD/DVD ... ");
        callbacks.Line(TLogIcon::Progress, "Preparing image...");
        burn_disc_write(opts, disc);
        bool cancelled = false;
        Follow(drive, callbacks, cancelled);
        // A good write needs both the library's verdict and no cancel.
        const bool good = burn_drive_wrote_well(drive) && !cancelled;
        // The library objects are freed here, but the drive stays grabbed until the holder leaves
        // scope.
        release();
        if (cancelled) {
            callbacks.Line(TLogIcon::Error, "Write cancelled!");
            return TPublishResult::Cancelled;
        }
        if (!good) {
            callbacks.Line(TLogIcon::Error, "Write error!");
            Tell(u"Write Error: the drive did not write the image", TMsgIcon::Error);
            return TPublishResult::Failed;
        }
        callbacks.Line(TLogIcon::Success, "Write completed!");
        // Only a good write ejects; a failed or cancelled one leaves the medium in the drive.
        grabbed.Eject = true;
        return TPublishResult::Done;
    }

    bool Blank(const std::string& address, const TPublishCallbacks& callbacks) override {
        if (!Start(callbacks)) return false;
        TGrabbedDrive grabbed(address, true);
        burn_drive* drive = grabbed.Drive();
        if (!drive) {
            Tell(u"There is no compatible device!", TMsgIcon::Information);
            return false;
        }
        const burn_disc_status status = burn_disc_get_status(drive);
        // An empty or unready drive is told apart from a medium that cannot be erased, so each
        // case gets its own message.
        if (status == BURN_DISC_EMPTY || status == BURN_DISC_UNREADY) {
            Tell(u"No media loaded!", TMsgIcon::Information);
            return false;
        }
        if (!burn_disc_erasable(drive)) {
            Tell(u"The current media is not re-writable!", TMsgIcon::Information);
            return false;
        }
        callbacks.Line(TLogIcon::None, "========== ERASE DISC ... ");
        callbacks.Line(TLogIcon::Progress, "Erasing disc, please wait...");
        // The second argument 1 asks for the fast erase rather than a full one.
        burn_disc_erase(drive, 1);
        bool cancelled = false;
        Follow(drive, callbacks, cancelled);
        if (burn_drive_wrote_well(drive) && !cancelled) {
            callbacks.Line(TLogIcon::Success, "Erase operation complete!");
            return true;
        }
        callbacks.Line(TLogIcon::Error, "Error erasing disc!");
        return false;
    }

    bool Eject(const std::string& address) override {
        TPublishCallbacks none;
        if (!Start(none)) return false;
        TGrabbedDrive grabbed(address, false);
        // The flag is set before the check; when the grab failed there is no drive, and the
        // destructor ejects nothing.
        grabbed.Eject = true;
        if (grabbed.Drive()) return true;
        Tell(u"There is no compatible device!", TMsgIcon::Information);
        return false;
    }

    bool CloseTray(const std::string& address) override {
        TPublishCallbacks none;
        if (!Start(none)) return false;
        // grabbing with the load flag closes the tray
        TGrabbedDrive grabbed(address, true);
        if (grabbed.Drive()) return true;
        Tell(u"There is no compatible device!", TMsgIcon::Information);
        return false;
    }
};

} // namespace

// A factor of 8.0 becomes "8.00x".
std::string SpeedText(double factor) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2fx", factor);
    return text;
}

// Divides by 1048576: 12939428 bytes becomes "12.34 MB".
std::string MegaBytes(double bytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f MB", bytes / 1048576.0);
    return text;
}

// Each call returns a new engine; the libraries beneath are started only once, whichever engine
// asks first.
std::unique_ptr<IDiscEngine> MakeDiscEngine() {
    return std::make_unique<TBurnEngine>();
}

} // namespace vl
