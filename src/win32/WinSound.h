#pragma once

#include "objects/media/MediaDevice.h"
#include "objects/media/SoundChannels.h"

#include <memory>

namespace vl {

// One file on the system's media control interface, under an alias of its own.
std::unique_ptr<IMediaDevice> MakeMciDevice();

// The two sound channels on MCI, with their one-second tick that starts a looping channel again.
class TWinSound : public ISoundService {
public:
    TWinSound();
    ~TWinSound() override;
    TWinSound(const TWinSound&) = delete;
    TWinSound& operator=(const TWinSound&) = delete;

    void PlaySound(int player, const std::string& fileName, bool loop) override;
    void StopSound(int player) override;

private:
    TSoundChannels FChannels;
    uintptr_t FTimer = 0;
};

} // namespace vl
