#pragma once

#include "publish/Publish.h"

#include <memory>
#include <string>
#include <vector>

namespace vl {

struct TDiscDrive {
    std::string Address; // what the engine's operations take: /dev/sr0, or stdio:FILE
    std::string Name;    // vendor and product, for a list
};

// The disc engine: writer drives and what can be done with them. Every operation reports its
// failures through the message service with the texts of the disc dialog, and its progress and
// events through the callbacks.
class IDiscEngine {
public:
    virtual ~IDiscEngine() = default;
    // The drives that can write, in the system's order. Empty when there is none.
    virtual std::vector<TDiscDrive> Drives() = 0;
    // Writes an image file as one closed session after checking that the medium is writable
    // and has room; ejects after a good write.
    virtual TPublishResult WriteImage(const std::string& drive, const std::string& image,
                                      const TPublishCallbacks& callbacks) = 0;
    // A quick erase of a rewritable medium.
    virtual bool Blank(const std::string& drive, const TPublishCallbacks& callbacks) = 0;
    virtual bool Eject(const std::string& drive) = 0;
    virtual bool CloseTray(const std::string& drive) = 0;
};

// The engine on the system's burning library; drives named stdio:FILE write into a file, which is
// how the tests burn.
std::unique_ptr<IDiscEngine> MakeDiscEngine();

// "12.34 MB": bytes in MB with two decimals, as the free-space message shows them.
std::string MegaBytes(double bytes);

} // namespace vl
