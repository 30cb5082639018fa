#include "player/ActionEngine.h"

#include "model/Messages.h"
#include "model/ObjectKinds.h"
#include "model/Utf16.h"

namespace vl {

namespace {

constexpr std::u16string_view kStatusPanelPrefix = u"StatusBar - Panel[";

bool IsKnownCommand(int command) {
    return command >= 0 && command < kCommandCount;
}

struct TMessageKind {
    TMsgIcon Icon;
    TMsgButtons Buttons;
};

TMessageKind MessageKind(int kind) {
    switch (kind) {
    case 0:
        return {TMsgIcon::Warning, TMsgButtons::Ok};
    case 1:
        return {TMsgIcon::Information, TMsgButtons::Ok};
    case 2:
        return {TMsgIcon::Error, TMsgButtons::Ok};
    case 3:
        return {TMsgIcon::Question, TMsgButtons::YesNo};
    case 4:
        return {TMsgIcon::Question, TMsgButtons::YesNoCancel};
    default:
        return {TMsgIcon::None, TMsgButtons::Ok};
    }
}

// A file, address or folder that resolves to nothing (empty, or no project folder yet) opens
// nothing.
void ShellOpen(TActionContext& context, std::u16string_view verb, const std::string& fileName,
               std::u16string_view parameters, const std::string& folder, int showCommand) {
    if (fileName.empty()) return;
    context.Shell.ShellExecute(verb, fileName, parameters, folder, showCommand);
}

void ShowMessageAction(TActionContext& context, const TAuAction& action, IFormHost* form) {
    TMessageKind kind = MessageKind(action.OptionInt);
    TModalResult answer = context.Messages.ShowMessage(action.Param1, context.Project.AppTitle,
                                                       kind.Icon, kind.Buttons);
    // Only the question boxes have lists; Cancel and closing the box run neither.
    if (action.OptionInt != 3 && action.OptionInt != 4) return;
    if (answer == TModalResult::mrYes)
        RunActions(context, action.Actions1, form);
    else if (answer == TModalResult::mrNo)
        RunActions(context, action.Actions2, form);
}

void ShowPageAction(TActionContext& context, const TAuAction& action, IFormHost* form) {
    // Pages never open in the designer, previews included.
    if (context.State.DesignerMode) return;
    int index = context.Project.FindFormIndex(action.Param1);
    if (index < 0) return;
    if (action.Command == ctShowPage) {
        context.Forms.ShowProjectForm(index, IProjectForms::smModeless, action.OptionBool,
                                      action.OptionInt);
        return;
    }
    std::unique_ptr<IFormHost> closed = context.Forms.ShowProjectForm(
        index, IProjectForms::smModal, action.OptionBool, action.OptionInt);
    RunActions(context, action.Actions1, form, closed.get());
}

void SetObjectTextAction(const TAuAction& action, IFormHost& form) {
    TAuObject* root = form.RootObject();
    TAuObject* object = root ? GetAuObjectFromName(*root, action.Param2) : nullptr;
    if (object) {
        if (ObjectKindInfo(object->ObjectType).TextTarget)
            form.SetObjectText(*object, action.Param1);
        return;
    }
    if (!action.Param2.starts_with(kStatusPanelPrefix)) return;
    for (int i = 0; i < form.StatusPanelCount(); ++i)
        if (StatusPanelName(i) == action.Param2) form.SetStatusPanelText(i, action.Param1);
}

void SetObjectImageAction(const TAuAction& action, IFormHost& form) {
    TAuObject* root = form.RootObject();
    TAuObject* object = root ? GetAuObjectFromName(*root, action.Param2) : nullptr;
    if (object && ObjectKindInfo(object->ObjectType).ImageTarget)
        form.SetObjectImage(*object, action.Picture ? &*action.Picture : nullptr);
}

} // namespace

std::u16string StatusPanelName(int index) {
    std::string digits = std::to_string(index);
    return std::u16string(kStatusPanelPrefix) + std::u16string(digits.begin(), digits.end()) + u"]";
}

void RunActions(TActionContext& context, const TAuActions& list, IFormHost* form,
                IFormHost* modalForm) {
    for (const auto& action : list.Actions) {
        // A modal box or window earlier in the list may have let another handler ask for the exit.
        if (context.State.ExitRequest) return;
        if (form)
            DoAction(context, *form, &action, modalForm);
        else
            ExecuteCommand(context, action, nullptr);
    }
}

void ExecuteCommand(TActionContext& context, const TAuAction& action, IFormHost* form) {
    switch (action.Command) {
    case ctOpenRunFile: {
        // The file first: without a project folder the user hears about it once, not twice.
        std::string fileName = context.ResolveName(action.Param1);
        if (fileName.empty()) return;
        ShellOpen(context, u"open", fileName, action.Param2, context.ResolveName(action.Param3),
                  action.OptionInt);
        return;
    }
    case ctVisitWebsite:
        ShellOpen(context, u"open", ToUtf8(action.Param1), {}, {}, action.OptionInt);
        return;
    case ctSendEmail:
        if (action.Param1.empty()) return;
        ShellOpen(context, u"open", "mailto:" + ToUtf8(action.Param1), {}, {}, action.OptionInt);
        return;
    case ctPrintDocument:
        if (action.Param1.empty()) return;
        ShellOpen(context, u"print", context.ResolveName(action.Param1), {}, {}, action.OptionInt);
        return;
    case ctBrowse: {
        std::string folder = action.Param1.empty() ? context.ProjectFolderName()
                                                   : context.ResolveName(action.Param1);
        ShellOpen(context, u"explore", folder, {}, {}, action.OptionInt);
        return;
    }
    case ctShowMessage:
        ShowMessageAction(context, action, form);
        return;
    case ctExit:
        context.State.ExitRequest = true;
        return;
    case ctPlaySound:
    case ctPlayBackMusic: {
        if (action.Param1.empty()) return;
        int player = action.Command == ctPlaySound ? kSoundPlayer : kMusicPlayer;
        context.Sound.PlaySound(player, context.ResolveName(action.Param1), action.OptionBool);
        return;
    }
    case ctStopSound:
        context.Sound.StopSound(kSoundPlayer);
        return;
    case ctStopBackMusic:
        context.Sound.StopSound(kMusicPlayer);
        return;
    case ctShowPage:
    case ctShowPageModal:
        ShowPageAction(context, action, form);
        return;
    case ctClosePage:
    case ctGoToPage:
    case ctSetObjectText:
    case ctSetObjectImage:
        return; // they need a run form: DoAction
    }
}

void DoAction(TActionContext& context, IFormHost& form, const TAuAction* action, IFormHost*) {
    if (!action || !IsKnownCommand(action->Command)) return;
    switch (action->Command) {
    case ctClosePage:
        form.StartCloseTimer();
        return;
    case ctGoToPage: {
        if (context.State.DesignerMode) return;
        int index = context.Project.FindFormIndex(action->Param1);
        if (index >= 0) form.GoToPage(index);
        return;
    }
    case ctSetObjectText:
        SetObjectTextAction(*action, form);
        return;
    case ctSetObjectImage:
        SetObjectImageAction(*action, form);
        return;
    default:
        break;
    }
    ExecuteCommand(context, *action, &form);
    if (!context.State.ExitRequest) return;
    // A preview or a modal window closes itself; otherwise closing the main window ends the player.
    if (context.State.DesignerMode || form.IsModal() || !form.StartMainWindowCloseTimer())
        form.StartCloseTimer();
}

void MenuItemClick(TActionContext& context, std::u16string_view hint, IFormHost& form) {
    TAuActions list;
    if (!DecodeActionText(hint, list)) return;
    RunActions(context, list, &form);
}

} // namespace vl
