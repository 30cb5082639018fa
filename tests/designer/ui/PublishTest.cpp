/*
 * Drives the publish flow through its widgets, with no user at the keyboard. The flow covers the
 * publish dialog that reads autorun.inf and runs a preflight check, the session that builds the
 * player and copies the project folder to a chosen target, and the burn dialog that composes a
 * disc image and hands it to a disc engine. TRecordedEngine answers with configured drives and
 * speeds and logs every call under a mutex, because burn work runs off the window thread. The
 * Publishing fixture lays out a project folder, and Session() wires a TPublishSession whose hooks
 * (Exec, PickFolder, MakeEngine, Build) each test overrides to answer dialogs itself. Burning adds
 * the recorded engine and opens a burn dialog labelled MENU.
 */
#include "app/Paths.h"
#include "designer/main/MainForm.h"
#include "designer/publish/BurnDialog.h"
#include "designer/publish/PublishDialog.h"
#include "designer/publish/PublishSession.h"
#include "designer/ui/DocumentFixture.h"
#include "publish/Autorun.h"
#include "publish/Build.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <mutex>
#include <thread>

namespace vl::test {
namespace {

// Drives, speeds and what was asked of them; the work a test wants in place of a disc.
class TRecordedEngine : public IDiscEngine {
public:
    // Returns a copy, so a test may change DriveList before the dialog is opened.
    std::vector<TDiscDrive> Drives() override { return DriveList; }
    // The map's operator[] inserts an empty list for a drive with no entry, so such a drive
    // reports no speeds; the dialog is then expected to offer only MAX.
    std::vector<TDiscSpeed> Speeds(const std::string& drive) override {
        Record("speeds " + drive);
        return SpeedLists[drive];
    }
    // Called from the worker thread. It stores the image size so a test can see that a composed
    // image existed during the write, since the image is gone once the write is over.
    TPublishResult WriteImage(const std::string& drive, const std::string& image,
                              const TPublishCallbacks& callbacks, int speed) override {
        Record("write " + drive + " at " + std::to_string(speed));
        ImageBytes = ReadWholeFile(image).size();
        {
            std::lock_guard lock(FMutex);
            LastImage = image;
        }
        // When OnWrite is set, it supplies the whole log and result. Otherwise a header, one step
        // of two and a success line are reported and the write succeeds.
        if (OnWrite) return OnWrite(callbacks);
        callbacks.Line(TLogIcon::None, "========== WRITE DATA TO CD/DVD ... ");
        callbacks.Step(1, 2);
        callbacks.Line(TLogIcon::Success, "Write completed!");
        return TPublishResult::Done;
    }
    bool Blank(const std::string& drive, const TPublishCallbacks& callbacks) override {
        Record("blank " + drive);
        callbacks.Line(TLogIcon::Success, "Erase operation complete!");
        return true;
    }
    bool Eject(const std::string& drive) override { return Record("eject " + drive); }
    bool CloseTray(const std::string& drive) override { return Record("tray " + drive); }

    // Copies under the lock so the test thread can inspect the calls while a worker may still be
    // appending.
    std::vector<std::string> Calls() {
        std::lock_guard lock(FMutex);
        return FCalls;
    }

