#pragma once

// The designer's main window: menus, the tool bar with the object tool bar, the left sidebar with
// the project tree and the sheet's pane, the work area holding the design surface, the status bar
// and the document commands.

#include "designer/document/DesignDocument.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMimeData;
class QLabel;
class QMenu;
class QScrollArea;
class QTabWidget;
class QToolBar;

namespace vl {

class TEditForm;
class TTemplatePages;
class TPublishSession;
class TProjectTree;
class TPropertySheet;

class TMainForm : public QMainWindow {
public:
    explicit TMainForm(TDesignDocument& document, QWidget* parent = nullptr);
    ~TMainForm() override;

    TDesignDocument& Document() { return FDoc; }
    TEditForm& Surface() { return *FSurface; }
    TProjectTree& Tree() { return *FTree; }
    TPropertySheet& Sheet() { return *FSheet; }
    // Commits a pending property edit; false when the value was refused, and the command that
    // asked does nothing.
    bool UpdateValueEdit();
    // The design surface's context menu as it would open now: the Edit menu's entries in their
    // current states, with "New TabSheet" first for a notebook or one of its sheets.
    QMenu* SurfaceMenu();
    // A tab sheet in the selected notebook (or the selected sheet's notebook), selected.
    void NewTabSheet();

    // The commands, as the menus and the tool bar run them.
    void NewProject();
    void OpenProject();
    bool Save();
    bool SaveAs();
    // The recent and demo projects dialog; the chosen project is opened.
    void OfferRecentProjects();
    // The save-changes question; false when the command is to stop.
    bool SaveChangesQuestion();
    // The current form modal in the run look; the designer and its document stay as they were.
    void PreviewForm();
    // Writes the players beside the saved project (saving a never-saved one first, if the author
    // wants); false when nothing was built. Why no Windows player was made, if none was, shows
    // in the status bar and stays in LastBuildNotice.
    bool BuildProject();
    // Builds, then starts the Linux player without waiting for it; the player brings this window to
    // the front again when it ends.
    bool RunProject();
    // The Publish dialog, then the build and the disc or folder it chose.
    bool PublishProject();

    // Copy or Cut of the selected objects onto the system clipboard; Paste from it.
    bool CopyObjects(bool cut);
    bool PasteObjects();

    // The template commands; each asks first, through Ask.
    bool LoadTemplate(const std::string& path);
    bool PreviewTemplate(const std::string& path);
    bool AddTemplate();
    bool ReplaceTemplate(const std::string& path);
    bool DeleteTemplate(const std::string& path);
    bool AddObjectToTemplate();
    // A template dragged from the sidebar and dropped at a surface point.
    void DropTemplate(const QMimeData& data, QPoint surfacePoint);
    TTemplatePages& Templates() { return *FTemplates; }
    QTabWidget& Sidebar() { return *FSidebar; }

    // Help > Help Document...: the guide's index, or a message when it is not installed.
    void OpenHelpDocument();

    // The program copied into the built Linux player: the running executable. The Windows
    // runtime is looked for beside it.
    std::string PlayerSource;
    // Empty when the last build made the Windows player too.
    QString LastBuildNotice;
    // Started by Run in place of the built player when not empty; tests use it.
    QString PlayerOverride;

    // The guide's index as found beside the program; empty when it is missing.
    std::string GuideIndex;
    // Opens the guide and the project's addresses; tests record what it is asked.
    IShell* Shell = nullptr;

    // A question with the buttons of QMessageBox; tests answer it themselves.
    std::function<int(const QString& text, const QString& caption, int buttons)> Ask;
    // The folder picker; tests answer it themselves.
    std::function<QString(const QString& caption, const QString& start)> PickFolder;
    // Called with each publish before it runs; tests answer its dialogs themselves.
    std::function<void(TPublishSession&)> PreparePublish;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    // Cut ... Send to Back, shared by the Edit menu and the surface's context menu.
    void AddEditEntries(QMenu* menu);
    void BuildToolBars();
    void BuildSidebar();
    void UpdateEnabling();
    void UpdateStatus();
    void UpdateTitle();
    void UpdateSheet();
    int ToolKind() const;
    bool ClipboardHoldsObjects() const;
    void BuildTemplateActions();
    void UpdateTemplateEnabling();
    void SidebarPageShown();
    void AlignSelected(int mode);
    void ApplyBackgroundColor();
    void SaveSettings();
    void EditGrid();
    void EditBackgroundColor();
    QString StartFolder() const;
    // Asks to save a project that was never saved; false when it is still unsaved.
    bool SavedOnce();

    TDesignDocument& FDoc;
    TEditForm* FSurface = nullptr;
    TProjectTree* FTree = nullptr;
    QScrollArea* FWorkArea = nullptr;
    QTabWidget* FSidebar = nullptr;
    TPropertySheet* FSheet = nullptr;
    std::unique_ptr<TTemplatePages> FTemplates;
    bool FClipboardObjects = false;
    QLabel* FStatus = nullptr;
    QToolBar* FToolBar = nullptr;
    QToolBar* FObjectBar = nullptr;
    QActionGroup* FTools = nullptr;
    QAction* FSelectTool = nullptr;

    QAction *FNew, *FOpen, *FSave, *FSaveAs, *FBuild, *FRun, *FPublish, *FExit;
    QAction *FUndo, *FRedo, *FCut, *FCopy, *FPaste, *FDelete, *FBringToFront, *FSendToBack;
    QAction* FAlignToGrid;
    QList<QAction*> FAlign;
    QAction *FAddForm, *FDuplicateForm, *FDeleteForm, *FPreviewForm, *FMoveUp, *FMoveDown;
    QAction *FViewToolbar, *FViewStatusBar, *FViewSidebar, *FViewProperties;
    QMenu* FSurfaceMenu = nullptr;
    QAction* FNewTabSheet = nullptr;
    QAction *FDisplayGrid, *FSnapToGrid, *FGridSize, *FBackgroundColor;
    QAction *FHelpDocument, *FSupport, *FWebsite, *FAbout;
    QAction *FLoadTemplate, *FPreviewTemplate, *FAddTemplate, *FReplaceTemplate, *FDeleteTemplate,
        *FAddObjectTemplate;
};

} // namespace vl
