/*
 * Exercises the designer's main window over a fixture document. It covers tree and canvas
 * selection, the surface context menu, close prompts, the modal preview, building and running the
 * player, the Help entries, the window icon and the Tools-menu dialogs. The fixture swaps
 * Window->Ask for a recorder that stores each prompt text and returns Answer, so tests can check
 * which questions were asked. BuildRun gives the window a small shell script as the player source
 * in a temporary folder, so builds copy that script and runs execute it. MainFormDialogs keeps the
 * settings file inside the fixture folder and answers the window's dialogs through a
 * TDialogScript.
 */
#include "designer/main/MainForm.h"

#include "app/IniFile.h"
#include "app/ShellService.h"
#include "cli/Dump.h"
#include "designer/surface/EditForm.h"
#include "designer/tree/ProjectTree.h"
#include "designer/ui/DialogDriver.h"
#include "designer/ui/DocumentFixture.h"
#include "gfx/Colors.h"
#include "model/Utf16.h"
#include "objects/controls/QtBridge.h"
#include "publish/Build.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace vl::test {
namespace {

class MainForm : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        Window = std::make_unique<TMainForm>(*Doc);
        // Records each question and answers with Answer, which tests set before the call that may
        // ask.
        Window->Ask = [this](const QString& text, const QString&, int) {
            Asked.push_back(text);
            return Answer;
        };
        Window->show();
    }
    void TearDown() override {
        // Before destruction Ask is replaced by a lambda that does not capture the fixture, so a
        // prompt raised while the window closes answers No without touching Asked.
        Window->Ask = [](const QString&, const QString&, int) { return int(QMessageBox::No); };
        Window.reset();
        DocumentFixture::TearDown();
    }
    // Returns form node `form` under the project root, or that form's child `child` when it is
    // zero or more.
    QTreeWidgetItem* Node(int form, int child = -1) {
        QTreeWidgetItem* node = Window->Tree().topLevelItem(0)->child(form);
        return child < 0 ? node : node->child(child);
    }

    std::unique_ptr<TMainForm> Window;
    std::vector<QString> Asked;
    int Answer = QMessageBox::Cancel;
};

TEST_F(MainForm, TheTreeListsTheFormsAndSelectsOnTheCanvas) {
    EXPECT_EQ(Window->Tree().topLevelItem(0)->text(0), QStringLiteral("Fixture [Project]"));
    EXPECT_EQ(Node(0)->text(0), QStringLiteral("Main [Main]"));
    // Form 1's single child node comes from the name tree stored in the project, before that form
    // is loaded onto the canvas.
    EXPECT_EQ(Node(1)->childCount(), 1); // from the stored name tree
    Window->Tree().setCurrentItem(Node(1, 0));
    QApplication::processEvents();
    // Choosing a node of another form switches the canvas to that form and selects the object on
    // it.
    EXPECT_EQ(Doc->CurrentForm(), 1);
    ASSERT_NE(Doc->Primary(), nullptr);
    EXPECT_EQ(Doc->Primary()->ObjectName, u"Shape1");
    EXPECT_TRUE(Doc->Primary()->Selected);
    EXPECT_EQ(Node(1, 0), Window->Tree().currentItem());
}

TEST_F(MainForm, AClickOnTheSurfaceSelectsTheObjectsNode) {
    TEditForm& surface = Window->Surface();
    // A point 20 by 100 pixels past the content origin falls on Panel1 in the fixture's main form.
    QTest::mouseClick(&surface, Qt::LeftButton, {}, surface.ContentOrigin() + QPoint(20, 100));
    QApplication::processEvents();
    ASSERT_NE(Window->Tree().currentItem(), nullptr);
    EXPECT_EQ(Window->Tree().currentItem()->text(0), QStringLiteral("Panel1"));
    EXPECT_EQ(Window->Tree().SelectedLevel(), 2);
}

