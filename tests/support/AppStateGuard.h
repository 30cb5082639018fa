#pragma once

#include "app/AppState.h"

namespace vl::test {

// Restores the process-wide state that a test changes.
class TAppStateGuard {
public:
    TAppStateGuard() : FSaved(AppState()) {}
    ~TAppStateGuard() { AppState() = FSaved; }
    TAppStateGuard(const TAppStateGuard&) = delete;
    TAppStateGuard& operator=(const TAppStateGuard&) = delete;

private:
    TAppState FSaved;
};

} // namespace vl::test
