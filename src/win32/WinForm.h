#pragma once

// The run form as a top-level window of the system: menu bar, status bar, the painted objects
// drawn by the core into the window's back buffer, the standard kinds as the system's controls
// over it, placement, window fades and page switches.

#include "gfx/Bitmap32.h"
#include "gfx/PaintBudget.h"
#include "model/FormStream.h"
#include "model/Project.h"
#include "objects/controls/AlignLayout.h"
#include "objects/render/Fade.h"
#include "objects/render/FormPaint.h"
#include "player/ActionEngine.h"
#include "win32/WinApi.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vl {

class TWinChildren;

// What the forms of one run act on and through.
class TWinSession : public IProjectForms {
public:
    TWinSession(TAutoRunProject& project, TAppState& state, IShell& shell, ISoundService& sound,
                IMessageService& messages);
    TWinSession(const TWinSession&) = delete;
    TWinSession& operator=(const TWinSession&) = delete;

    TActionContext& Context() { return FContext; }

    std::unique_ptr<IFormHost> ShowProjectForm(int formIndex, TShowMode mode, bool anyKeyClose,
                                               int closeAfterMs) override;

private:
    TActionContext FContext;
};

class TWinForm : public IFormHost, public IFormWindow {
public:
    explicit TWinForm(TWinSession& session);
    ~TWinForm() override;
    TWinForm(const TWinForm&) = delete;
    TWinForm& operator=(const TWinForm&) = delete;

    HWND Handle() const { return FHandle; }
    TFormState& Form() { return FForm; }

    int FormIndex = 0;
    bool IsMainForm = false;
    bool AnyKeyClose = false;
    int CloseAfterMs = 0;
    bool CloseFree = false; // a modeless page: freed once closed
    bool CloseEvented = false;

    // The project form at index from its stored body; false (already reported) when it fails.
    bool LoadProjectForm(int index, bool isGotoPage);
    void DoPosition();
    // Shows the window and starts its show logic (show actions, fade-in, close timer).
    void Show(int showCommand = SW_SHOWNORMAL);
    // Shows the window modal to the others and returns once it has closed.
    void ExecModal();
    void Close();

    // Opens the project form at index in a new window: 0 modeless, 1 modal, 2 full screen.
    // Modal returns the closed window for the caller to release.
    static std::unique_ptr<TWinForm> ShowProjectForm(TWinSession& session, int index, int mode,
                                                     bool anyKeyClose, int closeAfterMs);

    static TWinForm* MainForm();
    static void SetMainForm(TWinForm* form);
    // Frees the modeless pages that have closed; the message loop calls it between messages.
    static void FreeClosedForms();
    // Closes and frees every form still open, at the end of the run.
    static void FreeAllForms();
    // A key pressed in one of a form's controls goes to the form first, as its own keys do:
    // menu shortcuts, Enter and Escape, and a release closes a page that any key closes. True
    // when it was used up there.
    static bool PreviewKey(const MSG& msg);
    // The form a window belongs to, nullptr when none of ours.
    static TWinForm* FormOf(HWND window);
    // Called once, after the first form has painted (start-up timing).
    static void SetFirstPaintHook(std::function<void()> hook);

    // IFormHost
    void StartCloseTimer() override;
    bool StartMainWindowCloseTimer() override;
    bool IsModal() const override { return FIsModal; }
    void GoToPage(int formIndex) override;
    TAuObject* RootObject() override { return &FForm.PanelObject; }
    int StatusPanelCount() const override;
    void SetStatusPanelText(int index, std::u16string_view text) override;
    void SetObjectText(TAuObject& object, std::u16string_view text) override;
    void SetObjectImage(TAuObject& object, const TPicture* picture) override;

    // IFormWindow
    void StoreState(TFormState& form) override;