TEST_F(MainForm, TheSurfacesContextMenuOffersTheEditEntriesAndNewTabSheetOnANotebook) {
    // Lists the visible entries by text and turns each separator into "-".
    auto texts = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    Doc->SelectOnly(&Named(u"Shape1"));
    QMenu* menu = Window->SurfaceMenu();
    EXPECT_EQ(texts(menu), (QStringList{"Cu&t", "&Copy", "&Paste", "&Delete", "-", "&Align", "-",
                                        "Bring to &Front", "Send to &Back"}));
    TAuObject* notebook = Doc->CreateObject(otTabNotebook, {20, 200});
    ASSERT_NE(notebook, nullptr);
    Doc->SelectOnly(notebook);
    menu = Window->SurfaceMenu();
    ASSERT_EQ(texts(menu).value(0), "New TabSheet");
    // On a selected notebook the first entry adds a tab sheet to it.
    menu->actions().at(0)->trigger();
    ASSERT_EQ(notebook->Objects.size(), 1u);
    EXPECT_EQ(notebook->Objects[0]->ObjectType, otTabSheet);
    // from a sheet, its notebook gets the next one
    Doc->SelectOnly(notebook->Objects[0].get());
    Window->SurfaceMenu()->actions().at(0)->trigger();
    EXPECT_EQ(notebook->Objects.size(), 2u);
}

TEST_F(MainForm, AddingAFormSelectsItsNodeAndMarksTheProject) {
    Window->Tree().setCurrentItem(Node(2));
    QApplication::processEvents();
    ASSERT_TRUE(Doc->AddForm());
    QApplication::processEvents();
    // The fixture's three forms plus the new one make four, and the new form's node becomes
    // current.
    EXPECT_EQ(Window->Tree().topLevelItem(0)->childCount(), 4);
    EXPECT_EQ(Window->Tree().currentItem(), Node(3));
    EXPECT_TRUE(Window->isWindowModified());
}

TEST_F(MainForm, ClosingAsksOnlyOnceSomethingChanged) {
    // An unchanged document closes without a prompt.
    EXPECT_TRUE(Window->close());
    EXPECT_TRUE(Asked.empty());
    Window->show();
    ASSERT_TRUE(Doc->AddForm());
    Answer = QMessageBox::Cancel;
    // After a change, Cancel on the save prompt keeps the window open.
    EXPECT_FALSE(Window->close());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0], QStringLiteral("Save changes to project?"));
    // Yes saves first and closes once the save worked
    Answer = QMessageBox::Yes;
    EXPECT_TRUE(Window->close());
    TAutoRunProject reread;
    ASSERT_TRUE(reread.ReadProjectFile(File));
    EXPECT_EQ(reread.Forms.size(), 4u);
}

// One form whose shape ends the menu when clicked.
class PreviewWindow : public MainForm {
protected:
    // Writes a one-form project in place of the fixture's: its shape runs Exit when clicked, and
    // the form runs Exit on close.
    void WriteProject() override {
        TAutoRunProject project;
        project.AppTitle = u"Preview";
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = u"Main";
        TFormState form;
        form.InitForm(u"Main");
        TAuObject& shape =
            form.PanelObject.AddChild(PlainObject(otShape, u"Shape1", 40, 40, 80, 60));
        shape.OnClickActions.Add().Command = ctExit;
        form.OnCloseActions.Add().Command = ctExit;
        ASSERT_TRUE(project.StoreFormBody(form, entry));
        ASSERT_TRUE(project.WriteProjectFile(File, ""));
    }
};

// Opens the modal preview after an unsaved move of the shape, clicks the shape there, and checks
// that Exit ends only the preview and leaves the document, undo stack and file unchanged.
TEST_F(PreviewWindow, AnExitActionEndsThePreviewAloneAndTheDocumentStaysAsItWas) {
    TAuObject& shape = Named(u"Shape1");
    Doc->SelectOnly(&shape);
    Doc->EditSelectedBounds([&] { shape.Left = 100; });
    ASSERT_TRUE(Doc->Flags().EditChanged());
    const int undoSteps = Doc->UndoStack().count();

    struct TSeen {
        bool Modal = false, RunLook = false, DesignView = true, ExitSet = false;
        int Left = -1;
    } seen;
    // A zero-delay timer fires inside the preview's modal loop, so the modal widget seen here is
    // the preview; any other modal makes seen.Modal stay false.
    QTimer::singleShot(0, [&] {
        auto* preview = dynamic_cast<TAutoRunForm*>(QApplication::activeModalWidget());
        if (!preview || preview->PanelObject().Objects.empty()) return;
        seen.Modal = true;
        seen.RunLook = AppState().RunLook;
        seen.DesignView = preview->View().DesignView;
        TAuObject& shown = *preview->PanelObject().Objects[0];
        seen.Left = shown.Left;
        // Clicking the shown shape runs its Exit action, which only sets the exit request.
        preview->ObjectClick(shown);
        seen.ExitSet = AppState().ExitRequest;
    });
    // a preview that never closes fails here instead of hanging the run
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    watchdog.start(10000);
    QElapsedTimer clock;
    clock.start();
    Window->PreviewForm();
    EXPECT_LT(clock.elapsed(), 9000);

    EXPECT_TRUE(seen.Modal);
    EXPECT_TRUE(seen.RunLook);
    EXPECT_FALSE(seen.DesignView);
    EXPECT_EQ(seen.Left, 100); // the canvas as edited, not the stored body
    EXPECT_TRUE(seen.ExitSet);
    // Once the preview is over, the run look and the exit request are reset.
    EXPECT_FALSE(AppState().RunLook);
    EXPECT_FALSE(AppState().ExitRequest);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(Doc->Canvas().CloseEvented);
    // nothing was committed or recorded: the edit is still the canvas's own
    EXPECT_TRUE(Doc->Flags().EditChanged());
    // The form's stored body was not rewritten by the preview.
    EXPECT_EQ(Doc->Project().Forms[0]->FormInfoData, nullptr);
    EXPECT_EQ(Doc->UndoStack().count(), undoSteps);
    // The canvas object is the same instance, so the preview did not reload the form.
    EXPECT_EQ(&Named(u"Shape1"), &shape);
    EXPECT_EQ(ReadWholeFile(File), Original);
}

