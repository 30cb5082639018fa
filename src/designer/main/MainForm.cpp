/*
 * The designer's main window: builds the actions, menus, tool bars and sidebar around the editing
 * surface and routes each command to the design document. The document's change notifications
 * refresh the property sheet, title, status and enabling. Most commands first commit a pending
 * property edit through UpdateValueEdit and stop when that fails. Template commands read and write
 * template files in the authoring folders and refill the sidebar lists; clipboard commands carry
 * object blocks under a private MIME type. Build, run and publish need a saved project, and a
 * build shows a busy cursor that ends before any message it raises.
 */
#include "designer/main/MainForm.h"

#include "app/Paths.h"
#include "app/RunMode.h"
#include "designer/dialogs/Dialogs.h"
#include "designer/edit/HelpPlaces.h"
#include "designer/edit/ObjectClipboard.h"
#include "designer/edit/TemplateFiles.h"
#include "designer/edit/TemplatePlaces.h"
#include "designer/geometry/Alignment.h"
#include "designer/geometry/Selection.h"
#include "designer/main/AppIcon.h"
#include "designer/main/TemplatePages.h"
#include "designer/publish/PublishSession.h"
#include "designer/sheet/PropertySheet.h"
#include "designer/surface/EditForm.h"
#include "designer/tree/KindIcons.h"
#include "designer/tree/ProjectTree.h"
#include "model/Utf16.h"
#include "objects/controls/QtBridge.h"
#include "publish/Build.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>

namespace vl {

namespace {

// The kinds of the object tool bar in its order; the others reach a form through templates,
// pasting or their notebook.
constexpr int kToolKinds[] = {otStandardButton, otImageButton, otSimpleText, otImage,
                              otBevel,          otFadeButton,  otLabel,      otText,
                              otShape,          otBalloon,     otNote,       otSlideShow,
                              otMemo,           otRichText,    otWebBrowser, otMediaPlayer};

// The action is owned by owner, so it lives as long as the window. An empty key sequence leaves it
// without a shortcut.
QAction* NewAction(QObject* owner, const QString& text, const QKeySequence& key = {}) {
    auto* action = new QAction(text, owner);
    if (!key.isEmpty()) action->setShortcut(key);
    return action;
}

} // namespace

// Members are initialised in declaration order, and GuideIndex reads PlayerSource, so PlayerSource
// must be declared before GuideIndex.
TMainForm::TMainForm(TDesignDocument& document, QWidget* parent)
    : QMainWindow(parent), PlayerSource(ExecutablePath(nullptr)),
      GuideIndex(FindGuideIndex(FolderOf(PlayerSource))), Shell(&document.Shell()), FDoc(document) {
    setWindowTitle(QStringLiteral("Velloran"));
    setWindowIcon(ApplicationIcon());
    // Ask and PickFolder are function members that the commands call instead of opening dialogs
    // themselves. A lone Ok button gives an information box and any other button set gives a
    // question box; the result is the standard button clicked.
    Ask = [this](const QString& text, const QString& caption, int buttons) {
        const auto icon =
            buttons == QMessageBox::Ok ? QMessageBox::Information : QMessageBox::Question;
        QMessageBox box(icon, caption, text, QMessageBox::StandardButtons(buttons), this);
        return box.exec();
    };
    PickFolder = [this](const QString& caption, const QString& start) {
        return QFileDialog::getExistingDirectory(this, caption, start, QFileDialog::ShowDirsOnly);
    };

    // The surface asks the window for the checked tool each time it needs it. After the surface
    // reports a tool used, the tool bar returns to the selection tool.
    FSurface = new TEditForm(FDoc);
    FSurface->Tool = [this] { return ToolKind(); };
    FSurface->ToolUsed = [this] { FSelectTool->setChecked(true); };
    FWorkArea = new QScrollArea;
    FWorkArea->setAlignment(Qt::AlignCenter);
    FWorkArea->setWidget(FSurface);
    FWorkArea->setFrameShape(QFrame::NoFrame);
    FWorkArea->setBackgroundRole(QPalette::Window);
    FWorkArea->setAutoFillBackground(true);
    // ApplyBackgroundColor sets the scroll area's palette, so it must come after FWorkArea is
    // created.
    ApplyBackgroundColor();
    FDoc.ApplyGridSettings();

    // The order matters. The menus and tool bars add the actions built first. BuildSidebar creates
    // FTree, FSheet and FTemplates, which the listeners below use. The template actions touch
    // FTemplates only when triggered, so they can be built before it exists.
    BuildActions();
    BuildTemplateActions();
    BuildMenus();
    BuildToolBars();
    BuildSidebar();

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(FSidebar);
    split->addWidget(FWorkArea);
    split->setStretchFactor(1, 1);
    // wide enough for four template group tabs with their icons
    split->setSizes({350, 850});
    setCentralWidget(split);

    FStatus = new QLabel;
    statusBar()->addWidget(FStatus, 1);

    // Geometry and value changes only refresh the sheet's values and return early, skipping title,
    // status and enabling. Flag changes refresh values and then fall through to those updates.
    // Every other change rebuilds the sheet through UpdateSheet before the updates.
    FDoc.Listen([this](const TChange& change) {
        switch (change.Kind) {
        case TChange::chGeometry:
        case TChange::chValues:
            FSheet->RefreshValues();
            return;
        case TChange::chFlags:
            // the sheet's own edits set the flags while an editor is open
            FSheet->RefreshValues();
            break;
        default:
            UpdateSheet();
            break;
        }
        UpdateTitle();
        UpdateStatus();
        UpdateEnabling();
    });
    // The tree and the surface call this before acting, so a half-typed property value is
    // committed first, or the action is blocked when the commit fails.
    FTree->CommitEdit = [this] { return UpdateValueEdit(); };
    // Accepting only parses the dragged data; DropTemplate parses it again when the drop lands.
    FSurface->AcceptsDrop = [](const QMimeData& data) {
        TDraggedTemplate dragged;
        return ParseTemplateDrag(data, dragged);
    };
    FSurface->Dropped = [this](const QMimeData& data, QPoint at) { DropTemplate(data, at); };
    FSurface->CommitEdit = [this] { return UpdateValueEdit(); };
    FSurface->MenuStripClicked = [this] { FSheet->EditFormBar(rdMenu); };
    FSurface->StatusBarClicked = [this] { FSheet->EditFormBar(rdStatusBar); };
    FSheet->Edits().CaptionChanged = [this](const TAuObject& object) {
        FTree->UpdateCaption(object);
    };
    FSheet->OpenLaterEditor = [this](const TRowDef& row) {
        // the new tab sheet becomes the selection, so the sheet then shows its rows
        if (row.Dialog == rdAddTabSheet && FDoc.Primary()) FDoc.AddTabSheet(*FDoc.Primary());
    };
    // A new tree node may be a form or an object, so the sheet's rows and the command enabling are
    // both rebuilt.
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this] {
        UpdateSheet();
        UpdateEnabling();
    });
    // The first fill of surface, tree, title, status, sheet and enabling runs only after every
    // listener and callback is wired.
    FSurface->UpdateForm();
    FTree->Rebuild();
    UpdateTitle();
    UpdateStatus();
    UpdateSheet();
    UpdateEnabling();
    resize(1280, 800);
}

