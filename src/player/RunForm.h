#pragma once

// The window that shows one form of the project: menu bar, client area with the background
// panel and its objects, status bar; placement, window fades, the show and close logic and
// page switches.

#include "model/FormStream.h"
#include "model/Project.h"
#include "objects/controls/ObjectControl.h"
#include "player/ActionEngine.h"
#include "player/FormPlacement.h"

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QEventLoop;
class QLabel;

namespace vl {

class TAutoRunForm;

// What the run forms of one run act on and through: the project, the process state and the
// services. Whoever starts forms (the player, a render, a preview) makes one and hands it to
// each form; the pages the actions open get the same.
class TRunSession : public IProjectForms {
public:
    TRunSession(TAutoRunProject& project, TAppState& state, IShell& shell, ISoundService& sound,
                IMessageService& messages);
    TRunSession(const TRunSession&) = delete;
    TRunSession& operator=(const TRunSession&) = delete;

    TActionContext& Context() { return FContext; }

    std::unique_ptr<IFormHost> ShowProjectForm(int formIndex, TShowMode mode, bool anyKeyClose,
                                               int closeAfterMs) override;

private:
    TActionContext FContext;
};

class TAutoRunForm : public QMainWindow,
                     public IObjectHost,
                     public IObjectEvents,
                     public IFormHost,
                     public IFormWindow {
public:
    explicit TAutoRunForm(TRunSession& session, const TControlView& view = {},
                          QWidget* parent = nullptr);
    ~TAutoRunForm() override;

    TRunSession& Session() const { return FSession; }

    // The stored state of the form shown (caption, frame, fading, lists, menu, status bar,
    // the background panel PanelObject).
    TFormState& Form() { return FForm; }
    TAuObject& PanelObject() { return FForm.PanelObject; }
    const TControlView& View() const { return FView; }
    // The designer's grid on the root panel, for this form and every form loaded later.
    void SetGrid(bool paint, int x, int y);

    int FormIndex = 0;
    bool AnyKeyClose = false;
    int CloseAfterMs = 0;
    bool CloseFree = false;
    bool Closed = false;
    bool CloseEvented = false;
    bool LogInResult = false;
    bool IsMainForm = false; // the player's main run form
    // Shown without its show and close logic: a form rendered to an image.
    bool Inert = false;
    // The area the window's size is held to instead of the screen's work area (a rendered form
    // has no real screen).
    std::optional<QRect> HoldArea;

    void InitForm(std::u16string_view caption);
    bool LoadFromStream(TStream& stream, bool isGotoPage);
    // The project form at index from its stored body; false (already reported) when it fails.
    bool LoadProjectForm(int index, bool isGotoPage);
    void DoPosition();
    void DoFadeIn();
    void DoFadeOut();
    void AfterLoadDoObjects(TAuObject& parent, bool beforeFade);

    // Opens the project form at index in a new run form: 0 modeless, 1 modal, 2 full screen.
    // Modal returns the closed window for the caller to release; the others return nothing
    // and free themselves when closed.
    static std::unique_ptr<TAutoRunForm> ShowProjectForm(TRunSession& session, int index, int mode,
                                                         bool anyKeyClose, int closeAfterMs);

    // Shows the window application-modal and returns once it has closed; the caller keeps it.
    void ExecModal();

    // The window's frame around its client on the system the menus are made for: stored sizes
    // are whole windows.
    static QSize FrameExtent(uint8_t borderStyle);
    // HoldArea, or the work area of the screen the window is on.
    QRect WorkArea() const;

    // The blocking 25 ms wait of the window fades; tests replace it. Each alpha shown is
    // reported to the observer when one is set.
    static void SetFadeWait(std::function<void(int)> wait);
    static void SetFadeObserver(std::function<void(int alpha)> observer);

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

    // IFormWindow: the window's size goes into the state whenever the state is written
    void StoreState(TFormState& form) override;

    // IObjectEvents
    void ObjectClick(TAuObject& object) override;
    void ObjectDblClick(TAuObject& object) override;
    void ObjectMouseEnter(TAuObject& object) override;
    void ObjectMouseLeave(TAuObject& object) override;
    void ObjectMouseDown(TAuObject& object, QPoint global) override;
    void ObjectMouseMove(TAuObject& object, QPoint global, bool leftDown) override;
    void ObjectMouseUp(TAuObject& object) override;
    void ObjectFadeOver(TAuObject& object) override;
    void PopupItemClick(TAuObject& object, const TMenuItemData& item) override;
    void BeginHandling() override;
    void EndHandling() override;

    // IObjectHost
    bool CreateObjectControl(TAuObject& object, TAuObject* parent) override;
    void BeginChildren(TAuObject& object, bool hide) override;
    void EndChildren(TAuObject& object, bool hide, bool ok) override;

    // The window alpha value (0..255) last set.
    int AlphaValue() const { return FAlphaValue; }
    // The client area: menu bar, objects and status bar, without the window frame.
    QWidget* ClientArea() const { return FClient; }
    // The stored state was edited (the designer's sheet): the window follows it.
    void ApplyState() { ApplyFormState(false); }

    // The application's main run form, when there is one.
    static TAutoRunForm* MainForm();
    static void SetMainForm(TAutoRunForm* form);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A fresh budget for the painted objects of the page about to load.
    void NewPaintBudget();
    // A client size held by HoldFormSize to the work area less the window's frame.
    TFormSize HoldClientSize(int64_t width, int64_t height) const;
    TActionContext& Context() { return FSession.Context(); }
    const TAppState& State() { return FSession.Context().State; }
    // Runs list with this form while counting the handlers in progress, so that what they
    // release (a page switch, a close) waits until none runs.
    void RunList(const TAuActions& list);
    void ApplyFormState(bool isGotoPage);
    void BuildMenuBar();
    void BuildStatusBar();
    void SetAlphaValue(int alpha);
    // A form with a transparent colour shows only its other pixels, as it looks once shown.
    void ApplyTransparentColor();
    void FormClose();
    void SwitchPage();
    void ReleaseObjects();
    void FlushReleased();
    void ScheduleFlush();
    bool PressDefaultButton(bool cancel);
    // The objects' hover state by where the pointer is, once a modal window has let go.
    void RecheckHover();

    TRunSession& FSession;
    TControlView FView;
    TFormState FForm;
    QWidget* FClient = nullptr; // ScrollBox1
    QTimer FTimer2, FTimer3, FTimer4;
    int FPageIndex = -1;
    bool FIsModal = false;
    int FAlphaValue = 255;
    QPoint FMoveGlobal;
    int FBusy = 0;
    bool FDeleteWhenIdle = false;
    std::vector<std::unique_ptr<TAuObject>> FReleased;
    std::vector<std::unique_ptr<IObjectControl>> FReleasedControls;
    std::vector<TAuActions> FReleasedLists;
    bool FLoading = false;
    std::vector<QLabel*> FPanels;
    QEventLoop* FModalLoop = nullptr;

    friend class TRunFormTest;
};

} // namespace vl
