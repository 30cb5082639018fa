#include "player/ActionEngine.h"

#include "model/Utf16.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vl {
namespace {

using Log = std::vector<std::string>;

// Every service writes into one log, so the tests see the order across them.
class TLoggingMessages : public test::TRecordingMessages {
public:
    explicit TLoggingMessages(Log& log) : FLog(log) {}
    TModalResult ShowMessage(std::u16string_view text, std::u16string_view caption, TMsgIcon icon,
                             TMsgButtons buttons) override {
        FLog.push_back("message " + ToUtf8(text));
        return TRecordingMessages::ShowMessage(text, caption, icon, buttons);
    }

private:
    Log& FLog;
};

class TFakeShell : public IShell {
public:
    explicit TFakeShell(Log& log) : FLog(log) {}
    bool ShellExecute(std::u16string_view verb, const std::string& fileName,
                      std::u16string_view parameters, const std::string& folder,
                      int showCommand) override {
        FLog.push_back("shell " + ToUtf8(verb) + "|" + fileName + "|" + ToUtf8(parameters) + "|" +
                       folder + "|" + std::to_string(showCommand));
        return true;
    }

private:
    Log& FLog;
};

class TFakeSound : public ISoundService {
public:
    explicit TFakeSound(Log& log) : FLog(log) {}
    void PlaySound(int player, const std::string& fileName, bool loop) override {
        FLog.push_back("play " + std::to_string(player) + " " + fileName + (loop ? " loop" : ""));
    }
    void StopSound(int player) override { FLog.push_back("stop " + std::to_string(player)); }

private:
    Log& FLog;
};

class TFakeForm : public IFormHost {
public:
    TFakeForm(Log& log, std::string name) : FLog(log), FName(std::move(name)) {}
    void StartCloseTimer() override { FLog.push_back(FName + " close timer"); }
    bool StartMainWindowCloseTimer() override {
        if (HasMainWindow) FLog.push_back("main window close timer");
        return HasMainWindow;
    }
    bool IsModal() const override { return Modal; }
    void GoToPage(int formIndex) override {
        FLog.push_back(FName + " go to page " + std::to_string(formIndex));
    }
    TAuObject* RootObject() override { return &Root; }
    int StatusPanelCount() const override { return static_cast<int>(StatusPanels.size()); }
    void SetStatusPanelText(int index, std::u16string_view text) override {
        StatusPanels.at(size_t(index)) = ToUtf8(text);
    }
    void SetObjectText(TAuObject& object, std::u16string_view text) override {
        FLog.push_back("text " + ToUtf8(object.ObjectName) + " = " + ToUtf8(text));
    }
    void SetObjectImage(TAuObject& object, const TPicture* picture) override {
        FLog.push_back("image " + ToUtf8(object.ObjectName) + " = " +
                       (picture ? ToUtf8(picture->Kind) : std::string("none")));
    }

    TAuObject Root;
    std::vector<std::string> StatusPanels{"a", "b", "c"};
    bool HasMainWindow = true;
    bool Modal = false;

private:
    Log& FLog;
    std::string FName;
};

class TFakeForms : public IProjectForms {
public:
    explicit TFakeForms(Log& log) : FLog(log) {}
    std::unique_ptr<IFormHost> ShowProjectForm(int formIndex, TShowMode mode, bool anyKeyClose,
                                               int closeAfterMs) override {
        FLog.push_back("show " + std::to_string(formIndex) +
                       (mode == smModal ? " modal" : " modeless") + (anyKeyClose ? " anykey" : "") +
                       " " + std::to_string(closeAfterMs));
        if (mode != smModal) return nullptr;
        auto window = std::make_unique<TFakeForm>(FLog, "modal");
        window->Modal = true;
        return window;
    }

private:
    Log& FLog;
};

TAuAction& Add(TAuActions& list, TCommandType command, std::u16string param1 = {},
               std::u16string param2 = {}, int optionInt = 0, bool optionBool = false) {
    TAuAction& action = list.Add();
    action.Command = command;
    action.Param1 = std::move(param1);
    action.Param2 = std::move(param2);
    action.OptionInt = optionInt;
    action.OptionBool = optionBool;
    return action;
}

class ActionEngine : public ::testing::Test {
protected:
    ActionEngine() {
        Project.AppTitle = u"Demo";
        for (const char16_t* name : {u"Main", u"About", u"about"}) {
            auto form = std::make_unique<TFormData>();
            form->FormName = name;
            Project.Forms.push_back(std::move(form));
        }
        Context.ResolveName = [](std::u16string_view name) {
            return name.empty() ? std::string() : "/menu" + ToUtf8(name);
        };
        Context.ProjectFolderName = [] { return std::string("/menu"); };
    }

