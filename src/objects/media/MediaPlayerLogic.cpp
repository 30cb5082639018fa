#include "objects/media/MediaPlayerLogic.h"

#include <algorithm>

namespace vl {

TMediaPlayerLogic::TMediaPlayerLogic(IMediaDevice& device) : FDevice(device) {
    FDevice.OnCompleted = [this] { Completed(); };
    FDevice.OnLengthKnown = [this] { LengthKnown(); };
    FDevice.OnFailed = [this] {
        Error = true;
        Enabled = {false, false, false};
        SliderEnabled = false;
    };
}

void TMediaPlayerLogic::SetFilename(const std::string& path) {
    FileName = path;
    if (path.empty()) return;
    if (!FDevice.Open(path)) {
        Error = true;
        return;
    }
    SliderEnabled = true;
    LengthKnown();
    SliderPosition = 0;
    Error = false;
}

void TMediaPlayerLogic::LengthKnown() {
    SliderMax = FDevice.Length();
    SliderPage = std::max<int64_t>(1, SliderMax / 10);
}

void TMediaPlayerLogic::Play() {
    if (Error || FileName.empty()) return;
    if (!FDevice.Play()) {
        Error = true;
        return;
    }
    LastButton = TMediaButton::Play;
    Enabled = {false, true, true};
    FollowPosition();
}

void TMediaPlayerLogic::ButtonPressed(TMediaButton button) {
    if (Error) return;
    LastButton = button;
    switch (button) {
    case TMediaButton::Play:
        if (!FDevice.Play()) Error = true;
        Enabled = {false, true, true};
        break;
    case TMediaButton::Pause:
        FDevice.Pause();
        Enabled = {false, true, true};
        break;
    case TMediaButton::Stop:
        FDevice.Stop();
        FDevice.Rewind();
        OnlyPlay();
        break;
    }
    FollowPosition();
}

void TMediaPlayerLogic::Completed() {
    if (FDevice.Stopped()) OnlyPlay();
    FollowPosition();
}

void TMediaPlayerLogic::Tick() {
    if (Error) return;
    FollowPosition();
    if (FDevice.Stopped()) {
        OnlyPlay();
        if (IsRepeat && LastButton != TMediaButton::Stop) Play();
    }
}

void TMediaPlayerLogic::SliderMoved(int64_t position) {
    if (Error) return;
    FDevice.Seek(position);
    FDevice.Stop();
    LastButton = TMediaButton::Stop;
    OnlyPlay();
    SliderPosition = position;
}

void TMediaPlayerLogic::OnlyPlay() { Enabled = {true, false, false}; }

void TMediaPlayerLogic::FollowPosition() { SliderPosition = FDevice.Position(); }

} // namespace vl
