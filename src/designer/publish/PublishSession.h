#pragma once

// The designer's Publish command after the project is saved: the Publish dialog with the
// pre-flight check, the build, the label and icon written to autorun.inf, then the Burn dialog
// or the copy into a folder the author picks (off the user-interface thread, with Cancel).

#include "model/Project.h"
#include "publish/Disc.h"
#include "publish/Publish.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>

class QDialog;
class QWidget;

namespace vl {

class TPublishSession {
public:
    // project as the designer holds it, saved in projectFile; executable is what the build
    // copies into the player.
    TPublishSession(TAutoRunProject& project, std::string projectFile, std::string executable,
                    QWidget* parent = nullptr);

    // True when the menu reached its medium or the Burn dialog was shown.
    bool Run();

    // Stores the form open on the design surface into its entry; false stops.
    std::function<bool()> StoreCanvas;
    // The designer's build (busy cursor, its own messages); false stops.
    std::function<bool()> Build;
    // Shows a dialog modally; tests fill and press it themselves.
    std::function<int(QDialog& dialog)> Exec;
    // The folder picker; empty when cancelled.
    std::function<QString(const QString& caption, const QString& start)> PickFolder;
    // Makes the disc engine for the Burn dialog.
    std::function<std::unique_ptr<IDiscEngine>()> MakeEngine;

    // How the copy into a folder ended, for the caller and tests.
    TPublishResult FolderResult = TPublishResult::Refused;

private:
    bool CopyToFolder(const std::string& target);

    TAutoRunProject& FProject;
    std::string FProjectFile, FExecutable;
    QWidget* FParent;
};

} // namespace vl
