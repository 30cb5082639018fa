#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vl {

// A player of one media file, as the media objects and the sound channels drive it. Positions
// and lengths are milliseconds. The front end implements it on the platform's media back end;
// tests script it.
class IMediaDevice {
public:
    virtual ~IMediaDevice() = default;
    // False when the file cannot be opened.
    virtual bool Open(const std::string& fileName) = 0;
    virtual void Close() = 0;
    virtual bool Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Rewind() = 0;
    virtual void Seek(int64_t position) = 0;
    virtual bool Stopped() const = 0;
    virtual bool Playing() const = 0;
    virtual int64_t Position() const = 0;
    virtual int64_t Length() const = 0;
    // Called when a play reaches its end or a command completes.
    std::function<void()> OnCompleted;
    // Back ends that open in the background report the length, or a failure, later.
    std::function<void()> OnLengthKnown;
    std::function<void()> OnFailed;
};

using TMediaDeviceFactory = std::function<std::unique_ptr<IMediaDevice>()>;

} // namespace vl
