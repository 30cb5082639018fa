#include "player/FontWarmUp.h"

#include "gfx/FontLookup.h"

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

namespace vl {

TFontWarmUp::TFontWarmUp() {
    try {
        FThread = std::thread([] {
            // fontconfig's own set-up first, so that it is not done twice at once
            AwaitFontLookup();
            QFontDatabase::families();
        });
    } catch (const std::system_error&) {
        // no thread to spare: the first text fills the database, as it would anyway
    }
}

TFontWarmUp::~TFontWarmUp() {
    if (FThread.joinable()) FThread.join();
}

} // namespace vl
