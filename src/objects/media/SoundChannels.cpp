#include "objects/media/SoundChannels.h"

#include "model/FileSystem.h"

namespace vl {

TSoundChannels::TSoundChannels(TMediaDeviceFactory makeDevice)
    : FMakeDevice(std::move(makeDevice)) {}

void TSoundChannels::PlaySound(int player, const std::string& fileName, bool loop) {
    if (player != kSoundPlayer && player != kMusicPlayer) return;
    TChannel& c = FChannels[size_t(player)];
    c.PlayOK = false;
    if (c.Device) c.Device->Close();
    if (fileName.empty() || sys::PathKindOf(fileName) != sys::TPathKind::Regular) return;
    if (!c.Device) c.Device = FMakeDevice ? FMakeDevice() : nullptr;
    if (!c.Device || !c.Device->Open(fileName) || !c.Device->Play()) return;
    c.PlayOK = true;
    c.Loop = loop;
}

void TSoundChannels::StopSound(int player) {
    if (player != kSoundPlayer && player != kMusicPlayer) return;
    TChannel& c = FChannels[size_t(player)];
    c.Loop = false;
    if (!c.Device) return;
    if (c.Device->Playing()) c.Device->Stop();
    c.Device->Close();
}

void TSoundChannels::Tick() {
    for (TChannel& c : FChannels) {
        if (c.Loop && c.PlayOK && c.Device && c.Device->Stopped()) {
            c.Device->Rewind();
            c.Device->Play();
        }
    }
}

} // namespace vl
