#include "publish/DiscLibraries.h"

// libburn declares itself in a namespace of its own in C++; libisofs then brings its own copy
// of the data source type.
#define LIBISOFS_WITHOUT_LIBBURN
#include <cstdint>
#include <libburn/libburn.h>
#include <libisofs/libisofs.h>
#include <mutex>
#include <string>

namespace vl {

using namespace burn;

bool InitDiscLibraries() {
    static bool started = false;
    static std::once_flag once;
    std::call_once(once, [] {
        if (iso_init() < 0) return;
        if (!burn_initialize()) return;
        // names on disk are UTF-8 whatever the locale says
        char charset[] = "UTF-8";
        iso_set_local_charset(charset, 0);
        char queue[] = "WARNING", print[] = "NEVER", id[] = "velloran: ";
        iso_set_msgs_severities(queue, print, id);
        burn_msgs_set_severities(queue, print, id);
        started = true;
    });
    return started;
}

void DrainDiscMessages(const TPublishCallbacks& callbacks) {
    char minimum[] = "WARNING";
    char text[ISO_MSGS_MESSAGE_LEN], severity[80];
    int code = 0, id = 0;
    while (iso_obtain_msgs(minimum, &code, &id, text, severity) > 0)
        callbacks.Line(std::string(severity) == "WARNING" ? TLogIcon::Progress : TLogIcon::Error,
                       text);
    int osError = 0;
    while (burn_msgs_obtain(minimum, &code, text, &osError, severity) > 0)
        callbacks.Line(std::string(severity) == "WARNING" ? TLogIcon::Progress : TLogIcon::Error,
                       text);
}

} // namespace vl
