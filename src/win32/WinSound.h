#pragma once

#include "objects/media/MediaDevice.h"
#include "objects/media/SoundChannels.h"
#include "win32/WinApi.h"

#include <memory>

namespace vl {

// One file on the system's media control interface, under an alias of its own. With a parent
// window its picture (a video) shows in that window, and the ends of its plays are told to
// notify as MM_MCINOTIFY with the device's id.
class TMciDevice : public IMediaDevice {
public:
    explicit TMciDevice(HWND parent = nullptr, HWND notify = nullptr);
    ~TMciDevice() override;
    TMciDevice(const TMciDevice&) = delete;
    TMciDevice& operator=(const TMciDevice&) = delete;

    bool Open(const std::string& fileName) override;
    void Close() override;
    bool Play() override;
    void Pause() override;
    void Stop() override;
    void Rewind() override;
    void Seek(int64_t position) override;
    bool Stopped() const override;
    bool Playing() const override;
    int64_t Position() const override;
    int64_t Length() const override;

    // The picture fills the parent's client.
    void FitWindow();
    bool IsDevice(UINT id) const;

private:
    std::wstring Status(const wchar_t* item) const;
    int64_t Number(const wchar_t* item) const;

    HWND FParent, FNotify;
    std::wstring FAlias;
    bool FOpen = false;
};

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
