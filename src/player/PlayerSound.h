#pragma once

#include "objects/media/SoundChannels.h"
#include "player/ActionEngine.h"

#include <QTimer>

namespace vl {

// The player's two sound channels on the multimedia module (loaded by the first sound that
// plays), with their one-second loop timer. Goes before the application object.
class TPlayerSound : public ISoundService {
public:
    TPlayerSound();
    void PlaySound(int player, const std::string& fileName, bool loop) override;
    void StopSound(int player) override;

private:
    TSoundChannels FChannels;
    QTimer FTimer;
};

} // namespace vl
