#include "designer/main/DesignerMain.h"

#include "app/AppState.h"
#include "app/IniFile.h"
#include "app/ProjectPaths.h"
#include "app/QtMessageService.h"
#include "app/RunMode.h"
#include "designer/main/AppIcon.h"
#include "designer/main/MainForm.h"
#include "designer/surface/EditForm.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

namespace vl {

namespace {

// VELLORAN_QUIT_AFTER_PAINT ends the designer once its window has painted with the surface, so
// that start-up can be timed from outside.
class TPaintProbe : public QObject {
public:
    explicit TPaintProbe(QWidget* surface) : FSurface(surface) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == FSurface && !FDone) {
            FDone = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    QWidget* FSurface;
    bool FDone = false;
};

} // namespace

int RunDesigner(int argc, char** argv) {
    const std::string self = ExecutablePath(argv[0]);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velloran"));
    // the desktop entry's name, so that task bars match the window to its icon
    QGuiApplication::setDesktopFileName(QStringLiteral("velloran"));
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TQtMessageService messages;
    SetMessageService(&messages);

    PrepareAppState(self);
    TAppState& state = AppState();
    // a renamed copy is a player, but a designer started by name is always the designer
    state.DesignerMode = true;
    int status = 0;
    {
        TDesignDocument document(Project(), state, messages);
        if (!state.SettingsFile.empty()) {
            document.Settings() = LoadSettingsFile(state.SettingsFile);
            document.Recent().ReadFile(state.SettingsFile);
        }
        if (!state.ExeFolderSettingsFile.empty()) {
            document.Demo() =
                ReadDemoProjects(TIniFile(state.ExeFolderSettingsFile), state.DocumentsFolder);
        }
        TMainForm window(document);
        document.ResetToDefault();
        if (argc >= 2) {
            std::error_code ec;
            const std::string file = std::filesystem::absolute(ProjectFileOf(argv[1]), ec).string();
            document.Open(file);
        }
        TPaintProbe probe(&window.Surface());
        if (std::getenv("VELLORAN_QUIT_AFTER_PAINT")) window.Surface().installEventFilter(&probe);
        window.showMaximized();
        // Without a project named, the recent and demo projects are offered once the window is
        // up; VELLORAN_NO_RECENT skips them (tests and timed starts).
        if (argc < 2 && !std::getenv("VELLORAN_NO_RECENT") &&
            !std::getenv("VELLORAN_QUIT_AFTER_PAINT"))
            QTimer::singleShot(100, &window, [&window] { window.OfferRecentProjects(); });
        status = app.exec();
    }
    Project().ResetProject(false);
    SetMessageService(nullptr);
    return status;
}

} // namespace vl