class BuildRun : public MainForm {
protected:
    // Writes a shell script into a temporary folder as the player source and computes where the
    // build puts the Linux player for the fixture project.
    void SetUp() override {
        MainForm::SetUp();
        ASSERT_TRUE(Bin.isValid());
        // a stand-in for the executable: the build copies it whatever it holds
        const std::string source = Bin.filePath("player-source").toStdString();
        const std::string text = "#!/bin/sh\nexit 0\n";
        ASSERT_TRUE(WriteWholeFile(source, {text.begin(), text.end()}));
        Window->PlayerSource = source;
        Output = LinuxPlayerFileName(Doc->Project(), File);
    }
    // The dump without what tells a player from a project file: its kind and where the bodies lie.
    std::string Dumped(const std::string& file) {
        std::string out;
        EXPECT_EQ(DumpFile(file, true, out), 0) << file;
        std::string kept;
        size_t start = 0;
        while (start < out.size()) {
            size_t end = out.find('\n', start);
            end = end == std::string::npos ? out.size() : end + 1;
            const std::string_view line(out.data() + start, end - start);
            if (line.find("\"FileKind\":") == line.npos && line.find("\"Position\":") == line.npos)
                kept += line;
            start = end;
        }
        return kept;
    }
    QTemporaryDir Bin;
    std::string Output;
};

// Builds after an unsaved move, then saves, and requires the built player to dump the same as the
// saved project apart from the dropped lines.
TEST_F(BuildRun, BuildWritesThePlayerOfTheEditedDocumentWithoutSavingIt) {
    ASSERT_FALSE(Output.empty());
    Window->Tree().setCurrentItem(Node(1, 0));
    QApplication::processEvents();
    ASSERT_EQ(Doc->CurrentForm(), 1);
    TAuObject& shape = Named(u"Shape1");
    Doc->SelectOnly(&shape);
    Doc->EditSelectedBounds([&] { shape.Left = 72; });

    ASSERT_TRUE(Window->BuildProject());
    // A saved project that merely has unsaved edits is built without asking to save.
    EXPECT_TRUE(Asked.empty()) << Asked.front().toStdString();
    EXPECT_EQ(ReadWholeFile(File), Original); // built, not saved
    // Building does not clear the document's changed flag.
    EXPECT_TRUE(Doc->Flags().ProjectEditChanged());
    TAutoRunProject player;
    ASSERT_TRUE(player.ReadPlayerFile(Output));
    ASSERT_EQ(player.Forms.size(), 3u);

    // the same project once saved: the player holds exactly what the document holds
    ASSERT_TRUE(Window->Save());
    const std::string project = Dumped(File);
    ASSERT_NE(project.find("\"Left\": 72"), std::string::npos);
    const std::string built = Dumped(Output);
    EXPECT_EQ(built, project);
}

