#include "player/PlayerSound.h"

#include "objects/media/SoundChannels.h"
#include "objects/modules/Modules.h"

#include <QTimer>

namespace vl {

namespace {

class TPlayerSound : public ISoundService {
public:
    TPlayerSound()
        : FChannels([]() -> std::unique_ptr<IMediaDevice> {
              IMultimediaModule* module = MultimediaModule();
              return module ? module->CreateDevice(nullptr) : nullptr;
          }) {
        FTimer.setInterval(1000);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { FChannels.Tick(); });
        FTimer.start();
    }
    void PlaySound(int player, const std::string& fileName, bool loop) override {
        FChannels.PlaySound(player, fileName, loop);
    }
    void StopSound(int player) override { FChannels.StopSound(player); }

private:
    TSoundChannels FChannels;
    QTimer FTimer;
};

std::unique_ptr<TPlayerSound>& Instance() {
    static std::unique_ptr<TPlayerSound> sound;
    return sound;
}

} // namespace

ISoundService& PlayerSound() {
    if (!Instance()) Instance() = std::make_unique<TPlayerSound>();
    return *Instance();
}

void ReleasePlayerSound() { Instance().reset(); }

} // namespace vl
