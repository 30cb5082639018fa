#pragma once

// Publishing work off the user-interface thread: one piece of work at a time on a thread of its
// own, its log lines, progress and messages handed to the owner's thread in the order they came.

#include "model/Messages.h"
#include "publish/Publish.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace vl {

class TBackgroundWork : public QObject, private IMessageService {
public:
    using TWork = std::function<TPublishResult(const TPublishCallbacks&)>;

    explicit TBackgroundWork(QObject* parent = nullptr);
    // Asks running work to stop and waits for it; what it still reports is dropped.
    ~TBackgroundWork() override;

    bool Busy() const { return FBusy; }
    // Runs work; done gets its result on this thread once every line before it has arrived.
    // False when work is running already.
    bool Start(TWork work, std::function<void(TPublishResult)> done);
    // Asks the running work to stop at its next check.
    void Cancel() { FCancel = true; }

    std::function<void(TLogIcon icon, const QString& text)> Log;
    // 0..1000; -1 while the total is not known
    std::function<void(int permille)> Progress;

private:
    // Messages of the work are shown on this thread, after the lines before them; the work goes
    // on without waiting for them, since none of its messages asks a question.
    TModalResult ShowMessage(std::u16string_view text, std::u16string_view caption, TMsgIcon icon,
                             TMsgButtons buttons) override;
    void Post(std::function<void()> call);
    void Join();

    IMessageService* FPrevious = nullptr;
    std::thread FThread;
    std::thread::id FOwner;
    std::atomic<bool> FCancel{false};
    std::atomic<int> FPermille{-2};
    bool FBusy = false;
};

} // namespace vl
