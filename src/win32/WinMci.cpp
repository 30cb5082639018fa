/*
 * Resolves the two winmm functions through LoadLibraryW and GetProcAddress the first time either
 * wrapper runs. It keeps the pointers in a function-local static. When the library or a function
 * is missing, each wrapper returns a fallback value instead of calling it.
 */
#include "win32/WinMci.h"

namespace vl {

namespace {

struct TMci {
    decltype(&mciSendStringW) Send = nullptr;
    decltype(&mciGetDeviceIDW) DeviceId = nullptr;
};

const TMci& Mci() {
    // The static is initialized exactly once, on first call. The module handle is never freed, so
    // the resolved pointers stay valid for the rest of the run.
    static const TMci mci = [] {
        TMci m;
        if (HMODULE library = LoadLibraryW(L"winmm.dll")) {
            m.Send = reinterpret_cast<decltype(&mciSendStringW)>(
                reinterpret_cast<void*>(GetProcAddress(library, "mciSendStringW")));
            m.DeviceId = reinterpret_cast<decltype(&mciGetDeviceIDW)>(
                reinterpret_cast<void*>(GetProcAddress(library, "mciGetDeviceIDW")));
        }
        return m;
    }();
    return mci;
}

} // namespace

MCIERROR MciSend(const wchar_t* command, wchar_t* answer, UINT answerSize, HWND notify) {
    // MCIERR_DEVICE_NOT_INSTALLED when the system has no media control interface
    return Mci().Send ? Mci().Send(command, answer, answerSize, notify)
                      : MCIERR_DEVICE_NOT_INSTALLED;
}

MCIDEVICEID MciDeviceId(const wchar_t* alias) {
    // Without the function the answer is 0, the same as for an unknown alias.
    return Mci().DeviceId ? Mci().DeviceId(alias) : 0;
}

} // namespace vl
