#pragma once

#include "win32/WinApi.h"

#include <mmsystem.h>

namespace vl {

// The media control interface, loaded on first use: loading it starts the system's audio
// drivers, which a menu without sound or media should not wait for.
MCIERROR MciSend(const wchar_t* command, wchar_t* answer, UINT answerSize, HWND notify);
MCIDEVICEID MciDeviceId(const wchar_t* alias);

} // namespace vl
