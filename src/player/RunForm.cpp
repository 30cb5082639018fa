#include "player/RunForm.h"

#include "app/AppState.h"
#include "gfx/Pictures.h"
#include "objects/controls/ControlFactory.h"
#include "objects/controls/ControlKinds.h"
#include "objects/controls/QtBridge.h"
#include "player/FormPlacement.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QThread>

namespace vl {

namespace {

std::function<void(int)>& FadeWait() {
    static std::function<void(int)> wait;
    return wait;
}
std::function<void(int)>& FadeObserver() {
    static std::function<void(int)> observer;
    return observer;
}
void WaitMs(int ms) {
    if (FadeWait()) FadeWait()(ms);
    else QThread::msleep(ulong(ms));
}

QPointer<TAutoRunForm>& MainFormPointer() {
    static QPointer<TAutoRunForm> form;
    return form;
}

// A handler in progress for the lifetime of the scope.
struct TBusyScope {
    IObjectEvents& Form;
    explicit TBusyScope(IObjectEvents& form) : Form(form) { Form.BeginHandling(); }
    ~TBusyScope() { Form.EndHandling(); }
};

} // namespace

TRunSession::TRunSession(TAutoRunProject& project, TAppState& state, IShell& shell,
                         ISoundService& sound, IMessageService& messages)
    : FContext{project, state, shell, sound, *this, messages} {}

std::unique_ptr<IFormHost> TRunSession::ShowProjectForm(int formIndex, TShowMode mode,
                                                        bool anyKeyClose, int closeAfterMs) {
    return TAutoRunForm::ShowProjectForm(*this, formIndex, int(mode), anyKeyClose, closeAfterMs);
}

void TAutoRunForm::SetFadeWait(std::function<void(int)> wait) { FadeWait() = std::move(wait); }
void TAutoRunForm::SetFadeObserver(std::function<void(int)> observer) {
    FadeObserver() = std::move(observer);
}

TAutoRunForm* TAutoRunForm::MainForm() { return MainFormPointer().data(); }
void TAutoRunForm::SetMainForm(TAutoRunForm* form) { MainFormPointer() = form; }

QSize TAutoRunForm::FrameExtent(uint8_t borderStyle) {
    // a sizeable window of 696 × 480 has a client of 680 × 441 there
    return borderStyle == 0 ? QSize(0, 0) : QSize(16, 39);
}

QRect TAutoRunForm::WorkArea() const {
    if (HoldArea) return *HoldArea;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

namespace {
TRect ToTRect(const QRect& r) {
    return {r.left(), r.top(), int(std::min<int64_t>(int64_t(r.left()) + r.width(), INT32_MAX)),
            int(std::min<int64_t>(int64_t(r.top()) + r.height(), INT32_MAX))};
}
} // namespace

TFormSize TAutoRunForm::HoldClientSize(int64_t width, int64_t height) const {
    // the client is held, so that a window with a frame keeps a usable client; the whole window
    // stays within the work area
    const QSize frame = FrameExtent(FForm.BorderStyle);
    TRect area = ToTRect(WorkArea());
    if (!area.Empty()) {
        area.Right = std::max(area.Left, area.Right - frame.width());
        area.Bottom = std::max(area.Top, area.Bottom - frame.height());
    }
    auto toInt = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return HoldFormSize(toInt(width), toInt(height), area);
}

// ---- creation, state

TAutoRunForm::TAutoRunForm(TRunSession& session, const TControlView& view, QWidget* parent)
    : QMainWindow(parent), FSession(session), FView(view), FClient(new QWidget(this)) {
    FView.Shell = &session.Context().Shell;
    NewPaintBudget();
    FForm.Window = this;
    setCentralWidget(FClient);
    FClient->installEventFilter(this);
    qApp->installEventFilter(this);
    for (QTimer* t : {&FTimer2, &FTimer3, &FTimer4}) {
        t->setInterval(10);
        t->setSingleShot(true);
    }
    connect(&FTimer2, &QTimer::timeout, this, [this] { SwitchPage(); });
    connect(&FTimer3, &QTimer::timeout, this, [this] {
        TBusyScope busy(*this);
        if (TAuControl* root = ControlOf(FForm.PanelObject)) root->update();
        AfterLoadDoObjects(FForm.PanelObject, true);
        ApplyTransparentColor();
        DoFadeIn();
        if (CloseAfterMs > 100) {
            FTimer4.setInterval(CloseAfterMs);
            FTimer4.start();
        }
        AfterLoadDoObjects(FForm.PanelObject, false);
    });
    connect(&FTimer4, &QTimer::timeout, this, [this] {
        if (Closed) return;
        Closed = true;
        close();
    });
    FForm.PanelObject.ObjectName = u"PagePanel";
    CreateObjectControl(FForm.PanelObject, nullptr);
    // no status bar until a form has panels: making one lays out a size grip with the default
    // font, a good part of a small form's start
    resize(680, 429);
}

TAutoRunForm::~TAutoRunForm() {
    FForm.Window = nullptr;
    qApp->removeEventFilter(this);
    // the object tree goes before the widgets it shows
    ReleaseObjects();
    FBusy = 0;
    FlushReleased();
    FReleasedLists.clear();
    FForm.PanelObject.ObjectControl.reset();
}

void TAutoRunForm::InitForm(std::u16string_view caption) {
    ReleaseObjects();
    if (FBusy == 0) FlushReleased();
    FForm.InitForm(caption);
    AnyKeyClose = false;
    CloseAfterMs = 0;
    if (TAuControl* root = ControlOf(FForm.PanelObject)) root->ApplyRecord();
    ApplyFormState(false);
}

void TAutoRunForm::StoreState(TFormState& form) {
    const QSize frame = FrameExtent(form.BorderStyle);
    form.Width = width() + frame.width();
    form.Height = height() + frame.height();
}

void TAutoRunForm::ReleaseObjects() {
    auto& root = FForm.PanelObject;
    while (!root.Objects.empty()) {
        if (TAuControl* c = ControlOf(*root.Objects.back())) c->hide();
        FReleased.push_back(std::move(root.Objects.back()));
        root.Objects.pop_back();
    }
    if (root.ObjectControl) {
        if (TAuControl* c = ControlOf(root)) c->hide();
        FReleasedControls.push_back(std::move(root.ObjectControl));
    }
    ScheduleFlush();
}

void TAutoRunForm::FlushReleased() {
    while (!FReleased.empty()) FReleased.pop_back();
    FReleasedControls.clear();
}

void TAutoRunForm::ScheduleFlush() {
    // released things go once the event loop is back at the top with no handler running, since a
    // handler may still be on the stack of one of them
    QTimer::singleShot(0, this, [this] {
        if (FBusy > 0) return;
        FlushReleased();
        FReleasedLists.clear();
        if (FDeleteWhenIdle) deleteLater();
    });
}

void TAutoRunForm::BeginHandling() { ++FBusy; }

void TAutoRunForm::EndHandling() {
    if (--FBusy == 0) ScheduleFlush();
}

void TAutoRunForm::RunList(const TAuActions& list) {
    TBusyScope busy(*this);
    RunActions(Context(), list, this);
}

void TAutoRunForm::NewPaintBudget() {
    // each page has the whole budget: the released page's controls keep theirs until they go
    FView.Budget =
        std::make_shared<TPaintBudget>(FView.Budget ? FView.Budget->Limit() : kFormPaintPixels);
}

bool TAutoRunForm::LoadFromStream(TStream& stream, bool isGotoPage) {
    ReleaseObjects();
    NewPaintBudget();
    bool ok = ReadFormStream(stream, FForm, isGotoPage, this);
    ApplyFormState(isGotoPage);
    return ok;
}

bool TAutoRunForm::LoadProjectForm(int index, bool isGotoPage) {
    auto& project = Context().Project;
    if (index < 0 || index >= int(project.Forms.size())) return false;
    ReleaseObjects();
    NewPaintBudget();
    TBodySource source{State().CurrentProjectFile, !State().DesignerMode};
    bool ok = project.LoadFormBody(*project.Forms[size_t(index)], FForm, isGotoPage, source, this);
    ApplyFormState(isGotoPage);
    return ok;
}

void TAutoRunForm::ApplyFormState(bool isGotoPage) {
    setWindowTitle(ToQString(FForm.Caption));
    if (!isGotoPage) {
        Qt::WindowFlags flags = Qt::Window;
        if (FForm.BorderStyle == 0) flags |= Qt::FramelessWindowHint;
        else {
            flags |= Qt::WindowTitleHint;
            if (FForm.BorderIcons & biSystemMenu) flags |= Qt::WindowSystemMenuHint |
                                                           Qt::WindowCloseButtonHint;
            if (FForm.BorderIcons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
            if (FForm.BorderIcons & biMaximize && (FForm.BorderStyle == 2 || FForm.BorderStyle == 5))
                flags |= Qt::WindowMaximizeButtonHint;
            if (FForm.BorderStyle >= 4) flags |= Qt::Tool;
        }
        if (FForm.FormStyle == 3) flags |= Qt::WindowStaysOnTopHint;
        flags |= Qt::CustomizeWindowHint;
        if (windowFlags() != flags) setWindowFlags(flags);
        BuildMenuBar();
        QSize frame = FrameExtent(FForm.BorderStyle);
        const TFormSize held = HoldClientSize(FForm.Width - int64_t(frame.width()),
                                              FForm.Height - int64_t(frame.height()));
        QSize client(held.Width, held.Height);
        const bool sizeable = FForm.BorderStyle == 0 || FForm.BorderStyle == 2 ||
                              FForm.BorderStyle == 5;
        if (sizeable) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(client);
        } else {
            setFixedSize(client);
        }
        SetAlphaValue(FForm.FormFade ? 0 : FormWindowAlpha(FForm.FormAlpha));
        DoPosition();
    }
    BuildStatusBar();
    // only an icon picture makes the window icon
    QIcon icon;
    if (FForm.Icon.Kind == kPictureIcon) {
        QImage image = PictureImage(FForm.Icon);
        if (!image.isNull()) icon = QIcon(QPixmap::fromImage(image));
    }
    setWindowIcon(icon);
    if (TAuControl* root = ControlOf(FForm.PanelObject)) {
        root->setGeometry(FClient->rect());
        root->show();
    }
}

void TAutoRunForm::BuildMenuBar() {
    if (FForm.MenuItems.empty()) {
        if (QMenuBar* bar = qobject_cast<QMenuBar*>(menuWidget())) {
            bar->clear();
            bar->hide();
        }
        return;
    }
    QMenuBar* bar = menuBar();
    bar->clear();
    bar->show();
    for (const auto& owned : FForm.MenuItems) {
        const TMenuItemData& item = *owned;
        QAction* action = nullptr;
        TMenuChosen chosen = [this](const TMenuItemData& chosenItem) {
            TBusyScope busy(*this);
            MenuItemClick(Context(), chosenItem.Hint, *this);
        };
        if (item.Items.empty()) {
            action = bar->addAction(ToQString(item.Caption));
            const TMenuItemData* target = &item;
            connect(action, &QAction::triggered, this, [chosen, target] { chosen(*target); });
        } else {
            QMenu* menu = bar->addMenu(ToQString(item.Caption));
            FillMenu(*menu, item.Items, chosen);
            action = menu->menuAction();
        }
        action->setEnabled(item.Enabled);
        action->setVisible(item.Visible);
        action->setShortcut(ToKeySequence(item.ShortCut));
    }
}

void TAutoRunForm::BuildStatusBar() {
    for (QLabel* label : FPanels) delete label;
    FPanels.clear();
    if (FForm.StatusPanels.empty() &&
        !findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    bar->setFont(ToQFont(FForm.StatusBarFont));
    bar->setFixedHeight(std::max(1, FForm.StatusBarHeight));
    for (size_t i = 0; i < FForm.StatusPanels.size(); ++i) {
        const TStatusPanelData& panel = FForm.StatusPanels[i];
        auto* label = new QLabel(ToQString(panel.Text), bar);
        label->setAlignment(Qt::AlignVCenter | (panel.Alignment == 1   ? Qt::AlignRight
                                                : panel.Alignment == 2 ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        const bool last = i + 1 == FForm.StatusPanels.size();
        if (!last) label->setFixedWidth(std::max(0, panel.Width));
        bar->addWidget(label, last ? 1 : 0);
        FPanels.push_back(label);
    }
    bar->setVisible(!FForm.StatusPanels.empty());
}

// ---- placement and fades

void TAutoRunForm::DoPosition() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect r;
    if (screen) {
        switch (FForm.FormPositionType) {
        case fptWorkArea: r = screen->availableGeometry(); break;
        case fptDesktop: r = screen->virtualGeometry(); break;
        default: r = screen->geometry(); break;
        }
    }
    QSize frame = FrameExtent(FForm.BorderStyle);
    TRect placed =
        PlaceForm(FForm.FormPosition, ToTRect(r), FForm.FormPositionMargin, FForm.FormPositionX,
                  FForm.FormPositionY, width() + frame.width(), height() + frame.height());
    move(placed.Left, placed.Top);
    // the edge-filling rules take their size from the reference, which must not undo the hold
    const TFormSize held = HoldClientSize(placed.Width() - int64_t(frame.width()),
                                          placed.Height() - int64_t(frame.height()));
    QSize client(held.Width, held.Height);
    if (client != size()) {
        if (minimumSize() == maximumSize()) setFixedSize(client);
        else resize(client);
    }
    Qt::WindowStates state = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (FForm.FormWindowState == 1) state |= Qt::WindowMinimized;
    else if (FForm.FormWindowState == 2) state |= Qt::WindowMaximized;
    setWindowState(state);
}

void TAutoRunForm::SetAlphaValue(int alpha) {
    FAlphaValue = alpha;
    if (!Inert) {
        setWindowOpacity(alpha / 255.0);
        // the fades block the event loop, which would send only their last step to the server
        if (isVisible()) QGuiApplication::sync();
    }
    if (FadeObserver()) FadeObserver()(alpha);
}

void TAutoRunForm::DoFadeIn() {
    if (!FForm.FormFade || Inert) return;
    SetAlphaValue(0);
    std::vector<int> alphas = FormFadeInAlphas(FForm.FormAlpha, FForm.FormFadeInStep);
    for (size_t i = 0; i < alphas.size(); ++i) {
        SetAlphaValue(alphas[i]);
        if (i + 1 < alphas.size()) WaitMs(25);
    }
}

void TAutoRunForm::DoFadeOut() {
    if (!FForm.FormFade || Inert) return;
    std::vector<int> alphas = FormFadeOutAlphas(FAlphaValue, FForm.FormFadeOutStep);
    for (size_t i = 0; i < alphas.size(); ++i) {
        SetAlphaValue(alphas[i]);
        if (i + 1 < alphas.size()) WaitMs(25);
    }
}

void TAutoRunForm::AfterLoadDoObjects(TAuObject& parent, bool beforeFade) {
    for (const auto& child : parent.Objects) {
        TAuControl* control = ControlOf(*child);
        if (control && child->ObjectType == otMediaPlayer && !beforeFade) control->StartAfterShow();
        if (control && child->ObjectType == otPanel && beforeFade) control->update();
        AfterLoadDoObjects(*child, beforeFade);
    }
}

// ---- showing and closing

void TAutoRunForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || Inert) return;
    if (State().DesignerMode && !State().RunLook) return;
    RunList(FForm.OnShowActions);
    FTimer3.start();
}

void TAutoRunForm::StartCloseTimer() {
    FTimer4.setInterval(10);
    FTimer4.start();
}

bool TAutoRunForm::StartMainWindowCloseTimer() {
    TAutoRunForm* main = MainForm();
    if (!main) return false;
    main->FTimer4.start();
    return true;
}

void TAutoRunForm::closeEvent(QCloseEvent* event) {
    if (FLoading) {
        // a page is being read (a message about it may be up): close once it is in
        event->ignore();
        Closed = false;
        StartCloseTimer();
        return;
    }
    event->accept();
    if (CloseEvented || Inert) return;
    CloseEvented = true;
    FTimer2.stop();
    FTimer3.stop();
    if (!State().DesignerMode || State().RunLook) FormClose();
    if (FModalLoop) FModalLoop->quit();
    // ends the loop without closing the other windows, which go with the application
    if (IsMainForm) QCoreApplication::exit(0);
    if (CloseFree) {
        if (FBusy > 0) FDeleteWhenIdle = true;
        else deleteLater();
    }
}

void TAutoRunForm::FormClose() {
    TBusyScope busy(*this);
    DoFadeOut();
    RunActions(Context(), FForm.OnCloseActions, this);
    if (IsMainForm) {
        auto& project = Context().Project;
        RunActions(Context(), project.OnExitActions, nullptr);
        int exitForm = project.FindFormIndex(project.ExitFormName);
        if (exitForm >= 0)
            ShowProjectForm(FSession, exitForm, 1, true, project.ExitFormTime).reset();
    }
    // either list may still be running further up the stack
    FReleasedLists.push_back(std::move(FForm.OnShowActions));
    FReleasedLists.push_back(std::move(FForm.OnCloseActions));
    FForm.OnShowActions = TAuActions();
    FForm.OnCloseActions = TAuActions();
    if (QWidget* focus = focusWidget()) focus->clearFocus();
    ReleaseObjects();
}

std::unique_ptr<TAutoRunForm> TAutoRunForm::ShowProjectForm(TRunSession& session, int index,
                                                            int mode, bool anyKeyClose,
                                                            int closeAfterMs) {
    auto& project = session.Context().Project;
    if (index < 0 || index >= int(project.Forms.size())) return nullptr;
    auto owned = std::make_unique<TAutoRunForm>(session);
    TAutoRunForm* form = owned.get();
    form->LoadProjectForm(index, false);
    form->DoPosition();
    form->CloseFree = true;
    form->FormIndex = index;
    if (mode == 2) {
        // the backdrop stays below the menu's other windows and never takes the focus, even
        // when clicked
        form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                             Qt::WindowDoesNotAcceptFocus);
        form->setAttribute(Qt::WA_ShowWithoutActivating);
        form->setWindowState(Qt::WindowMaximized);
        form->setEnabled(false);
    }
    form->FIsModal = mode == 1;
    form->CloseAfterMs = closeAfterMs;
    form->AnyKeyClose = anyKeyClose;
    form->LogInResult = false;
    if (mode == 1) {
        form->ExecModal();
        return owned;
    }
    owned.release(); // frees itself when closed
    if (mode == 2) form->showMaximized();
    else form->show();
    if (mode == 2) {
        if (TAutoRunForm* main = MainForm()) {
            main->raise();
            main->activateWindow();
        }
    }
    return nullptr;
}

void TAutoRunForm::ExecModal() {
    CloseFree = false;
    FIsModal = true;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    FModalLoop = &loop;
    show();
    if (!CloseEvented) loop.exec();
    FModalLoop = nullptr;
}

// ---- page switches

void TAutoRunForm::GoToPage(int formIndex) {
    if (CloseEvented) return;
    FPageIndex = formIndex;
    FTimer2.start();
}

void TAutoRunForm::SwitchPage() {
    auto& project = Context().Project;
    if (CloseEvented || FPageIndex < 0 || FPageIndex >= int(project.Forms.size())) return;
    // the page's lists are read in place: not while one of them runs
    if (FBusy > 0) {
        FTimer2.start();
        return;
    }
    TBusyScope busy(*this);
    FLoading = true;
    if (TAuControl* root = ControlOf(FForm.PanelObject)) root->hide();
    LoadProjectForm(FPageIndex, true);
    FLoading = false;
    FormIndex = FPageIndex;
    ApplyTransparentColor();
}

void TAutoRunForm::ApplyTransparentColor() {
    if (!FForm.TransparentColor) {
        clearMask();
        return;
    }
    // pixels of the transparent colour let the desktop through
    QImage image = grab().toImage();
    QImage mask = image.createMaskFromColor(ToQColor(FForm.TransparentColorValue).rgb(),
                                            Qt::MaskInColor);
    setMask(QBitmap::fromImage(mask));
}

// ---- IFormHost

int TAutoRunForm::StatusPanelCount() const { return int(FForm.StatusPanels.size()); }

void TAutoRunForm::SetStatusPanelText(int index, std::u16string_view text) {
    if (index < 0 || index >= int(FPanels.size())) return;
    FForm.StatusPanels[size_t(index)].Text = text;
    FPanels[size_t(index)]->setText(ToQString(text));
}

void TAutoRunForm::SetObjectText(TAuObject& object, std::u16string_view text) {
    if (TAuControl* c = ControlOf(object)) c->SetObjectText(text);
}

void TAutoRunForm::SetObjectImage(TAuObject& object, const TPicture* picture) {
    if (TAuControl* c = ControlOf(object)) c->SetObjectImage(picture);
}

// ---- object events

void TAutoRunForm::ObjectClick(TAuObject& object) {
    TAuObject* root = &FForm.PanelObject;
    RunList(object.OnClickActions);
    if (AnyKeyClose) StartCloseTimer();
    else if (State().DesignerMode && State().RunLook && &object == root) StartCloseTimer();
}

void TAutoRunForm::ObjectDblClick(TAuObject& object) { RunList(object.OnDblClickActions); }

void TAutoRunForm::ObjectMouseEnter(TAuObject& object) {
    if (!object.Enable) return;
    TAuControl* c = ControlOf(object);
    if (c) c->IsMouseOver = true;
    if (TFadeMachine* fade = c ? c->Fade() : nullptr; fade && fade->Param.MouseAlphaEnabled)
        fade->SetAlpha(fade->Param.MouseOverAlpha);
    RunList(object.OnEnterActions);
}

void TAutoRunForm::ObjectMouseLeave(TAuObject& object) {
    TAuControl* c = ControlOf(object);
    if (c) c->IsMouseOver = false;
    if (TFadeMachine* fade = c ? c->Fade() : nullptr; fade && fade->Param.MouseAlphaEnabled)
        fade->SetAlpha(fade->Param.NormalAlpha);
    if (object.Enable) RunList(object.OnLeaveActions);
}

void TAutoRunForm::ObjectMouseDown(TAuObject& object, QPoint global) {
    FMoveGlobal = global;
    if (!object.Enable) return;
    RunList(object.OnMouseDownActions);
    TAuControl* c = ControlOf(object);
    if (TFadeMachine* fade = c ? c->Fade() : nullptr; fade && fade->Param.MouseAlphaEnabled)
        fade->SetAlpha(fade->Param.MouseDownAlpha);
}

void TAutoRunForm::ObjectMouseMove(TAuObject& object, QPoint global, bool leftDown) {
    if (!leftDown || !object.MoveHandle) return;
    if (QApplication::keyboardModifiers() != Qt::NoModifier ||
        QApplication::mouseButtons() != Qt::LeftButton)
        return;
    move(pos() + (global - FMoveGlobal));
    FMoveGlobal = global;
}

void TAutoRunForm::ObjectMouseUp(TAuObject& object) {
    RunList(object.OnMouseUpActions);
    TAuControl* c = ControlOf(object);
    if (TFadeMachine* fade = c ? c->Fade() : nullptr;
        fade && fade->Param.MouseAlphaEnabled && c->IsMouseOver)
        fade->SetAlpha(fade->Param.MouseOverAlpha);
}

void TAutoRunForm::ObjectFadeOver(TAuObject& object) {
    if (TAuControl* c = ControlOf(object)) c->ApplyPending();
}

void TAutoRunForm::PopupItemClick(TAuObject&, const TMenuItemData& item) {
    TBusyScope busy(*this);
    MenuItemClick(Context(), item.Hint, *this);
}

// ---- IObjectHost

bool TAutoRunForm::CreateObjectControl(TAuObject& object, TAuObject* parent) {
    QWidget* area = FClient;
    TControlView view = FView;
    if (parent) {
        TAuControl* parentControl = ControlOf(*parent);
        if (!parentControl) return true; // a record without a window: nothing to show it in
        area = parentControl->ChildArea();
        view.PaintGrid = false;
    } else {
        // the background is the window, whose size is held to the work area: it always paints
        view.Budget.reset();
    }
    TAuControl* control = vl::CreateObjectControl(object, this, view, area);
    if (control && !parent) {
        control->setGeometry(FClient->rect());
        control->lower();
    }
    return true;
}

void TAutoRunForm::BeginChildren(TAuObject& object, bool hide) {
    if (TAuControl* c = ControlOf(object); c && hide) c->hide();
}

void TAutoRunForm::EndChildren(TAuObject& object, bool hide, bool) {
    TAuControl* c = ControlOf(object);
    if (!c) return;
    c->ChildrenLoaded();
    c->RealignChildren();
    c->RestackChildren();
    if (hide) c->show();
}

// ---- keys and the client area

bool TAutoRunForm::PressDefaultButton(bool cancel) {
    std::function<bool(TAuObject&)> walk = [&](TAuObject& o) {
        for (const auto& child : o.Objects) {
            if (TAuControl* c = ControlOf(*child); c && PressStandardButton(*c, cancel)) return true;
            if (walk(*child)) return true;
        }
        return false;
    };
    return walk(FForm.PanelObject);
}

void TAutoRunForm::RecheckHover() {
    TBusyScope busy(*this);
    std::function<void(TAuObject&)> walk = [&](TAuObject& o) {
        for (const auto& child : o.Objects) {
            if (TAuControl* c = ControlOf(*child)) c->RecheckMouse();
            walk(*child);
        }
    };
    walk(FForm.PanelObject);
}

bool TAutoRunForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::WindowUnblocked) {
        // the pointer's leave went to the modal window that had it
        QTimer::singleShot(0, this, [this] {
            if (!CloseEvented) RecheckHover();
        });
    } else if (watched == FClient && event->type() == QEvent::Resize) {
        if (TAuControl* root = ControlOf(FForm.PanelObject)) root->setGeometry(FClient->rect());
    } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::KeyPress) {
        // key preview: the form sees its keys first, once, at the widget that receives them
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (widget && widget == receiver && widget->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::KeyRelease) {
                if (!key->isAutoRepeat() &&
                    (AnyKeyClose || (State().DesignerMode && State().RunLook)))
                    StartCloseTimer();
            } else if (key->key() == Qt::Key_Escape) {
                if (PressDefaultButton(true)) return true;
            } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (PressDefaultButton(false)) return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TAutoRunForm::SetGrid(bool paint, int x, int y) {
    FView.PaintGrid = paint;
    FView.GridX = x;
    FView.GridY = y;
    if (TAuControl* root = ControlOf(FForm.PanelObject)) root->SetGrid(paint, x, y);
}

} // namespace vl
