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

// A write speed a drive offers for the loaded medium.
struct TDiscSpeed {
    int Value = 0;     // what a write takes: 1000 bytes a second; 0 is the fastest there is
    double Factor = 0; // in multiples of the medium's single speed
};

// The disc engine: writer drives and what can be done with them. Every operation reports its
// failures through the message service with the texts of the disc dialog, and its progress and
// events through the callbacks.
class IDiscEngine {
public:
    virtual ~IDiscEngine() = default;
    // The drives that can write, in the system's order. Empty when there is none.
    virtual std::vector<TDiscDrive> Drives() = 0;
    // The write speeds for the medium in the drive, fastest first; empty when the drive names
    // none (then only the fastest is offered).
    virtual std::vector<TDiscSpeed> Speeds(const std::string& drive) = 0;
    // Writes an image file as one closed session after checking that the medium is writable
    // and has room; ejects after a good write. speed is a TDiscSpeed::Value.
    virtual TPublishResult WriteImage(const std::string& drive, const std::string& image,
                                      const TPublishCallbacks& callbacks, int speed = 0) = 0;
    // A quick erase of a rewritable medium.
    virtual bool Blank(const std::string& drive, const TPublishCallbacks& callbacks) = 0;
    virtual bool Eject(const std::string& drive) = 0;
    virtual bool CloseTray(const std::string& drive) = 0;
};

// The engine on the system's burning library; drives named stdio:FILE write into a file, which is
// how the tests burn.
std::unique_ptr<IDiscEngine> MakeDiscEngine();

// "8.00x": a speed factor as the speed list shows it.
std::string SpeedText(double factor);

// "12.34 MB": bytes in MB with two decimals, as the free-space message shows them.
std::string MegaBytes(double bytes);

} // namespace vl
