#pragma once

#include <thread>

namespace vl {

// Qt fills its font database on the first text a widget measures or draws, which on a busy form
// comes after every object is made. Made while the application starts, it fills the database on a
// second thread meanwhile; a widget that needs it sooner waits for it. Ends before the application.
class TFontWarmUp {
public:
    TFontWarmUp(); // after the application is made
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

private:
    std::thread FThread;
};

} // namespace vl