    std::vector<TDiscDrive> DriveList;
    std::map<std::string, std::vector<TDiscSpeed>> SpeedLists;
    std::function<TPublishResult(const TPublishCallbacks&)> OnWrite;
    std::atomic<size_t> ImageBytes{0};
    std::string LastImage; // read once the work is over

private:
    // Always returns true, which is what Eject and CloseTray report.
    bool Record(const std::string& call) {
        std::lock_guard lock(FMutex);
        FCalls.push_back(call);
        return true;
    }
    std::mutex FMutex;
    std::vector<std::string> FCalls;
};

// qWait runs the event loop, so queued updates from the worker reach the dialog while polling. The
// wait gives up after 60 s and reports whether the dialog went idle.
bool WaitIdle(const TBurnDialog& dialog) {
    QElapsedTimer clock;
    clock.start();
    while (dialog.Busy() && clock.elapsed() < 60000)
        QTest::qWait(10);
    return !dialog.Busy();
}

// Starting at from lets a test skip the rows already logged before the action it checks, such as
// the layout listing.
std::vector<std::string> Lines(const QListWidget& list, int from = 0) {
    std::vector<std::string> lines;
    for (int i = from; i < list.count(); ++i)
        lines.push_back(list.item(i)->text().toStdString());
    return lines;
}

class Publishing : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // Every relative name given to Put is placed under this folder, which is the directory of
        // the project file.
        Folder = FolderOf(File);
        // These bytes are searched for later inside the saved ISO image.
        Put("media/chime.wav", "RIFF....WAVE");
        Put("readme.txt", "read me");
        ASSERT_TRUE(Bin.isValid());
        // The player source lives in the temporary Bin directory, outside the project folder, so
        // it is written with an absolute path.
        PlayerSource = Bin.filePath("player-source").toStdString();
        Put(PlayerSource, "#!/bin/sh\nexit 0\n", true);
    }
    void Put(const std::string& name, const std::string& text, bool absolute = false) {
        // Parents are created first, so nested names such as media/chime.wav work. A failed ASSERT
        // here returns only from Put.
        const std::string path = absolute ? name : Folder + "/" + name;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(FolderOf(path))));
        ASSERT_TRUE(WriteWholeFile(path, {text.begin(), text.end()}));
    }
    // A small icon file of the picture format Qt reads back.
    std::string MakeIcon(const QString& name, QColor color) {
        // 16×16 and filled with one colour, so a test can check the centre pixel (8, 8) of
        // whatever the dialog shows.
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = Bin.filePath(name);
        EXPECT_TRUE(image.save(path, "ICO"));
        return path.toStdString();
    }
    // Both hooks commit the canvas through Doc before their work, so the build sees the current
    // canvas. Tests replace any hook they need.
    std::unique_ptr<TPublishSession> Session() {
        auto session =
            std::make_unique<TPublishSession>(Doc->Project(), File, PlayerSource, nullptr);
        session->StoreCanvas = [this] { return Doc->CommitCanvas(); };
        session->Build = [this] {
            return BuildPlayer(Doc->Project(),
                               {File, PlayerSource, [this] { return Doc->CommitCanvas(); }});
        };
        return session;
    }

    std::string Folder;
    QTemporaryDir Bin;
    std::string PlayerSource;
};

TEST_F(Publishing, TheDialogStartsFromAutorunInfAndCountsEveryEditOfTheLabel) {
    // CRLF line endings, as in a Windows autorun.inf.
    Put("autorun.inf", "[autorun]\r\nopen=fixture.exe\r\nlabel=Old Menu\r\nicon=autorun.ico\r\n");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(MakeIcon("a.ico", Qt::red)),
                            QString::fromStdString(Folder + "/autorun.ico")));
    const TAutorunInfo info = ReadAutorunInfo(Folder);
    TPublishDialog dialog(Folder, info.Label, info.Icon, QStringLiteral("fixture.exe"));
    dialog.show();
    EXPECT_EQ(dialog.LabelEdit->text(), QStringLiteral("Old Menu"));
    EXPECT_EQ(dialog.IconFile, QStringLiteral("autorun.ico"));
    ASSERT_FALSE(dialog.IconView->pixmap().isNull());
    EXPECT_EQ(dialog.ExeFile->text(), QStringLiteral("fixture.exe"));
    // The burn target is the default medium.
    EXPECT_TRUE(dialog.BurnTarget->isChecked());
    EXPECT_FALSE(dialog.LabelChanged);

    // an edit that restores the old text still counts
    QTest::keyClick(dialog.LabelEdit, Qt::Key_End);
    QTest::keyClicks(dialog.LabelEdit, QStringLiteral("x"));
    QTest::keyClick(dialog.LabelEdit, Qt::Key_Backspace);
    EXPECT_EQ(dialog.Label(), QStringLiteral("Old Menu"));
    EXPECT_TRUE(dialog.LabelChanged);

    // a cancelled picker changes nothing; a chosen icon is shown and marked
    dialog.PickIcon = [](const QString&) { return QString(); };
    // An empty string from PickIcon acts as a cancelled picker.
    dialog.SelectButton->click();
    EXPECT_FALSE(dialog.IconFileChanged);
    EXPECT_EQ(dialog.IconFile, QStringLiteral("autorun.ico"));
    const QString chosen = QString::fromStdString(MakeIcon("b.ico", Qt::blue));
    dialog.PickIcon = [&](const QString&) { return chosen; };
    dialog.SelectButton->click();
    EXPECT_TRUE(dialog.IconFileChanged);
    EXPECT_EQ(dialog.IconFile, chosen);
    // The preview shows the chosen file, so its centre pixel is blue.
    EXPECT_EQ(dialog.IconView->pixmap().toImage().pixelColor(8, 8), QColor(Qt::blue));
}