// With the Windows runtime beside the program both players are built and Run starts the Linux
// one; without it the Linux menu is built all the same and the status bar says why there is no
// Windows player.
TEST_F(BuildRun, TheWindowsPlayerIsBuiltWhenItsRuntimeIsThereAndItsAbsenceIsShown) {
    const std::string marker = Bin.filePath("ran").toStdString();
    // This player writes a marker file when run, so the Run step further down can be seen to start
    // the Linux player.
    const std::string text = "#!/bin/sh\necho linux > '" + marker + "'\nexit 0\n";
    ASSERT_TRUE(WriteWholeFile(Window->PlayerSource, {text.begin(), text.end()}));
    const std::string windows = OutputFileName(Doc->Project(), File);
    for (bool runtime : {false, true}) {
        SCOPED_TRACE(runtime ? "with the runtime" : "without the runtime");
        if (runtime) {
            ASSERT_TRUE(WriteWholeFile(Bin.filePath("velloran-win64.exe").toStdString(),
                                       std::vector<uint8_t>{'M', 'Z', 0x90, 0x90}));
        }
        Window->statusBar()->clearMessage();
        ASSERT_TRUE(Window->BuildProject());
        EXPECT_TRUE(Asked.empty());
        // Without the runtime a notice starting "No Windows player" is kept and shown in the
        // status bar; with it, both are empty.
        EXPECT_EQ(Window->LastBuildNotice.isEmpty(), runtime);
        EXPECT_EQ(Window->statusBar()->currentMessage(), Window->LastBuildNotice);
        EXPECT_TRUE(Window->LastBuildNotice.isEmpty() ||
                    Window->LastBuildNotice.startsWith(QStringLiteral("No Windows player")));
        TAutoRunProject player;
        EXPECT_TRUE(player.ReadPlayerFile(Output));
        // (the reader waits for a missing player to appear: asked only when it is there)
        ASSERT_EQ(QFile::exists(QString::fromStdString(windows)), runtime);
        if (runtime) {
            EXPECT_TRUE(player.ReadPlayerFile(windows));
        }
    }
    // The marker is removed so that only the run below can create it.
    std::remove(marker.c_str());
    ASSERT_TRUE(Window->RunProject());
    QElapsedTimer clock;
    clock.start();
    // The player starts as a separate process; the marker is polled for up to 10 seconds.
    while (!QFile::exists(QString::fromStdString(marker)) && clock.elapsed() < 10000)
        QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(marker)));
    EXPECT_TRUE(Asked.empty());
}

TEST_F(BuildRun, AFailedBuildSaysSoWithTheNormalCursor) {
    // A directory at the player's output path makes the build fail.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Output)));
    struct TCursorAtMessage : IMessageService {
        // Installs itself as the message service when built and restores the previous service in
        // its destructor, so messages are captured only within this test.
        IMessageService* Previous = SetMessageService(this);
        std::vector<std::string> Captions;
        bool Busy = false;
        ~TCursorAtMessage() override { SetMessageService(Previous); }
        TModalResult ShowMessage(std::u16string_view, std::u16string_view caption, TMsgIcon,
                                 TMsgButtons) override {
            Captions.push_back(ToUtf8(caption));
            // Records whether a busy override cursor was active when any message was shown.
            Busy = Busy || QApplication::overrideCursor();
            return TModalResult::mrOk;
        }
    } messages;
    EXPECT_FALSE(Window->BuildProject());
    EXPECT_FALSE(messages.Captions.empty());
    EXPECT_FALSE(messages.Busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The failed build leaves the directory in place.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Output)).isDir());
}

TEST_F(BuildRun, ANeverSavedProjectIsBuiltOnlyOnceSaved) {
    // With no project file the build first asks to save, and No stops it before anything is
    // written.
    AppState().CurrentProjectFile.clear();
    Answer = QMessageBox::No;
    EXPECT_FALSE(Window->BuildProject());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0], QStringLiteral("Save project?"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Output)));
}

TEST_F(BuildRun, RunStartsThePlayerWithThisWindowAndKeepsTheDesignerUp) {
    // the started program reports its arguments; the built player is there beside the project
    const QString report = Bin.filePath("started");
    const std::string fake = Bin.filePath("fake-player").toStdString();
    const std::string script = "#!/bin/sh\nprintf '%s ' \"$@\" > '" + report.toStdString() +
                               ".part'\nmv '" + report.toStdString() + ".part' '" +
                               report.toStdString() + "'\n";
    ASSERT_TRUE(WriteWholeFile(fake, {script.begin(), script.end()}));
    QFile::setPermissions(QString::fromStdString(fake),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Window->PlayerOverride = QString::fromStdString(fake);

    ASSERT_TRUE(Window->RunProject());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Output)));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(report) && clock.elapsed() < 10000)
        QTest::qWait(20);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("0 %1 ").arg(qulonglong(Window->winId())));
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(Window->isMinimized());
}

