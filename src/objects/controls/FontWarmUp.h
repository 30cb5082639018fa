#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

namespace vl {

// Qt fills its font database on the first text a widget measures or draws, and looks up the
// stand-ins for a family that is not installed the first time that family is used; on a busy form
// both come after every object is made. Made while the application starts, this does both on a
// second thread meanwhile: the database at once, each family as a control is given its font. A
// widget that needs either sooner waits for it. Ends before the application.
class TFontWarmUp {
public:
    TFontWarmUp(); // after the application is made
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    // A family a control is about to use; nothing while no warm-up runs.
    static void Prefetch(const QString& family, int pixelSize, bool bold, bool italic);

private:
    struct TRequest {
        QString Family;
        int PixelSize;
        bool Bold, Italic;
    };
    void Run();
    void Add(TRequest request);

    std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<TRequest> FQueue;
    std::set<std::tuple<QString, bool, bool>> FAsked;
    bool FStop = false;
    std::thread FThread;
};

} // namespace vl