TEST_F(Publishing, AFailingCheckIsShownFirstAndAskedAboutBeforeGoingOn) {
    // A splash screen name that no form has gives the preflight exactly one error.
    Doc->Project().SplashScreenName = u"Nowhere";
    TPublishDialog dialog(Folder, "", "", QStringLiteral("fixture.exe"));
    TMedium checked = TMedium::Any;
    // SetCheck runs the check at once for the selected medium, DVD by default. It runs again
    // whenever the target changes, here to USB for the folder target.
    dialog.SetCheck([&](TMedium medium) {
        checked = medium;
        return RunPreflight(Doc->Project(), {File, medium, PlayerSource});
    });
    EXPECT_EQ(checked, TMedium::Dvd);
    dialog.FolderTarget->setChecked(true);
    EXPECT_EQ(checked, TMedium::Usb); // checked again for the other medium
    dialog.show();
    ASSERT_EQ(dialog.Findings->topLevelItemCount(), 1);
    const QTreeWidgetItem* finding = dialog.Findings->topLevelItem(0);
    // Column 1 names where the finding is and column 3 the offending value.
    EXPECT_EQ(finding->text(1), QStringLiteral("(splash screen)"));
    EXPECT_EQ(finding->text(3), QStringLiteral("Nowhere"));
    EXPECT_TRUE(dialog.Summary->text().startsWith(QStringLiteral("1 error, 0 warnings")))
        << dialog.Summary->text().toStdString();

    // The answers are used in order. No to the first question keeps the dialog open; Yes to the
    // second accepts it.
    Messages.Answers = {TModalResult::mrNo, TModalResult::mrYes};
    dialog.OkButton->click();
    EXPECT_TRUE(dialog.isVisible()); // No: back in the dialog
    dialog.OkButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[0].Caption, "Publish Project");
    EXPECT_EQ(Messages.Messages[0].Buttons, TMsgButtons::YesNo);
    EXPECT_NE(Messages.Messages[0].Text.find("1 error"), std::string::npos);
}

TEST_F(Publishing, ToAFolderBuildsWritesLabelAndIconAndCopiesAllButTheProjectFile) {
    // The target folder is separate from the project folder, which the session refuses as a
    // target.
    QTemporaryDir usb;
    ASSERT_TRUE(usb.isValid());
    const std::string icon = MakeIcon("menu.ico", Qt::green);
    auto session = Session();
    // Exec plays the user: it picks the folder target, types a label into the empty edit (the
    // fixture writes no autorun.inf), picks an icon and accepts.
    session->Exec = [&](QDialog& d) {
        auto& dialog = dynamic_cast<TPublishDialog&>(d);
        dialog.FolderTarget->setChecked(true);
        QTest::keyClicks(dialog.LabelEdit, QStringLiteral("Spring Menu"));
        dialog.PickIcon = [&](const QString&) { return QString::fromStdString(icon); };
        dialog.SelectButton->click();
        dialog.accept();
        return dialog.result();
    };
    QString caption;
    session->PickFolder = [&](const QString& c, const QString&) {
        caption = c;
        return usb.path() + "/"; // a trailing separator is stripped
    };
    ASSERT_TRUE(session->Run());
    EXPECT_EQ(caption, QStringLiteral("Select target USB Flash drive or hard folder"));
    EXPECT_EQ(session->FolderResult, TPublishResult::Done);
    // The streamed text is only evaluated when the expectation fails, which is when the list is
    // not empty, so front() is valid there.
    EXPECT_TRUE(Messages.Messages.empty()) << Messages.Messages.front().Text;

    // the Linux player: the test program has no Windows runtime beside it
    const std::string player = FileNameOf(LinuxPlayerFileName(Doc->Project(), File));
    const QDir target(usb.path());
    // The built player, the written autorun files and every project file are expected in the
    // target, in their subfolders.
    for (const std::string& name : {player, std::string("autorun.inf"), std::string("autorun.ico"),
                                    std::string("readme.txt"), std::string("media/chime.wav")})
        EXPECT_TRUE(target.exists(QString::fromStdString(name))) << name;
    // The project file itself is left out of the copy.
    EXPECT_FALSE(target.exists(QStringLiteral("autorun.vlrprj")));
    const TAutorunInfo published = ReadAutorunInfo(usb.path().toStdString());
    EXPECT_EQ(published.Label, "Spring Menu");
    // Whatever icon was chosen, it is published under the fixed name autorun.ico and carries the
    // chosen file's bytes.
    EXPECT_EQ(published.Icon, "autorun.ico");
    EXPECT_EQ(ReadWholeFile(usb.path().toStdString() + "/autorun.ico"), ReadWholeFile(icon));
    EXPECT_EQ(ReadWholeFile(File), Original); // publishing never saves the project
}