TEST_F(BuildRun, RunWithAPlayerThatCannotStartSaysSo) {
    Window->PlayerOverride = Bin.filePath("missing");
    // Ok answers the single error prompt.
    Answer = QMessageBox::Ok;
    EXPECT_FALSE(Window->RunProject());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_TRUE(Asked[0].startsWith(QStringLiteral("Cannot start the application")));
}

// Shell double that records each open request as its verb and file name and reports success.
class TRecordingShell : public IShell {
public:
    std::vector<std::pair<std::string, std::string>> Opened; // verb, file
    bool ShellExecute(std::u16string_view verb, const std::string& fileName, std::u16string_view,
                      const std::string&, int) override {
        Opened.emplace_back(ToUtf8(verb), fileName);
        return true;
    }
};

// Searches the menu bar's top-level menus for one with the given title, then that menu's entries
// for the given text; returns null when either is missing.
QAction* MenuEntry(QMainWindow& window, const QString& menuTitle, const QString& text) {
    for (QAction* menu : window.menuBar()->actions())
        if (menu->text() == menuTitle && menu->menu())
            for (QAction* entry : menu->menu()->actions())
                if (entry->text() == text) return entry;
    return nullptr;
}

// Each Help entry must open its target through the shell with the "open" verb, and the guide entry
// uses F1.
TEST_F(MainForm, TheHelpEntriesOpenTheGuideAndTheProjectsAddressesThroughTheShell) {
    TRecordingShell shell;
    Window->Shell = &shell;
    Window->GuideIndex = "/opt/velloran/share/velloran/guide/index.html";
    struct {
        const char* entry;
        const char* opened;
    } const cases[] = {
        {"&Help Document...", "/opt/velloran/share/velloran/guide/index.html"},
        {"Technical &Support...", "mailto:support@velloran.example.org"},
        {"Visit &Website...", "https://velloran.example.org/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QAction* entry = MenuEntry(*Window, QStringLiteral("&Help"), QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isEnabled());
        shell.Opened.clear();
        entry->trigger();
        ASSERT_EQ(shell.Opened.size(), 1u);
        EXPECT_EQ(shell.Opened[0].first, "open");
        EXPECT_EQ(shell.Opened[0].second, c.opened);
    }
    EXPECT_EQ(MenuEntry(*Window, QStringLiteral("&Help"), QStringLiteral("&Help Document..."))
                  ->shortcut(),
              QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(Asked.empty());

    // without the guide the author is told so, and nothing is started
    Window->GuideIndex.clear();
    shell.Opened.clear();
    Answer = QMessageBox::Ok;
    Window->OpenHelpDocument();
    EXPECT_TRUE(shell.Opened.empty());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_TRUE(Asked[0].contains(QStringLiteral("user guide"))) << Asked[0].toStdString();
}

TEST_F(MainForm, TheWindowWearsTheProgramsIconAtEverySize) {
    const QIcon icon = Window->windowIcon();
    for (int size : {16, 32, 48, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    // drawn from the installed SVG: a clear corner and the blue disc left of its middle
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    ASSERT_EQ(image.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(image.pixel(63, 0)), 0);
    const QRgb disc = image.pixel(10, 28);
    EXPECT_EQ(qAlpha(disc), 255);
    EXPECT_GT(qBlue(disc), qRed(disc) + 60);
}

// The Tools menu and the dialogs the window opens, answered by a script.
class MainFormDialogs : public MainForm {
protected:
    void SetUp() override {
        MainForm::SetUp();
        // Settings go to an ini file inside the fixture folder, so each test reads only what the
        // window wrote.
        AppState().SettingsFile = Dir.filePath(QStringLiteral("Velloran.ini")).toStdString();
    }
    // Searches every QAction under the window by text, records a failure and returns null when
    // none matches.
    QAction* Action(const QString& text) {
        for (QAction* a : Window->findChildren<QAction*>())
            if (a->text() == text) return a;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    // Opens the settings file anew on each call, so reads see what was last written.
    TIniFile Settings() const { return TIniFile(AppState().SettingsFile); }
    TDialogScript Script;
};

TEST_F(MainFormDialogs, ToolsMenuChangesTheGridAndWritesTheSettings) {
    const TControlView& view = Doc->Canvas().View();
    EXPECT_TRUE(view.PaintGrid);
    QAction* display = Action(QStringLiteral("&Display Grid"));
    ASSERT_TRUE(display && display->isEnabled() && display->isChecked());
    display->trigger();
    EXPECT_FALSE(Doc->Settings().DisplayGrid);
    EXPECT_FALSE(view.PaintGrid);
    // Toggling the grid writes every grid setting at once, so the unchanged grid width of 8
    // appears as well.
    EXPECT_EQ(Settings().ReadString("SETTINGS", "DISPLAYGRID", ""), "0");
    EXPECT_EQ(Settings().ReadString("SETTINGS", "GRIDSIZEX", ""), "8"); // all five together

    Script.WhenUp([](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("gridX"))->setValue(16);
        d.findChild<QSpinBox*>(QStringLiteral("gridY"))->setValue(12);
        TDialogScript::PressOk(d);
    });
    Action(QStringLiteral("&Grid Size..."))->trigger();
    EXPECT_EQ(view.GridX, 16);
    EXPECT_EQ(view.GridY, 12);
    EXPECT_EQ(Settings().ReadInteger("SETTINGS", "GRIDSIZEX", 0), 16);
    EXPECT_EQ(Settings().ReadInteger("SETTINGS", "GRIDSIZEY", 0), 12);
    // a form loaded later shows the same grid
    Window->Tree().setCurrentItem(Node(1));
    QApplication::processEvents();
    EXPECT_EQ(Doc->Canvas().View().GridX, 16);
    EXPECT_FALSE(Doc->Canvas().View().PaintGrid);
    // Grid settings do not mark the project as modified.
    EXPECT_FALSE(Window->isWindowModified()); // settings are not the document
}

TEST_F(MainFormDialogs, BackgroundColourGoesToTheWorkAreaAndTheSettings) {
    auto* area = Window->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->palette().color(QPalette::Window), ToQColor(clInfoBk));
    Script.WhenUp([](QDialog& d) {
        QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("palette")), Qt::LeftButton, {},
                          QPoint(17, 15)); // white
        TDialogScript::PressOk(d);
    });
    Action(QStringLiteral("&Background Color..."))->trigger();
    EXPECT_EQ(Doc->Settings().BackgroundColor, clWhite);
    EXPECT_EQ(area->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(Settings().ReadInteger("SETTINGS", "BACKGROUNDCOLOR", 0), clWhite);

    // cancelled: nothing written
    QFile::remove(QString::fromStdString(AppState().SettingsFile));
    Script.WhenUp([](QDialog& d) { d.reject(); });
    Action(QStringLiteral("&Background Color..."))->trigger();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(AppState().SettingsFile)));
}

