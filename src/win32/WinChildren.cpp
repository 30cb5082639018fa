/*
 * Creates and keeps the native windows that some of a form's objects need (push buttons, read-only
 * memos, rich text, tab strips, a media player's picture and its control bar), along with the
 * timers of slide shows and media players. Make finds or creates one TChild per object, and Create
 * builds its windows at zero size without WS_VISIBLE. Sync then places and shows them from the
 * form's places on each call, and hides every child that was not placed. The form forwards
 * command, notify, control colour, timer and MCI messages to the methods here, and Subclass
 * reports mouse events on the controls back to the form in its own coordinates. Clear frees every
 * handle.
 */
#include "win32/WinChildren.h"

#include "app/ProjectPaths.h"
#include "gfx/Canvas.h"
#include "gfx/Colors.h"
#include "gfx/Pictures.h"
#include "model/FileSystem.h"
#include "model/Utf16.h"
#include "objects/media/MediaPlayerLogic.h"
#include "objects/render/Fade.h"
#include "objects/render/Shape.h"
#include "win32/WinForm.h"
#include "win32/WinMci.h"
#include "win32/WinSound.h"

#include <algorithm>
#include <richedit.h>

namespace vl {

// One entry per object in FChildren; it owns the handles it holds, while Object is not owned and
// is compared by address.
struct TWinChildren::TChild {
    TAuObject* Object = nullptr;
    HWND Window = nullptr;
    HFONT Font = nullptr;
    HBRUSH Brush = nullptr;
    // Made only when a sheet's icon decodes, so it stays null for a notebook without icons.
    HIMAGELIST Images = nullptr; // a notebook's tab icons
    COLORREF TextColor = 0;
    COLORREF BackColor = 0;
    // Remembered so that Sync removes a region only when one was set before.
    bool Clipped = false; // shows only the part a scroll box lets show
    // tab notebooks
    int ActivePage = 0;
    // The bottom of the first tab's rectangle plus 2; it stays 0 when there are no tabs or the
    // rectangle cannot be read, and sheets are placed below it.
    int StripHeight = 0;
    // media players
    std::unique_ptr<TMciDevice> Device;
    // Made from the device in StartMedia; Clear resets it before the device, so it never outlives
    // the device it was given.
    std::unique_ptr<TMediaPlayerLogic> Logic;
    // All null when the record has no control bar; Sync tests Bar[0] to decide whether a bar takes
    // space.
    HWND Bar[3] = {}; // play, pause, stop
    // Keeps StartMedia from opening a device twice for the same child.
    bool MediaStarted = false;
    // slide shows
    UINT_PTR Timer = 0;
    TSlideNavigation Navigation;
    TPicture Slide;
    // Empty when the read or the decode failed, and SlideImage then returns an empty bitmap.
    TDecodedPicture Decoded;
};

namespace {

// Goes through ARGB; the alpha is dropped because COLORREF has none.
COLORREF ColorRefOf(TColor color) {
    const uint32_t argb = ColorToArgb(color);
    return RGB(RedOf(argb), GreenOf(argb), BlueOf(argb));
}

// Points become a pixel height at the screen's DPI, and the negative sign asks for character
// height: size 12 at 96 DPI gives -MulDiv(12, 96, 72) = -16.
HFONT FontOf(const TFont& font) {
    LOGFONTW lf{};
    HDC screen = GetDC(nullptr);
    lf.lfHeight = -MulDiv(std::clamp(font.Size, 1, 1000), GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    lf.lfWeight = font.Style & fsBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Style & fsItalic ? TRUE : FALSE;
    lf.lfUnderline = font.Style & fsUnderline ? TRUE : FALSE;
    lf.lfStrikeOut = font.Style & fsStrikeOut ? TRUE : FALSE;
    lf.lfCharSet = font.Charset;
    // Cut to LF_FACESIZE - 1 so that the zero left by lf{} ends the name.
    const std::wstring name = WideOf(font.Name).substr(0, LF_FACESIZE - 1);
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

// The edit control breaks lines only at CR LF.
std::wstring EditText(std::u16string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone LF gets a CR before it and a lone CR gets an LF after it, while CR LF pairs stay
        // as they are: "a\nb\rc" becomes "a\r\nb\r\nc".
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += L'\r';
        out += wchar_t(text[i]);
        if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')) out += L'\n';
    }
    return out;
}

// Read only while EM_STREAMIN is being sent, so a source on the caller's stack is enough; Data
// must outlive that call.
struct TStreamSource {
    const std::vector<uint8_t>& Data;
    size_t Position = 0;
};

// Hands out at most count bytes from Position on each call, and a negative count reads none; once
// the data is used up it reports 0 bytes, which ends the stream, and it returns 0 for no error.
DWORD CALLBACK StreamIn(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    auto* source = reinterpret_cast<TStreamSource*>(cookie);
    const size_t n =
        std::min(size_t(std::max<LONG>(count, 0)), source->Data.size() - source->Position);
    std::copy_n(source->Data.begin() + ptrdiff_t(source->Position), n, buffer);
    source->Position += n;
    *done = LONG(n);
    return 0;
}

// The rich text control comes from the system's library, loaded once on first use.
const wchar_t* RichEditClass() {
    // The static is set once, so a failed load is never retried; rich text objects then get no
    // window.
    static const bool loaded = LoadLibraryW(L"Msftedit.dll") != nullptr;
    return loaded ? MSFTEDIT_CLASS : nullptr;
}

// The control bar under the media player's picture.
constexpr int kMediaBarHeight = 24;

// The kinds that get a native window; a slide show has a child entry only for its timer and
// pictures.
bool HasWindow(TObjectType kind) {
    return kind == otStandardButton || kind == otMemo || kind == otRichText ||
           kind == otTabNotebook || kind == otMediaPlayer;
}

} // namespace

TWinChildren::TWinChildren(TWinForm& form) : FForm(form) {}

TWinChildren::~TWinChildren() {
    Clear();
}

// Handles are freed in the order they were built: players first, then bar buttons, timers and
// windows, and fonts, images and brushes only after the windows that used them are gone.
void TWinChildren::Clear() {
    for (const auto& child : FChildren) {
        child->Logic.reset();
        child->Device.reset();
        for (HWND button : child->Bar)
            if (button) DestroyWindow(button);
        if (child->Timer) KillTimer(FForm.Handle(), child->Timer);
        if (child->Window) {
            // Removed before destroying, so that Subclass never runs for a window whose entry is
            // being dropped.
            RemoveWindowSubclass(child->Window, &TWinChildren::Subclass, 1);
            DestroyWindow(child->Window);
        }
        if (child->Font) DeleteObject(child->Font);
        if (child->Images) ImageList_Destroy(child->Images);
        if (child->Brush) DeleteObject(child->Brush);
    }
    FChildren.clear();
    if (FMediaTimer) KillTimer(FForm.Handle(), FMediaTimer);
    FMediaTimer = 0;
}

// A linear search by the object's address; returns nullptr when the object has no child.
TWinChildren::TChild* TWinChildren::Find(const TAuObject& object) const {
    for (const auto& child : FChildren)
        if (child->Object == &object) return child.get();
    return nullptr;
}

// Does nothing for an object that already has a child, so Create runs once per object; a window
// that failed to be created stays null and is not tried again.
TWinChildren::TChild& TWinChildren::Make(TAuObject& object) {
    if (TChild* found = Find(object)) return *found;
    auto& child = *FChildren.emplace_back(std::make_unique<TChild>());
    child.Object = &object;
    Create(child);
    return child;
}

// Picks a branch by the record the object holds, and leaves kinds with none of these records with
// an empty child.
void TWinChildren::Create(TChild& child) {
    TAuObject& o = *child.Object;
    const HWND parent = FForm.Handle();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const DWORD visible = WS_CHILD | WS_CLIPSIBLINGS;
    if (auto* r = std::get_if<TStandardButtonRecord>(&o.KindRecord)) {
        const std::wstring caption = WideOf(r->Caption);
        child.Window =
            CreateWindowExW(0, L"BUTTON", caption.c_str(),
                            visible | (r->Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                                (r->WordWrap ? BS_MULTILINE : 0) | (r->TabStop ? WS_TABSTOP : 0),
                            0, 0, 0, 0, parent, nullptr, instance, nullptr);
        child.Font = FontOf(r->Font);
    } else if (auto* r = std::get_if<TMemoRecord>(&o.KindRecord)) {
        // read-only: the user selects and scrolls but does not type
        const std::wstring text = EditText(r->Text);
        DWORD style = visible | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                      (r->Alignment == taCenter         ? ES_CENTER
                       : r->Alignment == taRightJustify ? ES_RIGHT
                                                        : ES_LEFT) |
                      (r->WordWrap ? 0 : ES_AUTOHSCROLL) |
                      (r->ScrollBars & scroll::ssVertical ? WS_VSCROLL : 0) |
                      (r->ScrollBars & scroll::ssHorizontal ? WS_HSCROLL : 0) |
                      (r->TabStop ? WS_TABSTOP : 0);
        child.Window =
            CreateWindowExW(r->BorderStyle == border::bsSingle ? WS_EX_CLIENTEDGE : 0, L"EDIT",
                            text.c_str(), style, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
        child.Font = FontOf(r->Font);
        child.TextColor = ColorRefOf(r->Font.Color);
        child.BackColor = ColorRefOf(r->Color);
        // Only memos get a brush; ColorControl hands it out when the edit control asks for its
        // colours.
        child.Brush = CreateSolidBrush(child.BackColor);
    } else if (auto* r = std::get_if<TRichTextRecord>(&o.KindRecord)) {
        const wchar_t* cls = RichEditClass();
        // the scroll bars asked for show even while the text fits
        DWORD style = visible | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_DISABLENOSCROLL |
                      (r->ScrollBars & scroll::ssVertical ? WS_VSCROLL : 0) |
                      (r->ScrollBars & scroll::ssHorizontal ? WS_HSCROLL : 0) |
                      (r->TabStop ? WS_TABSTOP : 0);
        if (cls)
            child.Window =
                CreateWindowExW(r->BorderStyle == border::bsSingle ? WS_EX_CLIENTEDGE : 0, cls, L"",
                                style, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
        // Null when the library or the window failed, in which case the object shows nothing.
        if (child.Window) {
            SendMessageW(child.Window, EM_SETBKGNDCOLOR, 0, LPARAM(ColorRefOf(r->Color)));
            // the object's font for what the document does not say itself
            CHARFORMAT2W format{};
            format.cbSize = sizeof format;
            format.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC |
                            CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET;
            const std::wstring face = WideOf(r->Font.Name).substr(0, LF_FACESIZE - 1);
            std::copy(face.begin(), face.end(), format.szFaceName);
            // The control measures in twips, twenty to a point: size 12 gives 240.
            format.yHeight = std::clamp(r->Font.Size, 1, 1000) * 20;
            format.crTextColor = ColorRefOf(r->Font.Color);
            format.bCharSet = r->Font.Charset;
            format.dwEffects = (r->Font.Style & fsBold ? CFE_BOLD : 0) |
                               (r->Font.Style & fsItalic ? CFE_ITALIC : 0) |
                               (r->Font.Style & fsUnderline ? CFE_UNDERLINE : 0) |
                               (r->Font.Style & fsStrikeOut ? CFE_STRIKEOUT : 0);
            SendMessageW(child.Window, EM_SETCHARFORMAT, SCF_ALL, LPARAM(&format));
            PARAFORMAT2 para{};
            para.cbSize = sizeof para;
            para.dwMask = PFM_ALIGNMENT;
            para.wAlignment = r->Alignment == taCenter         ? PFA_CENTER
                              : r->Alignment == taRightJustify ? PFA_RIGHT
                                                               : PFA_LEFT;
            SendMessageW(child.Window, EM_SETPARAFORMAT, 0, LPARAM(&para));
            // A null device with a line width of 1 turns word wrap off.
            if (!r->WordWrap) SendMessageW(child.Window, EM_SETTARGETDEVICE, 0, 1);
            // the control reads the stored rich text itself; anything else is plain text
            static constexpr char kRtf[] = "{\\rtf";
            // Rich only when PlainText is off and the content begins with "{\rtf"; anything else,
            // shorter content included, is streamed as plain text.
            const bool rich = !r->PlainText && r->Content.size() >= 5 &&
                              std::equal(kRtf, kRtf + 5, r->Content.begin());
            TStreamSource source{r->Content};
            EDITSTREAM stream{DWORD_PTR(&source), 0, &StreamIn};
            SendMessageW(child.Window, EM_STREAMIN, rich ? SF_RTF : SF_TEXT, LPARAM(&stream));
        }
    } else if (auto* r = std::get_if<TTabNotebookRecord>(&o.KindRecord)) {
        child.Window =
            CreateWindowExW(0, WC_TABCONTROLW, L"", visible | (r->TabStop ? WS_TABSTOP : 0), 0, 0,
                            200, 100, parent, nullptr, instance, nullptr);
        child.Font = FontOf(r->TabFont);
        if (child.Window) {
            SendMessageW(child.Window, WM_SETFONT, WPARAM(child.Font), FALSE);
            // the sheets' icons at the notebook's icon size
            const int iconW = std::clamp(r->IconWidth, 1, 256);
            const int iconH = std::clamp(r->IconHeight, 1, 256);
            int index = 0;
            // Only tab sheet children make tabs, so index counts the tabs inserted and the tab
            // order follows the sheets.
            for (const auto& sheet : o.Objects) {
                auto* s = std::get_if<TTabSheetRecord>(&sheet->KindRecord);
                if (!s) continue;
                std::wstring caption = WideOf(s->Caption);
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = caption.data();
                TDecodedPicture icon;
                if (!s->Icon.Empty() && DecodePicture(s->Icon, icon) && !icon.Empty()) {
                    if (!child.Images)
                        child.Images = ImageList_Create(iconW, iconH, ILC_COLOR32, 4, 4);
                    Bitmap32 scaled(iconW, iconH, 0);
                    TCanvas(scaled).StretchDraw({0, 0, iconW, iconH}, icon.Image(),
                                                TDrawMode::Copy);
                    // the list takes premultiplied pixels
                    for (int y = 0; y < iconH; ++y)
                        for (uint32_t* p = scaled.Row(y); p != scaled.Row(y) + iconW; ++p) {
                            const uint32_t a = AlphaOf(*p);
                            *p =
                                Argb(uint8_t(a), uint8_t(RedOf(*p) * a / 255),
                                     uint8_t(GreenOf(*p) * a / 255), uint8_t(BlueOf(*p) * a / 255));
                        }
                    HBITMAP bitmap = CreateBitmap(iconW, iconH, 1, 32, scaled.Pixels().data());
                    const int image =
                        child.Images && bitmap ? ImageList_Add(child.Images, bitmap, nullptr) : -1;
                    // ImageList_Add copies the bitmap, so it is deleted right away whether or not
                    // the add succeeded.
                    if (bitmap) DeleteObject(bitmap);
                    if (image >= 0) {
                        item.mask |= TCIF_IMAGE;
                        item.iImage = image;
                    }
                }
                SendMessageW(child.Window, TCM_INSERTITEMW, WPARAM(index++), LPARAM(&item));
            }
            if (child.Images) SendMessageW(child.Window, TCM_SETIMAGELIST, 0, LPARAM(child.Images));
            // Clamped to the tabs that exist: with 3 tabs a default of 5 becomes 2, and no tabs
            // gives 0.
            child.ActivePage = index > 0 ? std::clamp(r->DefaultActivePageIndex, 0, index - 1) : 0;
            SendMessageW(child.Window, TCM_SETCURSEL, WPARAM(child.ActivePage), 0);
            RECT item{};
            if (index > 0 && SendMessageW(child.Window, TCM_GETITEMRECT, 0, LPARAM(&item)))
                child.StripHeight = item.bottom + 2;
        }
    } else if (auto* r = std::get_if<TMediaPlayerRecord>(&o.KindRecord)) {
        // the picture's window, black until a video shows in it, and the control bar's buttons
        child.Window = CreateWindowExW(r->Border ? WS_EX_STATICEDGE : 0, L"STATIC", L"",
                                       visible | SS_BLACKRECT | SS_NOTIFY, 0, 0, 0, 0, parent,
                                       nullptr, instance, nullptr);
        if (r->ControlBar) {
            const wchar_t* captions[3] = {L"Play", L"Pause", L"Stop"};
            for (int i = 0; i < 3; ++i) {
                child.Bar[i] = CreateWindowExW(0, L"BUTTON", captions[i], visible | BS_PUSHBUTTON,
                                               0, 0, 0, 0, parent, nullptr, instance, nullptr);
                SendMessageW(child.Bar[i], WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)),
                             FALSE);
                // Disabled until StartMedia's SyncBar enables what the player allows.
                EnableWindow(child.Bar[i], FALSE);
            }
        }
    } else if (auto* r = std::get_if<TSlideShowRecord>(&o.KindRecord)) {
        child.Navigation.Loop = r->Loop;
        if (!r->Folder.empty()) {
            child.Navigation.FolderPath = ResolveProjectRelative(r->Folder);
            // Trailing slashes are stripped, but a lone "/" stays.
            while (child.Navigation.FolderPath.size() > 1 &&
                   child.Navigation.FolderPath.back() == '/')
                child.Navigation.FolderPath.pop_back();
            child.Navigation.FileList = ListSlideFiles(child.Navigation.FolderPath);
        }
        if (r->Play) {
            // Media and slide timers share one counter, so Timer can tell them apart by id.
            child.Timer = FNextTimer++;
            // The interval is clamped to 1 ms through 86400000 ms (one day).
            SetTimer(FForm.Handle(), child.Timer, UINT(std::clamp(r->Interval, 1, 86400000)),
                     nullptr);
        }
    }
    if (child.Window) {
        if (child.Font) SendMessageW(child.Window, WM_SETFONT, WPARAM(child.Font), FALSE);
        // this is passed as the subclass data, which Subclass uses to find its children.
        SetWindowSubclass(child.Window, &TWinChildren::Subclass, 1, DWORD_PTR(this));
    }
}

// Sheets fill the notebook below the strip inside a 1-pixel border, and only the active one is
// visible: a 200 by 150 notebook with a 24-pixel strip puts each sheet at (1, 24), 198 by 125.
void TWinChildren::PlaceSheets(TAuObject& notebook) {
    TChild& child = Make(notebook);
    int index = 0;
    for (const auto& sheet : notebook.Objects) {
        if (sheet->ObjectType != otTabSheet) continue;
        sheet->Left = 1;
        sheet->Top = child.StripHeight;
        sheet->Width = std::max(0, notebook.Width - 2);
        sheet->Height = std::max(0, notebook.Height - child.StripHeight - 1);
        sheet->Visible = index++ == child.ActivePage;
    }
}

// Finds the notebook that owns the sheet and takes its colour; clBtnFace when none does.
TColor TWinChildren::SheetColor(const TAuObject& sheet) const {
    for (const auto& child : FChildren)
        if (auto* r = std::get_if<TTabNotebookRecord>(&child->Object->KindRecord))
            for (const auto& s : child->Object->Objects)
                if (s.get() == &sheet) return r->Color;
    return clBtnFace;
}

// seen collects the children placed in this pass, so the rest can be hidden afterwards.
void TWinChildren::Sync() {
    std::vector<TChild*> seen;
    for (const TWinForm::TPlace& place : FForm.Places()) {
        TAuObject& o = *place.Object;
        // Slide shows get their entry, and so their timer, without being placed.
        if (o.ObjectType == otSlideShow) Make(o);
        if (!HasWindow(o.ObjectType)) continue;
        TChild& child = Make(o);
        seen.push_back(&child);
        if (!child.Window) continue;
        const int width = place.Bounds.right - place.Bounds.left;
        int height = place.Bounds.bottom - place.Bounds.top;
        // the notebook's pages are painted: its window is the strip of tabs
        if (o.ObjectType == otTabNotebook) height = std::min(height, child.StripHeight);
        if (child.Bar[0]) {
            // the bar at the bottom, three buttons from the left; the picture above it
            const int bar = std::min(height, kMediaBarHeight);
            height -= bar;
            for (int i = 0; i < 3; ++i)
                SetWindowPos(child.Bar[i], nullptr, place.Bounds.left + i * 48,
                             place.Bounds.top + height, std::min(48, std::max(0, width - i * 48)),
                             bar, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        SetWindowPos(child.Window, nullptr, place.Bounds.left, place.Bounds.top, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        const RECT& b = place.Bounds;
        const RECT& c = place.Clip;
        const bool clipped =
            c.left != b.left || c.top != b.top || c.right != b.right || c.bottom != b.bottom;
        if (clipped)
            SetWindowRgn(child.Window,
                         CreateRectRgn(c.left - b.left, c.top - b.top, c.right - b.left,
                                       c.bottom - b.top),
                         TRUE);
        else if (child.Clipped)
            SetWindowRgn(child.Window, nullptr, TRUE);
        child.Clipped = clipped;
        EnableWindow(child.Window, o.Enable);
        // The device is asked to fit the new window size after the move.
        if (child.Device) child.Device->FitWindow();
    }
    for (const auto& child : FChildren)
        if (child->Window && std::find(seen.begin(), seen.end(), child.get()) == seen.end()) {
            ShowWindow(child->Window, SW_HIDE);
            for (HWND button : child->Bar)
                if (button) ShowWindow(button, SW_HIDE);
        }
}

// A bar button is enabled only when the player logic allows it and the object itself is enabled.
void TWinChildren::SyncBar(TChild& child) {
    if (!child.Logic) return;
    const bool enabled[3] = {child.Logic->Enabled.Play, child.Logic->Enabled.Pause,
                             child.Logic->Enabled.Stop};
    for (int i = 0; i < 3; ++i)
        if (child.Bar[i]) EnableWindow(child.Bar[i], enabled[i] && child.Object->Enable);
}

// Only buttons and memos take new text; the other kinds keep what they were created with.
void TWinChildren::SetText(TAuObject& object, std::u16string_view text) {
    TChild* child = Find(object);
    if (!child || !child->Window) return;
    if (object.ObjectType == otStandardButton || object.ObjectType == otMemo) {
        const std::wstring wide = EditText(text);
        SetWindowTextW(child->Window, wide.c_str());
    }
}

// A negative opacity means the record's normal alpha; either value is clamped to 0..100. The PNG
// flag is passed on to the slide show renderer.
Bitmap32 TWinChildren::SlideImage(const TAuObject& object, int width, int height, int opacity) {
    TChild* child = Find(object);
    auto* r = std::get_if<TSlideShowRecord>(&object.KindRecord);
    if (!child || !r || child->Decoded.Empty()) return {};
    // at rest at its normal opacity, as the core paints the other fading kinds
    Bitmap32 shown;
    ApplyAlphaBlend(RenderSlideShowImage(
                        width, height, {&child->Decoded.Image(), child->Slide.Kind == kPicturePng}),
                    std::clamp(opacity >= 0 ? opacity : r->FadeParam.NormalAlpha, 0, 100), shown);
    return shown;
}

// The old slide is cleared before the read, so a failed read or decode leaves nothing shown rather
// than the previous picture.
void TWinChildren::LoadSlide(const TAuObject& object, const std::string& path) {
    TChild* child = Find(object);
    if (!child) return;
    // a slide is a file beside the menu, not part of it
    std::string bytes;
    child->Slide = {};
    child->Decoded = {};
    if (sys::ReadRegularFile(path, int64_t(kMaxPictureBytes), bytes) == 0) {
        child->Slide.Data.assign(bytes.begin(), bytes.end());
        child->Slide.Kind = PictureKindOfData(child->Slide.Data);
        DecodePicture(child->Slide, child->Decoded);
    }
    FForm.Repaint();
}

// Bar buttons are checked first, and the index follows the play, pause and stop order of Bar; any
// control owned here returns true even when the code is not a click.
bool TWinChildren::Command(HWND control, WORD code) {
    for (const auto& child : FChildren)
        for (int i = 0; i < 3; ++i) {
            // A null control would match the empty slots of players without a bar, so it is ruled
            // out here.
            if (!control || child->Bar[i] != control) continue;
            if (code == BN_CLICKED && child->Logic) {
                child->Logic->ButtonPressed(TMediaButton(i));
                SyncBar(*child);
            }
            return true;
        }
    for (const auto& child : FChildren) {
        if (child->Window != control) continue;
        if (child->Object->ObjectType == otStandardButton && code == BN_CLICKED)
            FForm.ObjectClick(*child->Object);
        return true;
    }
    return false;
}

bool TWinChildren::Notify(const NMHDR& header) {
    if (header.code != TCN_SELCHANGE) return false;
    for (const auto& child : FChildren) {
        if (child->Window != header.hwndFrom) continue;
        // The page is read back from the control, and Relayout lets PlaceSheets show the new
        // sheet.
        child->ActivePage = int(SendMessageW(child->Window, TCM_GETCURSEL, 0, 0));
        FForm.Relayout();
        return true;
    }
    return false;
}

// Returns nullptr for any control without a brush, which in this code means anything but a memo.
HBRUSH TWinChildren::ColorControl(HDC dc, HWND control) {
    for (const auto& child : FChildren) {
        if (child->Window != control || !child->Brush) continue;
        SetTextColor(dc, child->TextColor);
        SetBkColor(dc, child->BackColor);
        return child->Brush;
    }
    return nullptr;
}

// cancel looks for the Cancel button, otherwise the Default one, taking the first in creation
// order that is visible and enabled.
bool TWinChildren::PressDefault(bool cancel) {
    for (const auto& child : FChildren) {
        auto* r = std::get_if<TStandardButtonRecord>(&child->Object->KindRecord);
        if (!r || !child->Window || !IsWindowVisible(child->Window) ||
            !IsWindowEnabled(child->Window) || !(cancel ? r->Cancel : r->Default))
            continue;
        FForm.ObjectClick(*child->Object);
        return true;
    }
    return false;
}

void TWinChildren::StartMedia() {
    for (const auto& child : FChildren) {
        auto* r = std::get_if<TMediaPlayerRecord>(&child->Object->KindRecord);
        if (!r || !child->Window || child->MediaStarted || r->MediaFile.empty()) continue;
        // the form has been shown: open the file, and play it when the object is set to
        child->MediaStarted = true;
        child->Device = std::make_unique<TMciDevice>(child->Window, FForm.Handle());
        child->Logic = std::make_unique<TMediaPlayerLogic>(*child->Device);
        child->Logic->IsRepeat = r->IsRepeat;
        child->Logic->SetFilename(ResolveProjectRelative(r->MediaFile));
        if (r->Active) child->Logic->Play();
        // One timer, ticking every second, serves every player.
        if (!FMediaTimer) {
            FMediaTimer = FNextTimer++;
            SetTimer(FForm.Handle(), FMediaTimer, 1000, nullptr);
        }
        SyncBar(*child);
    }
}

void TWinChildren::MediaNotify(HWND device, WPARAM flags) {
    // The device value carries the MCI device id, which is compared against each player's device.
    const auto id = UINT(reinterpret_cast<uintptr_t>(device));
    for (const auto& child : FChildren) {
        if (!child->Device || !child->Device->IsDevice(id)) continue;
        // a play that reached its end; the logic starts it again when the object repeats
        if (flags == MCI_NOTIFY_SUCCESSFUL && child->Logic) {
            child->Logic->Completed();
            SyncBar(*child);
        }
        return;
    }
}

void TWinChildren::Timer(UINT_PTR id) {
    if (id == FMediaTimer && FMediaTimer) {
        // Setting the same id again restarts the timer.
        SetTimer(FForm.Handle(), id, 1000, nullptr);
        for (const auto& child : FChildren)
            if (child->Logic) {
                child->Logic->Tick();
                SyncBar(*child);
            }
        return;
    }
    for (const auto& child : FChildren) {
        if (child->Timer != id) continue;
        auto* r = std::get_if<TSlideShowRecord>(&child->Object->KindRecord);
        if (!r) return;
        // The interval is read again on each tick and re-armed before moving on.
        SetTimer(FForm.Handle(), id, UINT(std::clamp(r->Interval, 1, 86400000)), nullptr);
        const int next = child->Navigation.Next();
        if (next < 0) return;
        child->Navigation.Index = next;
        // fading out first when the slide show fades; this child may go with the change
        FForm.ChangeSlide(*child->Object, child->Navigation.PathOf(next));
        // Returns at once, since the child may be gone after ChangeSlide.
        return;
    }
}

// The control handles each message first; mouse messages are then reported to the form, and the
// control's own result is returned.
LRESULT CALLBACK TWinChildren::Subclass(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                        DWORD_PTR data) {
    auto* self = reinterpret_cast<TWinChildren*>(data);
    TWinForm& form = self->FForm;
    // the form sees the pointer over its controls as over the objects they show
    auto toForm = [&] {
        // The coordinates are cast to short so that negative values, left of or above the control,
        // keep their sign.
        POINT p{short(LOWORD(l)), short(HIWORD(l))};
        MapWindowPoints(window, form.Handle(), &p, 1);
        return p;
    };
    TAuObject* object = nullptr;
    for (const auto& child : self->FChildren)
        if (child->Window == window) object = child->Object;
    const LRESULT result = DefSubclassProc(window, message, w, l);
    switch (message) {
    case WM_MOUSEMOVE: {
        // Asks for a WM_MOUSELEAVE when the pointer leaves this control.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        POINT p = toForm();
        form.MouseMove(p.x, p.y, w & MK_LBUTTON);
        break;
    }
    case WM_MOUSELEAVE: {
        POINT p;
        GetCursorPos(&p);
        HWND under = WindowFromPoint(p);
        // Moving from a control onto the form or onto another child is not a leave; only leaving
        // the form and all its children is.
        if (under != form.Handle() && !IsChild(form.Handle(), under)) form.MouseLeaveAll();
        break;
    }
    case WM_LBUTTONDOWN: {
        POINT p = toForm();
        form.MouseDown(p.x, p.y);
        break;
    }
    case WM_LBUTTONUP: {
        POINT p = toForm();
        // a button's click comes as its own notification
        form.MouseUp(p.x, p.y, !object || object->ObjectType != otStandardButton);
        break;
    }
    default:
        break;
    }
    return result;
}

} // namespace vl