TEST_F(Publishing, AFolderThatCannotBeTheTargetCopiesNothing) {
    struct Case {
        std::string target; // below the project folder
        bool made;
        std::vector<std::string> texts;
    };
    // The project folder and a folder inside it are refused with a message. A folder that does not
    // exist ends the run with no message.
    const Case cases[] = {
        {"", true, {"Selected folder can not be in the current project folder."}},
        {"/media", true, {"Selected folder can not be in the current project folder."}},
        {"/missing", false, {}}, // stops silently
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Messages.Messages.clear();
        auto session = Session();
        session->Exec = [](QDialog& d) {
            auto& dialog = dynamic_cast<TPublishDialog&>(d);
            dialog.FolderTarget->setChecked(true);
            dialog.accept();
            return dialog.result();
        };
        session->PickFolder = [&](const QString&, const QString&) {
            return QString::fromStdString(Folder + c.target);
        };
        // The entry count of media before and after shows that nothing was copied into it.
        const auto before = QDir(QString::fromStdString(Folder + "/media")).entryList().size();
        EXPECT_FALSE(session->Run());
        EXPECT_EQ(Messages.Texts(), c.texts);
        EXPECT_EQ(QDir(QString::fromStdString(Folder + "/media")).entryList().size(), before);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder + "/media/autorun.inf")));
    }
}

TEST_F(Publishing, ACancelledDialogBuildsNothing) {
    auto session = Session();
    int shown = 0;
    session->Exec = [&](QDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Publish Project"));
        // Any result other than Accepted ends the run before the build.
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(session->Run());
    EXPECT_EQ(shown, 1);
    // No output file means the build never ran.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(OutputFileName(Doc->Project(), File))));
}

TEST_F(Publishing, AFailedBuildStopsBeforeTheLabelIsWritten) {
    Put("autorun.inf", "[autorun]\r\nlabel=Old\r\n");
    auto session = Session();
    // A failing build must stop the session before autorun.inf is rewritten.
    session->Build = [] { return false; };
    int shown = 0;
    session->Exec = [&](QDialog& d) {
        ++shown;
        auto& dialog = dynamic_cast<TPublishDialog&>(d);
        QTest::keyClicks(dialog.LabelEdit, QStringLiteral(" New"));
        dialog.accept();
        return dialog.result();
    };
    EXPECT_FALSE(session->Run());
    EXPECT_EQ(shown, 1); // no Burn dialog
    // The label typed into the dialog is not written, so the old label stays.
    EXPECT_EQ(ReadAutorunInfo(Folder).Label, "Old");
}

class Burning : public Publishing {
protected:
    void SetUp() override {
        Publishing::SetUp();
        // The second drive has no display name, so the dialog lists it by its device string.
        Engine.DriveList = {{"/dev/sr0", "Vendor Writer"}, {"stdio:/tmp/x.img", ""}};
        // Each speed pairs the value passed to WriteImage with the factor shown. Index 1 is shown
        // as "40.00x" and written as 7056.
        Engine.SpeedLists["/dev/sr0"] = {{8467, 48.0}, {7056, 40.0}, {1764, 10.0}};
    }
    std::unique_ptr<TBurnDialog> Open() {
        // The burn dialog works on the project folder with the volume label MENU.
        auto dialog = std::make_unique<TBurnDialog>(Engine, Folder, "MENU", File);
        dialog->show();
        return dialog;
    }
    TRecordedEngine Engine;
};

TEST_F(Burning, TheDialogListsTheImagesTopTheWritersAndTheirSpeeds) {
    // Only the project file at the top of the folder is left out; a copy inside a subfolder goes
    // in with that folder.
    Put("sub/autorun.vlrprj", "a copy inside a folder goes in with its folder");
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Burn CD/DVD"));
    // Folders are listed before files after the layout header. Each row's icon kind is kept in
    // Qt::UserRole.
    EXPECT_EQ(Lines(*dialog->LogList),
              (std::vector<std::string>{"========== ADD FILES TO CD/DVD LAYOUT ... ", "media",
                                        "sub", "readme.txt"}));
    ASSERT_EQ(dialog->LogList->count(), 4);
    EXPECT_EQ(dialog->LogList->item(1)->data(Qt::UserRole).toInt(), int(TLogIcon::Folder));
    EXPECT_EQ(dialog->LogList->item(3)->data(Qt::UserRole).toInt(), int(TLogIcon::File));
    EXPECT_TRUE(dialog->StatusLine->text().isEmpty());

    ASSERT_EQ(dialog->DriveList->count(), 2);
    EXPECT_EQ(dialog->DriveList->itemText(0), QStringLiteral("Vendor Writer"));
    EXPECT_EQ(dialog->DriveList->itemText(1), QStringLiteral("stdio:/tmp/x.img"));
    ASSERT_EQ(dialog->SpeedList->count(), 3);
    EXPECT_EQ(dialog->SpeedList->itemText(0), QStringLiteral("48.00x"));
    EXPECT_EQ(dialog->SpeedList->itemText(2), QStringLiteral("10.00x"));
    // a drive that names no speed offers only the fastest
    dialog->DriveList->setCurrentIndex(1);
    ASSERT_EQ(dialog->SpeedList->count(), 1);
    EXPECT_EQ(dialog->SpeedList->itemText(0), QStringLiteral("MAX"));
    for (QPushButton* b : {dialog->WriteButton, dialog->EraseButton, dialog->EjectButton,
                           dialog->TrayButton, dialog->SaveButton, dialog->CloseButton})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // Abort is enabled only while work is running.
    EXPECT_FALSE(dialog->AbortButton->isEnabled());
}

TEST_F(Burning, WithoutAWriterOnlyTheImageCanBeSaved) {
    Engine.DriveList.clear();
    auto dialog = Open();
    // With no drives, an information message is shown and only saving an image and closing stay
    // available.
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"There is no compatible device!"});
    EXPECT_EQ(Messages.Messages[0].Icon, TMsgIcon::Information);
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog->WriteButton, dialog->EraseButton, dialog->EjectButton, dialog->TrayButton,
             dialog->DriveList, dialog->SpeedList, dialog->AbortButton})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(dialog->SaveButton->isEnabled());
    EXPECT_TRUE(dialog->CloseButton->isEnabled());
}