    TAuObject& AddObject(TAuObject& parent, std::u16string name, TObjectType kind) {
        auto object = std::make_unique<TAuObject>();
        object->ObjectName = std::move(name);
        object->ObjectType = kind;
        return parent.AddChild(std::move(object));
    }

    void Run(const TAuActions& list) { RunActions(Context, list, &Form); }

    Log Events;
    TLoggingMessages Messages{Events};
    TFakeShell Shell{Events};
    TFakeSound Sound{Events};
    TFakeForms Forms{Events};
    TFakeForm Form{Events, "form"};
    TAutoRunProject Project;
    TAppState State;
    TActionContext Context{Project, State, Shell, Sound, Forms, Messages};
};

TEST_F(ActionEngine, FormlessCommandsCallTheirServices) {
    struct Case {
        TCommandType command;
        std::u16string param1, param2;
        int optionInt;
        bool optionBool;
        Log expected;
    };
    const Case cases[] = {
        {ctOpenRunFile, u"\\setup.exe", u"/s", 1, false, {"shell open|/menu\\setup.exe|/s||1"}},
        {ctOpenRunFile, u"", u"/s", 1, false, {}},
        {ctVisitWebsite,
         u"https://example.org/a?b",
         u"",
         3,
         false,
         {"shell open|https://example.org/a?b|||3"}},
        {ctVisitWebsite, u"", u"", 3, false, {}},
        {ctSendEmail,
         u"info@example.org",
         u"",
         1,
         false,
         {"shell open|mailto:info@example.org|||1"}},
        {ctSendEmail, u"", u"", 1, false, {}},
        {ctPrintDocument, u"\\doc.pdf", u"", 0, false, {"shell print|/menu\\doc.pdf|||0"}},
        {ctPrintDocument, u"", u"", 0, false, {}},
        {ctBrowse, u"\\docs", u"", 1, false, {"shell explore|/menu\\docs|||1"}},
        {ctBrowse, u"", u"", 2, false, {"shell explore|/menu|||2"}},
        {ctPlaySound, u"\\click.wav", u"", 0, false, {"play 0 /menu\\click.wav"}},
        {ctPlaySound, u"", u"", 0, true, {}},
        {ctPlayBackMusic, u"\\music.ogg", u"", 0, true, {"play 1 /menu\\music.ogg loop"}},
        {ctPlayBackMusic, u"", u"", 0, true, {}},
        {ctStopSound, u"", u"", 0, false, {"stop 0"}},
        {ctStopBackMusic, u"", u"", 0, false, {"stop 1"}},
        // Without a form these need one and do nothing.
        {ctClosePage, u"", u"", 0, false, {}},
        {ctGoToPage, u"About", u"", 0, false, {}},
        {ctSetObjectText, u"new", u"Label1", 0, false, {}},
        {ctSetObjectImage, u"", u"Image1", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CommandTypeName(c.command) + (" " + ToUtf8(c.param1)));
        Events.clear();
        TAuActions list;
        Add(list, c.command, c.param1, c.param2, c.optionInt, c.optionBool);
        RunActions(Context, list, nullptr);
        EXPECT_EQ(Events, c.expected);
    }
}

TEST_F(ActionEngine, OpenRunFileResolvesTheWorkingFolderToo) {
    TAuActions list;
    Add(list, ctOpenRunFile, u"\\bin\\tool.exe", u"-x \"a b\"", 1).Param3 = u"\\bin";
    RunActions(Context, list, nullptr);
    EXPECT_EQ(Events, (Log{"shell open|/menu\\bin\\tool.exe|-x \"a b\"|/menu\\bin|1"}));
}

TEST_F(ActionEngine, PlayerResolvesAgainstItsOwnFolder) {
    // The real resolver reads the process-wide state: a player started from a drive root.
    TAppState saved = AppState();
    AppState().DesignerMode = false;
    AppState().ExeFolder = "/media/E";
    TActionContext real{Project, State, Shell, Sound, Forms, Messages};
    TAuActions list;
    Add(list, ctOpenRunFile, u"\\setup.exe");
    Add(list, ctBrowse);
    RunActions(real, list, nullptr);
    EXPECT_EQ(Events, (Log{"shell open|/media/E/setup.exe|||0", "shell explore|/media/E|||0"}));

    // An unsaved designer project has no folder: one message per action, nothing opened.
    AppState().DesignerMode = true;
    AppState().CurrentProjectFile.clear();
    Events.clear();
    list.Release();
    Add(list, ctOpenRunFile, u"\\setup.exe").Param3 = u"\\bin";
    Add(list, ctBrowse);
    RunActions(real, list, nullptr);
    AppState() = saved;
    EXPECT_EQ(Events.size(), 2u);
    for (const std::string& event : Events)
        EXPECT_TRUE(event.starts_with("message The project has not been saved")) << event;
}

TEST_F(ActionEngine, MessageKindsIconsButtonsAndNestedLists) {
    struct Case {
        int kind;
        TModalResult answer;
        TMsgIcon icon;
        TMsgButtons buttons;
        Log nested;
    };
    const Case cases[] = {
        {0, TModalResult::mrOk, TMsgIcon::Warning, TMsgButtons::Ok, {}},
        {1, TModalResult::mrYes, TMsgIcon::Information, TMsgButtons::Ok, {}},
        {2, TModalResult::mrNo, TMsgIcon::Error, TMsgButtons::Ok, {}},
        {3, TModalResult::mrYes, TMsgIcon::Question, TMsgButtons::YesNo, {"stop 0"}},
        {3, TModalResult::mrNo, TMsgIcon::Question, TMsgButtons::YesNo, {"stop 1"}},
        {3, TModalResult::mrNone, TMsgIcon::Question, TMsgButtons::YesNo, {}},
        {4, TModalResult::mrYes, TMsgIcon::Question, TMsgButtons::YesNoCancel, {"stop 0"}},
        {4, TModalResult::mrNo, TMsgIcon::Question, TMsgButtons::YesNoCancel, {"stop 1"}},
        {4, TModalResult::mrCancel, TMsgIcon::Question, TMsgButtons::YesNoCancel, {}},
        {5, TModalResult::mrYes, TMsgIcon::None, TMsgButtons::Ok, {}},
        {-1, TModalResult::mrNo, TMsgIcon::None, TMsgButtons::Ok, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " answer " + std::to_string(int(c.answer)));
        for (IFormHost* form : {static_cast<IFormHost*>(&Form), static_cast<IFormHost*>(nullptr)}) {
            Events.clear();
            Messages.Messages.clear();
            Messages.Answers = {c.answer};
            TAuActions list;
            TAuAction& message = Add(list, ctShowMessage, u"Sure?", {}, c.kind);
            Add(message.Actions1, ctStopSound);
            Add(message.Actions2, ctStopBackMusic);
            RunActions(Context, list, form);
            ASSERT_EQ(Messages.Messages.size(), 1u);
            EXPECT_EQ(Messages.Messages[0].Caption, "Demo");
            EXPECT_EQ(Messages.Messages[0].Icon, c.icon);
            EXPECT_EQ(Messages.Messages[0].Buttons, c.buttons);
            Log expected{"message Sure?"};
            expected.insert(expected.end(), c.nested.begin(), c.nested.end());
            EXPECT_EQ(Events, expected);
        }
    }
}

TEST_F(ActionEngine, ExitSkipsTheRestAndClosesTheMainWindow) {
    TAuActions list;
    Add(list, ctPlaySound, u"\\a.wav");
    Add(list, ctExit);
    Add(list, ctShowMessage, u"never");
    Add(list, ctGoToPage, u"About");
    Run(list);
    EXPECT_TRUE(State.ExitRequest);
    EXPECT_EQ(Events, (Log{"play 0 /menu\\a.wav", "main window close timer"}));
    EXPECT_TRUE(Messages.Messages.empty());

    // Once set, no list runs at all, nested or not, with or without a form.
    Events.clear();
    Run(list);
    RunActions(Context, list, nullptr);
    MenuItemClick(
        Context,
        [&] {
            std::u16string text;
            EncodeActionText(u"Item", list, text);
            return text;
        }(),
        Form);
    EXPECT_TRUE(Events.empty());
}

TEST_F(ActionEngine, ExitClosesWhichWindow) {
    struct Case {
        bool designer, modal, mainWindow;
        Log expected;
    };
    const Case cases[] = {
        {false, false, true, {"main window close timer"}},
        {false, false, false, {"form close timer"}},
        {false, true, true, {"form close timer"}},
        {true, false, true, {"form close timer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.designer << c.modal << c.mainWindow);
        Events.clear();
        State.ExitRequest = false;
        State.DesignerMode = c.designer;
        Form.Modal = c.modal;
        Form.HasMainWindow = c.mainWindow;
        TAuActions list;
        Add(list, ctExit);
        Run(list);
        EXPECT_EQ(Events, c.expected);
    }
}

TEST_F(ActionEngine, ExitInsideANestedListStopsTheOuterList) {
    TAuActions list;
    TAuAction& question = Add(list, ctShowMessage, u"Quit?", {}, 3);
    Add(question.Actions1, ctExit);
    Add(question.Actions1, ctStopSound);
    Add(list, ctStopBackMusic);
    Messages.Answers = {TModalResult::mrYes};
    Run(list);
    // Both the exit action and the message action that held it see the request: the timer is
    // started twice, which restarts it.
    EXPECT_EQ(Events, (Log{"message Quit?", "main window close timer", "main window close timer"}));
}

TEST_F(ActionEngine, GoToPageIsOnlyAskedForAndTheListGoesOn) {
    TAuActions list;
    Add(list, ctGoToPage, u"About");
    Add(list, ctShowMessage, u"Hello", {}, 1);
    Add(list, ctGoToPage, u"about");
    Add(list, ctGoToPage, u"ABOUT");
    Add(list, ctGoToPage, u"Nowhere");
    Add(list, ctGoToPage, u"");
    Run(list);
    // The form switches on its own timer, after the list, so the message comes first to the user.
    EXPECT_EQ(Events, (Log{"form go to page 1", "message Hello", "form go to page 2"}));
}

TEST_F(ActionEngine, PageCommandsDoNothingInTheDesigner) {
    State.DesignerMode = true;
    State.RunLook = true;
    TAuActions list;
    Add(list, ctGoToPage, u"About");
    Add(list, ctShowPage, u"About");
    Add(list, ctShowPageModal, u"About");
    Run(list);
    RunActions(Context, list, nullptr);
    EXPECT_TRUE(Events.empty());
}

TEST_F(ActionEngine, ShowPageAndModalFollowUp) {
    TAuActions list;
    Add(list, ctShowPage, u"About", {}, 2500, true);
    TAuAction& modal = Add(list, ctShowPageModal, u"about", {}, 0, false);
    Add(modal.Actions1, ctStopSound);
    Add(modal.Actions1, ctClosePage);
    Add(list, ctShowPageModal, u"Missing");
    Add(list, ctShowPage, u"");
    Run(list);
    // The follow-up runs with the calling form after the modal window has closed.
    EXPECT_EQ(Events,
              (Log{"show 1 modeless anykey 2500", "show 2 modal 0", "stop 0", "form close timer"}));

    // Start actions show pages too; without a form the close inside the follow-up does nothing.
    Events.clear();
    RunActions(Context, list, nullptr);
    EXPECT_EQ(Events, (Log{"show 1 modeless anykey 2500", "show 2 modal 0", "stop 0"}));
}

TEST_F(ActionEngine, SetObjectTextByPathNameAndKind) {
    TAuObject& group = AddObject(Form.Root, u"Group", otGroupBox);
    AddObject(group, u"Title", otLabel);
    AddObject(Form.Root, u"Picture", otImage);
    AddObject(Form.Root, u"Memo", otMemo);
    struct Case {
        std::u16string target;
        Log expected;
    };
    const Case cases[] = {
        {u"Group - Title", {"text Title = new"}},
        {u"Group", {"text Group = new"}},
        {u"Memo", {"text Memo = new"}},
        {u"Title", {}},   // a path name, not a bare name
        {u"Picture", {}}, // images take no text
        {u"Nowhere", {}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.target));
        Events.clear();
        TAuActions list;
        Add(list, ctSetObjectText, u"new", c.target);
        Run(list);
        EXPECT_EQ(Events, c.expected);
        EXPECT_EQ(Form.StatusPanels, (std::vector<std::string>{"a", "b", "c"}));
    }
}

TEST_F(ActionEngine, SetStatusPanelText) {
    struct Case {
        std::u16string target;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {u"StatusBar - Panel[1]", {"a", "new", "c"}}, {u"StatusBar - Panel[0]", {"new", "b", "c"}},
        {u"StatusBar - Panel[9]", {"a", "b", "c"}},   {u"StatusBar - Panel[01]", {"a", "b", "c"}},
        {u"StatusBar - Panel[1] ", {"a", "b", "c"}},  {u"statusbar - panel[1]", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.target));
        Form.StatusPanels = {"a", "b", "c"};
        TAuActions list;
        Add(list, ctSetObjectText, u"new", c.target);
        Run(list);
        EXPECT_EQ(Form.StatusPanels, c.expected);
    }
}

TEST_F(ActionEngine, AnObjectNamedLikeAPanelWins) {
    AddObject(Form.Root, u"StatusBar - Panel[1]", otSimpleText);
    TAuActions list;
    Add(list, ctSetObjectText, u"new", u"StatusBar - Panel[1]");
    Run(list);
    EXPECT_EQ(Events, (Log{"text StatusBar - Panel[1] = new"}));
    EXPECT_EQ(Form.StatusPanels, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ActionEngine, SetObjectImage) {
    AddObject(Form.Root, u"Image", otImage);
    AddObject(Form.Root, u"Shape", otShape);
    AddObject(Form.Root, u"Label", otLabel);
    TAuActions list;
    Add(list, ctSetObjectImage, {}, u"Image"); // no picture: clears
    TAuAction& withPicture = Add(list, ctSetObjectImage, {}, u"Shape");
    withPicture.Picture.emplace();
    withPicture.Picture->Kind = u"TPngImage";
    withPicture.Picture->Data = {1, 2, 3};
    Add(list, ctSetObjectImage, {}, u"Label");
    Add(list, ctSetObjectImage, {}, u"Missing");
    Run(list);
    EXPECT_EQ(Events, (Log{"image Image = none", "image Shape = TPngImage"}));
}

TEST_F(ActionEngine, ClosePageAndUnknownCommandsWithAForm) {
    TAuActions list;
    Add(list, ctClosePage);
    Add(list, static_cast<TCommandType>(17));
    Add(list, ctStopSound);
    Run(list);
    DoAction(Context, Form, nullptr);
    // The close is deferred; the list goes on.
    EXPECT_EQ(Events, (Log{"form close timer", "stop 0"}));
}

TEST_F(ActionEngine, MenuItemClickRunsTheDecodedList) {
    TAuActions list;
    Add(list, ctVisitWebsite, u"https://example.org", {}, 1);
    Add(list, ctGoToPage, u"Main");
    std::u16string hint;
    ASSERT_TRUE(EncodeActionText(u"&Web", list, hint));
    MenuItemClick(Context, hint, Form);
    EXPECT_EQ(Events, (Log{"shell open|https://example.org|||1", "form go to page 0"}));

    Events.clear();
    MenuItemClick(Context, u"Plain hint", Form);
    MenuItemClick(Context, u"", Form);
    for (const std::string& event : Events)
        EXPECT_TRUE(event.starts_with("message ")) << event;
}

} // namespace
} // namespace vl
