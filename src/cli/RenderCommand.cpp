/*
 * Renders one form of a project to a PNG without a display. It parses the arguments, starts Qt on
 * the offscreen platform and reads the project into the shared application state with the run
 * look. The form is then drawn through a run session built with stderr messages, a shell and a
 * sound player, and the image is encoded and written through an atomic file. A given finished
 * callback is called before any teardown, and the temporary runtime folder is removed first
 * because that callback may end the process.
 */
#include "cli/RenderCommand.h"

#include "app/AppState.h"
#include "app/ProjectPaths.h"
#include "app/ShellExecute.h"
#include "gfx/Pictures.h"
#include "model/AtomicFile.h"
#include "model/Project.h"
#include "model/Utf16.h"
#include "objects/controls/FontWarmUp.h"
#include "objects/controls/QtBridge.h"
#include "player/FormImage.h"
#include "player/PlayerSound.h"
#include "player/RunForm.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>

namespace vl {

int RenderCommand(const std::vector<std::string>& args, std::string& err,
                  const std::function<void(int status)>& finished) {
    std::string project, formName, out;
    bool haveForm = false;
    for (size_t i = 2; i < args.size(); ++i) {
        // An option at the end with no value falls through to the last branch and is reported as
        // unexpected, and so is a second bare argument.
        if (args[i] == "--form" && i + 1 < args.size()) {
            formName = args[++i];
            haveForm = true;
        } else if (args[i] == "-o" && i + 1 < args.size()) {
            out = args[++i];
        } else if (project.empty() && !args[i].empty() && args[i][0] != '-') {
            project = args[i];
        } else {
            err += "velloran render: unexpected argument '" + args[i] + "'\n";
            return 2;
        }
    }
    if (project.empty() || out.empty()) {
        err += "usage: velloran render PROJECT [--form NAME] -o OUT.png\n";
        return 2;
    }
    project = ProjectFileOf(project);
    std::error_code ec;

    // no window reaches a screen
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder, which a shell without a desktop session has none of
    QTemporaryDir runtime;
    // Only an unset or empty XDG_RUNTIME_DIR is replaced. The runtime folder lives to the end of
    // the function, so it stays valid while Qt runs.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QApplication keeps a reference to argc and uses argv, so both stay in scope as long as app
    // does.
    int argc = 1;
    char name[] = "velloran";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TFontWarmUp fonts;

    // a preview: the run look, the project's own folder for its relative names
    TAppState& state = AppState();
    state.DesignerMode = true;
    state.RunLook = true;
    state.CurrentProjectFile = std::filesystem::absolute(project, ec).string();
    TAutoRunProject& data = Project();
    if (!data.ReadProjectFile(state.CurrentProjectFile, false)) {
        err += "velloran render: cannot read " + project + "\n";
        return 1;
    }
    // Without --form the first form, index 0, is rendered; a named form the project lacks ends
    // with status 1.
    int index = 0;
    if (haveForm) {
        index = data.FindFormIndex(FromUtf8(formName));
        if (index < 0) {
            err += "velloran render: the project has no form named '" + formName + "'\n";
            return 1;
        }
    }
    if (data.Forms.empty()) {
        err += "velloran render: the project has no forms\n";
        return 1;
    }

    // the services a form is built with; a rendered form runs no list and plays nothing
    TStderrMessageService messages;
    TShell shell(messages);
    TPlayerSound sound;
    TRunSession session(data, state, shell, sound, messages);
    QImage image;
    int status = RenderProjectForm(session, index, image) ? 0 : 1;
    if (status == 0) {
        std::vector<uint8_t> png;
        // a preview is made again at will: replaced whole, not synced
        TAtomicFile file(out);
        int error = 0;
        // A failure to encode the PNG is reported as EIO; a failure to open, write or commit takes
        // the file's own error code.
        if (!EncodePngQuickly(FromQImage(image), png))
            error = EIO;
        else if (!file.Open() || !file.Write(png.data(), png.size()) || !file.Commit(false))
            error = file.Error();
        if (error) {
            err += "velloran render: cannot write " + out + ": " + FileErrorText(error) + "\n";
            status = 1;
        }
    }
    // The folder is removed before finished because finished may end the process without
    // returning, and then the QTemporaryDir destructor would never run.
    if (finished) {
        runtime.remove();
        finished(status);
    }
    data.ResetProject(false);
    return status;
}

} // namespace vl