TEST_F(Burning, SavingAnImageLogsItsStepsAndLeavesTheImageWhole) {
    auto dialog = Open();
    const int before = dialog->LogList->count();
    QTemporaryDir out;
    const QString iso = out.filePath("menu.iso");
    QString filter;
    dialog->PickIsoFile = [&](const QString&, const QString& f) {
        filter = f;
        return iso;
    };
    dialog->SaveButton->click();
    // The save runs in the background: right after the click the dialog is busy, closing is
    // disabled and abort is enabled.
    EXPECT_TRUE(dialog->Busy());
    EXPECT_FALSE(dialog->CloseButton->isEnabled());
    EXPECT_TRUE(dialog->AbortButton->isEnabled());
    ASSERT_TRUE(WaitIdle(*dialog));
    EXPECT_EQ(filter, QStringLiteral("ISO File (*.iso)"));
    EXPECT_EQ(Lines(*dialog->LogList, before),
              (std::vector<std::string>{"========== SAVE IMAGE AS ISO FILE ... ",
                                        "File name: " + iso.toStdString(), "Preparing image...",
                                        "Save ISO image file completed!"}));
    EXPECT_EQ(dialog->StatusLine->text(), QStringLiteral("Save ISO image file completed!"));
    // A finished job leaves the progress bar at 1000.
    EXPECT_EQ(dialog->ProgressBar->value(), 1000);
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Save ISO image completed!"});
    EXPECT_TRUE(dialog->CloseButton->isEnabled());
    EXPECT_FALSE(dialog->AbortButton->isEnabled());

    // the label and a file's bytes are in the image; the project file is not
    const std::vector<uint8_t> bytes = ReadWholeFile(iso.toStdString());
    // In ISO 9660 the volume descriptors start at byte 32768 (16 sectors of 2048), and the volume
    // identifier sits 40 bytes into the primary descriptor. A full label therefore reads MENU
    // there.
    ASSERT_GT(bytes.size(), 32768u);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(32768 + 40, 4), "MENU");
    EXPECT_NE(text.find("RIFF....WAVE"), std::string::npos);
    const std::vector<uint8_t> project = ReadWholeFile(File);
    // The start of the project file must not appear anywhere in the image.
    EXPECT_EQ(text.find(std::string(project.begin(), project.begin() + 64)), std::string::npos);
    // Only menu.iso may be in the output folder, so no temporary file is left beside it.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no strays
}

