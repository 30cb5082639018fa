#include "player/PlayerMain.h"

#include "app/AppState.h"
#include "app/QtMessageService.h"
#include "app/RunMode.h"
#include "app/ShellExecute.h"
#include "model/Project.h"
#include "objects/controls/FontWarmUp.h"
#include "objects/controls/QtBridge.h"
#include "player/LoginForm.h"
#include "player/PlayerSound.h"
#include "player/RunForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace vl {

namespace {

// VELLORAN_QUIT_AFTER_PAINT ends the player once the first run form (the splash when there is
// one) has painted, so that start-up can be timed from outside.
class TPaintProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(watched) : nullptr;
        if (widget && dynamic_cast<TAutoRunForm*>(widget->window()) && !FDone) {
            FDone = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    bool FDone = false;
};

// A quiet look into the menu before the application starts: the real read comes later and
// reports what is wrong with the file.
bool MenuHolds(const std::string& playerFile, TObjectType kind) {
    class TQuiet : public IMessageService {
    public:
        TModalResult ShowMessage(std::u16string_view, std::u16string_view, TMsgIcon,
                                 TMsgButtons) override {
            return TModalResult::mrNone;
        }
    } quiet;
    IMessageService* previous = SetMessageService(&quiet);
    TAutoRunProject probe;
    const bool holds = probe.ReadPlayerFile(playerFile, true) && AnyFormHolds(probe, kind);
    SetMessageService(previous);
    return holds;
}

// Qt activates only windows it mapped itself, so on X the window manager is asked directly, as a
// pager asks on the user's behalf. False when this is no X session.
bool ActivateX11Window(unsigned long long id) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    // a window that is gone, or never was, is left alone
    if (id == 0 || id > 0x1FFFFFFF) return true;
    const auto window = xcb_window_t(id);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry) return true;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    static const char kName[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
    if (!atom) return true;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom->atom;
    std::free(atom);
    event.data.data32[0] = 2; // from a pager: no focus-stealing guard applies
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return true;
}

void HandForegroundBack(int argc, char** argv) {
    if (argc < 3) return;
    const char* text = argv[2];
    unsigned long long id = 0;
    auto [end, ec] = std::from_chars(text, text + std::strlen(text), id);
    if (ec != std::errc() || *end != '\0') return;
    if (ActivateX11Window(id)) return;
    if (QWindow* window = QWindow::fromWinId(WId(id))) {
        window->requestActivate();
        delete window;
    }
}

void ReportFailedLoad() {
    ShowMessageBox(u"Failed to load data. The application terminated.", u"Error", TMsgIcon::Error);
}

} // namespace

int RunPlayer(int argc, char** argv) {
    const std::string self = ExecutablePath(argv[0]);
    // Web views share their drawing contexts with the application, which has to be said before
    // it starts and costs every start; only menus with a web browser pay for it.
    if (MenuHolds(self, otWebBrowser)) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TFontWarmUp fonts;
    app.setQuitOnLastWindowClosed(false);
    TQtMessageService messages;
    SetMessageService(&messages);
    TPaintProbe probe;
    if (std::getenv("VELLORAN_QUIT_AFTER_PAINT")) app.installEventFilter(&probe);

    PrepareAppState(self);
    TAppState& state = AppState();
    TAutoRunProject& project = Project();
    if (!project.ReadPlayerFile(state.CurrentProjectFile)) {
        ReportFailedLoad();
        SetMessageService(nullptr);
        return 1;
    }
    QApplication::setApplicationName(ToQString(project.AppTitle));
    TShell shell(messages);
    TPlayerSound sound;
    TRunSession session(project, state, shell, sound, messages);

    {
        // keeps the application alive while no form is shown yet
        QWidget placeholder(nullptr, Qt::FramelessWindowHint | Qt::Tool);
        placeholder.setGeometry(-20, 0, 1, 1);
        placeholder.show();

        if (!state.ExitRequest) {
            int splash = project.FindFormIndex(project.SplashScreenName);
            if (splash >= 0)
                TAutoRunForm::ShowProjectForm(session, splash, 1, true, project.SplashScreenTime)
                    .reset();
        }
        if (!state.ExitRequest) {
            int fullScreen = project.FindFormIndex(project.FullScreenName);
            if (fullScreen >= 0) TAutoRunForm::ShowProjectForm(session, fullScreen, 2, false, 0);
        }
        if (!state.ExitRequest && !RunLogin(project)) state.ExitRequest = true;
        if (!state.ExitRequest) RunActions(session.Context(), project.OnStartActions, nullptr);
    }

    int status = 0;
    if (!state.ExitRequest && !project.Forms.empty()) {
        auto owned = std::make_unique<TAutoRunForm>(session);
        TAutoRunForm* main = owned.get();
        main->IsMainForm = true;
        TAutoRunForm::SetMainForm(main);
        if (main->LoadProjectForm(0, false)) {
            main->DoPosition();
            main->FormIndex = 0;
            main->show();
            // its show actions may have closed it already: then there is no loop to run
            if (!main->CloseEvented) status = app.exec();
        } else {
            // no empty window instead of the menu
            ReportFailedLoad();
            status = 1;
        }
    }
    // forms still open (the full-screen backdrop, modeless pages) go with the application
    std::vector<QPointer<TAutoRunForm>> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TAutoRunForm*>(widget)) open.emplace_back(form);
    for (const QPointer<TAutoRunForm>& form : open) delete form.data();

    project.ResetProject(false);
    HandForegroundBack(argc, argv);
    SetMessageService(nullptr);
    return status;
}

} // namespace vl
