/*
 * Drives one publish from start to end: it shows the publish dialog, builds the project, writes
 * the label and icon the author changed, then burns a disc or copies to a chosen folder. Each step
 * that fails ends the run with false. Exec, PickFolder and MakeEngine have working defaults and
 * can be replaced, as can the optional StoreCanvas and Build hooks. Copying to a folder runs on a
 * TBackgroundWork while a local event loop waits for its result.
 */
#include "designer/publish/PublishSession.h"

#include "app/Paths.h"
#include "designer/publish/BackgroundWork.h"
#include "designer/publish/BurnDialog.h"
#include "designer/publish/PublishDialog.h"
#include "publish/Autorun.h"
#include "publish/Build.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

namespace vl {

TPublishSession::TPublishSession(TAutoRunProject& project, std::string projectFile,
                                 std::string executable, QWidget* parent)
    : FProject(project), FProjectFile(std::move(projectFile)), FExecutable(std::move(executable)),
      FParent(parent) {
    // Defaults that show real dialogs and make the real disc engine; each can be swapped out.
    Exec = [](QDialog& dialog) { return dialog.exec(); };
    PickFolder = [parent](const QString& caption, const QString& start) {
        return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
    };
    MakeEngine = [] { return MakeDiscEngine(); };
}

bool TPublishSession::Run() {
    const std::string folder = FolderOf(FProjectFile);
    if (folder.empty()) return false;
    const TAutorunInfo info = ReadAutorunInfo(folder);
    const QString exe = QString::fromStdString(FileNameOf(OutputFileName(FProject, FProjectFile)));
    TPublishDialog dialog(folder, info.Label, info.Icon, exe, FParent);
    dialog.SetCheck([this](TMedium medium) {
        // A failed store gives an empty report, which shows no findings.
        if (StoreCanvas && !StoreCanvas()) return TPreflightReport{};
        return RunPreflight(FProject, {FProjectFile, medium, FExecutable});
    });
    if (Exec(dialog) != QDialog::Accepted) return false;

    // Building only after OK means a cancelled dialog builds nothing. The label and icon are
    // written after the build.
    if (Build && !Build()) return false;
    if (dialog.LabelChanged && !WriteAutorunLabel(folder, dialog.Label().toStdString()))
        return false;
    if (dialog.IconFileChanged && !InstallAutorunIcon(folder, dialog.IconFile.toStdString()))
        return false;

    if (dialog.BurnSelected()) {
        std::unique_ptr<IDiscEngine> engine = MakeEngine();
        if (!engine) return false;
        // the image needs a volume label; the folder's name when the author gave none
        std::string label = CleanLabel(dialog.Label().toStdString());
        // A label that cleans down to nothing falls back to the project folder's own name.
        if (label.empty()) label = FileNameOf(folder);
        TBurnDialog burn(*engine, folder, label, FProjectFile, FParent);
        Exec(burn);
        // True once the burn dialog closes, whatever the dialog did with the disc.
        return true;
    }
    QString target = PickFolder(QStringLiteral("Select target USB Flash drive or hard folder"),
                                QString::fromStdString(FolderOf(folder)));
    if (target.isEmpty()) return false;
    target = QDir::cleanPath(target); // no trailing separator
    // The picker can return a path that is not a folder; that ends the run with false.
    if (!QFileInfo(target).isDir()) return false;
    return CopyToFolder(QDir::toNativeSeparators(target).toStdString());
}

bool TPublishSession::CopyToFolder(const std::string& target) {
    // A fresh worker, so Start cannot refuse as busy.
    TBackgroundWork work;
    QProgressDialog progress(
        QStringLiteral("Publishing to %1...").arg(QString::fromStdString(target)),
        QStringLiteral("&Cancel"), 0, 1000, FParent);
    progress.setWindowTitle(QStringLiteral("Publish Project"));
    progress.setWindowModality(Qt::WindowModal);
    // A short copy ends before the 500 ms pass, and the dialog never appears.
    progress.setMinimumDuration(500);
    // Reaching 1000 would otherwise hide or reset the dialog before the copy has returned its
    // result.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, &work, [&work] { work.Cancel(); });
    work.Progress = [&progress](int permille) {
        // A -1 for an unknown total is skipped, so the bar keeps its last value.
        if (permille >= 0) progress.setValue(permille);
    };
    QEventLoop loop;
    // Preset so that only a Done result delivered by the worker counts as success.
    FolderResult = TPublishResult::Failed;
    work.Start(
        [this, target](const TPublishCallbacks& callbacks) {
            return PublishToFolder(FProjectFile, target, callbacks);
        },
        [this, &loop](TPublishResult result) {
            FolderResult = result;
            loop.quit();
        });
    // Blocks here while still handling events; the worker's queued progress and its final call run
    // inside this loop, and that final call quits it.
    loop.exec();
    return FolderResult == TPublishResult::Done;
}

} // namespace vl