TEST_F(Burning, AWriteBurnsTheComposedImageAtTheChosenSpeedAndRemovesIt) {
    auto dialog = Open();
    // Index 1 selects the 40× entry, whose value 7056 must reach WriteImage.
    dialog->SpeedList->setCurrentIndex(1);
    const int before = dialog->LogList->count();
    dialog->WriteButton->click();
    ASSERT_TRUE(WaitIdle(*dialog));
    EXPECT_EQ(Engine.Calls().back(), "write /dev/sr0 at 7056");
    // More than 32768 bytes means the image held at least the system area before its descriptors.
    EXPECT_GT(Engine.ImageBytes.load(), 32768u);
    // The default write's step report adds no log row, so only the header and the success line
    // follow.
    EXPECT_EQ(
        Lines(*dialog->LogList, before),
        (std::vector<std::string>{"========== WRITE DATA TO CD/DVD ... ", "Write completed!"}));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Write complete!"});
    ASSERT_FALSE(Engine.LastImage.empty());
    // The composed image is deleted once the write ends.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Engine.LastImage)));
}

TEST_F(Burning, AbortStopsAWriteAndItsMessagesArriveOnTheWindowsThread) {
    std::atomic<bool> writing{false};
    // This write blocks until abort is requested. It then logs, shows a message box from the
    // worker thread and reports cancellation.
    Engine.OnWrite = [&](const TPublishCallbacks& callbacks) {
        writing = true;
        while (!callbacks.Cancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        callbacks.Line(TLogIcon::Error, "Write cancelled!");
        ShowMessageBox(u"Write Error: stopped", u"Burn CD/DVD", TMsgIcon::Error);
        return TPublishResult::Cancelled;
    };
    struct TThreadOfMessages : IMessageService {
        // The service installs itself when constructed and restores the previous one in its
        // destructor. It records the thread of every message it is asked to show.
        IMessageService* Previous = SetMessageService(this);
        std::vector<std::thread::id> Threads;
        ~TThreadOfMessages() override { SetMessageService(Previous); }
        TModalResult ShowMessage(std::u16string_view, std::u16string_view, TMsgIcon,
                                 TMsgButtons) override {
            Threads.push_back(std::this_thread::get_id());
            return TModalResult::mrOk;
        }
    } messages;
    auto dialog = Open();
    dialog->WriteButton->click();
    QElapsedTimer clock;
    clock.start();
    // Waits until the worker is inside the write, so the close and abort below happen mid-write.
    while (!writing && clock.elapsed() < 30000)
        QTest::qWait(10);
    ASSERT_TRUE(writing);
    dialog->close(); // refused while the drive is busy
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->WriteButton->isEnabled());
    dialog->AbortButton->click();
    ASSERT_TRUE(WaitIdle(*dialog));
    const std::vector<std::string> lines = Lines(*dialog->LogList);
    ASSERT_GE(lines.size(), 2u);
    // Abort logs its own line before the write's cancellation line arrives.
    EXPECT_EQ(lines[lines.size() - 2], "Aborting write...");
    EXPECT_EQ(lines.back(), "Write cancelled!");
    // The one message box shown from the worker thread must have been shown on the test's window
    // thread.
    EXPECT_EQ(messages.Threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(dialog->WriteButton->isEnabled());
}

TEST_F(Burning, EraseEjectAndTrayGoToTheChosenDrive) {
    auto dialog = Open();
    // All three actions must go to the drive selected here, not to the first drive.
    dialog->DriveList->setCurrentIndex(1);
    dialog->EraseButton->click();
    ASSERT_TRUE(WaitIdle(*dialog));
    // The completion box text differs from the log line written by Blank.
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Erase operation complete."});
    dialog->EjectButton->click();
    ASSERT_TRUE(WaitIdle(*dialog));
    dialog->TrayButton->click();
    ASSERT_TRUE(WaitIdle(*dialog));
    const std::vector<std::string> calls = Engine.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"blank stdio:/tmp/x.img", "eject stdio:/tmp/x.img",
                                        "tray stdio:/tmp/x.img"}));
    EXPECT_EQ(dialog->LogList->item(dialog->LogList->count() - 1)->text(),
              QStringLiteral("Erase operation complete!"));
}

