/*
 * Runs one piece of publishing work at a time on its own thread and hands its log lines, progress
 * and result back to the owner's thread as calls queued on this object, so they arrive in the
 * order the work made them. Construction installs this object as the message service and keeps the
 * one it replaced. The destructor restores that service once the thread has been joined. Start
 * sets the busy flag; a queued call clears it just before done runs, so done may start new work.
 * FCancel is the only state the worker reads, and FPermille the only state it writes.
 */
#include "designer/publish/BackgroundWork.h"

#include "model/Utf16.h"

#include <QMetaObject>
#include <algorithm>

namespace vl {

TBackgroundWork::TBackgroundWork(QObject* parent)
    : QObject(parent), FPrevious(SetMessageService(this)), FOwner(std::this_thread::get_id()) {}

TBackgroundWork::~TBackgroundWork() {
    FCancel = true;
    Join();
    SetMessageService(FPrevious);
}

void TBackgroundWork::Join() {
    if (FThread.joinable()) FThread.join();
}

void TBackgroundWork::Post(std::function<void()> call) {
    // queued on this object: dropped with it when the owner has gone
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

bool TBackgroundWork::Start(TWork work, std::function<void(TPublishResult)> done) {
    if (FBusy) return false;
    // A std::thread that still holds a finished thread must be joined before it is assigned, or
    // the assignment calls std::terminate.
    Join();
    FBusy = true;
    FCancel = false;
    // -2 is never a value Progress reports, so the first report always gets through, even a -1 for
    // an unknown total.
    FPermille = -2;
    FThread = std::thread([this, work = std::move(work), done = std::move(done)] {
        TPublishCallbacks callbacks;
        callbacks.Cancel = &FCancel;
        callbacks.Log = [this](TLogIcon icon, const std::string& text) {
            Post([this, icon, line = QString::fromStdString(text)] {
                if (Log) Log(icon, line);
            });
        };
        callbacks.Progress = [this](uint64_t done, uint64_t total) {
            // For example, 250 of 1000 gives 250, and 1200 of 1000 is clamped to 1000. A total of
            // 0 gives -1, which leaves the bar waiting for a total.
            const int permille = total ? int(std::min<uint64_t>(done, total) * 1000 / total) : -1;
            // one event per step of the bar, not per chunk
            if (FPermille.exchange(permille) == permille) return;
            Post([this, permille] {
                if (Progress) Progress(permille);
            });
        };
        const TPublishResult result = work(callbacks);
        Post([this, result, done] {
            // The worker has already posted its last call here, so this join only waits for the
            // thread to exit. FBusy is cleared before done runs, so done may call Start.
            Join();
            FBusy = false;
            if (done) done(result);
        });
    });
    return true;
}

TModalResult TBackgroundWork::ShowMessage(std::u16string_view text, std::u16string_view caption,
                                          TMsgIcon icon, TMsgButtons buttons) {
    // the service that was in force shows it, the stderr one when there was none
    auto show = [previous = FPrevious](std::u16string text, std::u16string caption, TMsgIcon icon,
                                       TMsgButtons buttons) {
        TStderrMessageService stderrService;
        IMessageService& service = previous ? *previous : stderrService;
        return service.ShowMessage(text, caption, icon, buttons);
    };
    if (std::this_thread::get_id() == FOwner)
        return show(std::u16string(text), std::u16string(caption), icon, buttons);
    Post([show, text = std::u16string(text), caption = std::u16string(caption), icon, buttons] {
        show(text, caption, icon, buttons);
    });
    // Off the owner's thread the message is only queued, so the answer is made up here: mrOk for
    // an Ok box and mrCancel for any other.
    return buttons == TMsgButtons::Ok ? TModalResult::mrOk : TModalResult::mrCancel;
}

} // namespace vl
