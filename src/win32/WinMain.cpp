/*
 * Runs the player from start to finish. It sets up the common controls and the message service,
 * then loads the project file. Then it runs the stages in order: a modal timed splash that any key
 * closes, the full-screen form, the login, the start actions, and the main form with the message
 * loop. Each stage is skipped once ExitRequest is set. At the end, forms still open are freed, the
 * project is reset and the message service is cleared.
 */
#include "app/AppState.h"
#include "app/RunMode.h"
#include "app/ShellExecute.h"
#include "model/Project.h"
#include "win32/WinForm.h"
#include "win32/WinLogin.h"
#include "win32/WinMessages.h"
#include "win32/WinSound.h"

#include <cstdlib>
#include <objbase.h>

namespace vl {

namespace {

void ReportFailedLoad() {
    ShowMessageBox(u"Failed to load data. The application terminated.", u"Error", TMsgIcon::Error);
}

// Keys go to PreviewKey before translation so a form can use them up. FreeClosedForms after every
// message frees closed modeless pages outside their own window procedures.
int RunLoop() {
    MSG msg;
    int status = 0;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // A WM_QUIT posted with PostQuitMessage(3) ends the loop with status 3; a GetMessageW
            // error gives 1.
            status = got < 0 ? 1 : int(msg.wParam);
            break;
        }
        if (!TWinForm::PreviewKey(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        TWinForm::FreeClosedForms();
    }
    return status;
}

int RunPlayer() {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    TWinMessageService messages;
    SetMessageService(&messages);
    // VELLORAN_QUIT_AFTER_PAINT ends the player once the first form has painted, so that
    // start-up can be timed from outside
    if (std::getenv("VELLORAN_QUIT_AFTER_PAINT"))
        TWinForm::SetFirstPaintHook([] { ExitProcess(0); });

    PrepareAppState(ExecutablePath(nullptr));
    TAppState& state = AppState();
    TAutoRunProject& project = Project();
    int status = 0;
    if (!project.ReadPlayerFile(state.CurrentProjectFile)) {
        ReportFailedLoad();
        status = 1;
    } else {
        TShell shell(messages);
        TWinSound sound;
        TWinSession session(project, state, shell, sound, messages);
        if (!state.ExitRequest) {
            int splash = project.FindFormIndex(project.SplashScreenName);
            if (splash >= 0)
                TWinForm::ShowProjectForm(session, splash, 1, true, project.SplashScreenTime)
                    .reset();
        }
        if (!state.ExitRequest) {
            int fullScreen = project.FindFormIndex(project.FullScreenName);
            if (fullScreen >= 0) TWinForm::ShowProjectForm(session, fullScreen, 2, false, 0);
        }
        // A failed login becomes an exit request, so the start actions and the main form are
        // skipped.
        if (!state.ExitRequest && !RunWinLogin(project)) state.ExitRequest = true;
        if (!state.ExitRequest) RunActions(session.Context(), project.OnStartActions, nullptr);

        if (!state.ExitRequest && !project.Forms.empty()) {
            auto main = std::make_unique<TWinForm>(session);
            main->IsMainForm = true;
            TWinForm::SetMainForm(main.get());
            // A null handle means the window could not be created; both that and a failed load end
            // the run with status 1.
            if (main->Handle() && main->LoadProjectForm(0, false)) {
                main->DoPosition();
                main->FormIndex = 0;
                main->Show();
                // its show actions may have closed it already: then there is no loop to run
                if (!main->CloseEvented) status = RunLoop();
            } else {
                // no empty window instead of the menu
                ReportFailedLoad();
                status = 1;
            }
            // The static main-form pointer is cleared before the window is freed, so it never
            // points at a freed form.
            TWinForm::SetMainForm(nullptr);
            main.reset();
        }
        // forms still open (the full-screen backdrop, modeless pages) go with the application
        TWinForm::FreeAllForms();
        project.ResetProject(false);
    }
    // The service registered earlier is a local of this function and must be unregistered before
    // it goes out of scope.
    SetMessageService(nullptr);
    return status;
}

} // namespace

} // namespace vl

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return vl::RunPlayer();
}
