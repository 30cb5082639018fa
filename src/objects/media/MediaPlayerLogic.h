#pragma once

#include "objects/media/MediaDevice.h"

namespace vl {

enum class TMediaButton { Play, Pause, Stop };

// The media player object's behaviour without its widgets: opening, playing, the control-bar
// buttons and which of them are enabled, the position slider, repeat and the error state. The
// widgets follow its fields after each call.
class TMediaPlayerLogic {
public:
    explicit TMediaPlayerLogic(IMediaDevice& device);

    bool IsRepeat = true;
    bool Error = true; // until a file has been opened
    std::string FileName;
    TMediaButton LastButton = TMediaButton::Stop;
    struct {
        bool Play = false, Pause = false, Stop = false;
    } Enabled;
    bool SliderEnabled = false;
    int64_t SliderMax = 0;
    int64_t SliderPage = 1;
    int64_t SliderPosition = 0;

    // A native path; an empty name opens nothing.
    void SetFilename(const std::string& path);
    void Play();
    void ButtonPressed(TMediaButton button);
    // The device finished a command or reached the end.
    void Completed();
    // The one-second timer.
    void Tick();
    // The user moved the slider (moves by the system do not come here).
    void SliderMoved(int64_t position);
    // The length is known later than the opening on some back ends.
    void LengthKnown();

private:
    void OnlyPlay();
    void FollowPosition();
    IMediaDevice& FDevice;
};

} // namespace vl
