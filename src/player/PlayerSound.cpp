#include "player/PlayerSound.h"

#include "objects/modules/Modules.h"

namespace vl {

TPlayerSound::TPlayerSound()
    : FChannels([]() -> std::unique_ptr<IMediaDevice> {
          IMultimediaModule* module = MultimediaModule();
          return module ? module->CreateDevice(nullptr) : nullptr;
      }) {
    FTimer.setInterval(1000);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { FChannels.Tick(); });
    FTimer.start();
}

void TPlayerSound::PlaySound(int player, const std::string& fileName, bool loop) {
    FChannels.PlaySound(player, fileName, loop);
}

void TPlayerSound::StopSound(int player) { FChannels.StopSound(player); }

} // namespace vl
