#include "win32/WinSound.h"

#include "model/Utf16.h"
#include "win32/WinApi.h"
#include "win32/WinMci.h"

#include <algorithm>

namespace vl {

namespace {

bool Send(const std::wstring& command, HWND notify = nullptr) {
    return MciSend(command.c_str(), nullptr, 0, notify) == 0;
}

TSoundChannels* gTicking = nullptr;

} // namespace

TMciDevice::TMciDevice(HWND parent, HWND notify) : FParent(parent), FNotify(notify) {
    static int next = 0;
    FAlias = L"velloran_media" + std::to_wstring(next++);
}

TMciDevice::~TMciDevice() {
    Close();
}

bool TMciDevice::Open(const std::string& fileName) {
    Close();
    std::wstring path = WideOf(FromUtf8(fileName));
    std::replace(path.begin(), path.end(), L'/', L'\\');
    // a quote would end the name inside the command and start a command of its own
    if (path.empty() || path.find(L'"') != std::wstring::npos) return false;
    std::wstring command = L"open \"" + path + L"\" type mpegvideo alias " + FAlias;
    if (FParent)
        command += L" style child parent " + std::to_wstring(reinterpret_cast<uintptr_t>(FParent));
    FOpen = Send(command);
    if (!FOpen) return false;
    Send(L"set " + FAlias + L" time format milliseconds");
    FitWindow();
    return true;
}

void TMciDevice::Close() {
    if (FOpen) Send(L"close " + FAlias);
    FOpen = false;
}

bool TMciDevice::Play() {
    return FOpen && Send(L"play " + FAlias + L" notify", FNotify);
}

void TMciDevice::Pause() {
    if (FOpen) Send(L"pause " + FAlias);
}

void TMciDevice::Stop() {
    if (FOpen) Send(L"stop " + FAlias);
}

void TMciDevice::Rewind() {
    if (FOpen) Send(L"seek " + FAlias + L" to start");
}

void TMciDevice::Seek(int64_t position) {
    if (FOpen) Send(L"seek " + FAlias + L" to " + std::to_wstring(std::max<int64_t>(0, position)));
}

bool TMciDevice::Stopped() const {
    return !FOpen || Status(L"mode") == L"stopped";
}

bool TMciDevice::Playing() const {
    return FOpen && Status(L"mode") == L"playing";
}

int64_t TMciDevice::Position() const {
    return Number(L"position");
}

int64_t TMciDevice::Length() const {
    return Number(L"length");
}

void TMciDevice::FitWindow() {
    if (!FOpen || !FParent) return;
    RECT r{};
    GetClientRect(FParent, &r);
    Send(L"put " + FAlias + L" window at 0 0 " + std::to_wstring(r.right) + L" " +
         std::to_wstring(r.bottom));
}

bool TMciDevice::IsDevice(UINT id) const {
    return FOpen && MciDeviceId(FAlias.c_str()) == MCIDEVICEID(id);
}

std::wstring TMciDevice::Status(const wchar_t* item) const {
    wchar_t answer[64] = {};
    const std::wstring command = L"status " + FAlias + L" " + item;
    if (MciSend(command.c_str(), answer, 64, nullptr) != 0) return {};
    return answer;
}

int64_t TMciDevice::Number(const wchar_t* item) const {
    if (!FOpen) return 0;
    const std::wstring text = Status(item);
    int64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9' || value > (int64_t(1) << 50)) break;
        value = value * 10 + (c - L'0');
    }
    return value;
}

TWinSound::TWinSound() : FChannels([] { return std::make_unique<TMciDevice>(); }) {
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