    // Where each shown object is on the client, in painting order; hit tests go backwards.
    struct TPlace {
        TAuObject* Object;
        RECT Bounds; // the object's own rectangle
        RECT Clip;   // what of it its parents let show
    };
    const std::vector<TPlace>& Places() const { return FPlaces; }
    // The topmost object at a client point, nullptr when none.
    TAuObject* ObjectAt(int x, int y) const;
    // The back buffer as last painted.
    const Bitmap32& Buffer() const { return FBuffer; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
    bool HandleKey(UINT message, WPARAM key);

    TActionContext& Context() { return FSession.Context(); }
    void RunList(const TAuActions& list);
    void ApplyFormState(bool isGotoPage);
    void ApplyWindowStyle();
    void BuildMenuBar();
    void BuildStatusBar();
    int StatusHeight() const;
    // Places the objects by their alignment in the client and rebuilds the back buffer.
    void Relayout();
    void LayoutObject(TAuObject& object, int64_t x, int64_t y, const RECT& clip, int depth);
    void RepaintBuffer();
    // The objects' images are painted again on the next paint.
    void Repaint();
    Bitmap32 PaintToolkitKind(const TAuObject& object, int width, int height);
    void SetAlphaValue(int alpha);
    void DoFadeIn();
    void DoFadeOut();
    void AfterShow();
    void FormClose();
    void SwitchPage();
    void ReleaseObjects();
    void FlushReleased();

    // mouse
    void MouseMove(int x, int y, bool leftDown);
    void MouseLeaveAll();
    void ObjectMouseEnter(TAuObject& object);
    void ObjectMouseLeave(TAuObject& object);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y, bool click = true);
    void DblClick(int x, int y);
    // The popup menu of the object at a screen point (or of its nearest parent with one); false
    // when there is none.
    bool PopupMenuAt(LPARAM screen);
    void ObjectClick(TAuObject& object);
    bool IsLive(const TAuObject* object) const;
    // What the pointer does to the fading kinds and image buttons.
    struct TLive {
        TFadeMachine Fade;
        bool Fades = false;
        int Opacity = -1;
        bool Over = false;
        bool Down = false;
        // what waits for the object to have faded out
        TPendingChange Pending;
        TPicture ParkedPicture;
    };
    // The next slide of a slide show, behind a fade when it fades.
    void ChangeSlide(TAuObject& slideShow, const std::string& path);
    void ApplyPending(TAuObject& object);
    TLive* LiveOf(TAuObject& object);
    TAuObject* ParentOf(const TAuObject& object);
    // scroll boxes: where their content is scrolled to and their bars
    struct TScroll {
        TScrollView View;
        int X = 0, Y = 0;
        int Frame = 0;
        HWND Bars[2] = {}; // horizontal, vertical
        bool Placed = false;
    };
    // The scroll box's view once its children are known; its bars at their places.
    TScroll& LayoutScrollBox(TAuObject& box, const RECT& bounds, const RECT& shown);
    void ScrollBar(HWND bar, int code);
    void ScrollBy(TScroll& scroll, int dx, int dy);
    // splitters: the sibling being resized while one is dragged
    bool StartSplit(TAuObject& splitter, int x, int y);
    TObjectLook LookOf(const TAuObject& object) const;
    void FadeTick();

    TWinSession& FSession;
    HWND FHandle = nullptr;
    HWND FStatus = nullptr;
    HWND FTip = nullptr;
    std::wstring FTipText;
    HMENU FMenu = nullptr;
    HICON FIcon = nullptr;
    std::vector<const TMenuItemData*> FMenuItems; // by command id
    TFormState FForm;
    std::shared_ptr<TPaintBudget> FBudget;
    Bitmap32 FBuffer;
    bool FBufferDirty = true;
    std::vector<TPlace> FPlaces;
    std::unique_ptr<TWinChildren> FChildren;
    std::map<const TAuObject*, std::unique_ptr<TLive>> FLive;
    std::map<const TAuObject*, TScroll> FScrolls;
    struct TSplit {
        TAuObject* Splitter = nullptr;
        TAuObject* Target = nullptr;
        POINT Start{};
        int StartSize = 0;
    } FSplit;
    std::vector<TAuObject*> FHover; // the hovered object and its parents, outermost first
    TAuObject* FPressed = nullptr;
    bool FNoClick = false;
    POINT FMoveScreen{};
    bool FTrackingLeave = false;
    int FAlphaValue = 255;
    int FPageIndex = -1;
    bool FIsModal = false;
    bool FLoading = false;
    bool FClosed = false;
    bool FShown = false;
    int FBusy = 0;
    std::vector<std::unique_ptr<TAuObject>> FReleased;
    std::vector<TAuActions> FReleasedLists;

    friend class TWinChildren;
};

} // namespace vl