TEST_F(MainFormDialogs, NewProjectFromTheDialogIsWrittenAtOnce) {
    const QString folder = Dir.filePath(QStringLiteral("fresh"));
    QDir().mkpath(folder);
    Script.WhenUp([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("folder"))->setText(folder);
        // The title's surrounding spaces are trimmed when the project is created.
        d.findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral(" Fresh menu "));
        TDialogScript::PressOk(d);
    });
    Window->NewProject();
    // The new project is written at once as autorun.vlrprj in the chosen folder, and autorun
    // becomes its output name.
    EXPECT_EQ(Doc->State().CurrentProjectFile,
              QDir(folder).filePath(QStringLiteral("autorun.vlrprj")).toStdString());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("autorun.vlrprj"))));
    EXPECT_EQ(Doc->Project().AppTitle, u"Fresh menu");
    EXPECT_EQ(Doc->Project().AppOutputFileName, u"autorun");
}

TEST_F(MainFormDialogs, TheRecentDialogOpensTheChosenProjectAndAboutShowsTheVersion) {
    // Points the first recent entry at the fixture's folder; ResetToDefault clears the document,
    // so the reload below must come from that entry.
    Doc->Recent().Items[0] = {"Fixture", Dir.path().toStdString()};
    Script.WhenUp([](QDialog& d) { TDialogScript::PressOk(d); });
    Doc->ResetToDefault();
    Window->OfferRecentProjects();
    // OK opens the first entry, which loads the fixture's project file with its three forms.
    EXPECT_EQ(Doc->State().CurrentProjectFile, File);
    EXPECT_EQ(Doc->Project().Forms.size(), 3u);

    Script.WhenUp([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("version"))->text(),
                  QStringLiteral("Version: 2.0"));
        d.accept();
    });
    Action(QStringLiteral("&About..."))->trigger();
}

} // namespace
} // namespace vl::test
