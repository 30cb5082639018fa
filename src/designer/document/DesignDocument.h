#pragma once

// The open project as the designer's windows see it: the project record, the one live form (the
// canvas, never shown on screen), the selection, the undo history and the typed change signal.
// The widgets read it and push commands; nothing else writes the model.

#include "designer/edit/DesignerSettings.h"
#include "designer/edit/DocumentFlags.h"
#include "designer/edit/FormsList.h"
#include "designer/edit/RecentProjects.h"
#include "designer/geometry/DesignView.h"
#include "player/RunForm.h"

#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTabWidget;

namespace vl {

class TPlayerSound;
class TShell;

struct TChange {
    enum TKind : uint8_t {
        chValues,       // values of objects or of the form
        chGeometry,     // bounds of objects
        chTree,         // objects added, removed or reordered
        chForm,         // the forms list
        chProject,      // project-level values, a new or opened project
        chSelection,    // the selected objects or the primary selection
        chFormSwitched, // the canvas holds another form
        chFlags,        // the changed flags (tree icons)
    };
    TKind Kind;
};

// An object of the canvas's form by its place, never by pointer (every form switch re-creates
// the objects): child indices from the root panel down. Empty is the root.
using TObjectPath = std::vector<int>;
// Empty when the object is not below root (the root itself gives an empty path too).
TObjectPath PathOf(const TAuObject& root, const TAuObject& object);
TAuObject* ObjectAt(TAuObject& root, const TObjectPath& path);

struct TBounds {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    static TBounds Of(const TAuObject& object) {
        return {object.Left, object.Top, object.Width, object.Height};
    }
    friend bool operator==(const TBounds&, const TBounds&) = default;
};

struct TBoundsChange {
    TObjectPath Path;
    TBounds Before, After;
};

// What is merged into one undo step.
enum TMergeKind : int { mkNone = -1, mkKeyMove = 1, mkKeyResize = 2 };

class TDesignDocument {
public:
    TDesignDocument(TAutoRunProject& project, TAppState& state, IMessageService& messages);
    ~TDesignDocument();
    TDesignDocument(const TDesignDocument&) = delete;
    TDesignDocument& operator=(const TDesignDocument&) = delete;

    TAutoRunProject& Project() { return FProject; }
    TAppState& State() { return FState; }
    TAutoRunForm& Canvas() { return *FCanvasForm; }
    TDocumentFlags& Flags() { return FFlags; }
    QUndoStack& UndoStack() { return FUndo; }
    TDesignerSettings& Settings() { return FSettings; }
    TRecentProjects& Recent() { return FRecent; }
    // The demo projects offered at start, read only; folders resolved.
    TRecentProjects& Demo() { return FDemo; }
    // The canvas shows the settings' grid (dots on or off, the step) and the surface follows.
    void ApplyGridSettings();
    TDesignView View();
    // The form the canvas holds, -1 while it holds none.
    int CurrentForm() const { return FCanvas.FormIndex; }

    // The object of the tree's selected node; nullptr when the form itself (or nothing) is.
    TAuObject* Primary() const { return FPrimary; }
    void SetPrimary(TAuObject* object);
    // Selects the object alone (nullptr: none) and makes it the primary selection.
    void SelectOnly(TAuObject* object);

    // The notebook shows the page (the surface's view, not a stored value).
    void ShowPage(TAuObject& notebook, int page);
    // Every notebook above the object shows the page that holds it.
    void ShowPagesOf(const TAuObject& object);

    using TListener = std::function<void(const TChange&)>;
    void Listen(TListener listener) { FListeners.push_back(std::move(listener)); }
    void Emit(TChange::TKind kind);

    // Stores the canvas into its entry when it holds unsaved edits.
    bool CommitCanvas();
    // Shows the canvas's form as it stands, modal and in the run look, in a window of its own;
    // the form's entry, the project and the canvas stay as they were. False when nothing showed.
    bool PreviewForm();
    // The canvas, committed first, holds the form; false (already reported) when it cannot.
    bool SelectForm(int index);
    void SetEditChanged();

