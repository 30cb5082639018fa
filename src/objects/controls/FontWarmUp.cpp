#include "objects/controls/FontWarmUp.h"

#include "gfx/FontLookup.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <system_error>

namespace vl {

namespace {

std::mutex gCurrentMutex;
TFontWarmUp* gCurrent = nullptr;

} // namespace

TFontWarmUp::TFontWarmUp() {
    try {
        FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return; // no thread to spare: the first text does the work, as it would anyway
    }
    std::lock_guard lock(gCurrentMutex);
    if (!gCurrent) gCurrent = this;
}

TFontWarmUp::~TFontWarmUp() {
    {
        std::lock_guard lock(gCurrentMutex);
        if (gCurrent == this) gCurrent = nullptr;
    }
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_one();
    if (FThread.joinable()) FThread.join();
}

void TFontWarmUp::Prefetch(const QString& family, int pixelSize, bool bold, bool italic) {
    std::lock_guard lock(gCurrentMutex);
    if (gCurrent) gCurrent->Add({family, pixelSize, bold, italic});
}

void TFontWarmUp::Add(TRequest request) {
    {
        std::lock_guard lock(FMutex);
        if (FStop || !FAsked.emplace(request.Family, request.Bold, request.Italic).second) return;
        FQueue.push_back(std::move(request));
    }
    FWake.notify_one();
}

void TFontWarmUp::Run() {
    // fontconfig's own set-up first, so that it is not done twice at once
    AwaitFontLookup();
    QFontDatabase::families();
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FStop || !FQueue.empty(); });
        if (FStop) return;
        const TRequest request = std::move(FQueue.front());
        FQueue.pop_front();
        lock.unlock();
        // a font of this thread's own: the control's font object is not shared across threads
        QFont font(request.Family);
        font.setPixelSize(request.PixelSize);
        font.setBold(request.Bold);
        font.setItalic(request.Italic);
        QFontMetrics(font).height();
        lock.lock();
    }
}

} // namespace vl
