#pragma once

#include <string>

namespace vl {

// Two channels: 0 sounds, 1 background music. A missing file plays nothing silently; starting a
// channel replaces what it played; stopping an idle channel does nothing.
class ISoundService {
public:
    virtual ~ISoundService() = default;
    virtual void PlaySound(int player, const std::string& fileName, bool loop) = 0;
    virtual void StopSound(int player) = 0;
};

constexpr int kSoundPlayer = 0;
constexpr int kMusicPlayer = 1;

} // namespace vl