// ---- building the window

void TMainForm::BuildActions() {
    QStyle* s = style();
    FNew = NewAction(this, QStringLiteral("&New Project..."), QKeySequence::New);
    FNew->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    FOpen = NewAction(this, QStringLiteral("&Open..."), QKeySequence::Open);
    FOpen->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    FSave = NewAction(this, QStringLiteral("&Save"), QKeySequence::Save);
    FSave->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    FSaveAs = NewAction(this, QStringLiteral("Save &As..."), QKeySequence::SaveAs);
    FBuild = NewAction(this, QStringLiteral("&Build"), QKeySequence(Qt::CTRL | Qt::Key_F9));
    FBuild->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
    FRun = NewAction(this, QStringLiteral("&Run..."), QKeySequence(Qt::Key_F9));
    FRun->setIcon(s->standardIcon(QStyle::SP_MediaPlay));
    FPublish = NewAction(this, QStringLiteral("&Publish..."));
    FPublish->setIcon(s->standardIcon(QStyle::SP_DriveCDIcon));
    FExit = NewAction(this, QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    connect(FBuild, &QAction::triggered, this, [this] { BuildProject(); });
    connect(FRun, &QAction::triggered, this, [this] { RunProject(); });
    connect(FPublish, &QAction::triggered, this, [this] { PublishProject(); });
    connect(FNew, &QAction::triggered, this, [this] { NewProject(); });
    connect(FOpen, &QAction::triggered, this, [this] { OpenProject(); });
    connect(FSave, &QAction::triggered, this, [this] { Save(); });
    connect(FSaveAs, &QAction::triggered, this, [this] { SaveAs(); });
    connect(FExit, &QAction::triggered, this, &QWidget::close);

    // The undo stack keeps these actions' enabled state and text up to date itself, so
    // UpdateEnabling leaves them alone.
    FUndo = FDoc.UndoStack().createUndoAction(this, QStringLiteral("&Undo"));
    FUndo->setShortcut(QKeySequence::Undo);
    FRedo = FDoc.UndoStack().createRedoAction(this, QStringLiteral("&Redo"));
    FRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    FCut = NewAction(this, QStringLiteral("Cu&t"), QKeySequence::Cut);
    FCopy = NewAction(this, QStringLiteral("&Copy"), QKeySequence::Copy);
    FCopy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy"),
                                    s->standardIcon(QStyle::SP_FileDialogDetailedView)));
    FPaste = NewAction(this, QStringLiteral("&Paste"), QKeySequence::Paste);
    FPaste->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste"),
                                     s->standardIcon(QStyle::SP_FileDialogListView)));
    FDelete = NewAction(this, QStringLiteral("&Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    FBringToFront = NewAction(this, QStringLiteral("Bring to &Front"));
    FSendToBack = NewAction(this, QStringLiteral("Send to &Back"));
    connect(FCopy, &QAction::triggered, this, [this] { CopyObjects(false); });
    connect(FCut, &QAction::triggered, this, [this] { CopyObjects(true); });
    connect(FPaste, &QAction::triggered, this, [this] { PasteObjects(); });
    // asked once per change: the clipboard's owner may be another, slow, program
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        FClipboardObjects = ClipboardHoldsObjects();
        UpdateEnabling();
    });
    // Read once here; after that the value changes only on the clipboard's dataChanged signal.
    FClipboardObjects = ClipboardHoldsObjects();
    connect(FBringToFront, &QAction::triggered, this, [this] { FDoc.ZOrder(true); });
    connect(FSendToBack, &QAction::triggered, this, [this] { FDoc.ZOrder(false); });
    connect(FDelete, &QAction::triggered, this, [this] { FDoc.DeleteSelected(); });
    FAlignToGrid = NewAction(this, QStringLiteral("Align to &Grid"));
    // The view and primary selection are taken when the action fires and handed to the callback
    // that EditSelectedBounds runs.
    connect(FAlignToGrid, &QAction::triggered, this, [this] {
        const TDesignView view = FDoc.View();
        TAuObject* primary = FDoc.Primary();
        FDoc.EditSelectedBounds(
            [&] { AlignSelectedToGrid(view, primary, FDoc.Settings().Grid()); });
    });
    // These names run parallel to kAlignMenuModes. The first three are horizontal and the last
    // three vertical, matching the two groups in AddEditEntries.
    const char* alignNames[] = {"Align &Left", "Align &Center", "Align &Right",
                                "Align &Top",  "Align C&enter", "Align &Bottom"};
    for (int i = 0; i < 6; ++i) {
        QAction* a = NewAction(this, QString::fromLatin1(alignNames[i]));
        const int mode = kAlignMenuModes[i];
        // The mode is captured by value, so each of the six actions keeps its own mode after the
        // loop ends.
        connect(a, &QAction::triggered, this, [this, mode] { AlignSelected(mode); });
        FAlign.push_back(a);
    }

    FAddForm =
        NewAction(this, QStringLiteral("&Add Form"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    FAddForm->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
    FDuplicateForm = NewAction(this, QStringLiteral("Dup&licate Form"));
    FDeleteForm = NewAction(this, QStringLiteral("&Delete Form"));
    FPreviewForm = NewAction(this, QStringLiteral("&Preview Form..."));
    FPreviewForm->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(FPreviewForm, &QAction::triggered, this, [this] { PreviewForm(); });
    FMoveUp = NewAction(this, QStringLiteral("Move &Up"));
    FMoveDown = NewAction(this, QStringLiteral("Move Do&wn"));
    connect(FAddForm, &QAction::triggered, this, [this] { FDoc.AddForm(); });
    connect(FDuplicateForm, &QAction::triggered, this, [this] { FDoc.DuplicateForm(); });
    // A negative SelectedForm means no form node is selected, and nothing happens. The form is
    // deleted only after Yes.
    connect(FDeleteForm, &QAction::triggered, this, [this] {
        const int form = FTree->SelectedForm();
        if (form < 0) return;
        if (Ask(QStringLiteral("Delete current form, continue?"), QStringLiteral("Delete form"),
                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        FDoc.DeleteForm(form);
    });
    // MoveForm gets -1 or +1; UpdateEnabling enables these actions only where the neighbouring
    // position exists.
    connect(FMoveUp, &QAction::triggered, this,
            [this] { FDoc.MoveForm(FTree->SelectedForm(), -1); });
    connect(FMoveDown, &QAction::triggered, this,
            [this] { FDoc.MoveForm(FTree->SelectedForm(), 1); });

    FViewToolbar = NewAction(this, QStringLiteral("&Toolbar"));
    FViewStatusBar = NewAction(this, QStringLiteral("&Status Bar"));
    FViewSidebar = NewAction(this, QStringLiteral("&Left Sidebar"));
    FViewProperties = NewAction(this, QStringLiteral("&Properties"), QKeySequence(Qt::Key_F4));
    // F4 shows the sidebar and keeps the View menu's check mark in step before putting focus on
    // the sheet's first row.
    connect(FViewProperties, &QAction::triggered, this, [this] {
        FSidebar->setVisible(true);
        FViewSidebar->setChecked(true);
        FSheet->FocusFirstRow();
    });
    for (QAction* a : {FViewToolbar, FViewStatusBar, FViewSidebar}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    // A single View entry hides or shows both the main tool bar and the object tool bar.
    connect(FViewToolbar, &QAction::toggled, this, [this](bool on) {
        FToolBar->setVisible(on);
        FObjectBar->setVisible(on);
    });
    connect(FViewStatusBar, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });
    connect(FViewSidebar, &QAction::toggled, this, [this](bool on) { FSidebar->setVisible(on); });

    FDisplayGrid = NewAction(this, QStringLiteral("&Display Grid"));
    FDisplayGrid->setCheckable(true);
    FDisplayGrid->setChecked(FDoc.Settings().DisplayGrid);
    // The handler returns when the setting already matches, so the settings are not saved and the
    // grid is not reapplied without a change.
    connect(FDisplayGrid, &QAction::toggled, this, [this](bool on) {
        if (FDoc.Settings().DisplayGrid == on) return;
        FDoc.Settings().DisplayGrid = on;
        SaveSettings();
        FDoc.ApplyGridSettings();
    });
    FSnapToGrid = NewAction(this, QStringLiteral("&Snap to Grid"));
    FSnapToGrid->setCheckable(true);
    FSnapToGrid->setChecked(FDoc.Settings().SnapToGrid);
    // Unlike the grid display, snapping is only stored and saved; ApplyGridSettings is not called.
    connect(FSnapToGrid, &QAction::toggled, this, [this](bool on) {
        FDoc.Settings().SnapToGrid = on;
        SaveSettings();
    });
    FGridSize = NewAction(this, QStringLiteral("&Grid Size..."));
    connect(FGridSize, &QAction::triggered, this, [this] { EditGrid(); });
    FBackgroundColor = NewAction(this, QStringLiteral("&Background Color..."));
    connect(FBackgroundColor, &QAction::triggered, this, [this] { EditBackgroundColor(); });

    FHelpDocument = NewAction(this, QStringLiteral("&Help Document..."), QKeySequence(Qt::Key_F1));
    FSupport = NewAction(this, QStringLiteral("Technical &Support..."));
    FWebsite = NewAction(this, QStringLiteral("Visit &Website..."));
    FAbout = NewAction(this, QStringLiteral("&About..."));
    connect(FHelpDocument, &QAction::triggered, this, [this] { OpenHelpDocument(); });
    connect(FSupport, &QAction::triggered, this,
            [this] { Shell->ShellExecute(u"open", kSupportAddress, u"", "", 1); });
    connect(FWebsite, &QAction::triggered, this,
            [this] { Shell->ShellExecute(u"open", kWebsiteAddress, u"", "", 1); });
    connect(FAbout, &QAction::triggered, this, [this] { ShowAboutBox(this); });
}

void TMainForm::BuildTemplateActions() {
    FLoadTemplate = NewAction(this, QStringLiteral("&Load Template..."));
    FPreviewTemplate = NewAction(this, QStringLiteral("&Preview Template..."));
    FAddTemplate = NewAction(this, QStringLiteral("&Add Template..."));
    FReplaceTemplate = NewAction(this, QStringLiteral("&Replace Template..."));
    FDeleteTemplate = NewAction(this, QStringLiteral("De&lete Template..."));
    FAddObjectTemplate = NewAction(this, QStringLiteral("Add &Object to Template..."));
    // The selected path is read when an action fires, not when it is built. FTemplates is created
    // later in BuildSidebar and must exist by the first trigger.
    auto selected = [this] { return FTemplates->FormList().SelectedPath(); };
    connect(FLoadTemplate, &QAction::triggered, this, [=, this] { LoadTemplate(selected()); });
    connect(FPreviewTemplate, &QAction::triggered, this,
            [=, this] { PreviewTemplate(selected()); });
    connect(FAddTemplate, &QAction::triggered, this, [this] { AddTemplate(); });
    connect(FReplaceTemplate, &QAction::triggered, this,
            [=, this] { ReplaceTemplate(selected()); });
    connect(FDeleteTemplate, &QAction::triggered, this, [=, this] { DeleteTemplate(selected()); });
    connect(FAddObjectTemplate, &QAction::triggered, this, [this] { AddObjectToTemplate(); });
}

void TMainForm::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addActions({FNew, FOpen, FSave, FSaveAs});
    file->addSeparator();
    file->addActions({FBuild, FRun, FPublish});
    file->addSeparator();
    file->addAction(FExit);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addActions({FUndo, FRedo});
    edit->addSeparator();
    AddEditEntries(edit);

    // The surface's context menu starts with the New TabSheet entry and a separator, which
    // SurfaceMenu shows only for notebooks and sheets. The edit entries after them are the same
    // actions as in the Edit menu, so one enabling covers both.
    FSurfaceMenu = new QMenu(this);
    FNewTabSheet = FSurfaceMenu->addAction(QStringLiteral("New TabSheet"), this,
                                           [this] { NewTabSheet(); });
    FSurfaceMenu->addSeparator();
    AddEditEntries(FSurfaceMenu);
    FSurface->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FSurface, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { SurfaceMenu()->exec(FSurface->mapToGlobal(at)); });

    QMenu* form = menuBar()->addMenu(QStringLiteral("F&orm"));
    form->addActions({FAddForm, FDuplicateForm, FDeleteForm, FPreviewForm});
    form->addSeparator();
    form->addActions({FMoveUp, FMoveDown});

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addActions({FViewToolbar, FViewStatusBar, FViewSidebar});
    view->addSeparator();
    view->addAction(FViewProperties);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addActions({FDisplayGrid, FSnapToGrid, FGridSize, FBackgroundColor});
    tools->addSeparator();
    tools->addActions({FLoadTemplate, FPreviewTemplate, FAddTemplate, FReplaceTemplate,
                       FDeleteTemplate, FAddObjectTemplate});
    // Template enabling depends on the sidebar page and the list selection, so it is computed each
    // time the Tools menu opens.
    connect(tools, &QMenu::aboutToShow, this, [this] { UpdateTemplateEnabling(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(FHelpDocument);
    help->addSeparator();
    help->addActions({FSupport, FWebsite});
    help->addSeparator();
    help->addAction(FAbout);

    // The Edit and Form menus refresh their enabling just before they open, so their entries match
    // the current tree selection.
    for (QMenu* menu : {edit, form})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateEnabling(); });
}

void TMainForm::BuildToolBars() {
    FToolBar = addToolBar(QStringLiteral("Main"));
    FToolBar->setObjectName(QStringLiteral("MainToolBar"));
    FToolBar->setIconSize(QSize(24, 24));
    FToolBar->setMovable(false);
    FToolBar->addActions({FNew, FOpen, FSave, FBuild, FRun});
    FToolBar->addSeparator();
    FToolBar->addAction(FPublish);
    FToolBar->addSeparator();
    FToolBar->addActions({FCopy, FPaste});
    FToolBar->addSeparator();
    FToolBar->addActions({FAddForm, FPreviewForm});
    // Explicit tool tips without the menu texts' mnemonic ampersands and trailing dots.
    const QList<std::pair<QAction*, const char*>> hints = {
        {FNew, "New Project"},  {FOpen, "Open"},
        {FSave, "Save"},        {FBuild, "Build"},
        {FRun, "Run"},          {FPublish, "Publish"},
        {FCopy, "Copy"},        {FPaste, "Paste"},
        {FAddForm, "Add Form"}, {FPreviewForm, "Preview Form"}};
    for (const auto& [action, hint] : hints)
        action->setToolTip(QString::fromLatin1(hint));

    FObjectBar = addToolBar(QStringLiteral("Objects"));
    FObjectBar->setObjectName(QStringLiteral("ObjectToolBar"));
    FObjectBar->setIconSize(QSize(24, 24));
    FObjectBar->setMovable(false);
    // The exclusive group keeps exactly one tool checked. Each action's data holds its object
    // kind, or kSelectTool for Select, and ToolKind reads it back.
    FTools = new QActionGroup(this);
    FTools->setExclusive(true);
    FSelectTool = FObjectBar->addAction(SelectIcon(), QStringLiteral("Select"));
    FSelectTool->setCheckable(true);
    FSelectTool->setChecked(true);
    FSelectTool->setData(kSelectTool);
    FTools->addAction(FSelectTool);
    for (int kind : kToolKinds) {
        QAction* tool = FObjectBar->addAction(KindIcon(kind), QString::fromLatin1(KindHint(kind)));
        tool->setCheckable(true);
        tool->setData(kind);
        FTools->addAction(tool);
    }
}

void TMainForm::BuildSidebar() {
    FTree = new TProjectTree(FDoc);
    auto* sheetPane = new QWidget;
    auto* sheetLayout = new QVBoxLayout(sheetPane);
    sheetLayout->setContentsMargins(6, 6, 6, 6);
    auto* heading = new QLabel(QStringLiteral("<b>Properties</b>"));
    FSheet = new TPropertySheet(FDoc);
    heading->setBuddy(FSheet);
    sheetLayout->addWidget(heading);
    sheetLayout->addWidget(FSheet, 1);

    auto* project = new QSplitter(Qt::Vertical);
    project->addWidget(FTree);
    project->addWidget(sheetPane);
    project->setStretchFactor(0, 2);
    project->setStretchFactor(1, 3);

    // Either variable may be unset, and then a null pointer is passed to TemplateRoots along with
    // the program's folder.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    FTemplates = std::make_unique<TTemplatePages>(TemplateRoots(FolderOf(PlayerSource), xdg, home));
    FSidebar = new QTabWidget;
    FSidebar->addTab(project, QStringLiteral("Project"));
    FSidebar->addTab(FTemplates->ObjectsPage(), QStringLiteral("Objects"));
    FSidebar->addTab(FTemplates->FormsPage(), QStringLiteral("Forms"));
    FSidebar->setMinimumWidth(220);
    // Template lists are filled only when their page is first shown, not at start-up.
    connect(FSidebar, &QTabWidget::currentChanged, this, [this] { SidebarPageShown(); });
    // The action list is copied into each slot. Enabling is refreshed before every popup, and the
    // menu is local because exec blocks until it closes.
    auto contextMenu = [this](TTemplateList* list, QList<QAction*> actions) {
        connect(list, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) {
            UpdateTemplateEnabling();
            QMenu menu;
            menu.addActions(actions);
            menu.exec(list->viewport()->mapToGlobal(at));
        });
    };
    contextMenu(&FTemplates->FormList(),
                {FLoadTemplate, FPreviewTemplate, FAddTemplate, FReplaceTemplate, FDeleteTemplate});
    contextMenu(&FTemplates->ObjectList(), {FAddObjectTemplate});
}

// Defined here, where TTemplatePages is a complete type, as the unique_ptr in FTemplates needs to
// delete it.
TMainForm::~TMainForm() = default;

// ---- templates

void TMainForm::SidebarPageShown() {
    // A page is filled only while its list is empty, so a fill that found no templates is retried
    // each time the page is shown.
    QWidget* page = FSidebar->currentWidget();
    if (page == FTemplates->ObjectsPage() && FTemplates->ObjectList().count() == 0)
        FTemplates->FillObjects();
    if (page == FTemplates->FormsPage() && FTemplates->FormList().count() == 0)
        FTemplates->FillForms();
}

// Level 1 or more means a form or one of its objects is selected in the tree, and level 2 or more
// means an object. Loading and replacing need a current form and a chosen form template; preview
// and delete need only the chosen template.
void TMainForm::UpdateTemplateEnabling() {
    const int level = FTree->SelectedLevel();
    const bool forms = FSidebar->currentWidget() == FTemplates->FormsPage();
    const bool objects = FSidebar->currentWidget() == FTemplates->ObjectsPage();
    const bool chosen = forms && !FTemplates->FormList().SelectedPath().empty();
    const bool form = level >= 1 && FDoc.CurrentForm() >= 0;
    FLoadTemplate->setEnabled(form && chosen);
    FPreviewTemplate->setEnabled(chosen);
    FAddTemplate->setEnabled(form && forms);
    FReplaceTemplate->setEnabled(form && chosen);
    FDeleteTemplate->setEnabled(chosen);
    FAddObjectTemplate->setEnabled(objects && level >= 2 && FDoc.Primary() != nullptr);
}

namespace {

// On failure the reader's error text is shown in a message box and false is returned.
bool ReadTemplate(const std::string& path, std::vector<uint8_t>& bytes) {
    std::u16string error;
    if (ReadTemplateFile(path, bytes, error)) return true;
    ShowMessageBox(error, u"Error", TMsgIcon::Error);
    return false;
}

bool Confirmed(const std::function<int(const QString&, const QString&, int)>& ask, const char* text,
               const char* caption) {
    return ask(QString::fromLatin1(text), QString::fromLatin1(caption),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The counter name in folder, the folder made first; empty when it cannot be.
std::string NewTemplatePath(const std::string& folder, const std::string& prefix) {
    // The error code keeps create_directories from throwing; the folder is checked with
    // is_directory because create_directories returns false when it already exists.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) return {};
    // Names are tested with symlink_status, so a dangling link still counts as a taken name.
    return JoinPath(folder, NextTemplateName(prefix, [&](const std::string& name) {
                        return std::filesystem::exists(
                            std::filesystem::symlink_status(JoinPath(folder, name), error));
                    }));
}

} // namespace

// Cheap checks come first, then the pending edit is committed, then the user confirms, and only
// then is the file read. Any refusal returns false and leaves the form unchanged.
bool TMainForm::LoadTemplate(const std::string& path) {
    if (path.empty() || FDoc.CurrentForm() < 0 || !UpdateValueEdit()) return false;
    if (!Confirmed(Ask, "Load from template, continue?", "Confirm")) return false;
    std::vector<uint8_t> bytes;
    return ReadTemplate(path, bytes) && FDoc.LoadFormTemplate(bytes);
}

// The template is decoded into a form state, renamed, written back as a form stream and shown
// through PreviewBody; the project is not touched.
bool TMainForm::PreviewTemplate(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (path.empty() || !ReadTemplate(path, bytes)) return false;
    TFormState form;
    std::u16string error;
    if (!DecodeFormTemplate(bytes, form, error)) {
        ShowMessageBox(error, u"Error", TMsgIcon::Error);
        return false;
    }
    form.Caption = u"Form Template";
    TMemoryStream body;
    return WriteFormStream(body, form) && FDoc.PreviewBody(body.TakeBytes());
}

// The form list is refilled only after the file is written; a missing folder, an encoding failure
// or a write failure returns false.
bool TMainForm::AddTemplate() {
    if (FDoc.CurrentForm() < 0 || !UpdateValueEdit()) return false;
    if (!Confirmed(Ask, "Add current form as a template, continue?", "Confirm")) return false;
    const std::string path = NewTemplatePath(AuthoringFolder(FTemplates->Roots(), true), "");
    std::vector<uint8_t> bytes;
    if (path.empty() || !FDoc.EncodeFormTemplateFile(bytes) ||
        !WriteTemplateFile(path, bytes, true))
        return false;
    FTemplates->FillForms();
    return true;
}

// The chosen template's file is overwritten in place with the current form.
bool TMainForm::ReplaceTemplate(const std::string& path) {
    if (path.empty() || FDoc.CurrentForm() < 0 || !UpdateValueEdit()) return false;
    if (!Confirmed(Ask, "Replace selected template with current form, continue?", "Warning"))
        return false;
    std::vector<uint8_t> bytes;
    if (!FDoc.EncodeFormTemplateFile(bytes) || !WriteTemplateFile(path, bytes, true)) return false;
    FTemplates->FillForms();
    return true;
}

bool TMainForm::DeleteTemplate(const std::string& path) {
    if (path.empty()) return false;
    if (!Confirmed(Ask, "Delete selected template, continue?", "Warning")) return false;
    std::error_code error;
    // remove returns false both when the file is already gone and on an error, and either case
    // shows the same message.
    if (!std::filesystem::remove(path, error)) {
        ShowMessageBox(u"Can not delete the selected template!", u"Error", TMsgIcon::Error);
        return false;
    }
    FTemplates->FillForms();
    return true;
}

// Each selected child of the primary's container is written to its own file, named from its kind's
// base name; splitters and tab sheets are skipped. The loop stops at the first failure but keeps
// the files already written, and the list is refilled either way. With a button and a splitter
// selected, one file is written and the result is true.
bool TMainForm::AddObjectToTemplate() {
    if (!FDoc.Primary() || !UpdateValueEdit()) return false;
    if (!Confirmed(Ask, "Add selected object(s) to current object template group, continue?",
                   "Confirm"))
        return false;
    TAuObject* container = ContainerOf(FDoc.View(), FDoc.Primary());
    if (!container) return false;
    std::string group = FTemplates->ActiveGroup();
    if (group.empty()) group = "My Objects";
    const std::string folder = AuthoringFolder(FTemplates->Roots(), false, group);
    int written = 0;
    for (TAuObject* object : SelectedChildren(*container)) {
        if (object->ObjectType == otSplitter || object->ObjectType == otTabSheet) continue;
        const std::string path =
            NewTemplatePath(folder, ToUtf8(ObjectKindInfo(object->ObjectType).BaseName));
        std::vector<uint8_t> bytes;
        if (path.empty() || !FDoc.EncodeObjectTemplateFile(*object, bytes) ||
            !WriteTemplateFile(path, bytes, false))
            break;
        ++written;
    }
    FTemplates->FillObjects();
    return written > 0;
}

void TMainForm::DropTemplate(const QMimeData& data, QPoint surfacePoint) {
    TDraggedTemplate dragged;
    if (!ParseTemplateDrag(data, dragged) || !UpdateValueEdit()) return;
    // A form template replaces the current form through LoadTemplate, which asks for confirmation.
    // An object template is placed at the drop point.
    if (dragged.Form) {
        LoadTemplate(dragged.Path);
        return;
    }
    std::vector<uint8_t> bytes;
    if (ReadTemplate(dragged.Path, bytes))
        FDoc.DropObjectTemplate(bytes, {surfacePoint.x(), surfacePoint.y()});
}

// ---- clipboard

bool TMainForm::ClipboardHoldsObjects() const {
    // mimeData can be null, which counts as no objects.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QString::fromLatin1(kObjectsMimeType));
}

// The document produces the block, and for a cut also removes the selection. The clipboard takes
// ownership of the new QMimeData.
bool TMainForm::CopyObjects(bool cut) {
    if (!UpdateValueEdit()) return false;
    std::vector<uint8_t> block;
    if (!(cut ? FDoc.CutSelected(block) : FDoc.CopySelected(block))) return false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kObjectsMimeType),
                  QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

bool TMainForm::PasteObjects() {
    // Checked again at paste time, since the clipboard may have changed after the enabling was
    // last computed.
    if (!UpdateValueEdit() || !ClipboardHoldsObjects()) return false;
    const QByteArray bytes =
        QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(kObjectsMimeType));
    return FDoc.Paste(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// ---- state shown

int TMainForm::ToolKind() const {
    // FTools is null until BuildToolBars runs, and then the selection tool is reported.
    QAction* checked = FTools ? FTools->checkedAction() : nullptr;
    return checked ? checked->data().toInt() : kSelectTool;
}

void TMainForm::AddEditEntries(QMenu* menu) {
    menu->addActions({FCut, FCopy, FPaste, FDelete});
    menu->addSeparator();
    QMenu* align = menu->addMenu(QStringLiteral("&Align"));
    align->addAction(FAlignToGrid);
    align->addSeparator();
    align->addActions({FAlign[0], FAlign[1], FAlign[2]});
    align->addSeparator();
    align->addActions({FAlign[3], FAlign[4], FAlign[5]});
    menu->addSeparator();
    menu->addActions({FBringToFront, FSendToBack});
}

// Enabling is refreshed before the menu shows. Entries 0 and 1 are the tab sheet entry and its
// separator only because BuildMenus added them first.
QMenu* TMainForm::SurfaceMenu() {
    UpdateEnabling();
    const TAuObject* p = FDoc.Primary();
    const bool tabs = p && (p->ObjectType == otTabNotebook || p->ObjectType == otTabSheet);
    // the entry and the separator after it
    FSurfaceMenu->actions().at(0)->setVisible(tabs);
    FSurfaceMenu->actions().at(1)->setVisible(tabs);
    return FSurfaceMenu;
}

void TMainForm::NewTabSheet() {
    TAuObject* notebook = FDoc.Primary();
    if (!notebook || !UpdateValueEdit()) return;
    // With a sheet selected, the new sheet goes to its notebook; FindParent may give null, and
    // then nothing is added.
    if (notebook->ObjectType == otTabSheet) notebook = FindParent(FDoc.Root(), *notebook);
    if (notebook && notebook->ObjectType == otTabNotebook) FDoc.AddTabSheet(*notebook);
}

// Object commands need an object node (level 2 or more) and a primary selection. Move Up needs a
// form after the first, and Move Down one before the last; with three forms and form 2 selected,
// only Move Up is enabled.
void TMainForm::UpdateEnabling() {
    const int level = FTree->SelectedLevel();
    const bool object = FDoc.Primary() != nullptr && level >= 2;
    FDelete->setEnabled(object);
    FCut->setEnabled(object);
    FCopy->setEnabled(object);
    FPaste->setEnabled(level >= 1 && FDoc.CurrentForm() >= 0 && FClipboardObjects);
    FAlignToGrid->setEnabled(object);
    const bool sheet = object && FDoc.Primary()->ObjectType == otTabSheet;
    FBringToFront->setEnabled(object && !sheet);
    FSendToBack->setEnabled(object && !sheet);
    // Alignment enabling is left to AlignEnabled, which looks at the view and the primary
    // selection.
    const bool align = AlignEnabled(FDoc.View(), FDoc.Primary());
    for (QAction* a : FAlign)
        a->setEnabled(align);
    FDuplicateForm->setEnabled(level >= 1 && FDoc.CurrentForm() >= 0);
    FDeleteForm->setEnabled(level >= 1);
    FPreviewForm->setEnabled(level >= 1 && FDoc.CurrentForm() >= 0);
    const int form = FTree->SelectedForm();
    FMoveUp->setEnabled(level == 1 && form >= 1);
    FMoveDown->setEnabled(level == 1 && form >= 0 && form + 1 < int(FDoc.Project().Forms.size()));
}

void TMainForm::UpdateStatus() {
    const std::string& file = FDoc.State().CurrentProjectFile;
    // The status bar shows the project's folder, or stays empty before the project has a file.
    FStatus->setText(file.empty() ? QString() : QString::fromStdString(FolderOf(file)));
}

void TMainForm::UpdateTitle() {
    // Qt shows the [*] placeholder only while the window is marked modified, which needs an edit
    // and the project not marked untouched.
    setWindowTitle(QStringLiteral("%1[*] - Velloran").arg(ToQString(FDoc.Project().AppTitle)));
    setWindowModified(FDoc.Flags().ProjectEditChanged() && !FDoc.Flags().ProjectUntouched());
}

void TMainForm::UpdateSheet() {
    // Skipped while the sheet applies its own edit, so the rows being edited are not rebuilt
    // underneath it.
    if (FSheet->Edits().Applying()) return;
    QTreeWidgetItem* node = FTree->currentItem();
    FSheet->ShowProperties(FTree->SelectedLevel(), node ? node->icon(0) : QIcon());
}

bool TMainForm::UpdateValueEdit() {
    return FSheet->CommitPending();
}

// The project's folder first, then a Velloran Projects folder in the documents folder when it
// exists, then the documents folder itself.
QString TMainForm::StartFolder() const {
    const std::string& file = FDoc.State().CurrentProjectFile;
    if (!file.empty()) return QString::fromStdString(FolderOf(file));
    const QString projects =
        QString::fromStdString(FDoc.State().DocumentsFolder) + QStringLiteral("/Velloran Projects");
    if (QFileInfo(projects).isDir()) return projects;
    return QString::fromStdString(FDoc.State().DocumentsFolder);
}

void TMainForm::ApplyBackgroundColor() {
    QPalette palette = FWorkArea->palette();
    palette.setColor(QPalette::Window, ToQColor(FDoc.Settings().BackgroundColor));
    FWorkArea->setPalette(palette);
}

// Without a settings file, changes stay in memory only.
void TMainForm::SaveSettings() {
    if (!FDoc.State().SettingsFile.empty())
        SaveSettingsFile(FDoc.State().SettingsFile, FDoc.Settings());
}

void TMainForm::EditGrid() {
    TDesignerSettings& s = FDoc.Settings();
    // The dialog edits the settings in place and returns false on cancel; the grid is then neither
    // saved nor reapplied.
    if (!EditGridSize(this, s.GridSizeX, s.GridSizeY)) return;
    SaveSettings();
    FDoc.ApplyGridSettings();
}

void TMainForm::EditBackgroundColor() {
    if (!SelectColor(this, FDoc.Settings().BackgroundColor)) return;
    ApplyBackgroundColor();
    SaveSettings();
}

void TMainForm::AlignSelected(int mode) {
    const TDesignView view = FDoc.View();
    TAuObject* primary = FDoc.Primary();
    FDoc.EditSelectedBounds([&] { AlignSelectedObjects(view, primary, mode); });
}

// ---- document commands

bool TMainForm::SaveChangesQuestion() {
    // True lets the caller go on. Cancel stops it, Yes goes on only if the save succeeds, and No
    // goes on without saving.
    if (!FDoc.Flags().SaveQuestionNeeded()) return true;
    const int answer = Ask(QStringLiteral("Save changes to project?"), QStringLiteral("Confirm"),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Yes) return Save();
    return true;
}

void TMainForm::NewProject() {
    if (!UpdateValueEdit()) return;
    if (!SaveChangesQuestion()) return;
    TNewProjectSettings settings;
    if (!GetNewProjectSettings(this, settings)) return;
    // The folder is trimmed, cleaned and given native separators before the document creates the
    // project there.
    QString folder = QDir::cleanPath(settings.Folder.trimmed());
    FDoc.NewProject(QDir::toNativeSeparators(folder).toStdString(), FromQString(settings.Title),
                    FromQString(settings.OutputName));
}

// Run once after start-up, when no project has been edited yet, so no commit or save question
// comes first. An empty answer means the user chose nothing.
void TMainForm::OfferRecentProjects() {
    const QString file = GetRecentProjectFile(this, FDoc.Recent(), FDoc.Demo());
    if (file.isEmpty()) return;
    FDoc.Open(file.toStdString());
}

void TMainForm::OpenProject() {
    if (!UpdateValueEdit()) return;
    if (!SaveChangesQuestion()) return;
    const QString folder = PickFolder(QStringLiteral("Select project folder"), StartFolder());
    if (folder.isEmpty()) return;
    // A folder is chosen, and the project file is that folder joined with the state's project data
    // file name; it must exist as a file.
    const std::string file =
        JoinPath(QDir::cleanPath(folder).toStdString(), FDoc.State().ProjectDataFileName);
    if (!QFileInfo(QString::fromStdString(file)).isFile()) {
        Ask(QStringLiteral("The project file does not exists."), QStringLiteral("Project File"),
            QMessageBox::Ok);
        return;
    }
    FDoc.Open(file);
}

bool TMainForm::Save() {
    if (!UpdateValueEdit()) return false;
    // A project without a file is saved through SaveAs so that it gets a folder.
    if (FDoc.State().CurrentProjectFile.empty()) return SaveAs();
    return FDoc.SaveProjectFile();
}

bool TMainForm::SaveAs() {
    if (!UpdateValueEdit()) return false;
    const QString folder = PickFolder(QStringLiteral("Select project folder"), StartFolder());
    if (folder.isEmpty()) return false;
    const std::string file =
        JoinPath(QDir::cleanPath(folder).toStdString(), FDoc.State().ProjectDataFileName);
    // Overwriting is asked only when the file exists and is not the project's own file; choosing
    // the current folder just saves in place.
    if (QFileInfo::exists(QString::fromStdString(file)) &&
        file != FDoc.State().CurrentProjectFile &&
        Ask(QStringLiteral("Project file exists. Overwrite?"), QStringLiteral("Project File"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    if (file == FDoc.State().CurrentProjectFile) return FDoc.SaveProjectFile();
    return FDoc.SaveProjectAs(file);
}

void TMainForm::PreviewForm() {
    if (!UpdateValueEdit()) return;
    // a form or one of its objects is selected: the canvas holds that form
    if (FTree->SelectedLevel() < 1 || FDoc.CurrentForm() < 0) return;
    // The main window is raised and activated after the preview.
    FDoc.PreviewForm();
    raise();
    activateWindow();
}

void TMainForm::OpenHelpDocument() {
    // The guide's index was looked for beside the program when the window was built; an empty path
    // means it was not found.
    if (GuideIndex.empty()) {
        Ask(QStringLiteral("The user guide was not found beside the program."),
            QStringLiteral("Help Document"), QMessageBox::Ok);
        return;
    }
    Shell->ShellExecute(u"open", GuideIndex, u"", "", 1);
}

// A project with a file passes at once. Otherwise the user is asked to save, and No or a cancelled
// SaveAs stops the command.
bool TMainForm::SavedOnce() {
    if (!FDoc.State().CurrentProjectFile.empty()) return true;
    if (Ask(QStringLiteral("Save project?"), QStringLiteral("Save Project"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    return SaveAs();
}

bool TMainForm::BuildProject() {
    if (!UpdateValueEdit() || !SavedOnce()) return false;
    TBuildRequest request;
    request.ProjectFile = FDoc.State().CurrentProjectFile;
    request.Executable = PlayerSource;
    // The build calls back to store the canvas into the project before it copies.
    request.StoreCanvas = [this] { return FDoc.CommitCanvas(); };
    // Busy while it copies; a message of the build ends the busy cursor before it shows, as
    // does every way out.
    class TBusyCursor : public IMessageService {
    public:
        // SetMessageService returns the service it replaces, which is kept and restored on
        // destruction.
        TBusyCursor() : FPrevious(SetMessageService(this)) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~TBusyCursor() override {
            Done();
            SetMessageService(FPrevious);
        }
        TModalResult ShowMessage(std::u16string_view text, std::u16string_view caption,
                                 TMsgIcon icon, TMsgButtons buttons) override {
            Done();
            if (FPrevious) return FPrevious->ShowMessage(text, caption, icon, buttons);
            SetMessageService(nullptr);
            const TModalResult result = ShowMessageBox(text, caption, icon, buttons);
            SetMessageService(this);
            return result;
        }

    private:
        // Override cursors stack, so FBusy makes sure the wait cursor is popped once only, whether
        // by a message or by destruction.
        void Done() {
            if (FBusy) QApplication::restoreOverrideCursor();
            FBusy = false;
        }
        IMessageService* FPrevious;
        bool FBusy = true;
    } busy;
    std::u16string notice;
    const bool built = BuildPlayer(FDoc.Project(), request, &notice);
    // not an error: the Linux menu is built; the reason stays readable in the status bar
    LastBuildNotice = QString::fromStdU16String(notice);
    if (built && !notice.empty()) statusBar()->showMessage(LastBuildNotice);
    return built;
}

bool TMainForm::RunProject() {
    // Running always builds first, and a failed build stops the run.
    if (!BuildProject()) return false;
    const QString built = QString::fromStdString(
        LinuxPlayerFileName(FDoc.Project(), FDoc.State().CurrentProjectFile));
    QProcess player;
    // PlayerOverride, when set, replaces the built player's path.
    player.setProgram(PlayerOverride.isEmpty() ? built : PlayerOverride);
    // The first argument is not read; the second is this window, which the player brings to the
    // front when it ends. Detached: the player outlives the designer, and nothing waits for it.
    player.setArguments({QStringLiteral("0"), QString::number(qulonglong(winId()))});
    // On failure the message names the program that could not be started.
    if (!player.startDetached()) {
        Ask(QStringLiteral("Cannot start the application \"%1\".").arg(player.program()),
            QStringLiteral("Run Application"), QMessageBox::Ok);
        return false;
    }
    return true;
}

bool TMainForm::PublishProject() {
    if (!UpdateValueEdit() || !SavedOnce()) return false;
    // The session gets callbacks to store the canvas, rebuild and pick folders; PreparePublish,
    // when set, may adjust the session before it runs.
    TPublishSession publish(FDoc.Project(), FDoc.State().CurrentProjectFile, PlayerSource, this);
    publish.StoreCanvas = [this] { return FDoc.CommitCanvas(); };
    publish.Build = [this] { return BuildProject(); };
    publish.PickFolder = PickFolder;
    if (PreparePublish) PreparePublish(publish);
    return publish.Run();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Closing is refused when the pending edit cannot be committed or the user cancels the save
    // question.
    if (!UpdateValueEdit() || !SaveChangesQuestion()) {
        event->ignore();
        return;
    }
    // The recent projects list is written to the settings file only when closing goes ahead.
    if (!FDoc.State().SettingsFile.empty()) FDoc.Recent().WriteFile(FDoc.State().SettingsFile);
    event->accept();
}

} // namespace vl
