#include "win32/WinSound.h"

#include "model/Utf16.h"
#include "win32/WinApi.h"
#include "win32/WinMci.h"

#include <algorithm>

namespace vl {

namespace {

class TMciDevice : public IMediaDevice {
public:
    TMciDevice() {
        static int next = 0;
        FAlias = L"velloran_sound" + std::to_wstring(next++);
    }
    ~TMciDevice() override { Close(); }

    bool Open(const std::string& fileName) override {
        Close();
        std::wstring path = WideOf(FromUtf8(fileName));
        std::replace(path.begin(), path.end(), L'/', L'\\');
        if (path.find(L'"') != std::wstring::npos) return false;
        FOpen = Send(L"open \"" + path + L"\" type mpegvideo alias " + FAlias);
        if (FOpen) Send(L"set " + FAlias + L" time format milliseconds");
        return FOpen;
    }
    void Close() override {
        if (FOpen) Send(L"close " + FAlias);
        FOpen = false;
    }
    bool Play() override { return FOpen && Send(L"play " + FAlias); }
    void Pause() override {
        if (FOpen) Send(L"pause " + FAlias);
    }
    void Stop() override {
        if (FOpen) Send(L"stop " + FAlias);
    }
    void Rewind() override {
        if (FOpen) Send(L"seek " + FAlias + L" to start");
    }
    void Seek(int64_t position) override {
        if (FOpen)
            Send(L"seek " + FAlias + L" to " + std::to_wstring(std::max<int64_t>(0, position)));
    }
    bool Stopped() const override { return !FOpen || Status(L"mode") == L"stopped"; }
    bool Playing() const override { return FOpen && Status(L"mode") == L"playing"; }
    int64_t Position() const override { return Number(L"position"); }
    int64_t Length() const override { return Number(L"length"); }

private:
    static bool Send(const std::wstring& command) {
        return MciSend(command.c_str(), nullptr, 0, nullptr) == 0;
    }
    std::wstring Status(const wchar_t* item) const {
        wchar_t answer[64] = {};
        const std::wstring command = L"status " + FAlias + L" " + item;
        if (MciSend(command.c_str(), answer, 64, nullptr) != 0) return {};
        return answer;
    }
    int64_t Number(const wchar_t* item) const {
        if (!FOpen) return 0;
        const std::wstring text = Status(item);
        int64_t value = 0;
        for (wchar_t c : text) {
            if (c < L'0' || c > L'9' || value > (int64_t(1) << 50)) break;
            value = value * 10 + (c - L'0');
        }
        return value;
    }

    std::wstring FAlias;
    bool FOpen = false;
};

TSoundChannels* gTicking = nullptr;

} // namespace

std::unique_ptr<IMediaDevice> MakeMciDevice() {
    return std::make_unique<TMciDevice>();
}

TWinSound::TWinSound() : FChannels([] { return MakeMciDevice(); }) {
    gTicking = &FChannels;
    FTimer = SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR, DWORD) {
        if (gTicking) gTicking->Tick();
    });
}

TWinSound::~TWinSound() {
    if (FTimer) KillTimer(nullptr, FTimer);
    gTicking = nullptr;
}

void TWinSound::PlaySound(int player, const std::string& fileName, bool loop) {
    FChannels.PlaySound(player, fileName, loop);
}

void TWinSound::StopSound(int player) {
    FChannels.StopSound(player);
}

} // namespace vl
