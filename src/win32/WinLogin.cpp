/*
 * Runs the start-up login as a small window with its own message loop, which lasts until Done is
 * set. RunWinLogin builds a centered popup with a title, a user field, a password field or a
 * hidden empty one, and OK and Cancel buttons. LoginProc finds the shared TLogin through the
 * window's user data. It sends OK to Confirm and ends the loop on Cancel or the close box. Confirm
 * passes both field texts to TLoginCheck and acts on its outcome; the final answer is always the
 * check's Result, not the last outcome.
 */
#include "win32/WinLogin.h"

#include "model/Messages.h"
#include "player/LoginCheck.h"
#include "win32/WinApi.h"

namespace vl {

namespace {

constexpr wchar_t kLoginClass[] = L"VelloranLogin";
constexpr int kOk = IDOK, kCancel = IDCANCEL;

// State shared by the loop and the window procedure; it lives on RunWinLogin's stack and is
// reached from LoginProc through GWLP_USERDATA.
struct TLogin {
    const TAutoRunProject& Project;
    TLoginCheck Check;
    HWND Window = nullptr, First = nullptr, Second = nullptr;
    bool Done = false;
};

// Allocates the length plus one for the terminator that GetWindowTextW writes, then trims to the
// length, so an empty field gives an empty string.
std::u16string TextOfWindow(HWND window) {
    const int n = GetWindowTextLengthW(window);
    std::wstring text(size_t(std::max(n, 0)) + 1, L'\0');
    GetWindowTextW(window, text.data(), n + 1);
    text.resize(size_t(std::max(n, 0)));
    return TextOf(text);
}

void Confirm(TLogin& login) {
    const auto outcome = login.Check.Confirm(TextOfWindow(login.First), TextOfWindow(login.Second));
    // Ignored leaves the window untouched, Rejected keeps it open for another try, and Accepted
    // and Refused both end the loop.
    switch (outcome) {
    case TLoginCheck::TOutcome::Ignored:
        return;
    case TLoginCheck::TOutcome::Accepted:
        login.Done = true;
        return;
    case TLoginCheck::TOutcome::Rejected:
        ShowMessageBox(login.Project.SecurityErrorMessage, login.Project.AppTitle,
                       TMsgIcon::Information);
        // the next try starts at the first field
        SetFocus(login.First);
        // Selecting from 0 to -1 selects all the text, so the next entry replaces the rejected
        // one.
        SendMessageW(login.First, EM_SETSEL, 0, -1);
        return;
    case TLoginCheck::TOutcome::Refused:
        ShowMessageBox(login.Project.SecurityErrorMessage, login.Project.AppTitle,
                       TMsgIcon::Information);
        login.Done = true;
        return;
    }
}

LRESULT CALLBACK LoginProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    // The pointer is zero until it is set after creation and again once it is cleared before
    // destruction, so messages outside that span go straight to DefWindowProcW.
    auto* login = reinterpret_cast<TLogin*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (login) {
        if (message == WM_COMMAND && LOWORD(w) == kOk) {
            Confirm(*login);
            return 0;
        }
        // Returning 0 for WM_CLOSE keeps DefWindowProcW from destroying the window; RunWinLogin
        // destroys it after the loop instead.
        if ((message == WM_COMMAND && LOWORD(w) == kCancel) || message == WM_CLOSE) {
            login->Done = true;
            return 0;
        }
    }
    return DefWindowProcW(window, message, w, l);
}

} // namespace

bool RunWinLogin(const TAutoRunProject& project) {
    if (!LoginRequired(project)) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kLoginClass;
    wc.lpfnWndProc = &LoginProc;
    RegisterClassExW(&wc);

    TLogin login{project, TLoginCheck(project)};
    // The password row adds 30 pixels; the window is centered on the primary screen, e.g. on a
    // 1920-wide screen x = (1920 - 380) / 2 = 770.
    const int width = 380, height = login.Check.AskPassword() ? 200 : 170;
    const std::wstring title = WideOf(project.AppTitle);
    login.Window = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kLoginClass,
                                   title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                   (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    if (!login.Window) return false;
    SetWindowLongPtrW(login.Window, GWLP_USERDATA, LONG_PTR(&login));
    HFONT font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
    auto make = [&](const wchar_t* cls, std::u16string_view text, DWORD style, DWORD ex, int x,
                    int y, int w, int h, int id) {
        const std::wstring wide = WideOf(text);
        HWND c = CreateWindowExW(ex, cls, wide.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                                 login.Window, HMENU(intptr_t(id)), wc.hInstance, nullptr);
        SendMessageW(c, WM_SETFONT, WPARAM(font), FALSE);
        return c;
    };
    make(L"STATIC", project.SecurityTitle, 0, 0, 12, 10, width - 30, 32, -1);
    make(L"STATIC", project.SecurityUserAuthLabel, 0, 0, 12, 50, 120, 20, -1);
    login.First = make(L"EDIT", u"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 140, 48,
                       width - 165, 22, 100);
    int y = 80;
    if (login.Check.AskPassword()) {
        make(L"STATIC", project.SecurityPasswordLabel, 0, 0, 12, 82, 120, 20, -1);
        login.Second = make(L"EDIT", u"", WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL,
                            WS_EX_CLIENTEDGE, 140, 80, width - 165, 22, 101);
        SendMessageW(login.Second, EM_SETPASSWORDCHAR, L'*', 0);
        y = 112;
    } else {
        // A hidden, zero-sized edit with the same id keeps login.Second a real window, so Confirm
        // always reads two texts and the second is empty.
        login.Second = make(L"EDIT", u"", 0, 0, 0, 0, 0, 0, 101);
        ShowWindow(login.Second, SW_HIDE);
    }
    // An empty project caption falls back to a default whose ampersand gives the button an Alt
    // accelerator.
    const std::u16string ok =
        project.SecurityOKButtonCaption.empty() ? u"&OK" : project.SecurityOKButtonCaption;
    const std::u16string cancel = project.SecurityCancelButtonCaption.empty()
                                      ? u"&Cancel"
                                      : project.SecurityCancelButtonCaption;
    // Being the default push button with id IDOK lets Enter, through IsDialogMessageW, arrive as
    // the same WM_COMMAND as a click.
    make(L"BUTTON", ok, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, width - 190, y + 8, 80, 26, kOk);
    make(L"BUTTON", cancel, WS_TABSTOP | BS_PUSHBUTTON, 0, width - 102, y + 8, 80, 26, kCancel);
    ShowWindow(login.Window, SW_SHOW);
    SetForegroundWindow(login.Window);
    SetFocus(login.First);
    MSG msg;
    // The loop also stops on WM_QUIT (0) or an error (-1) from GetMessageW, leaving Done false.
    while (!login.Done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // IsDialogMessageW gives Tab movement between the WS_TABSTOP controls and turns Enter and
        // Escape into IDOK and IDCANCEL.
        if (!IsDialogMessageW(login.Window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Clearing the pointer first keeps messages sent during destruction from reaching the TLogin.
    SetWindowLongPtrW(login.Window, GWLP_USERDATA, 0);
    DestroyWindow(login.Window);
    return login.Check.Result();
}

} // namespace vl
