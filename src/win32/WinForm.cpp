/*
 * Runs one project form as a top-level Win32 window. It creates and styles the window, lays the
 * page's object tree out into a flat list of places, and paints that list into an off-screen
 * buffer. It turns mouse, key, scroll, menu and timer messages into the objects' action lists.
 * FPlaces, rebuilt by each Relayout, decides which objects count as live, and handlers check
 * IsLive after running actions because actions may release the page. FBusy counts running lists:
 * while it is above zero, released objects and lists are parked and page switches wait. Deferred
 * steps go through one-shot timers, and windowed children go through TWinChildren.
 */
#include "win32/WinForm.h"

#include "app/ProjectPaths.h"
#include "gfx/Canvas.h"
#include "gfx/Colors.h"
#include "gfx/Pictures.h"
#include "model/Routine.h"
#include "model/Utf16.h"
#include "objects/controls/AlignLayout.h"
#include "objects/render/CaptionText.h"
#include "objects/render/FormPaint.h"
#include "player/FormPlacement.h"
#include "win32/WinChildren.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <functional>

namespace vl {

namespace {

// Registered once by RegisterFormClass; FormOf compares a window's class name against it to tell
// this code's top-level windows from any other.
constexpr wchar_t kFormClass[] = L"VelloranRunForm";
// Timer ids on the form's own window. HandleMessage kills each timer as it arrives, so each fires
// once unless re-armed, and any id not listed here is handed to the children.
constexpr UINT_PTR kPageTimer = 2, kShowTimer = 3, kCloseTimer = 4, kFadeTimer = 5;
// Leaf menu items get command id kFirstMenuId plus their index in the flattened list; WM_COMMAND
// and PopupMenuAt subtract it again to find the item.
constexpr UINT kFirstMenuId = 1000;
// Private message posted from WM_ENABLE so the hover chain is recomputed after the current
// message, once the window is enabled again.
constexpr UINT kRecheckHover = WM_APP + 1;
// far off the client is as good as any further
constexpr int64_t kReach = int64_t(1) << 28;

// A function-local static, so it exists before any form does; the destructor of the form it names
// sets it back to null.
TWinForm*& MainFormPointer() {
    static TWinForm* form = nullptr;
    return form;
}

// Modeless pages own themselves until they close.
std::vector<std::unique_ptr<TWinForm>>& FreeForms() {
    // Forms shown without a modal loop are pushed here by ShowProjectForm and removed by
    // FreeClosedForms or FreeAllForms.
    static std::vector<std::unique_ptr<TWinForm>> forms;
    return forms;
}

// Stored by SetFirstPaintHook and run by the first WM_PAINT of a form that has been shown, then
// emptied, so it runs once in all.
std::function<void()>& FirstPaintHook() {
    static std::function<void()> hook;
    return hook;
}

// Raises FBusy for its lifetime and lowers it on the way out, even when it nests. While FBusy is
// above zero, ReleaseObjects parks objects instead of freeing them and SwitchPage retries later,
// because the running list may still refer to them.
struct TBusyScope {
    int& Busy;
    explicit TBusyScope(int& busy) : Busy(busy) { ++Busy; }
    ~TBusyScope() { --Busy; }
};

// Coordinates are summed in 64 bits and pinned to plus or minus 2^28 before they become RECT ints.
// Example: an offset of 2^40 becomes 268435456, so later additions of sizes cannot overflow an
// int.
int Clamp(int64_t v) {
    return int(std::clamp<int64_t>(v, -kReach, kReach));
}

// When the rectangles do not overlap, right and bottom are pulled back to left and top, so the
// result is empty rather than negative. Example: {0,0,10,10} and {20,0,30,10} give {20,0,20,10}.
RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// Half-open on the right and bottom, as RECT edges are, so two adjacent places never both contain
// the same pixel.
bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The frame a window of the menu's system draws around its client: stored sizes are whole
// windows, so the client is what the designer saw whatever this system's frame is.
SIZE DesignedFrame(uint8_t borderStyle) {
    // A fixed 16 by 39 for every border style but 0, subtracted from the stored width and height
    // in DoPosition to recover the designed client size.
    return borderStyle == 0 ? SIZE{0, 0} : SIZE{16, 39};
}

// The shortcut's text: modifiers, then the key's own name.
std::wstring ShortCutText(uint16_t shortCut) {
    // The low byte is the virtual key. Zero means no shortcut, and the empty text makes
    // MenuCaption add no tab.
    const UINT key = shortCut & 0xFF;
    if (key == 0) return {};
    std::wstring text;
    if (shortCut & 0x4000) text += L"Ctrl+";
    if (shortCut & 0x2000) text += L"Shift+";
    if (shortCut & 0x8000) text += L"Alt+";
    // Virtual key codes of digits and capital letters equal their characters. Example: 0x4041
    // gives "Ctrl+A".
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        text += wchar_t(key);
    } else if (key >= VK_F1 && key <= VK_F24) {
        // Function keys are numbered from VK_F1, so VK_F5 gives "F5".
        text += L"F" + std::to_wstring(key - VK_F1 + 1);
    } else {
        wchar_t name[64] = {};
        // Any other key asks the keyboard layout for its name, with the scan code in bits 16 to 23
        // as GetKeyNameTextW expects. When the layout has no name, the whole text is empty,
        // modifiers included, and the item shows no shortcut.
        const LONG scan = LONG(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
        if (GetKeyNameTextW(scan, name, 64) <= 0) return {};
        text += name;
    }
    return text;
}

// A shortcut shows at the right of its item, after a tab, as the system's menus show them.
std::wstring MenuCaption(const TMenuItemData& item) {
    std::wstring caption = WideOf(item.Caption);
    if (const std::wstring keys = ShortCutText(item.ShortCut); !keys.empty())
        caption += L"\t" + keys;
    return caption;
}

// Appends the visible items in order, recursing into submenus up to kMaxNestingDepth. Each leaf
// command is pushed onto ids, and its command id is kFirstMenuId plus its index there, so one ids
// vector must serve the whole menu tree. Hidden items and separators get no id.
void FillMenu(HMENU menu, const TMenuItems& items, std::vector<const TMenuItemData*>& ids,
              int depth) {
    for (const auto& owned : items) {
        const TMenuItemData& item = *owned;
        if (!item.Visible) continue;
        UINT flags = MF_STRING | (item.Enabled ? MF_ENABLED : MF_GRAYED) |
                     (item.Checked ? MF_CHECKED : MF_UNCHECKED);
        // A caption of exactly "-" is a separator, whatever its enabled or checked flags.
        if (item.Caption == u"-") {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (!item.Items.empty() && depth < kMaxNestingDepth) {
            // Reached only for items with children below the depth limit; deeper items with
            // children fall through to the plain command branch. The submenu is owned by its
            // parent menu once appended, and DestroyMenu on the parent destroys it too.
            HMENU sub = CreatePopupMenu();
            FillMenu(sub, item.Items, ids, depth + 1);
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                        MenuCaption(item).c_str());
        } else {
            ids.push_back(&item);
            // The id is taken after push_back, so the first leaf gets kFirstMenuId itself.
            AppendMenuW(menu, flags, kFirstMenuId + ids.size() - 1, MenuCaption(item).c_str());
        }
    }
}

void RegisterFormClass() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    wc.lpszClassName = kFormClass;
    // The class procedure only stores the create parameter, the TWinForm, at WM_NCCREATE and
    // otherwise defers to DefWindowProcW. The constructor replaces it with WindowProc once
    // CreateWindowExW has returned.
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM a, LPARAM b) -> LRESULT {
        if (m == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(b);
            SetWindowLongPtrW(w, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
        }
        return DefWindowProcW(w, m, a, b);
    };
    RegisterClassExW(&wc);
}

// Only an icon picture makes the window's icon.
HICON IconOf(const TPicture& picture) {
    // Pictures of any other kind leave the window without an icon of its own.
    if (picture.Kind != kPictureIcon) return nullptr;
    TDecodedPicture decoded;
    if (!DecodePicture(picture, decoded) || decoded.Empty()) return nullptr;
    const Bitmap32& image = decoded.Image();
    // Images wider or taller than 256 pixels are refused.
    if (image.Width() > 256 || image.Height() > 256) return nullptr;
    // The colour bitmap takes the decoded 32-bit pixels directly; the mask is a one-bit bitmap of
    // the same size.
    HBITMAP color = CreateBitmap(image.Width(), image.Height(), 1, 32, image.Pixels().data());
    HBITMAP mask = CreateBitmap(image.Width(), image.Height(), 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    // An icon is made only when both bitmaps exist. CreateIconIndirect copies them, so both are
    // deleted right after, whether or not the icon was made.
    HICON icon = color && mask ? CreateIconIndirect(&info) : nullptr;
    if (color) DeleteObject(color);
    if (mask) DeleteObject(mask);
    return icon;
}

// Maps the stored cursor numbers listed below to system cursors; -1 gives a null cursor, which
// SetCursor shows as no pointer, and any unlisted number gives the arrow.
HCURSOR CursorOf(int16_t cursor) {
    // the classic cursor numbers the menus store
    switch (cursor) {
    case -21:
        return LoadCursorW(nullptr, IDC_HAND);
    case -4:
        return LoadCursorW(nullptr, IDC_IBEAM);
    case -11:
        return LoadCursorW(nullptr, IDC_WAIT);
    case -3:
        return LoadCursorW(nullptr, IDC_CROSS);
    case -22:
        return LoadCursorW(nullptr, IDC_SIZEALL);
    case -18:
        return LoadCursorW(nullptr, IDC_NO);
    case -20:
        return LoadCursorW(nullptr, IDC_HELP);
    case -19:
        return LoadCursorW(nullptr, IDC_APPSTARTING);
    case -1:
        return nullptr;
    default:
        return LoadCursorW(nullptr, IDC_ARROW);
    }
}

} // namespace

// ---- session

TWinSession::TWinSession(TAutoRunProject& project, TAppState& state, IShell& shell,
                         ISoundService& sound, IMessageService& messages)
    : FContext{project, state, shell, sound, *this, messages} {}

// The mode is passed on as an int; TWinForm::ShowProjectForm treats 1 as modal and 2 as a backdrop
// window.
std::unique_ptr<IFormHost> TWinSession::ShowProjectForm(int formIndex, TShowMode mode,
                                                        bool anyKeyClose, int closeAfterMs) {
    return TWinForm::ShowProjectForm(*this, formIndex, int(mode), anyKeyClose, closeAfterMs);
}

// ---- creation

TWinForm* TWinForm::MainForm() {
    return MainFormPointer();
}
void TWinForm::SetMainForm(TWinForm* form) {
    MainFormPointer() = form;
}
// The hook waits for the first WM_PAINT of a shown form; see HandleMessage.
void TWinForm::SetFirstPaintHook(std::function<void()> hook) {
    FirstPaintHook() = std::move(hook);
}

// Only forms whose close has started and that have no list still running are destroyed. A form
// closing from inside its own actions stays until a later call.
void TWinForm::FreeClosedForms() {
    auto& forms = FreeForms();
    std::erase_if(
        forms, [](const std::unique_ptr<TWinForm>& f) { return f->CloseEvented && f->FBusy == 0; });
}

// The list is moved out before its forms are destroyed, so forms opened by closing pages land in
// the emptied static list and go in the next round. After eight rounds whatever remains stays in
// the list.
void TWinForm::FreeAllForms() {
    // a page's close may open another, which goes as well
    for (int round = 0; round < 8 && !FreeForms().empty(); ++round) {
        // The moved-out vector holds the forms while the static one is emptied; its clear below
        // destroys them.
        auto forms = std::move(FreeForms());
        // A moved-from vector is valid but its contents are unspecified, so it is cleared
        // explicitly before new forms can be pushed.
        FreeForms().clear();
        forms.clear();
    }
}

// Builds a hidden 696 by 480 layered window with this object as its create parameter;
// ApplyFormState later gives it the form's own style, size and alpha.
TWinForm::TWinForm(TWinSession& session)
    : FSession(session), FBudget(std::make_shared<TPaintBudget>()),
      FChildren(std::make_unique<TWinChildren>(*this)) {
    RegisterFormClass();
    FForm.Window = this;
    FForm.PanelObject.ObjectName = u"PagePanel";
    // Layered from the start so SetAlphaValue can fade the window; WS_CLIPCHILDREN keeps the
    // buffer's paint off the child controls.
    FHandle = CreateWindowExW(WS_EX_LAYERED, kFormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, 696, 480, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (FHandle) {
        // The pointer is stored again, then the procedure is swapped to WindowProc, which routes a
        // message only when the stored form's handle matches the window.
        SetWindowLongPtrW(FHandle, GWLP_USERDATA, LONG_PTR(this));
        SetWindowLongPtrW(FHandle, GWLP_WNDPROC, LONG_PTR(&TWinForm::WindowProc));
        // Fully opaque until ApplyFormState sets the form's alpha or zero for a fading form.
        SetLayeredWindowAttributes(FHandle, 0, 255, LWA_ALPHA);
        // one tip over the whole client: its text is the hint of the object under the pointer
        FTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FHandle,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
        if (FTip) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            // TTF_IDISHWND with uId the window makes the whole client one tool, and TTF_SUBCLASS
            // lets the tip watch the mouse itself. LPSTR_TEXTCALLBACKW asks for the text through
            // TTN_GETDISPINFOW each time the tip shows; HandleMessage answers it from the hover
            // chain.
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = FHandle;
            tool.uId = UINT_PTR(FHandle);
            tool.lpszText = LPSTR_TEXTCALLBACKW;
            SendMessageW(FTip, TTM_ADDTOOLW, 0, LPARAM(&tool));
            // A maximum width of 400 pixels makes long hints wrap onto several lines.
            SendMessageW(FTip, TTM_SETMAXTIPWIDTH, 0, 400);
        }
    }
}

// The children go first while the parent window still exists, since their windows are its
// children.
TWinForm::~TWinForm() {
    FForm.Window = nullptr;
    if (MainFormPointer() == this) MainFormPointer() = nullptr;
    FChildren.reset();
    if (FHandle) {
        // User data is zeroed before DestroyWindow, so WindowProc sends the messages of
        // destruction to DefWindowProcW instead of this object.
        SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
    }
    if (FMenu) DestroyMenu(FMenu);
    if (FIcon) DestroyIcon(FIcon);
}

// Stores the whole window rectangle, frame included, to match stored sizes being whole windows;
// with no window both sizes are 0.
void TWinForm::StoreState(TFormState& form) {
    RECT r{};
    if (FHandle) GetWindowRect(FHandle, &r);
    form.Width = r.right - r.left;
    form.Height = r.bottom - r.top;
}

void TWinForm::RunList(const TAuActions& list) {
    // Every list run through RunList counts as busy for its whole run, nested runs included.
    TBusyScope busy(FBusy);
    RunActions(Context(), list, this);
}

void TWinForm::ReleaseObjects() {
    // Clears per-page state holding pointers into the old objects: live records, hover chain,
    // press, splitter drag, places, scroll bars and child windows. The root's objects are then
    // moved into FReleased, so a running list that still refers to them keeps valid objects.
    KillTimer(FHandle, kFadeTimer);
    FLive.clear();
    FHover.clear();
    FPressed = nullptr;
    FSplit = {};
    for (auto& [box, scroll] : FScrolls)
        for (HWND bar : scroll.Bars)
            if (bar) DestroyWindow(bar);
    FScrolls.clear();
    FPlaces.clear();
    FChildren->Clear();
    auto& root = FForm.PanelObject;
    while (!root.Objects.empty()) {
        // Moved from the back, so FReleased holds them in reverse order.
        FReleased.push_back(std::move(root.Objects.back()));
        root.Objects.pop_back();
    }
    // When a list is running, the parked objects wait for a later FlushReleased.
    if (FBusy == 0) FlushReleased();
}

void TWinForm::FlushReleased() {
    FReleased.clear();
    FReleasedLists.clear();
}

bool TWinForm::LoadProjectForm(int index, bool isGotoPage) {
    auto& project = Context().Project;
    // An out-of-range index returns false and leaves the current page untouched.
    if (index < 0 || index >= int(project.Forms.size())) return false;
    ReleaseObjects();
    const TAppState& state = Context().State;
    TBodySource source{state.CurrentProjectFile, !state.DesignerMode};
    bool ok = project.LoadFormBody(*project.Forms[size_t(index)], FForm, isGotoPage, source);
    // Applied even when LoadFormBody fails, so the window matches whatever was read.
    ApplyFormState(isGotoPage);
    return ok;
}

// ---- window state

void TWinForm::ApplyWindowStyle() {
    // Rebuilt from BorderStyle: 0 is a caption-less popup. 2 and 5 get a thick frame and may have
    // a maximise box, 3 gets a dialog frame and no minimise box, and 4 and above become tool
    // windows.
    DWORD style = WS_CLIPCHILDREN, ex = WS_EX_LAYERED;
    const uint8_t border = FForm.BorderStyle;
    if (border == 0) {
        style |= WS_POPUP;
    } else {
        style |= WS_CAPTION;
        if (FForm.BorderIcons & biSystemMenu) style |= WS_SYSMENU;
        if (FForm.BorderIcons & biMinimize && border != 3) style |= WS_MINIMIZEBOX;
        if (FForm.BorderIcons & biMaximize && (border == 2 || border == 5)) style |= WS_MAXIMIZEBOX;
        if (border == 2 || border == 5) style |= WS_THICKFRAME;
        if (border == 3) ex |= WS_EX_DLGMODALFRAME;
        if (border >= 4) ex |= WS_EX_TOOLWINDOW;
    }
    // FormStyle 3 is made topmost both in the extended style and in the z-order below.
    if (FForm.FormStyle == 3) ex |= WS_EX_TOPMOST;
    const bool visible = IsWindowVisible(FHandle);
    // Keeps the current visibility, since replacing GWL_STYLE would otherwise drop WS_VISIBLE.
    SetWindowLongPtrW(FHandle, GWL_STYLE, LONG_PTR(style | (visible ? WS_VISIBLE : 0)));
    SetWindowLongPtrW(FHandle, GWL_EXSTYLE, LONG_PTR(ex));
    // SWP_FRAMECHANGED makes the system recompute the frame for the new styles; the same call sets
    // or clears topmost.
    SetWindowPos(FHandle, FForm.FormStyle == 3 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

void TWinForm::ApplyFormState(bool isGotoPage) {
    const std::wstring caption = WideOf(FForm.Caption);
    SetWindowTextW(FHandle, caption.c_str());
    // On a page switch only caption, status bar, icon and layout change. Window style, menu bar,
    // alpha and position stay as the first page set them.
    if (!isGotoPage) {
        ApplyWindowStyle();
        BuildMenuBar();
        // A fading form starts at alpha 0; DoFadeIn raises it after the form is shown.
        SetAlphaValue(FForm.FormFade ? 0 : FormWindowAlpha(FForm.FormAlpha));
        DoPosition();
    }
    BuildStatusBar();
    HICON icon = IconOf(FForm.Icon);
    // The same icon serves as big and small icon; the old one is destroyed only after the window
    // has been given the new one.
    SendMessageW(FHandle, WM_SETICON, ICON_BIG, LPARAM(icon));
    SendMessageW(FHandle, WM_SETICON, ICON_SMALL, LPARAM(icon));
    // FIcon keeps the icon for the destructor; a null icon clears the window's own.
    if (FIcon) DestroyIcon(FIcon);
    FIcon = icon;
    Relayout();
}

void TWinForm::BuildMenuBar() {
    // The new bar is set before the old one is destroyed. FMenuItems restarts empty because ids
    // restart at kFirstMenuId, and with no items the window gets no menu.
    HMENU old = FMenu;
    FMenu = nullptr;
    FMenuItems.clear();
    if (!FForm.MenuItems.empty()) {
        FMenu = CreateMenu();
        FillMenu(FMenu, FForm.MenuItems, FMenuItems, 0);
    }
    SetMenu(FHandle, FMenu);
    if (old) DestroyMenu(old);
}

void TWinForm::BuildStatusBar() {
    // With no panels the bar is hidden, and StatusHeight then reports 0.
    if (FForm.StatusPanels.empty()) {
        if (FStatus) ShowWindow(FStatus, SW_HIDE);
        return;
    }
    if (!FStatus)
        FStatus =
            CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | CCS_BOTTOM | CCS_NOPARENTALIGN, 0,
                            0, 0, 0, FHandle, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!FStatus) return;
    // panel widths as right edges; the last takes the rest
    std::vector<int> edges;
    int64_t right = 0;
    // Only the first 255 panels get parts; SetStatusPanelText skips indexes from 255 on as well.
    const size_t count = std::min<size_t>(FForm.StatusPanels.size(), 255);
    for (size_t i = 0; i < count; ++i) {
        right += std::max(0, FForm.StatusPanels[i].Width);
        // Parts are given as running right edges, with negative widths counted as 0 and -1 for the
        // last part reaching the window's edge. Example: widths 100, 50, 80 give 100, 150, -1.
        edges.push_back(i + 1 == count ? -1 : Clamp(right));
    }
    SendMessageW(FStatus, SB_SETPARTS, WPARAM(edges.size()), LPARAM(edges.data()));
    for (size_t i = 0; i < count; ++i) {
        const std::wstring text = WideOf(FForm.StatusPanels[i].Text);
        SendMessageW(FStatus, SB_SETTEXTW, WPARAM(i), LPARAM(text.c_str()));
    }
    // The minimum height is held between 1 and 400.
    SendMessageW(FStatus, SB_SETMINHEIGHT, WPARAM(std::clamp(FForm.StatusBarHeight, 1, 400)), 0);
    // Shown without being activated.
    ShowWindow(FStatus, SW_SHOWNA);
}

// Zero when the bar is missing or hidden, so Relayout gives the whole client to the page.
int TWinForm::StatusHeight() const {
    if (!FStatus || !IsWindowVisible(FStatus)) return 0;
    RECT r{};
    GetWindowRect(FStatus, &r);
    return r.bottom - r.top;
}

void TWinForm::DoPosition() {
    RECT reference{};
    // The reference rectangle placement works against: the work area, the virtual desktop over all
    // monitors, or the primary screen. The size limit below is always the work area.
    switch (FForm.FormPositionType) {
    case fptWorkArea:
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &reference, 0);
        break;
    case fptDesktop:
        reference = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        break;
    default:
        reference = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        break;
    }
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // the client the designer saw, held to the work area less this system's frame
    const SIZE designed = DesignedFrame(FForm.BorderStyle);
    RECT frame{0, 0, 0, 0};
    // The frame of the styles the window has now, measured from an empty rectangle, so frameW and
    // frameH are this system's real frame; the menu bar is not counted.
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(FHandle, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrW(FHandle, GWL_EXSTYLE)));
    const int frameW = frame.right - frame.left, frameH = frame.bottom - frame.top;
    // The room a client may take: the work area shrunk by the frame on each axis.
    TRect area{work.left, work.top, work.right - frameW, work.bottom - frameH};
    // Example: a stored 656 by 519 with a border gives a designed client of 640 by 480, which
    // HoldFormSize then fits into area.
    TFormSize client = HoldFormSize(Clamp(int64_t(FForm.Width) - designed.cx),
                                    Clamp(int64_t(FForm.Height) - designed.cy), area);
    // Placement works on whole-window sizes, so the frame is added back.
    TRect placed = PlaceForm(FForm.FormPosition,
                             {reference.left, reference.top, reference.right, reference.bottom},
                             FForm.FormPositionMargin, FForm.FormPositionX, FForm.FormPositionY,
                             client.Width + frameW, client.Height + frameH);
    // the edge-filling rules take their size from the reference, which must not undo the hold
    client = HoldFormSize(Clamp(int64_t(placed.Width()) - frameW),
                          Clamp(int64_t(placed.Height()) - frameH), area);
    // The size is what the second hold allowed for the placed size, and the position is where
    // PlaceForm put it.
    SetWindowPos(FHandle, nullptr, placed.Left, placed.Top, client.Width + frameW,
                 client.Height + frameH, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- layout and painting

void TWinForm::Relayout() {
    RECT client{};
    GetClientRect(FHandle, &client);
    // Sent before the root's height is taken, so the status bar has realigned to the new width and
    // StatusHeight sees its current height.
    if (FStatus && IsWindowVisible(FStatus)) SendMessageW(FStatus, WM_SIZE, 0, 0);
    TAuObject& root = FForm.PanelObject;
    root.Left = 0;
    root.Top = 0;
    root.Width = std::max<LONG>(0, client.right);
    // The root takes the client above the status bar, never negative.
    root.Height = std::max<LONG>(0, client.bottom - StatusHeight());
    FPlaces.clear();
    for (auto& [box, scroll] : FScrolls)
        scroll.Placed = false;
    // Rebuilds FPlaces from scratch in paint order; scroll boxes not reached keep Placed false and
    // lose their bars below.
    LayoutObject(root, 0, 0, RECT{0, 0, root.Width, root.Height}, 0);
    // the text kinds rest at their fade's normal opacity from the start
    for (const TPlace& place : FPlaces)
        if (place.Object->ObjectType == otLabel || place.Object->ObjectType == otText)
            LiveOf(*place.Object);
    // the bars of scroll boxes no longer shown go with them
    for (auto& [box, scroll] : FScrolls)
        if (!scroll.Placed)
            for (HWND bar : scroll.Bars)
                if (bar) ShowWindow(bar, SW_HIDE);
    FChildren->Sync();
    // The paint itself waits for WM_PAINT, so several layouts in one message are drawn once.
    FBufferDirty = true;
    InvalidateRect(FHandle, nullptr, FALSE);
}

// Depth-first in child order, each visible object pushing its place before its children. FPlaces
// therefore runs from back to front, and ObjectAt walks it backwards to find the topmost hit.
// Invisible objects and everything under them get no place and so are not live; x and y are client
// coordinates in 64 bits.
void TWinForm::LayoutObject(TAuObject& o, int64_t x, int64_t y, const RECT& clip, int depth) {
    if (!o.Visible || depth > kMaxNestingDepth) return;
    // Negative widths and heights count as 0.
    const RECT bounds{Clamp(x), Clamp(y), Clamp(x + std::max(0, o.Width)),
                      Clamp(y + std::max(0, o.Height))};
    const RECT shown = Intersect(bounds, clip);
    // Clip is the object's bounds cut to every ancestor's shown area and may be empty, in which
    // case nothing can hit it.
    FPlaces.push_back({&o, bounds, shown});
    // a scroll box's children align in its view and move with its scroll position
    TScroll* scroll = o.ObjectType == otScrollBox ? &LayoutScrollBox(o, bounds, shown) : nullptr;
    // Inside a scroll box the children align in its view, which excludes frame and bars; elsewhere
    // they align in the object's own size.
    const int viewW = scroll ? scroll->View.ViewWidth : std::max(0, o.Width);
    const int viewH = scroll ? scroll->View.ViewHeight : std::max(0, o.Height);
    // aligned children fill their parent the classic way
    std::vector<TAlignItem> items;
    bool aligned = false;
    for (const auto& child : o.Objects) {
        // One item per child in child order, so items[i] maps back to o.Objects[i].
        items.push_back({child->Align,
                         {child->Left, child->Top, Clamp(int64_t(child->Left) + child->Width),
                          Clamp(int64_t(child->Top) + child->Height)}});
        // AlignItems runs only when some child has a real alignment. Only aligned children are
        // written back, into the model itself, while alNone and alCustom children keep their
        // stored positions.
        aligned = aligned || (child->Align != alNone && child->Align != alCustom);
    }
    if (aligned) {
        AlignItems({0, 0, viewW, viewH}, items);
        for (size_t i = 0; i < items.size(); ++i) {
            TAuObject& child = *o.Objects[i];
            if (child.Align == alNone || child.Align == alCustom) continue;
            child.Left = items[i].Bounds.Left;
            child.Top = items[i].Bounds.Top;
            child.Width = items[i].Bounds.Right - items[i].Bounds.Left;
            child.Height = items[i].Bounds.Bottom - items[i].Bounds.Top;
        }
    }
    // Runs after alignment, so the sheets fill the notebook's current size.
    if (o.ObjectType == otTabNotebook) FChildren->PlaceSheets(o);
    if (scroll) {
        const int frame = scroll->Frame;
        // Children are offset by the frame and against the scroll position. Example: a box at x
        // 100 with frame 1 and scroll X 30 puts a child with Left 50 at 121.
        const int64_t left = x + frame - scroll->X, top = y + frame - scroll->Y;
        // Children are clipped to the view inside the frame, so content scrolled out of view gets
        // an empty clip and takes no clicks.
        const RECT view =
            Intersect(shown, RECT{Clamp(x + frame), Clamp(y + frame), Clamp(x + frame + viewW),
                                  Clamp(y + frame + viewH)});
        for (const auto& child : o.Objects)
            LayoutObject(*child, left + child->Left, top + child->Top, view, depth + 1);
        return;
    }
    for (const auto& child : o.Objects)
        LayoutObject(*child, x + child->Left, y + child->Top, shown, depth + 1);
}

// FScrolls is keyed by the object's address. The entry is made on first layout and kept across
// relayouts, so the scroll position survives until ReleaseObjects clears the map.
TWinForm::TScroll& TWinForm::LayoutScrollBox(TAuObject& box, const RECT& bounds,
                                             const RECT& shown) {
    TScroll& scroll = FScrolls[&box];
    scroll.Placed = true;
    auto* record = std::get_if<TScrollBoxRecord>(&box.KindRecord);
    // A single border gives a one-pixel frame that view and bars sit inside.
    const int frame = record && record->BorderStyle == border::bsSingle ? 1 : 0;
    scroll.Frame = frame;
    std::vector<TRect> children;
    // Only visible, unaligned children set the content's extent.
    for (const auto& child : box.Objects)
        if (child->Visible && child->Align == alNone)
            children.push_back({child->Left, child->Top, Clamp(int64_t(child->Left) + child->Width),
                                Clamp(int64_t(child->Top) + child->Height)});
    // The vertical bar's width serves as the thickness of both bars.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    scroll.View =
        ScrollBoxView(std::max(0, box.Width), std::max(0, box.Height), frame, bar, children);
    // Held again on every layout, so shrinking content pulls the position back to the new maximum.
    scroll.X = std::clamp(scroll.X, 0, scroll.View.MaxX());
    scroll.Y = std::clamp(scroll.Y, 0, scroll.View.MaxY());
    const bool needs[2] = {scroll.View.HorzBar, scroll.View.VertBar};
    // The horizontal bar runs along the bottom inside the frame and the vertical one along the
    // right, each as long as the view.
    const RECT places[2] = {{bounds.left + frame, bounds.bottom - frame - bar,
                             bounds.left + frame + scroll.View.ViewWidth, bounds.bottom - frame},
                            {bounds.right - frame - bar, bounds.top + frame, bounds.right - frame,
                             bounds.top + frame + scroll.View.ViewHeight}};
    for (int i = 0; i < 2; ++i) {
        HWND& window = scroll.Bars[i];
        // a bar shows where the box itself shows
        const RECT inside = Intersect(places[i], shown);
        // A bar is hidden when the view does not need it or none of it lies inside the box's shown
        // area.
        if (!needs[i] || inside.right <= inside.left || inside.bottom <= inside.top) {
            if (window) ShowWindow(window, SW_HIDE);
            continue;
        }
        // Bars are child windows of the form, made on first need and then reused.
        if (!window)
            window = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | (i ? SBS_VERT : SBS_HORZ), 0,
                                     0, 0, 0, FHandle, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!window) continue;
        // The range 0 to content-1 with a page the size of the view puts the thumb's furthest
        // position at content minus view. SIF_DISABLENOSCROLL keeps a bar disabled rather than
        // hidden when nothing can scroll.
        SCROLLINFO info{sizeof info,
                        SIF_ALL | SIF_DISABLENOSCROLL,
                        0,
                        (i ? scroll.View.ContentHeight : scroll.View.ContentWidth) - 1,
                        UINT(i ? scroll.View.ViewHeight : scroll.View.ViewWidth),
                        i ? scroll.Y : scroll.X,
                        0};
        SetScrollInfo(window, SB_CTL, &info, TRUE);
        // Placed at its full rectangle, not the clipped part, on top of its sibling windows.
        SetWindowPos(window, HWND_TOP, places[i].left, places[i].top,
                     places[i].right - places[i].left, places[i].bottom - places[i].top,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    return scroll;
}

// The sum is taken in 64 bits and held to the view's range; with no change there is no relayout.
// Example: X 10 and dx -16 give 0.
void TWinForm::ScrollBy(TScroll& scroll, int dx, int dy) {
    const int x = int(std::clamp<int64_t>(int64_t(scroll.X) + dx, 0, scroll.View.MaxX()));
    const int y = int(std::clamp<int64_t>(int64_t(scroll.Y) + dy, 0, scroll.View.MaxY()));
    if (x == scroll.X && y == scroll.Y) return;
    scroll.X = x;
    scroll.Y = y;
    Relayout();
}

void TWinForm::ScrollBar(HWND bar, int code) {
    for (auto& [box, scroll] : FScrolls) {
        // Finds the box and axis that own the bar; a bar of no box is ignored.
        const int axis = bar == scroll.Bars[0] ? 0 : bar == scroll.Bars[1] ? 1 : -1;
        if (axis < 0) continue;
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(bar, SB_CTL, &info);
        // The page is at least 1, even when the bar reports none.
        const int page = std::max<int>(1, int(info.nPage)), at = axis ? scroll.Y : scroll.X;
        int to = at;
        switch (code) {
        case SB_LINEUP:
            // A line is 16 pixels either way.
            to = at - 16;
            break;
        case SB_LINEDOWN:
            to = at + 16;
            break;
        case SB_PAGEUP:
            to = at - page;
            break;
        case SB_PAGEDOWN:
            to = at + page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // Dragging follows the thumb's tracking position live, not only on release.
            to = info.nTrackPos;
            break;
        case SB_TOP:
            to = 0;
            break;
        case SB_BOTTOM:
            // Far past any content; ScrollBy holds it to the maximum, and its 64-bit sum leaves
            // room for the addition.
            to = INT_MAX / 2;
            break;
        default:
            return;
        }
        // Only the bar's own axis moves.
        ScrollBy(scroll, axis ? 0 : to - at, axis ? to - at : 0);
        return;
    }
}

Bitmap32 TWinForm::PaintToolkitKind(const TAuObject& o, int w, int h) {
    // The image starts fully transparent, so a kind that fills nothing shows what lies below.
    Bitmap32 image(w, h, 0);
    const TKindRecord& record = o.KindRecord;
    // Fills with the colour and, for a single border, draws a one-pixel shadow frame around it.
    auto framed = [&](TColor color, bool border) {
        image.Fill(ColorToArgb(color));
        if (border) {
            TCanvas canvas(image);
            canvas.Brush.Color = clBtnShadow;
            canvas.FrameRect({0, 0, w, h});
        }
    };
    // what stands in for a control this system has no engine for: a clear label that says what
    // a click does
    auto label = [&](std::u16string_view text) {
        TFont font;
        font.Style = fsBold;
        font.Color = 0xFF0000; // blue
        DrawCaptionText(image, text, {1, 1, w - 1, h - 1}, true, tlCenter, taCenter, font);
    };
    if (auto* r = std::get_if<TTabNotebookRecord>(&record)) {
        image.Fill(ColorToArgb(r->Color));
    } else if (o.ObjectType == otTabSheet) {
        image.Fill(ColorToArgb(FChildren->SheetColor(o)));
    } else if (auto* r = std::get_if<TScrollBoxRecord>(&record)) {
        framed(r->Color, r->BorderStyle == border::bsSingle);
    } else if (auto* r = std::get_if<TSplitterRecord>(&record)) {
        image.Fill(ColorToArgb(r->Color));
    } else if (auto* r = std::get_if<TFlashPlayerRecord>(&record)) {
        framed(r->Color, r->BorderStyle == border::bsSingle);
        label(u"Flash player is not installed.\r\nPlease click here to get it.");
    } else if (auto* r = std::get_if<TPDFReaderRecord>(&record)) {
        framed(r->Color, r->BorderStyle == border::bsSingle);
        // The label is drawn only when a file name is set, the clickable text naming it.
        if (!r->FileName.empty()) label(u"Click here to open the document\r\n" + r->FileName);
    } else if (auto* r = std::get_if<TWebBrowserRecord>(&record)) {
        framed(0xFFFFFF, true);
        if (!r->URL.empty()) label(u"Click here to open\r\n" + r->URL);
    } else if (auto* r = std::get_if<TMediaPlayerRecord>(&record)) {
        // the picture black, the control bar's strip in the face colour
        image.Fill(Argb(255, 0, 0, 0));
        if (r->ControlBar) {
            TCanvas canvas(image);
            canvas.Brush.Color = clBtnFace;
            // The bottom 24 pixels, held at 0 for players shorter than that.
            canvas.FillRect({0, std::max(0, h - 24), w, h});
        }
    } else if (o.ObjectType == otSlideShow) {
        // The slide show's picture comes from the children, at the opacity its live record gives,
        // or -1 when it has none.
        return FChildren->SlideImage(o, w, h, LookOf(o).Opacity);
    } else {
        return {}; // the system's controls draw themselves
    }
    return image;
}

void TWinForm::RepaintBuffer() {
    RECT client{};
    GetClientRect(FHandle, &client);
    // The buffer is at least 1 by 1 and matches the client; it is resized only when the client's
    // size changed.
    const int w = std::max<LONG>(1, client.right), h = std::max<LONG>(1, client.bottom);
    if (FBuffer.Width() != w || FBuffer.Height() != h) FBuffer.SetSize(w, h);
    FBuffer.Fill(ColorToArgb(clBtnFace));
    Bitmap32 page(std::max(1, FForm.PanelObject.Width), std::max(1, FForm.PanelObject.Height));
    // at the places the layout found: scroll boxes' content moved and held inside them
    std::map<const TAuObject*, const TPlace*> places;
    // The paint routine finds each object's bounds and clip here. An object without a place makes
    // the callback return false, and emplace keeps the first place if one object were listed
    // twice.
    for (const TPlace& place : FPlaces)
        places.emplace(place.Object, &place);
    PaintFormObjects(
        FForm, page, *FBudget,
        [this](const TAuObject& o, int ow, int oh) { return PaintToolkitKind(o, ow, oh); },
        [this](const TAuObject& o) { return LookOf(o); },
        [&places](const TAuObject& o, TRect& bounds, TRect& clip) {
            auto found = places.find(&o);
            if (found == places.end()) return false;
            const RECT& b = found->second->Bounds;
            const RECT& c = found->second->Clip;
            bounds = {b.left, b.top, b.right, b.bottom};
            clip = {c.left, c.top, c.right, c.bottom};
            return true;
        });
    // The page is drawn at the origin, so the strip under the page, where the status bar sits,
    // stays in the face colour.
    TCanvas(FBuffer).Draw(0, 0, page);
    FBufferDirty = false;
}

void TWinForm::Repaint() {
    // Only marks and invalidates; the buffer is rebuilt at the next WM_PAINT, so many changes
    // paint once.
    FBufferDirty = true;
    InvalidateRect(FHandle, nullptr, FALSE);
}

void TWinForm::SetAlphaValue(int alpha) {
    // Held to 0 to 255 and remembered, since DoFadeOut starts from it.
    FAlphaValue = std::clamp(alpha, 0, 255);
    if (FForm.TransparentColor) {
        // pixels of the transparent colour let the desktop through, at every step of a fade
        const uint32_t argb = ColorToArgb(FForm.TransparentColorValue);
        // The colour key is turned from ARGB parts into a COLORREF so that colour stays
        // see-through while the alpha changes.
        SetLayeredWindowAttributes(FHandle, RGB(RedOf(argb), GreenOf(argb), BlueOf(argb)),
                                   BYTE(FAlphaValue), LWA_ALPHA | LWA_COLORKEY);
    } else {
        SetLayeredWindowAttributes(FHandle, 0, BYTE(FAlphaValue), LWA_ALPHA);
    }
}

// The blocking 25 ms steps, as the menus were made to fade.
void TWinForm::DoFadeIn() {
    // Each step waits 25 ms except after the last. The thread sleeps throughout, so no messages
    // are handled until the fade ends.
    if (!FForm.FormFade) return;
    SetAlphaValue(0);
    std::vector<int> alphas = FormFadeInAlphas(FForm.FormAlpha, FForm.FormFadeInStep);
    for (size_t i = 0; i < alphas.size(); ++i) {
        SetAlphaValue(alphas[i]);
        if (i + 1 < alphas.size()) Sleep(25);
    }
}

void TWinForm::DoFadeOut() {
    if (!FForm.FormFade || !IsWindowVisible(FHandle)) return;
    // Starts from the current alpha, not the form's configured one; a hidden window or a form
    // without fade skips the whole fade.
    std::vector<int> alphas = FormFadeOutAlphas(FAlphaValue, FForm.FormFadeOutStep);
    for (size_t i = 0; i < alphas.size(); ++i) {
        SetAlphaValue(alphas[i]);
        if (i + 1 < alphas.size()) Sleep(25);
    }
}

// ---- showing and closing

void TWinForm::Show(int showCommand) {
    // Set first, so the first-paint hook can run on the WM_PAINT that UpdateWindow sends.
    FShown = true;
    ShowWindow(FHandle, showCommand);
    // UpdateWindow paints at once, so the page is on screen before its OnShow actions run.
    UpdateWindow(FHandle);
    RunList(FForm.OnShowActions);
    // AfterShow is deferred through a 10 ms timer so this call returns first; when the OnShow
    // actions already closed the form it never runs.
    if (!CloseEvented) SetTimer(FHandle, kShowTimer, 10, nullptr);
}

// After showing: the fade in, the automatic close timer for times above 100 ms, then the media
// players.
void TWinForm::AfterShow() {
    TBusyScope busy(FBusy);
    DoFadeIn();
    if (CloseAfterMs > 100) SetTimer(FHandle, kCloseTimer, UINT(CloseAfterMs), nullptr);
    FChildren->StartMedia();
}

void TWinForm::Close() {
    // Posted so the close runs after the current message; once closing has started it is ignored.
    if (FHandle && !CloseEvented) PostMessageW(FHandle, WM_CLOSE, 0, 0);
}

void TWinForm::StartCloseTimer() {
    // The close goes through the timer 10 ms later; calling again re-arms the same id and so
    // postpones it.
    SetTimer(FHandle, kCloseTimer, 10, nullptr);
}

bool TWinForm::StartMainWindowCloseTimer() {
    // Returns false when no main form is set.
    TWinForm* main = MainForm();
    if (!main) return false;
    SetTimer(main->FHandle, kCloseTimer, 10, nullptr);
    return true;
}

// Order of closing: fade out, the form's OnClose actions, then for the main form the project's
// exit actions and exit form. The lists are then parked and the objects released.
void TWinForm::FormClose() {
    TBusyScope busy(FBusy);
    DoFadeOut();
    RunActions(Context(), FForm.OnCloseActions, this);
    if (IsMainForm) {
        auto& project = Context().Project;
        RunActions(Context(), project.OnExitActions, nullptr);
        int exitForm = project.FindFormIndex(project.ExitFormName);
        // The exit form runs modal with any-key close and the project's exit time; the returned
        // owner is reset as soon as its loop ends, destroying it.
        if (exitForm >= 0)
            ShowProjectForm(FSession, exitForm, 1, true, project.ExitFormTime).reset();
    }
    // either list may still be running further up the stack
    FReleasedLists.push_back(std::move(FForm.OnShowActions));
    FReleasedLists.push_back(std::move(FForm.OnCloseActions));
    // The moved-from lists are replaced by empty ones, so the form holds no list once closed.
    FForm.OnShowActions = TAuActions();
    FForm.OnCloseActions = TAuActions();
    ReleaseObjects();
}

std::unique_ptr<TWinForm> TWinForm::ShowProjectForm(TWinSession& session, int index, int mode,
                                                    bool anyKeyClose, int closeAfterMs) {
    auto& project = session.Context().Project;
    // An invalid index or a window that could not be made returns null with nothing shown.
    if (index < 0 || index >= int(project.Forms.size())) return nullptr;
    auto owned = std::make_unique<TWinForm>(session);
    TWinForm* form = owned.get();
    if (!form->FHandle) return nullptr;
    form->LoadProjectForm(index, false);
    form->DoPosition();
    form->FormIndex = index;
    // Mode 1 runs the modal loop before returning and hands the form to the caller. Every other
    // mode leaves the form owned by FreeForms and returns null.
    form->FIsModal = mode == 1;
    form->CloseAfterMs = closeAfterMs;
    form->AnyKeyClose = anyKeyClose;
    if (mode == 1) {
        form->ExecModal();
        return owned;
    }
    // The form frees itself through FreeForms after closing.
    form->CloseFree = true;
    FreeForms().push_back(std::move(owned));
    if (mode == 2) {
        // the backdrop stays below the menu's other windows and never takes the focus
        SetWindowLongPtrW(form->FHandle, GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN);
        SetWindowLongPtrW(form->FHandle, GWL_EXSTYLE, WS_EX_LAYERED | WS_EX_NOACTIVATE);
        SetWindowPos(form->FHandle, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED | SWP_NOACTIVATE);
        EnableWindow(form->FHandle, FALSE);
        form->Show(SW_SHOWMAXIMIZED);
        // Whatever the backdrop did, the main form gets the foreground back.
        if (TWinForm* main = MainForm()) SetForegroundWindow(main->FHandle);
    } else {
        form->Show();
    }
    return nullptr;
}

void TWinForm::ExecModal() {
    CloseFree = false;
    // Disables every visible, enabled window of this thread except this one, runs its own message
    // loop until the form closes, re-enables those still alive and hides the form.
    FIsModal = true;
    // the other windows of the menu wait, as under a modal dialog
    std::vector<HWND> disabled;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM l) -> BOOL {
            auto* list = reinterpret_cast<std::vector<HWND>*>(l);
            if (IsWindowVisible(w) && IsWindowEnabled(w)) list->push_back(w);
            return TRUE;
        },
        LPARAM(&disabled));
    std::erase(disabled, FHandle);
    for (HWND w : disabled)
        EnableWindow(w, FALSE);
    Show();
    MSG msg;
    while (!CloseEvented) {
        // GetMessageW returns 0 for WM_QUIT and -1 on error; either ends this loop.
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // the application ends: the loop further out hears it too
            if (got == 0) PostQuitMessage(int(msg.wParam));
            break;
        }
        // PreviewKey sees keys first, so form shortcuts beat the focused control. IsDialogMessageW
        // then gives tab navigation and turns Enter and Escape into IDOK and IDCANCEL commands.
        if (!PreviewKey(msg) && !IsDialogMessageW(FHandle, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    for (HWND w : disabled)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    ShowWindow(FHandle, SW_HIDE);
}

// ---- page switches

void TWinForm::GoToPage(int formIndex) {
    if (CloseEvented) return;
    // Only the target is recorded, and the switch runs on the page timer after the current list. A
    // second call before it fires replaces the target.
    FPageIndex = formIndex;
    SetTimer(FHandle, kPageTimer, 10, nullptr);
}

void TWinForm::SwitchPage() {
    auto& project = Context().Project;
    // An invalid target is dropped silently.
    if (CloseEvented || FPageIndex < 0 || FPageIndex >= int(project.Forms.size())) return;
    // the page's lists are read in place: not while one of them runs
    if (FBusy > 0) {
        // Retries every 10 ms until no list is running.
        SetTimer(FHandle, kPageTimer, 10, nullptr);
        return;
    }
    TBusyScope busy(FBusy);
    // While FLoading is set, WM_SIZE skips relayout and WM_CLOSE is put off; LoadProjectForm
    // relays out itself.
    FLoading = true;
    LoadProjectForm(FPageIndex, true);
    FLoading = false;
    // FormIndex moves to the new page even if its body failed to load.
    FormIndex = FPageIndex;
    UpdateWindow(FHandle);
    FChildren->StartMedia();
}

// ---- IFormHost

int TWinForm::StatusPanelCount() const {
    return int(FForm.StatusPanels.size());
}

void TWinForm::SetStatusPanelText(int index, std::u16string_view text) {
    // Out-of-range indexes are ignored. The model takes the text for every panel, but only the
    // first 255 have a part to show it.
    if (index < 0 || index >= int(FForm.StatusPanels.size())) return;
    FForm.StatusPanels[size_t(index)].Text = text;
    if (FStatus && index < 255) {
        const std::wstring wide = WideOf(text);
        SendMessageW(FStatus, SB_SETTEXTW, WPARAM(index), LPARAM(wide.c_str()));
    }
}

// A live fading label, text or shape may park the new text until it has faded out and return here.
// Otherwise the record's Caption or Text takes it, whichever member the record type has. Records
// with neither keep theirs, and the children still get the text.
void TWinForm::SetObjectText(TAuObject& object, std::u16string_view text) {
    // a fading text or shape changes once it has faded out, and fades back in
    if (object.ObjectType == otLabel || object.ObjectType == otText ||
        object.ObjectType == otShape)
        if (TLive* live = IsLive(&object) ? LiveOf(object) : nullptr;
            live && live->Fades && live->Pending.ParkText(live->Fade, std::u16string(text)))
            return;
    std::visit(
        [&](auto& r) {
            // The member is chosen at compile time by the requires-expressions, Caption first when
            // a record had both.
            if constexpr (requires { r.Caption = std::u16string(); })
                r.Caption = text;
            else if constexpr (requires { r.Text = std::u16string(); })
                r.Text = text;
        },
        object.KindRecord);
    FChildren->SetText(object, text);
    Repaint();
}

void TWinForm::SetObjectImage(TAuObject& object, const TPicture* picture) {
    if (object.ObjectType == otShape)
        if (TLive* live = IsLive(&object) ? LiveOf(object) : nullptr; live && live->Fades) {
            live->ParkedPicture = picture ? *picture : TPicture();
            if (live->Pending.ParkPicture(live->Fade, &live->ParkedPicture)) return;
        }
    std::visit(
        [&](auto& r) {
            // Picture is preferred, then Image; records with neither are left as they are.
            if constexpr (requires { r.Picture = TPicture(); })
                r.Picture = picture ? *picture : TPicture();
            else if constexpr (requires { r.Image = TPicture(); })
                r.Image = picture ? *picture : TPicture();
        },
        object.KindRecord);
    Repaint();
}

// ---- mouse

bool TWinForm::IsLive(const TAuObject* object) const {
    // Linear scan of FPlaces: an object is live only if the last Relayout placed it, and null
    // never is. Callers use it after running actions to notice released or hidden objects.
    return object && std::any_of(FPlaces.begin(), FPlaces.end(),
                                 [&](const TPlace& p) { return p.Object == object; });
}

TAuObject* TWinForm::ObjectAt(int x, int y) const {
    // Backwards, so the object drawn last, topmost and innermost, wins. The test uses Clip, so
    // scrolled-away content and unplaced objects are never hit.
    for (auto it = FPlaces.rbegin(); it != FPlaces.rend(); ++it)
        if (Inside(it->Clip, x, y)) return it->Object;
    return nullptr;
}

// Depth-first search from the root; the root itself and objects not in the tree give null.
TAuObject* TWinForm::ParentOf(const TAuObject& object) {
    TAuObject* parent = nullptr;
    std::function<bool(TAuObject&, int)> walk = [&](TAuObject& o, int depth) {
        for (const auto& c : o.Objects) {
            if (c.get() == &object) {
                parent = &o;
                return true;
            }
            // The descent stops at kMaxNestingDepth, so deeper objects have no parent found.
            if (depth < kMaxNestingDepth && walk(*c, depth + 1)) return true;
        }
        return false;
    };
    walk(FForm.PanelObject, 0);
    return parent;
}

bool TWinForm::StartSplit(TAuObject& splitter, int x, int y) {
    // Fails when the object has no splitter record, no parent, or no neighbour for
    // SplitterNeighbour to pick.
    auto* record = std::get_if<TSplitterRecord>(&splitter.KindRecord);
    TAuObject* parent = ParentOf(splitter);
    if (!record || !parent) return false;
    std::vector<TAlignItem> items;
    size_t self = 0;
    for (const auto& c : parent->Objects) {
        if (c.get() == &splitter) self = items.size();
        // a hidden sibling is not the one the splitter moves
        items.push_back({c->Visible && IsLive(c.get()) ? c->Align : alNone,
                         {c->Left, c->Top, Clamp(int64_t(c->Left) + c->Width),
                          Clamp(int64_t(c->Top) + c->Height)}});
    }
    const int index = SplitterNeighbour(items, self);
    if (index < 0) return false;
    FSplit.Splitter = &splitter;
    FSplit.Target = parent->Objects[size_t(index)].get();
    FSplit.Start = {x, y};
    // Top and bottom splitters resize the neighbour's height, any other its width.
    const bool vertical = splitter.Align == alTop || splitter.Align == alBottom;
    FSplit.StartSize = vertical ? FSplit.Target->Height : FSplit.Target->Width;
    return true;
}

void TWinForm::MouseMove(int x, int y, bool leftDown) {
    if (FSplit.Target) {
        // the actions of the drag may have released either
        if (!leftDown || !IsLive(FSplit.Splitter) || !IsLive(FSplit.Target)) {
            FSplit = {};
        } else {
            auto& r = std::get<TSplitterRecord>(FSplit.Splitter->KindRecord);
            const TAlign align = FSplit.Splitter->Align;
            // The new size comes from the size at the press and the pointer's travel since then,
            // limited by the splitter's minimum size and snap setting.
            const int size = SplitterDragSize(align, FSplit.StartSize, x - FSplit.Start.x,
                                              y - FSplit.Start.y, r.MinSize, r.AutoSnap);
            int& side =
                align == alTop || align == alBottom ? FSplit.Target->Height : FSplit.Target->Width;
            // Relayout only when the size changed, so moves that change nothing cost no layout.
            if (side != size) {
                side = size;
                Relayout();
            }
            return;
        }
    }
    // A held object with MoveHandle drags the window by the pointer's screen travel. FMoveScreen
    // is updated at each step, so each move adds only its own delta.
    if (leftDown && FPressed && FPressed->MoveHandle && IsLive(FPressed)) {
        // a handle object drags the window
        POINT now{x, y};
        ClientToScreen(FHandle, &now);
        RECT r{};
        GetWindowRect(FHandle, &r);
        SetWindowPos(FHandle, nullptr, r.left + now.x - FMoveScreen.x,
                     r.top + now.y - FMoveScreen.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        FMoveScreen = now;
        return;
    }
    // the object under the pointer and its parents are entered, the others left
    std::vector<TAuObject*> chain;
    // The chain runs from the root to the hit object, parents first, and stays empty over nothing.
    if (TAuObject* hit = ObjectAt(x, y)) {
        std::function<bool(TAuObject&, int)> walk = [&](TAuObject& o, int depth) {
            chain.push_back(&o);
            if (&o == hit) return true;
            if (depth < kMaxNestingDepth)
                for (const auto& c : o.Objects)
                    if (walk(*c, depth + 1)) return true;
            chain.pop_back();
            return false;
        };
        walk(FForm.PanelObject, 0);
    }
    // An unchanged chain fires no leave or enter and leaves the tip as it is.
    if (chain == FHover) return;
    // another object's hint, or none
    if (FTip) SendMessageW(FTip, TTM_POP, 0, 0);
    TBusyScope busy(FBusy);
    // A copy, since the actions below may change FHover.
    const std::vector<TAuObject*> old = FHover;
    FHover = chain;
    // Objects leave innermost first and enter outermost first. Each is skipped when it is in the
    // other chain or no longer live, checked per object because earlier actions may release later
    // ones.
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        if (std::find(chain.begin(), chain.end(), *it) == chain.end() && IsLive(*it))
            ObjectMouseLeave(**it);
    for (TAuObject* o : chain)
        if (std::find(old.begin(), old.end(), o) == old.end() && IsLive(o)) ObjectMouseEnter(*o);
}

void TWinForm::ObjectMouseEnter(TAuObject& object) {
    // A disabled object gets neither the over state nor its enter actions; its leave still resets
    // the look.
    if (!object.Enable) return;
    // LiveOf makes the record on first use; kinds without one skip the look and only run their
    // actions.
    if (TLive* live = LiveOf(object)) {
        live->Over = true;
        if (live->Fades && live->Fade.Param.MouseAlphaEnabled)
            live->Fade.SetAlpha(live->Fade.Param.MouseOverAlpha);
        Repaint();
    }
    RunList(object.OnEnterActions);
}

void TWinForm::ObjectMouseLeave(TAuObject& object) {
    if (TLive* live = LiveOf(object)) {
        live->Over = false;
        if (live->Fades && live->Fade.Param.MouseAlphaEnabled)
            live->Fade.SetAlpha(live->Fade.Param.NormalAlpha);
        Repaint();
    }
    if (object.Enable) RunList(object.OnLeaveActions);
}

TWinForm::TLive* TWinForm::LiveOf(TAuObject& object) {
    // Returns the stored record, or makes one for a fading kind that has fade settings, or for an
    // image button. Any other object gets null and nothing is stored. The callbacks hold raw and
    // the object's address, which stay valid until ReleaseObjects clears FLive.
    auto found = FLive.find(&object);
    if (found != FLive.end()) return found->second.get();
    const TFadeParam* param = std::visit(
        [](auto& r) -> const TFadeParam* {
            // Only record types with a FadeParam member give settings; the rest give null, and
            // none of them fades.
            if constexpr (requires { r.FadeParam; })
                return &r.FadeParam;
            else
                return nullptr;
        },
        object.KindRecord);
    // the kinds drawn through their opacity, and the image buttons' hover picture
    const bool fades = param && (object.ObjectType == otFadeButton ||
                                 object.ObjectType == otShape || object.ObjectType == otBalloon ||
                                 object.ObjectType == otNote || object.ObjectType == otSlideShow ||
                                 object.ObjectType == otLabel || object.ObjectType == otText);
    // Image buttons get a record without a fade, so their over and down state still reaches the
    // paint.
    if (!fades && object.ObjectType != otImageButton) return nullptr;
    auto live = std::make_unique<TLive>();
    TLive* raw = live.get();
    if (fades) {
        raw->Fades = true;
        raw->Fade.Param = *param;
        // Each fade step stores the opacity LookOf hands to the paint, and asks for a repaint.
        raw->Fade.Show = [this, raw](int value) {
            raw->Opacity = value;
            Repaint();
        };
        // A fade that starts moving arms the 25 ms timer; FadeTick re-arms it while any fade still
        // moves.
        raw->Fade.OnMove = [this] { SetTimer(FHandle, kFadeTimer, 25, nullptr); };
        // When a fade out finishes, the parked text, picture or file is applied, and only while
        // the object is still placed.
        raw->Fade.OnFadeOver = [this, &object] {
            if (IsLive(&object)) ApplyPending(object);
        };
        raw->Fade.Settle();
    }
    FLive.emplace(&object, std::move(live));
    return raw;
}

void TWinForm::ChangeSlide(TAuObject& slideShow, const std::string& path) {
    TLive* live = LiveOf(slideShow);
    // A fading slide show may park the file until it has faded out; otherwise the picture loads at
    // once.
    if (live && live->Fades && live->Pending.ParkFile(live->Fade, FromUtf8(path))) return;
    FChildren->LoadSlide(slideShow, path);
}

void TWinForm::ApplyPending(TAuObject& object) {
    TLive* live = LiveOf(object);
    if (!live) return;
    // Moved out and cleared before applying, so a change parked while applying neither gets lost
    // nor applies twice. Order: file, then text, then picture.
    TPendingChange pending = std::move(live->Pending);
    live->Pending.Clear();
    if (pending.LoadFile) FChildren->LoadSlide(object, ToUtf8(pending.LoadFileName));
    if (pending.ShowText) {
        std::visit(
            [&](auto& r) {
                if constexpr (requires { r.Caption = std::u16string(); })
                    r.Caption = pending.ShowTextString;
                else if constexpr (requires { r.Text = std::u16string(); })
                    r.Text = pending.ShowTextString;
            },
            object.KindRecord);
    }
    if (pending.ChangePicture) {
        // The picture parked by SetObjectImage; here only a Picture member takes it.
        const TPicture picture = std::move(live->ParkedPicture);
        std::visit(
            [&](auto& r) {
                if constexpr (requires { r.Picture = TPicture(); }) r.Picture = picture;
            },
            object.KindRecord);
    }
    Repaint();
}

TObjectLook TWinForm::LookOf(const TAuObject& object) const {
    auto found = FLive.find(&object);
    // Objects without a live record get the default look; a record without a fade reports opacity
    // -1.
    if (found == FLive.end()) return {};
    const TLive& live = *found->second;
    return {live.Fades ? live.Opacity : -1, live.Over, live.Down};
}

void TWinForm::FadeTick() {
    // Ticks every fading record. The timer is killed on arrival, so it runs again only when some
    // fade is still moving or OnMove arms it.
    bool moving = false;
    for (auto& [object, live] : FLive) {
        if (!live->Fades) continue;
        live->Fade.Tick();
        moving = moving || !live->Fade.AtRest();
    }
    // at rest a tick changes nothing
    if (moving) SetTimer(FHandle, kFadeTimer, 25, nullptr);
}

void TWinForm::MouseLeaveAll() {
    TBusyScope busy(FBusy);
    // Moved out, so new hover changes during the leave actions start from an empty chain; leaves
    // run innermost first.
    const std::vector<TAuObject*> old = std::move(FHover);
    FHover.clear();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        if (IsLive(*it)) ObjectMouseLeave(**it);
}

void TWinForm::MouseDown(int x, int y) {
    // The press and its screen point are recorded even over nothing or a disabled object. A handle
    // drag follows the press whatever the object's Enable.
    FPressed = ObjectAt(x, y);
    FMoveScreen = {x, y};
    ClientToScreen(FHandle, &FMoveScreen);
    if (!FPressed || !FPressed->Enable) return;
    TAuObject& pressed = *FPressed;
    // The splitter drag starts before the press actions run; MouseMove drops it if they release
    // either object.
    if (pressed.ObjectType == otSplitter) StartSplit(pressed, x, y);
    RunList(pressed.OnMouseDownActions);
    // The actions may have released the page, so the live record is touched only when the object
    // is still placed.
    if (!IsLive(&pressed)) return;
    if (TLive* live = LiveOf(pressed)) {
        live->Down = true;
        if (live->Fades && live->Fade.Param.MouseAlphaEnabled)
            live->Fade.SetAlpha(live->Fade.Param.MouseDownAlpha);
        Repaint();
    }
}

void TWinForm::MouseUp(int x, int y, bool click) {
    TAuObject* pressed = FPressed;
    FPressed = nullptr;
    FSplit = {};
    // The release after a double click's second press never clicks; the flag is used once and
    // cleared.
    if (FNoClick) click = false;
    FNoClick = false;
    // Nothing happens for a press over nothing, a released object or a disabled one.
    if (!pressed || !IsLive(pressed) || !pressed->Enable) return;
    if (TLive* live = LiveOf(*pressed)) {
        live->Down = false;
        // The look returns to the over alpha only when the pointer is still on the object.
        if (live->Fades && live->Fade.Param.MouseAlphaEnabled && live->Over)
            live->Fade.SetAlpha(live->Fade.Param.MouseOverAlpha);
        Repaint();
    }
    // After the release actions, a click still needs the object live and under the pointer.
    RunList(pressed->OnMouseUpActions);
    // a click is a press and a release over the same object
    if (click && IsLive(pressed) && ObjectAt(x, y) == pressed) ObjectClick(*pressed);
}

bool TWinForm::PopupMenuAt(LPARAM screen) {
    // Screen coordinates are signed, so positions on monitors left of or above the primary one
    // stay negative.
    POINT p{short(LOWORD(screen)), short(HIWORD(screen))};
    if (screen == LPARAM(-1)) GetCursorPos(&p); // from the keyboard: where the pointer is
    POINT client = p;
    ScreenToClient(FHandle, &client);
    // the object under the pointer, or the nearest of its parents with a menu of its own
    TAuObject* owner = nullptr;
    // Walks toward the hit object, keeping the nearest ancestor with a non-empty popup menu and
    // restoring it when a branch misses. The hit object itself counts, and ObjectAt is asked again
    // at each node.
    std::function<bool(TAuObject&, int)> walk = [&](TAuObject& o, int depth) {
        const bool hasMenu = o.PopupMenu && !o.PopupMenu->Items.empty();
        TAuObject* before = owner;
        if (hasMenu) owner = &o;
        if (&o == ObjectAt(client.x, client.y)) return true;
        if (depth < kMaxNestingDepth)
            for (const auto& c : o.Objects)
                if (walk(*c, depth + 1)) return true;
        owner = before;
        return false;
    };
    // Without a hit object or an owner the message goes on to DefWindowProcW.
    if (!walk(FForm.PanelObject, 0) || !owner) return false;
    std::vector<const TMenuItemData*> items;
    HMENU menu = CreatePopupMenu();
    FillMenu(menu, owner->PopupMenu->Items, items, 0);
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND; a dismissed menu returns
    // 0, which fails the range test.
    const UINT id =
        UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, 0, FHandle, nullptr));
    DestroyMenu(menu);
    // The menu's own loop dispatches messages, so the page may have changed meanwhile; the owner
    // must still be placed.
    if (id >= kFirstMenuId && id - kFirstMenuId < items.size() && IsLive(owner)) {
        TBusyScope busy(FBusy);
        MenuItemClick(Context(), items[id - kFirstMenuId]->Hint, *this);
    }
    return true;
}

void TWinForm::DblClick(int x, int y) {
    TAuObject* hit = ObjectAt(x, y);
    // A disabled object or empty spot runs no double-click actions.
    if (hit && hit->Enable) RunList(hit->OnDblClickActions);
}

void TWinForm::ObjectClick(TAuObject& object) {
    TBusyScope busy(FBusy);
    // the stand-in labels open their document in the system's own program
    std::string target;
    // Shell verb for the target; only the explorer browser type changes it.
    std::u16string verb = u"open";
    if (auto* r = std::get_if<TPDFReaderRecord>(&object.KindRecord)) {
        target = ResolveProjectRelative(r->FileName);
    } else if (auto* r = std::get_if<TWebBrowserRecord>(&object.KindRecord)) {
        if (r->BrowserType == 0 && !r->URL.empty()) {
            // a web site is an address: a bare name never starts a program from here
            target = ToUtf8(r->URL);
            if (target.find("://") == std::string::npos) target = "http://" + target;
        } else {
            target = ResolveProjectRelative(r->URL);
            // Browser types other than 0 resolve URL against the project; type 2 opens it with the
            // explore verb.
            if (r->BrowserType == 2) verb = u"explore";
        }
    } else if (object.ObjectType == otFlashPlayer) {
        target = "https://www.adobe.com/products/flashplayer/end-of-life.html";
    }
    // The shell runs first, then the click actions, then any-key close; an empty target runs no
    // shell command.
    if (!target.empty()) Context().Shell.ShellExecute(verb, target, u"", "", SW_SHOWNORMAL);
    RunList(object.OnClickActions);
    if (AnyKeyClose) StartCloseTimer();
}

// ---- keys

bool TWinForm::HandleKey(UINT message, WPARAM key) {
    // the menu bar's shortcuts
    uint16_t pressed = uint16_t(key & 0xFF);
    // A negative GetKeyState means the key is down. The modifiers go into the same bits ShortCut
    // uses: Ctrl+Shift+S gives 0x6053.
    if (GetKeyState(VK_CONTROL) < 0) pressed |= 0x4000;
    if (GetKeyState(VK_SHIFT) < 0) pressed |= 0x2000;
    if (GetKeyState(VK_MENU) < 0) pressed |= 0x8000;
    // The first enabled menu-bar item with exactly this combination wins. Popup menu shortcuts are
    // not searched.
    for (const TMenuItemData* item : FMenuItems)
        if (item->ShortCut == pressed && item->Enabled) {
            TBusyScope busy(FBusy);
            MenuItemClick(Context(), item->Hint, *this);
            return true;
        }
    // Enter and Escape go to the default and cancel buttons only on plain key down, after no
    // shortcut matched.
    if (message == WM_KEYDOWN && (key == VK_ESCAPE || key == VK_RETURN))
        return FChildren->PressDefault(key == VK_ESCAPE);
    return false;
}

TWinForm* TWinForm::FormOf(HWND window) {
    // The top-level ancestor must have the form class and a user-data pointer whose handle is that
    // same window; anything else gives null.
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    wchar_t name[32] = {};
    if (!root || !GetClassNameW(root, name, 32) || std::wcscmp(name, kFormClass) != 0)
        return nullptr;
    auto* form = reinterpret_cast<TWinForm*>(GetWindowLongPtrW(root, GWLP_USERDATA));
    return form && form->FHandle == root ? form : nullptr;
}

bool TWinForm::PreviewKey(const MSG& msg) {
    // Only key down, system key down and key up are looked at; other messages pass on untouched.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && msg.message != WM_KEYUP)
        return false;
    // the form's own keys reach its window procedure; a control's are seen here first
    TWinForm* form = FormOf(msg.hwnd);
    // Keys for the form window itself, for no form, or for a closing form are left to the normal
    // dispatch.
    if (!form || msg.hwnd == form->FHandle || form->CloseEvented) return false;
    if (msg.message == WM_KEYUP) {
        // any key closes a splash page, whichever control has the focus
        if (form->AnyKeyClose) form->StartCloseTimer();
        return false;
    }
    // True consumes the message, so the control never sees it.
    return form->HandleKey(msg.message, msg.wParam);
}

// ---- messages

LRESULT CALLBACK TWinForm::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* form = reinterpret_cast<TWinForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Null user data, as after the destructor zeroes it, or a mismatched handle sends the message
    // to DefWindowProcW.
    if (!form || form->FHandle != window) return DefWindowProcW(window, message, w, l);
    return form->HandleMessage(message, w, l);
}

LRESULT TWinForm::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    // Signed mouse coordinates, read for every message but used only by the mouse cases.
    const int x = short(LOWORD(l)), y = short(HIWORD(l));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(FHandle, &ps);
        // The buffer is rebuilt only when marked dirty, and the whole buffer is blitted regardless
        // of the update region.
        if (FBufferDirty) RepaintBuffer();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = FBuffer.Width();
        info.bmiHeader.biHeight = -FBuffer.Height(); // top-down, as the buffer's rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, DWORD(FBuffer.Width()), DWORD(FBuffer.Height()), 0, 0, 0,
                          UINT(FBuffer.Height()), FBuffer.Pixels().data(), &info, DIB_RGB_COLORS);
        EndPaint(FHandle, &ps);
        // The hook is moved out and cleared before it runs, so a paint it causes cannot run it
        // again.
        if (FirstPaintHook() && FShown) {
            auto hook = std::move(FirstPaintHook());
            FirstPaintHook() = nullptr;
            hook();
        }
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the erase, since the paint covers the whole client; skipping it avoids a flash of
        // background.
        return 1;
    case WM_ENABLE:
        // a modal window has let go: the pointer's leave went to it, so look again where it is
        if (w) PostMessageW(FHandle, kRecheckHover, 0, 0);
        break;
    case kRecheckHover: {
        if (CloseEvented) return 0;
        POINT p;
        GetCursorPos(&p);
        HWND under = WindowFromPoint(p);
        ScreenToClient(FHandle, &p);
        // Over this window or one of its children the hover chain is recomputed; anywhere else
        // every hovered object leaves.
        if (under == FHandle || IsChild(FHandle, under))
            MouseMove(p.x, p.y, false);
        else
            MouseLeaveAll();
        return 0;
    }
    case WM_SIZE:
        // A minimised window would lay the page out at zero size; while loading, LoadProjectForm
        // lays out itself.
        if (w != SIZE_MINIMIZED && !FLoading) Relayout();
        return 0;
    case WM_SETCURSOR:
        // Only for the form's own client area; child controls and the frame keep their own
        // cursors.
        if (LOWORD(l) == HTCLIENT && HWND(w) == FHandle) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(FHandle, &p);
            TAuObject* hit = ObjectAt(p.x, p.y);
            // A splitter with default cursor 0 and an alignment shows the resize arrow of its
            // axis.
            if (hit && hit->ObjectType == otSplitter && hit->Cursor == 0 && hit->Align != alNone) {
                const bool vertical = hit->Align == alTop || hit->Align == alBottom;
                SetCursor(LoadCursorW(nullptr, vertical ? IDC_SIZENS : IDC_SIZEWE));
                return TRUE;
            }
            SetCursor(CursorOf(hit ? hit->Cursor : 0));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        // TrackMouseEvent must be armed again after each WM_MOUSELEAVE; the flag records whether
        // it is armed.
        if (!FTrackingLeave) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, FHandle, 0};
            FTrackingLeave = TrackMouseEvent(&track);
        }
        // Whether the left button is down decides between splitter or handle dragging and plain
        // hovering.
        MouseMove(x, y, w & MK_LBUTTON);
        return 0;
    case WM_MOUSELEAVE: {
        FTrackingLeave = false;
        // into one of our own controls is no leave
        POINT p;
        GetCursorPos(&p);
        HWND under = WindowFromPoint(p);
        if (under != FHandle && !IsChild(FHandle, under)) MouseLeaveAll();
        return 0;
    }
    case WM_LBUTTONDOWN:
        // Capture keeps the release coming here when it happens outside the window, so presses and
        // drags always end.
        SetCapture(FHandle);
        MouseDown(x, y);
        return 0;
    case WM_LBUTTONUP:
        // Released only when this window holds it.
        if (GetCapture() == FHandle) ReleaseCapture();
        MouseUp(x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        // the second press: a double click, then the press itself, and no click on its release
        SetCapture(FHandle);
        DblClick(x, y);
        MouseDown(x, y);
        FNoClick = true;
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (l) ScrollBar(HWND(l), LOWORD(w));
        return 0;
    case WM_MOUSEWHEEL: {
        // the innermost scroll box under the pointer that has somewhere to go
        const int lines = -GET_WHEEL_DELTA_WPARAM(w) / WHEEL_DELTA;
        // Innermost hovered box first, vertical bar before horizontal; a box with neither bar is
        // passed over.
        for (auto it = FHover.rbegin(); it != FHover.rend(); ++it) {
            auto found = FScrolls.find(*it);
            if (found == FScrolls.end() || !found->second.Placed) continue;
            TScroll& scroll = found->second;
            if (scroll.View.VertBar)
                ScrollBy(scroll, 0, lines * 48);
            else if (scroll.View.HorzBar)
                ScrollBy(scroll, lines * 48, 0);
            else
                continue;
            return 0;
        }
        // Without a box to scroll the wheel goes on to DefWindowProcW.
        break;
    }
    case WM_CONTEXTMENU:
        // Only context menus of the form window itself; a control's request goes on to
        // DefWindowProcW.
        if (HWND(w) == FHandle && PopupMenuAt(l)) return 0;
        break;
    case WM_KEYUP:
        // A key up on the form window itself starts any-key close; PreviewKey does the same for
        // the controls.
        if (AnyKeyClose) StartCloseTimer();
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (HandleKey(message, w)) return 0;
        break;
    case WM_COMMAND: {
        const UINT id = LOWORD(w);
        // A zero lParam means a menu command; ids past the menu-bar list fall through to the
        // dialog keys below.
        if (l == 0 && id >= kFirstMenuId && id - kFirstMenuId < FMenuItems.size()) {
            TBusyScope busy(FBusy);
            MenuItemClick(Context(), FMenuItems[id - kFirstMenuId]->Hint, *this);
            return 0;
        }
        // Notifications from child controls go to the children, which report whether the control
        // was theirs.
        if (l != 0 && FChildren->Command(HWND(l), HIWORD(w))) return 0;
        // Enter and Escape in a modal form, as the dialog keys turn them into commands
        if (l == 0 && (id == IDOK || id == IDCANCEL)) {
            FChildren->PressDefault(id == IDCANCEL);
            return 0;
        }
        break;
    }
    case WM_NOTIFY: {
        auto& header = *reinterpret_cast<NMHDR*>(l);
        // The tip asks for its text each time it shows. The text comes from the innermost live
        // hovered object with a non-empty hint and lives in FTipText, so the pointer stays valid
        // after return. Empty text shows no tip.
        if (header.hwndFrom == FTip && header.code == TTN_GETDISPINFOW) {
            auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
            FTipText.clear();
            for (auto it = FHover.rbegin(); it != FHover.rend() && FTipText.empty(); ++it)
                if (IsLive(*it)) FTipText = WideOf((*it)->Hint);
            info.lpszText = FTipText.data();
            return 0;
        }
        if (FChildren->Notify(header)) return 0;
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // A null brush lets the default colouring run.
        if (HBRUSH brush = FChildren->ColorControl(HDC(w), HWND(l))) return LRESULT(brush);
        break;
    case MM_MCINOTIFY:
        // MCI notifications belong to the children's media devices.
        FChildren->MediaNotify(HWND(l), w);
        return 0;
    case WM_TIMER:
        // Every timer is killed on arrival, making each a one-shot; handlers that need repetition
        // set it again.
        KillTimer(FHandle, w);
        // Ids not named here, such as the media tick, belong to the children.
        if (w == kPageTimer)
            SwitchPage();
        else if (w == kShowTimer)
            AfterShow();
        else if (w == kCloseTimer)
            SendMessageW(FHandle, WM_CLOSE, 0, 0);
        else if (w == kFadeTimer)
            FadeTick();
        else
            FChildren->Timer(w);
        return 0;
    case WM_CLOSE:
        // A close during a page load is retried through the close timer every 10 ms until the load
        // is done.
        if (FLoading) {
            // a page is being read (a message about it may be up): close once it is in
            StartCloseTimer();
            return 0;
        }
        if (CloseEvented) return 0;
        // Set before FormClose, so WM_CLOSE coming again from the close actions is ignored and
        // ExecModal's loop ends.
        CloseEvented = true;
        // A pending page switch or after-show must not run on a closing form.
        KillTimer(FHandle, kPageTimer);
        KillTimer(FHandle, kShowTimer);
        FormClose();
        // The window is only hidden; FreeClosedForms, or the modal caller, destroys the form
        // later.
        ShowWindow(FHandle, SW_HIDE);
        // ends the loop; the other windows go with the application
        if (IsMainForm) PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(FHandle, message, w, l);
}

} // namespace vl
