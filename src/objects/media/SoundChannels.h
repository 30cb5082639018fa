#pragma once

#include "objects/media/MediaDevice.h"
#include "objects/media/SoundService.h"

#include <array>

namespace vl {

// The two sound channels of the play-sound and play-music commands: a missing file plays
// nothing and says nothing, a new sound replaces what the channel played, a looping channel
// starts again on the one-second tick once it has stopped.
class TSoundChannels : public ISoundService {
public:
    explicit TSoundChannels(TMediaDeviceFactory makeDevice);

    void PlaySound(int player, const std::string& fileName, bool loop) override;
    void StopSound(int player) override;
    void Tick();

private:
    struct TChannel {
        std::unique_ptr<IMediaDevice> Device;
        bool PlayOK = false;
        bool Loop = false;
    };
    TMediaDeviceFactory FMakeDevice;
    std::array<TChannel, 2> FChannels;
};

} // namespace vl
