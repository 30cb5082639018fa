/*
 * Drives the new-project and recent-project dialogs through the DialogDriver fixture. Each test
 * queues the actions to perform on the dialog with WhenUp, then calls the function that shows the
 * dialog modally, and finally checks what that function returned and wrote. Messages collects the
 * message-box texts in the order they appeared. Answers supplies the buttons those boxes return,
 * and Folder is what the folder picker yields when the select button is clicked. A temporary
 * directory holds the project folders, and MakeProject puts an empty project file in one so the
 * dialogs treat it as an existing project.
 */
#include "app/AppState.h"
#include "designer/ui/DialogDriver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace vl::test {
namespace {

// Each test gets a fresh temporary directory, which is removed with the fixture, so folders made
// by one test never reach another.
class ProjectDialogs : public DialogDriver {
protected:
    // Asserting here stops the test before any dialog opens if the temporary directory could not
    // be created.
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    QString MakeProject(const QString& name) {
        const QString folder = Dir.filePath(name);
        QDir().mkpath(folder);
        // Opening the file WriteOnly creates it empty, and it is closed when f goes out of scope.
        // Only the file's presence matters to the dialogs.
        QFile f(QDir(folder).filePath(QStringLiteral("autorun.vlrprj")));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return folder;
    }
    QTemporaryDir Dir;
};

// The checks run in a fixed order: folder empty, folder missing, name blank, name invalid. Each
// failure posts one message and leaves the dialog open, so one dialog session can walk through all
// of them before a valid OK.
TEST_F(ProjectDialogs, NewProjectChecksInOrderAndKeepsTheDialogOpenOnEach) {
    const QString empty = Dir.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    TNewProjectSettings settings;
    WhenUp([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Velloran Project Options"));
        auto* folder = d.findChild<QLineEdit*>(QStringLiteral("folder"));
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileName"));
        auto* title = d.findChild<QLineEdit*>(QStringLiteral("title"));
        EXPECT_EQ(folder->text(), QString());
        EXPECT_EQ(name->text(), QStringLiteral("autorun"));
        EXPECT_EQ(title->text(), QStringLiteral("Velloran Menu"));

        // The folder starts empty, so this first OK fails on the folder check before the name is
        // looked at.
        PressOk(d); // empty folder
        folder->setText(Dir.filePath(QStringLiteral("missing")));
        PressOk(d);
        folder->setText(empty);
        name->setText(QStringLiteral("   "));
        PressOk(d); // a file name of blanks
        // A colon fails the name check with the same message that the blank name gave.
        name->setText(QStringLiteral("a:b"));
        PressOk(d);
        EXPECT_TRUE(d.isVisible());
        name->setText(QStringLiteral(" menu "));
        title->setText(QStringLiteral("   ")); // an empty title is accepted
        PressOk(d);
    });
    // The nullptr parent shows the dialog unowned. True means the last OK was accepted and the
    // settings were filled.
    EXPECT_TRUE(GetNewProjectSettings(nullptr, settings));
    // Four failures give exactly four messages; the accepted OK adds none.
    EXPECT_EQ(Messages, (std::vector<QString>{
                            QStringLiteral("Project Folder: Invalid folder name!"),
                            QStringLiteral("Project Folder: The folder can not be found!"),
                            QStringLiteral("File Name: Invalid file name!"),
                            QStringLiteral("File Name: Invalid file name!"),
                        }));
    EXPECT_EQ(settings.Folder, empty);
    // The surrounding blanks of " menu " are trimmed from the output name, and the blank title
    // becomes an empty string.
    EXPECT_EQ(settings.OutputName, QStringLiteral("menu"));
    EXPECT_EQ(settings.Title, QString());
}

// A folder chosen with the select button is taken at once if it holds no project. If it holds one,
// the overwrite question decides, and after a Yes the OK press does not ask a second time.
TEST_F(ProjectDialogs, AFolderHoldingAProjectIsTakenOnlyWhenOverwritingIsConfirmed) {
    const QString fresh = Dir.filePath(QStringLiteral("fresh"));
    QDir().mkpath(fresh);
    const QString existing = MakeProject(QStringLiteral("existing"));
    TNewProjectSettings settings;
    WhenUp([&](QDialog& d) {
        auto* folder = d.findChild<QLineEdit*>(QStringLiteral("folder"));
        auto* select = d.findChild<QPushButton*>(QStringLiteral("select"));
        Folder = fresh;
        select->click();
        // The line edit shows the path with native separators, not the form stored in Folder.
        EXPECT_EQ(folder->text(), QDir::toNativeSeparators(fresh));
        // No keeps the previous folder text
        Folder = existing;
        Answers = {QMessageBox::No};
        select->click();
        EXPECT_EQ(folder->text(), QDir::toNativeSeparators(fresh));
        // Yes takes it, and OK does not ask again
        Answers = {QMessageBox::Yes};
        select->click();
        EXPECT_EQ(folder->text(), QDir::toNativeSeparators(existing));
        PressOk(d);
    });
    EXPECT_TRUE(GetNewProjectSettings(nullptr, settings));
    // Two questions in all, from the No and the Yes; the fresh folder and the final OK raise none.
    EXPECT_EQ(Messages, (std::vector<QString>(
                            2, QStringLiteral("Project File: Project file exists. Overwrite?"))));
    EXPECT_EQ(settings.Folder, existing);

    // a typed folder holding a project is asked about on OK; No keeps the dialog open
    Messages.clear();
    // A second session checks a folder typed into the line edit, which bypasses the select button,
    // so the question is only asked on OK.
    WhenUp([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("folder"))->setText(existing);
        Answers = {QMessageBox::No};
        PressOk(d);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    // Rejecting the dialog makes the function return false.
    EXPECT_FALSE(GetNewProjectSettings(nullptr, settings));
    EXPECT_EQ(Messages.size(), 1u);
}

// Only entries whose folder holds a project file on disk get a row. The call returns that folder's
// project file path, or an empty string when nothing is listed or the dialog is cancelled.
TEST_F(ProjectDialogs, RecentDialogListsOnlyProjectsOnDiskAndReturnsTheChosenFile) {
    TRecentProjects recent, demo;
    // nothing on disk: no dialog at all (one that shows anyway fails and is closed)
    recent.Items[0] = {"Gone", Dir.filePath(QStringLiteral("gone")).toStdString()};
    {
        // If a modal dialog does appear, this one-second timer fails the test and closes it, so
        // the blocking call below can return instead of hanging. The timer lives only inside this
        // block.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog without rows";
                modal->close();
            }
        });
        guard.start(1000);
        EXPECT_EQ(GetRecentProjectFile(nullptr, recent, demo), QString());
    }

    const QString one = MakeProject(QStringLiteral("one"));
    const QString two = MakeProject(QStringLiteral("two"));
    const QString sample = MakeProject(QStringLiteral("sample"));
    recent.Items[1] = {"One", one.toStdString()};
    // An entry with an empty name is listed as "[Untitled]", as checked below. The missing "Gone"
    // entry in slot 0 is still skipped, so the recent group has two children.
    recent.Items[2] = {"", two.toStdString()};
    demo.Items[0] = {"Sample", sample.toStdString()};
    WhenUp([&](QDialog& d) {
        auto* list = d.findChild<QTreeWidget*>(QStringLiteral("projects"));
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Recently Saved Projects"));
        EXPECT_EQ(list->topLevelItem(0)->childCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->child(1)->text(0), QStringLiteral("[Untitled]"));
        EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Demo Projects"));
        // Column 1 of a project row holds its folder path.
        EXPECT_EQ(list->topLevelItem(1)->child(0)->text(1), sample);
        // the first row is selected; a group row leaves OK disabled
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0)->child(0));
        list->setCurrentItem(list->topLevelItem(1));
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled());
        list->setCurrentItem(list->topLevelItem(1)->child(0));
        PressOk(d);
    });
    // The chosen row's folder is joined with the project file name to form the result.
    EXPECT_EQ(GetRecentProjectFile(nullptr, recent, demo),
              QDir(sample).filePath(QStringLiteral("autorun.vlrprj")));

    WhenUp([&](QDialog& d) { d.reject(); });
    // Cancelling yields an empty string; this call passes no demo list.
    EXPECT_EQ(GetRecentProjectFile(nullptr, recent), QString());
}

} // namespace
} // namespace vl::test