    // An untouched new project with the one form "Form1".
    void ResetToDefault();
    // A new project in folder, written at once.
    bool NewProject(const std::string& folder, std::u16string_view title,
                    std::u16string_view outputName);
    bool Open(const std::string& projectFile);
    // Writes the project to the current project file; orgName is the previous file when saving
    // under a new name. The previous file stays as it was when anything fails.
    bool SaveProjectFile(const std::string& orgName = {});
    bool SaveProjectAs(const std::string& projectFile);

    // The canvas's objects were moved or resized already (a drag, a key); one undo step.
    void PushBounds(std::vector<TBoundsChange> changes, TMergeKind merge = mkNone);
    // Bounds before a gesture, to be compared with the same objects afterwards.
    std::vector<TBoundsChange> CaptureBounds(const std::vector<TAuObject*>& objects);
    // Runs edit, which changes the bounds of selected siblings of the primary selection (keys,
    // alignment), and makes it one undo step.
    void EditSelectedBounds(const std::function<void()>& edit, TMergeKind merge = mkNone);
    // Bring to Front or Send to Back of the primary selection; false when nothing moved.
    bool ZOrder(bool toFront);
    // The Delete command over the selected siblings of the primary selection.
    bool DeleteSelected();
    // A new object of the kind at a surface point in the container under it (the creation tool).
    TAuObject* CreateObject(int kind, TPoint point);
    // A new tab sheet at the end of the notebook, selected; one undo step.
    TAuObject* AddTabSheet(TAuObject& notebook);
    bool AddForm();
    bool DuplicateForm();
    bool DeleteForm(int index);
    bool MoveForm(int index, int delta);

    // Used by the undo commands.
    bool EnsureForm(const std::u16string& formName);
    void ApplyBounds(const TObjectPath& path, const TBounds& bounds);
    TAuObject& Root() { return FCanvasForm->PanelObject(); }
    // An undo step on the form's objects was done (+1) or undone (-1).
    void NoteEdit(const std::u16string& form, int delta);
    TCanvasForm& CanvasRef() { return FCanvas; }
    // The shell service the canvas's objects use; the main window opens its help through it.
    IShell& Shell();

private:
    void AfterFilesChanged();
    bool LoadForm(int index, bool announce);
    bool EncodeRoot(const std::function<bool()>& encode);
    bool EncodeCanvasBytes(std::vector<uint8_t>& bytes);
    void KeepOriginal();
    bool EntryBytes(const TFormData& entry, std::vector<uint8_t>& bytes);
    // Takes a just-made object out of its container again and adds it back through an undo step.
    TAuObject* PushAdded(const QString& text, TAuObject& container, TAuObject* object);

    TAutoRunProject& FProject;
    TAppState& FState;
    IMessageService& FMessages;
    std::unique_ptr<TShell> FShell;
    std::unique_ptr<TPlayerSound> FSound;
    std::unique_ptr<TRunSession> FSession;
    std::unique_ptr<TAutoRunForm> FCanvasForm;
    TCanvasForm FCanvas;
    TDocumentFlags FFlags;
    QUndoStack FUndo;
    TDesignerSettings FSettings;
    TRecentProjects FRecent;
    TRecentProjects FDemo;
    TAuObject* FPrimary = nullptr;
    TBounds FRootStored; // the root panel's bounds as the form's body has them
    // Per form name: its bytes when first loaded this session, the undo steps applied to it
    // since (undone ones taken off), and that count when the file last took it.
    std::map<std::u16string, std::vector<uint8_t>> FOriginals;
    std::map<std::u16string, int> FEdits;
    std::map<std::u16string, int> FSaved;
    std::vector<TListener> FListeners;
};

// The live notebook's pages, or nullptr.
QTabWidget* PagesOf(const TAuObject& notebook);

// Ends each object's control's geometry at the record's bounds, and the record at the control's
// (a control may hold a size the record asked beyond).
void ApplyRecordBounds(TAuObject& object);
// Stacks the container's controls in its child order, windowed kinds above the others.
void StackInOrder(TAuObject& container);

} // namespace vl