TEST_F(Burning, ToADiscBuildsFirstThenTheBurnDialogListsThePlayerAndUsesTheLabel) {
    auto session = Session();
    // The session takes ownership of what MakeEngine returns. A forwarding wrapper lets it own
    // something while the fixture keeps Engine for inspection.
    session->MakeEngine = [this] {
        // the session owns what it makes; this one forwards to the recorded engine
        struct TForward : IDiscEngine {
            IDiscEngine& To;
            explicit TForward(IDiscEngine& to) : To(to) {}
            std::vector<TDiscDrive> Drives() override { return To.Drives(); }
            std::vector<TDiscSpeed> Speeds(const std::string& d) override { return To.Speeds(d); }
            TPublishResult WriteImage(const std::string& d, const std::string& i,
                                      const TPublishCallbacks& c, int s) override {
                return To.WriteImage(d, i, c, s);
            }
            bool Blank(const std::string& d, const TPublishCallbacks& c) override {
                return To.Blank(d, c);
            }
            bool Eject(const std::string& d) override { return To.Eject(d); }
            bool CloseTray(const std::string& d) override { return To.CloseTray(d); }
        };
        return std::unique_ptr<IDiscEngine>(new TForward(Engine));
    };
    QTemporaryDir out;
    const QString iso = out.filePath("menu.iso");
    std::vector<std::string> listed;
    // Exec is called twice, first with the publish dialog and then with the burn dialog.
    // dynamic_cast tells them apart.
    session->Exec = [&](QDialog& d) {
        if (auto* publish = dynamic_cast<TPublishDialog*>(&d)) {
            // The burn target is selected by default.
            EXPECT_TRUE(publish->BurnSelected());
            QTest::keyClicks(publish->LabelEdit, QStringLiteral("SPRING"));
            publish->accept();
            return publish->result();
        }
        auto& burn = dynamic_cast<TBurnDialog&>(d);
        listed = Lines(*burn.LogList);
        // Saving an image instead of writing a disc gives bytes whose label can be checked.
        burn.PickIsoFile = [&](const QString&, const QString&) { return iso; };
        burn.SaveButton->click();
        EXPECT_TRUE(WaitIdle(burn));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(session->Run());
    // the Linux player: the test program has no Windows runtime beside it
    const std::string player = FileNameOf(LinuxPlayerFileName(Doc->Project(), File));
    // The burn listing must include the freshly built player and the new autorun.inf, and must
    // leave out the project file.
    EXPECT_NE(std::find(listed.begin(), listed.end(), player), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "autorun.inf"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "autorun.vlrprj"), listed.end());
    EXPECT_EQ(ReadAutorunInfo(Folder).Label, "SPRING");
    const std::vector<uint8_t> bytes = ReadWholeFile(iso.toStdString());
    ASSERT_GT(bytes.size(), 32768u + 46);
    // Bytes 40 to 45 of the primary volume descriptor hold the six-letter label typed in the
    // publish dialog.
    EXPECT_EQ(std::string(bytes.begin() + 32768 + 40, bytes.begin() + 32768 + 46), "SPRING");
}

TEST_F(Publishing, FilePublishOpensThePublishDialogOnTheSavedProject) {
    TMainForm window(*Doc);
    window.PlayerSource = PlayerSource;
    QString exe;
    // PreparePublish lets the test set Exec on the session that the window creates before the
    // session runs.
    window.PreparePublish = [&](TPublishSession& session) {
        session.Exec = [&](QDialog& d) {
            exe = dynamic_cast<TPublishDialog&>(d).ExeFile->text();
            return int(QDialog::Rejected);
        };
    };
    QAction* publish = nullptr;
    // The action is found by its menu text, so a renamed menu item fails the ASSERT below.
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("&Publish...")) publish = a;
    ASSERT_NE(publish, nullptr);
    ASSERT_TRUE(publish->isEnabled());
    publish->trigger();
    // The dialog's player name is the file name of the build output for the project.
    EXPECT_EQ(exe.toStdString(), FileNameOf(OutputFileName(Doc->Project(), File)));
}

} // namespace
} // namespace vl::test
