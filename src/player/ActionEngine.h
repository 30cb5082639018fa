#pragma once

#include "app/AppState.h"
#include "app/ProjectPaths.h"
#include "app/ShellService.h"
#include "model/AuAction.h"
#include "model/AuObject.h"
#include "model/Messages.h"
#include "model/Picture.h"
#include "model/Project.h"
#include "objects/media/SoundService.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vl {

// The run form as the engine sees it. The front end implements it on its window; tests fake it.
class IFormHost {
public:
    virtual ~IFormHost() = default;
    // Starts this form's close timer with 10 ms, so the close happens after the running handler.
    virtual void StartCloseTimer() = 0;
    // Starts the application main window's close timer with its interval as it is; false when the
    // application has no main window.
    virtual bool StartMainWindowCloseTimer() = 0;
    virtual bool IsModal() const = 0;
    // Asks for the switch to another page; the form does it on its 10 ms page-switch timer.
    virtual void GoToPage(int formIndex) = 0;
    // The form's background panel record, the root of its object tree; nullptr while it has none.
    virtual TAuObject* RootObject() = 0;
    virtual int StatusPanelCount() const = 0;
    virtual void SetStatusPanelText(int index, std::u16string_view text) = 0;
    // Called only for kinds that take a text (or a picture): the form applies it to the live
    // control, parking it behind a fade when the object fades and is visible.
    virtual void SetObjectText(TAuObject& object, std::u16string_view text) = 0;
    // picture nullptr clears the picture.
    virtual void SetObjectImage(TAuObject& object, const TPicture* picture) = 0;
};

// Opens project forms as separate windows; kept apart from IFormHost because the start actions
// show pages while no run form exists yet.
class IProjectForms {
public:
    virtual ~IProjectForms() = default;
    enum TShowMode { smModeless = 0, smModal = 1 };
    // Shows the form at formIndex. Modal: returns once the window has closed, handing back the
    // closed window, which the caller releases after its follow-up list; modeless: nullptr.
    virtual std::unique_ptr<IFormHost> ShowProjectForm(int formIndex, TShowMode mode,
                                                       bool anyKeyClose, int closeAfterMs) = 0;
};

// What the engine acts on.
struct TActionContext {
    TAutoRunProject& Project;
    TAppState& State; // exit request and designer mode
    IShell& Shell;
    ISoundService& Sound;
    IProjectForms& Forms;
    IMessageService& Messages; // the show-message actions
    // Project-relative names to native paths, and the project folder itself; empty when there is
    // none (the designer has already said why).
    std::function<std::string(std::u16string_view)> ResolveName = ResolveProjectRelative;
    std::function<std::string()> ProjectFolderName = ProjectFolder;
};

// Runs a list in order unless the exit request is set; it is checked again before each action.
// With a form each action goes through DoAction, without one (project start and exit) through
// ExecuteCommand.
void RunActions(TActionContext& context, const TAuActions& list, IFormHost* form,
                IFormHost* modalForm = nullptr);

// The commands that need no form; the form, when given, is the context of the nested lists.
void ExecuteCommand(TActionContext& context, const TAuAction& action, IFormHost* form);

// One action in the context of the run form; modalForm is passed on for the nested lists only.
void DoAction(TActionContext& context, IFormHost& form, const TAuAction* action,
              IFormHost* modalForm = nullptr);

// A menu-bar or popup item was chosen: its hint carries the action text.
void MenuItemClick(TActionContext& context, std::u16string_view hint, IFormHost& form);

// The status-bar panel name that the set-text action addresses ("StatusBar - Panel[2]").
std::u16string StatusPanelName(int index);

} // namespace vl
