#include "win32/WinMessages.h"

#include "win32/WinApi.h"

namespace vl {

TModalResult TWinMessageService::ShowMessage(std::u16string_view text, std::u16string_view caption,
                                             TMsgIcon icon, TMsgButtons buttons) {
    UINT type = MB_TASKMODAL;
    switch (icon) {
    case TMsgIcon::Error:
        type |= MB_ICONERROR;
        break;
    case TMsgIcon::Warning:
        type |= MB_ICONWARNING;
        break;
    case TMsgIcon::Information:
        type |= MB_ICONINFORMATION;
        break;
    case TMsgIcon::Question:
        type |= MB_ICONQUESTION;
        break;
    case TMsgIcon::None:
        break;
    }
    switch (buttons) {
    case TMsgButtons::Ok:
        type |= MB_OK;
        break;
    case TMsgButtons::OkCancel:
        type |= MB_OKCANCEL;
        break;
    case TMsgButtons::YesNo:
        type |= MB_YESNO;
        break;
    case TMsgButtons::YesNoCancel:
        type |= MB_YESNOCANCEL;
        break;
    }
    const std::wstring wideText = WideOf(text), wideCaption = WideOf(caption);
    HWND owner = GetActiveWindow();
    switch (MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(), type)) {
    case IDOK:
        return TModalResult::mrOk;
    case IDCANCEL:
        return TModalResult::mrCancel;
    case IDYES:
        return TModalResult::mrYes;
    case IDNO:
        return TModalResult::mrNo;
    default:
        return TModalResult::mrNone;
    }
}

} // namespace vl
