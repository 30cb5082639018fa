/*
 * Holds the designer's state for one open project: the form list, one hidden canvas form on which
 * a single form is loaded and edited, the selection, and an undo stack. Canvas edits become undo
 * commands that name their form and reach objects by index paths, and EnsureForm reloads that form
 * before a step applies. Object blocks and forms travel as encoded bytes, so they outlive the live
 * objects and the file. Before a switch, save or form-list change, CommitCanvas writes the canvas
 * back into its project entry. It picks the file's copy, the form's first-read bytes or a fresh
 * encoding by comparing per-form edit counts with the counts at the last save. Listeners hear
 * every change through Emit.
 */
#include "designer/document/DesignDocument.h"

#include "app/AppState.h"
#include "app/Paths.h"
#include "app/ShellExecute.h"
#include "designer/geometry/ObjectPlacement.h"
#include "designer/geometry/Selection.h"
#include "designer/geometry/ZOrder.h"
#include "model/AtomicFile.h"
#include "model/Utf16.h"
#include "player/PlayerSound.h"

#include <QApplication>
#include <QLayout>
#include <QTabWidget>
#include <QUndoCommand>
#include <algorithm>
#include <filesystem>

namespace vl {

// ---- paths

TObjectPath PathOf(const TAuObject& root, const TAuObject& object) {
    // Depth-first search for the child indices leading from root to object: the second child of
    // the first child is {0, 1}. The path is empty both when object is root and when it is not
    // found.
    TObjectPath path;
    // A std::function, so the lambda can call itself.
    std::function<bool(const TAuObject&)> find = [&](const TAuObject& parent) {
        for (size_t i = 0; i < parent.Objects.size(); ++i) {
            path.push_back(int(i));
            if (parent.Objects[i].get() == &object || find(*parent.Objects[i])) return true;
            path.pop_back();
        }
        return false;
    };
    find(root);
    return path;
}

// An empty path gives root; any index out of range gives nullptr.
TAuObject* ObjectAt(TAuObject& root, const TObjectPath& path) {
    TAuObject* object = &root;
    for (int index : path) {
        if (index < 0 || size_t(index) >= object->Objects.size()) return nullptr;
        object = object->Objects[size_t(index)].get();
    }
    return object;
}

// Only the control is clamped, between its minimum size and kMaxControlSide; the record keeps the
// bounds it was given.
void ApplyRecordBounds(TAuObject& object) {
    TAuControl* control = ControlOf(object);
    if (!control) return;
    control->setGeometry(object.Left, object.Top,
                         std::clamp(object.Width, control->minimumWidth(), kMaxControlSide),
                         std::clamp(object.Height, control->minimumHeight(), kMaxControlSide));
}

// Raising each child in list order leaves the last child on top, so stacking follows the list.
void StackInOrder(TAuObject& container) {
    TAuControl* control = ControlOf(container);
    if (!control) return;
    for (const auto& child : container.Objects)
        if (TAuControl* c = ControlOf(*child)) c->raise();
    control->RestackChildren();
}

namespace {

// Records follow their controls again once a container has placed its aligned children.
void SyncChildren(TAuObject& container) {
    if (TAuControl* control = ControlOf(container)) control->RealignChildren();
    // StoreBounds copies each control's geometry back into its record.
    for (const auto& child : container.Objects)
        if (TAuControl* c = ControlOf(*child)) c->StoreBounds(*child);
}

// The container's own bounds first, then its children after realigning, then each child's subtree.
void SyncTree(TAuObject& container) {
    if (TAuControl* control = ControlOf(container)) control->StoreBounds(container);
    SyncChildren(container);
    for (const auto& child : container.Objects)
        SyncTree(*child);
}

// An empty vector when writing fails; a form insert then falls back to an empty info tree.
std::vector<uint8_t> EncodeInfo(const TObjectInfo& info) {
    TMemoryStream stream;
    if (!WriteObjectInfo(stream, info)) return {};
    return stream.TakeBytes();
}

// A form entry as an undo step keeps it: its name, its body and its name tree, all as bytes, so
// that it outlives the file it was read from.
struct TFormBlock {
    std::u16string Name;
    std::vector<uint8_t> Body;
    std::vector<uint8_t> Info;
};

// One object leaving or joining: the path of its container, its index there and its encoded bytes.
struct TObjectBlock {
    TObjectPath Container;
    int Index = 0;
    std::vector<uint8_t> Bytes;
};

// ---- the undo commands

// A step on one form's canvas: it counts itself on that form and applies or takes back its
// change. A step pushed after the gesture already applied it skips its first redo.
class TCanvasCommand : public QUndoCommand {
public:
    TCanvasCommand(const QString& text, TDesignDocument& doc, std::u16string form, bool applied)
        : QUndoCommand(text), FDoc(doc), FForm(std::move(form)), FApplied(applied) {}
    void redo() override {
        // The count moves on every redo, the skipped first one included, and back on undo, so
        // FEdits[form] is the number of this form's steps now applied.
        FDoc.NoteEdit(FForm, 1);
        // std::exchange clears the flag and returns its old value, so only the first redo is
        // skipped.
        if (std::exchange(FApplied, false)) return;
        Apply(false);
    }
    void undo() override {
        FDoc.NoteEdit(FForm, -1);
        Apply(true);
    }

protected:
    virtual void Apply(bool back) = 0;

    TDesignDocument& FDoc;
    std::u16string FForm;

private:
    bool FApplied;
};

class TGeometryCommand : public TCanvasCommand {
public:
    TGeometryCommand(TDesignDocument& doc, std::u16string form, std::vector<TBoundsChange> changes,
                     TMergeKind merge)
        : TCanvasCommand(QStringLiteral("Move"), doc, std::move(form), true),
          FChanges(std::move(changes)), FMerge(merge) {}

    // The undo stack offers mergeWith only to a command with the same id as the one on top.
    int id() const override { return FMerge; }
    bool mergeWith(const QUndoCommand* other) override {
        auto* next = dynamic_cast<const TGeometryCommand*>(other);
        // Merges only steps on the same form over the same paths in the same order. The merged
        // step keeps its own Before and takes the other's After, so a drag A→B then B→C becomes
        // A→C. It is marked obsolete when every object ends where it began, and the stack then
        // drops it.
        if (!next || next->FForm != FForm || next->FChanges.size() != FChanges.size()) return false;
        for (size_t i = 0; i < FChanges.size(); ++i)
            if (next->FChanges[i].Path != FChanges[i].Path) return false;
        for (size_t i = 0; i < FChanges.size(); ++i)
            FChanges[i].After = next->FChanges[i].After;
        setObsolete(std::all_of(FChanges.begin(), FChanges.end(),
                                [](const TBoundsChange& c) { return c.Before == c.After; }));
        return true;
    }

private:
    // EnsureForm puts the step's form on the canvas first, loading it if another form is shown.
    void Apply(bool before) override {
        if (!FDoc.EnsureForm(FForm)) return;
        for (const TBoundsChange& c : FChanges)
            FDoc.ApplyBounds(c.Path, before ? c.Before : c.After);
        FDoc.SetEditChanged();
        FDoc.Emit(TChange::chGeometry);
    }

    std::vector<TBoundsChange> FChanges;
    TMergeKind FMerge;
};

// Objects leave or join the canvas as encoded blocks, joined through the player's own decode.
class TObjectBlockCommand : public TCanvasCommand {
public:
    TObjectBlockCommand(const QString& text, TDesignDocument& doc, std::u16string form,
                        std::vector<TObjectBlock> blocks, bool insertOnRedo)
        : TCanvasCommand(text, doc, std::move(form), false), FBlocks(std::move(blocks)),
          FInsertOnRedo(insertOnRedo) {
        // Sorted by index so that Insert fills the lower places first, and Remove, walking in
        // reverse, erases the higher ones first. Blocks at 1 and 3 are inserted 1 then 3 and
        // removed 3 then 1, so every index stays valid.
        std::sort(FBlocks.begin(), FBlocks.end(),
                  [](const TObjectBlock& a, const TObjectBlock& b) { return a.Index < b.Index; });
    }

private:
    // An add command inserts on redo and removes on undo; a delete command does the opposite.
    void Apply(bool back) override { FInsertOnRedo != back ? Insert() : Remove(); }
    void Insert() {
        if (!FDoc.EnsureForm(FForm)) return;
        TAuObject& root = FDoc.Root();
        // Inserted objects come in selected with all others unselected, so the restored objects
        // become the selection.
        UnselectAuObjects(root);
        TAuObject* first = nullptr;
        TAuObject* container = nullptr;
        for (const TObjectBlock& block : FBlocks) {
            container = ObjectAt(root, block.Container);
            if (!container) continue;
            auto object = std::make_unique<TAuObject>();
            TMemoryStream stream(block.Bytes);
            // Decoded with the canvas and the container as parent; a block that fails to decode is
            // skipped.
            if (!ReadObject(stream, *object, &FDoc.Canvas(), container)) continue;
            object->Selected = true;
            // The index is clamped into 0..size in case the container now has fewer children.
            const size_t at = std::min(size_t(std::max(block.Index, 0)), container->Objects.size());
            TAuObject* placed =
                container->Objects
                    .insert(container->Objects.begin() + std::ptrdiff_t(at), std::move(object))
                    ->get();
            if (TAuControl* c = ControlOf(*placed)) c->show();
            if (!first) first = placed;
        }
        // Only the last block's container is restacked and realigned; each caller here builds its
        // blocks from one container.
        if (container) {
            StackInOrder(*container);
            SyncChildren(*container);
        }
        // The first placed object becomes primary, or none if no block could be placed.
        FDoc.SetPrimary(first);
        FDoc.SetEditChanged();
        FDoc.Emit(TChange::chTree);
    }
    void Remove() {
        if (!FDoc.EnsureForm(FForm)) return;
        TAuObject& root = FDoc.Root();
        // The primary is cleared because it may be one of the objects removed.
        FDoc.SetPrimary(nullptr);
        TAuObject* container = nullptr;
        for (auto it = FBlocks.rbegin(); it != FBlocks.rend(); ++it) {
            container = ObjectAt(root, it->Container);
            if (!container || it->Index < 0 || size_t(it->Index) >= container->Objects.size())
                continue;
            // The object is taken out of the list before it is destroyed, so while it is destroyed
            // the container no longer lists it.
            auto gone = std::move(container->Objects[size_t(it->Index)]);
            container->Objects.erase(container->Objects.begin() + it->Index);
            gone.reset();
        }
        // Realigns the remaining siblings around the gap.
        if (container) SyncChildren(*container);
        FDoc.SetEditChanged();
        FDoc.Emit(TChange::chTree);
    }

    std::vector<TObjectBlock> FBlocks;
    bool FInsertOnRedo;
};

// A container's children in another order (z-order): Order[i] is the old place of the child that
// is now at i.
class TOrderCommand : public TCanvasCommand {
public:
    TOrderCommand(const QString& text, TDesignDocument& doc, std::u16string form,
                  TObjectPath container, std::vector<int> order)
        : TCanvasCommand(text, doc, std::move(form), true), FContainer(std::move(container)),
          FOrder(std::move(order)) {}

private:
    // Forward puts old[Order[i]] at i; back puts the child at i back at Order[i]. With A, B, C and
    // Order {2, 0, 1}, forward gives C, A, B, and back turns C, A, B into A, B, C.
    void Apply(bool back) override {
        if (!FDoc.EnsureForm(FForm)) return;
        TAuObject* container = ObjectAt(FDoc.Root(), FContainer);
        // A child count unlike the step's means the tree has changed since, and the step does
        // nothing.
        if (!container || container->Objects.size() != FOrder.size()) return;
        std::vector<std::unique_ptr<TAuObject>> old = std::move(container->Objects);
        container->Objects.clear();
        container->Objects.resize(old.size());
        for (size_t i = 0; i < FOrder.size(); ++i) {
            if (back)
                container->Objects[size_t(FOrder[i])] = std::move(old[i]);
            else
                container->Objects[i] = std::move(old[size_t(FOrder[i])]);
        }
        StackInOrder(*container);
        FDoc.SetEditChanged();
        FDoc.Emit(TChange::chTree);
    }

    TObjectPath FContainer;
    std::vector<int> FOrder;
};

// The forms list: an entry joins, leaves or moves one place.
class TFormsCommand : public QUndoCommand {
public:
    enum TOp { opInsert, opRemove, opMove };
    TFormsCommand(const QString& text, TDesignDocument& doc, TOp op, int index, int other,
                  TFormBlock block)
        : QUndoCommand(text), FDoc(doc), FOp(op), FIndex(index), FOther(other),
          FBlock(std::move(block)) {}
    // No step here is pushed as already applied: the push runs redo, which does the insert,
    // removal or move.
    void redo() override {
        switch (FOp) {
        case opInsert:
            Insert();
            break;
        case opRemove:
            Remove();
            break;
        case opMove:
            Move(FIndex, FOther);
            break;
        }
        Done();
    }
    void undo() override {
        switch (FOp) {
        case opInsert:
            Remove();
            break;
        case opRemove:
            Insert();
            break;
        case opMove:
            Move(FOther, FIndex);
            break;
        }
        Done();
    }

private:
    void Insert() {
        auto& forms = FDoc.Project().Forms;
        TCanvasForm& canvas = FDoc.CanvasRef();
        // Canvas edits are stored in their entry before indices shift and the new form is
        // selected.
        if (!FDoc.CommitCanvas()) return;
        auto entry = std::make_unique<TFormData>();
        entry->FormName = FBlock.Name;
        entry->FormInfoData = std::make_unique<TMemoryStream>(FBlock.Body);
        TMemoryStream info(FBlock.Info);
        // Info bytes that fail to decode leave the entry with an empty info tree.
        if (!ReadObjectInfo(info, *entry->ObjectInfo))
            entry->ObjectInfo = std::make_unique<TObjectInfo>();
        const int at = std::clamp(FIndex, 0, int(forms.size()));
        forms.insert(forms.begin() + at, std::move(entry));
        // The canvas form shifts one place down when the insert lands at or before it, so
        // FormIndex still names the same entry.
        if (canvas.FormIndex >= at) ++canvas.FormIndex;
        FDoc.SelectForm(at);
    }
    void Remove() {
        auto& forms = FDoc.Project().Forms;
        TCanvasForm& canvas = FDoc.CanvasRef();
        if (FIndex < 0 || FIndex >= int(forms.size())) return;
        DeleteForm(FDoc.Project(), canvas, FIndex);
        // If the canvas lost its form, the one now at the same place, or else the last, is loaded:
        // removing index 2 of 3 selects 1. With no forms left, the canvas gets a blank unnamed
        // form.
        if (canvas.FormIndex < 0) {
            FDoc.SetPrimary(nullptr);
            if (!forms.empty())
                FDoc.SelectForm(std::min(FIndex, int(forms.size()) - 1));
            else
                FDoc.Canvas().InitForm(u"");
        }
    }
    // One place per step; undo swaps from and to, so moving 2 down to 3 is undone by moving 3 up.
    void Move(int from, int to) {
        TCanvasForm& canvas = FDoc.CanvasRef();
        if (to < from)
            MoveFormUp(FDoc.Project(), canvas, from);
        else
            MoveFormDown(FDoc.Project(), canvas, from);
    }
    void Done() {
        // Both redo and undo mark the project changed.
        FDoc.Flags().SetProjectChanged(true);
        FDoc.Emit(TChange::chForm);
    }

    TDesignDocument& FDoc;
    TOp FOp;
    int FIndex, FOther;
    TFormBlock FBlock;
};

// Fails only when the body cannot be written; an info tree that fails to encode leaves Info empty.
bool EncodeForm(TFormState& form, TFormBlock& block) {
    TMemoryStream body;
    if (!WriteFormStream(body, form)) return false;
    block.Body = body.TakeBytes();
    TObjectInfo info;
    BuildInfoTree(form.PanelObject, info);
    block.Info = EncodeInfo(info);
    return true;
}

} // namespace

// ---- the document

TDesignDocument::TDesignDocument(TAutoRunProject& project, TAppState& state,
                                 IMessageService& messages)
    : FProject(project), FState(state), FMessages(messages),
      FShell(std::make_unique<TShell>(messages)), FSound(std::make_unique<TPlayerSound>()),
      FSession(std::make_unique<TRunSession>(project, state, *FShell, *FSound, messages)),
      FCanvasForm([this] {
          // The canvas is built as a design view that paints the grid.
          TControlView view;
          view.DesignView = true;
          view.PaintGrid = true;
          return std::make_unique<TAutoRunForm>(*FSession, view);
      }()),
      FCanvas{FCanvasForm->Form(), -1}, FFlags(project, FCanvas, state.ProjectUntouched) {
    // At most 200 steps are kept; the stack drops the oldest beyond that.
    FUndo.setUndoLimit(200);
    TAutoRunForm& canvas = *FCanvasForm;
    canvas.Inert = true;
    // the canvas is never on a screen: its size is the form's, not a monitor's
    canvas.HoldArea = QRect(0, 0, kMaxControlSide, kMaxControlSide);
    // Shown without reaching the screen, so its widgets get real geometry while no window appears.
    // The layout's size constraint is lifted so the layout does not resize the form.
    canvas.setAttribute(Qt::WA_DontShowOnScreen);
    canvas.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    canvas.show();
    // Flag changes reach listeners as chFlags.
    FFlags.OnChange = [this] { Emit(TChange::chFlags); };
}

TDesignDocument::~TDesignDocument() {
    // Undo steps hold references into the document, so they are cleared first while the canvas
    // still exists, and the canvas form goes before the remaining members.
    FUndo.clear();
    FCanvasForm.reset();
}

// The QTabWidget that is a direct child of the notebook's control; null when there is no control
// or no such child.
QTabWidget* PagesOf(const TAuObject& notebook) {
    TAuControl* control = ControlOf(notebook);
    return control ? control->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

TDesignView TDesignDocument::View() {
    TDesignView view;
    view.Root = &Root();
    // the page the live notebook shows, which the author may have changed
    view.ActivePage = [](const TAuObject& notebook) {
        QTabWidget* pages = PagesOf(notebook);
        return pages ? pages->currentIndex() : LoadedActivePage(notebook);
    };
    return view;
}

void TDesignDocument::ShowPage(TAuObject& notebook, int page) {
    QTabWidget* pages = PagesOf(notebook);
    // Out-of-range pages and the page already shown change nothing and emit nothing.
    if (!pages || page < 0 || page >= pages->count() || pages->currentIndex() == page) return;
    pages->setCurrentIndex(page);
    Emit(TChange::chValues);
}

void TDesignDocument::ShowPagesOf(const TAuObject& object) {
    for (const TPageToShow& show : PagesToShow(View(), object))
        ShowPage(*show.Notebook, show.Page);
}

void TDesignDocument::SetPrimary(TAuObject* object) {
    FPrimary = object;
}

void TDesignDocument::SelectOnly(TAuObject* object) {
    UnselectAuObjects(Root());
    // A null object clears the selection and the primary.
    if (object) object->Selected = true;
    FPrimary = object;
    Emit(TChange::chSelection);
}

void TDesignDocument::Emit(TChange::TKind kind) {
    // Each registered listener is called at once with the change.
    const TChange change{kind};
    for (const TListener& listener : FListeners)
        listener(change);
}

bool TDesignDocument::EncodeRoot(const std::function<bool()>& encode) {
    // The root panel fills the client wherever the form is shown, so its stored bounds are no one's
    // edit: they stay as read instead of taking the canvas's client size.
    TAuObject& root = Root();
    const TBounds client = TBounds::Of(root);
    // The root's control is moved out while encode runs and put back afterwards. Bounds and
    // control are restored whatever encode returns.
    std::unique_ptr<IObjectControl> control = std::move(root.ObjectControl);
    root.Left = FRootStored.Left;
    root.Top = FRootStored.Top;
    root.Width = FRootStored.Width;
    root.Height = FRootStored.Height;
    const bool ok = encode();
    root.ObjectControl = std::move(control);
    root.Left = client.Left;
    root.Top = client.Top;
    root.Width = client.Width;
    root.Height = client.Height;
    return ok;
}

bool TDesignDocument::EncodeCanvasBytes(std::vector<uint8_t>& bytes) {
    TMemoryStream stream;
    const bool ok = EncodeRoot([&] { return WriteFormStream(stream, FCanvasForm->Form()); });
    // The bytes are handed over even when encoding failed; the caller checks ok.
    bytes = stream.TakeBytes();
    return ok;
}

// In-memory bytes when the entry holds them; otherwise Length bytes at Position from the project
// file. Fails when the file cannot be opened, a value is negative, the range passes the end
// (Position 100 and Length 50 in a 120-byte file) or a read throws.
bool TDesignDocument::EntryBytes(const TFormData& entry, std::vector<uint8_t>& bytes) {
    if (entry.FormInfoData) {
        bytes = entry.FormInfoData->Bytes();
        return true;
    }
    TFileStream file;
    const int64_t size =
        file.Open(FState.CurrentProjectFile, TFileMode::fmOpenRead) ? file.Size() : -1;
    if (size < 0 || entry.Position < 0 || entry.Length < 0 ||
        int64_t(entry.Position) + entry.Length > size)
        return false;
    try {
        file.Seek(entry.Position);
        bytes.resize(size_t(entry.Length));
        if (entry.Length > 0) file.ReadBuffer(bytes.data(), size_t(entry.Length));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TDesignDocument::KeepOriginal() {
    // Keeps the bytes first seen for each form name until AfterFilesChanged clears them; later
    // loads do not replace them.
    if (FCanvas.FormIndex < 0) return;
    const TFormData& entry = *FProject.Forms[size_t(FCanvas.FormIndex)];
    if (FOriginals.contains(entry.FormName)) return;
    std::vector<uint8_t> bytes;
    if (EntryBytes(entry, bytes)) FOriginals[entry.FormName] = std::move(bytes);
}

void TDesignDocument::NoteEdit(const std::u16string& form, int delta) {
    FEdits[form] += delta;
}

bool TDesignDocument::CommitCanvas() {
    const int index = FCanvas.FormIndex;
    TFormState& form = FCanvasForm->Form();
    // With no form on the canvas, or no change since the last commit, there is nothing to write,
    // and that counts as success.
    if (index < 0 || index >= int(FProject.Forms.size()) || !form.DataChanged) return true;
    TFormData& entry = *FProject.Forms[size_t(index)];
    std::vector<uint8_t> bytes;
    if (!EncodeCanvasBytes(bytes)) return false;
    // The info tree is rebuilt from the canvas whichever bytes are kept.
    BuildInfoTree(form.PanelObject, *entry.ObjectInfo);
    // Every edit goes through an undo step, so a form whose steps all came undone holds what it
    // held then, and gets its own bytes back rather than the canvas's copy of them (the live
    // controls place aligned children and pages anew).
    const int edits = FEdits[entry.FormName];
    const auto saved = FSaved.find(entry.FormName);
    const auto original = FOriginals.find(entry.FormName);
    // Example: a form read from the file has a saved count of 0. One move undone leaves 0 edits,
    // so the entry drops its bytes and reads from the file again. Edits after a save at 3, then
    // undone back to 2, match neither case and take the fresh bytes.
    if (saved != FSaved.end() && edits == saved->second) {
        entry.FormInfoData.reset(); // the file holds it as it is
    } else if (edits == 0 && original != FOriginals.end()) {
        entry.FormInfoData = std::make_unique<TMemoryStream>(original->second);
    } else {
        entry.FormInfoData = std::make_unique<TMemoryStream>(std::move(bytes));
    }
    form.DataChanged = false;
    Emit(TChange::chFlags);
    return true;
}

bool TDesignDocument::PreviewForm() {
    // Previews the canvas as it stands, uncommitted edits included, in a separate modal form.
    if (FCanvas.FormIndex < 0 || FCanvas.FormIndex >= int(FProject.Forms.size())) return false;
    std::vector<uint8_t> bytes;
    if (!EncodeCanvasBytes(bytes)) return false;
    TMemoryStream stream(std::move(bytes));
    // an exit action inside the preview ends the preview alone: both flags go with it
    struct TRunLookScope {
        TAppState& State;
        explicit TRunLookScope(TAppState& state) : State(state) { State.RunLook = true; }
        ~TRunLookScope() {
            State.RunLook = false;
            State.ExitRequest = false;
        }
    } scope(FState);
    auto preview = std::make_unique<TAutoRunForm>(*FSession);
    preview->FormIndex = FCanvas.FormIndex;
    // A load failure returns false; the scope still clears both flags.
    if (!preview->LoadFromStream(stream, false)) return false;
    preview->DoPosition();
    preview->ExecModal();
    return true;
}

void TDesignDocument::SetEditChanged() {
    // Without a form on the canvas no edit flag is set.
    if (FCanvas.FormIndex >= 0) FFlags.SetEditChanged(true);
}

bool TDesignDocument::SelectForm(int index) {
    return LoadForm(index, true);
}

bool TDesignDocument::LoadForm(int index, bool announce) {
    if (index < 0 || index >= int(FProject.Forms.size())) return false;
    // The form already on the canvas is not reloaded.
    if (index == FCanvas.FormIndex) return true;
    if (!CommitCanvas()) return false;
    FPrimary = nullptr;
    // Stays -1 when the load fails, so the canvas then names no form.
    FCanvas.FormIndex = -1;
    const bool ok = FCanvasForm->LoadProjectForm(index, false);
    // Loading itself is not an edit.
    FCanvasForm->Form().DataChanged = false;
    // The root's bounds as read, before SyncTree gives it the client size; EncodeRoot writes these
    // back.
    FRootStored = TBounds::Of(Root());
    if (ok) {
        FCanvas.FormIndex = index;
        // Records take the bounds the live controls gave them, then the form's first-read bytes
        // are kept.
        SyncTree(Root());
        KeepOriginal();
    }
    // AfterFilesChanged loads without this announcement, so listeners hear a single chProject.
    if (announce) Emit(TChange::chFormSwitched);
    return ok;
}

bool TDesignDocument::EnsureForm(const std::u16string& formName) {
    const int index = FProject.FindFormIndex(formName);
    // False when no form has that name any more.
    return index >= 0 && SelectForm(index);
}

void TDesignDocument::ApplyBounds(const TObjectPath& path, const TBounds& bounds) {
    TAuObject* object = ObjectAt(Root(), path);
    // The root is refused, so the path has at least one index and dropping the last leaves the
    // parent's path.
    if (!object || object == &Root()) return;
    object->Left = bounds.Left;
    object->Top = bounds.Top;
    object->Width = bounds.Width;
    object->Height = bounds.Height;
    ApplyRecordBounds(*object);
    TObjectPath parentPath(path.begin(), path.end() - 1);
    if (TAuObject* parent = ObjectAt(Root(), parentPath)) SyncChildren(*parent);
}

void TDesignDocument::AfterFilesChanged() {
    // All undo history and per-form counts belong to the files just read or reset.
    FUndo.clear();
    FOriginals.clear();
    FEdits.clear();
    FSaved.clear();
    // what the file holds, at no edit
    for (const auto& entry : FProject.Forms)
        if (!entry->FormInfoData) FSaved[entry->FormName] = 0;
    FPrimary = nullptr;
    // one announcement: the project, with its first form on the canvas
    if (!FProject.Forms.empty()) LoadForm(0, false);
    Emit(TChange::chProject);
}

void TDesignDocument::ResetToDefault() {
    FCanvas.FormIndex = -1;
    FState.CurrentProjectFile.clear();
    // The canvas gets a blank form named "Form1" with no project entry, and its root bounds are
    // recorded.
    FCanvasForm->InitForm(u"Form1");
    FRootStored = TBounds::Of(Root());
    FProject.ResetProject(true);
    FFlags.Opened(false);
    FFlags.SetProjectUntouched(true);
    AfterFilesChanged();
}

IShell& TDesignDocument::Shell() {
    return *FShell;
}

bool TDesignDocument::Open(const std::string& projectFile) {
    FCanvas.FormIndex = -1;
    FState.CurrentProjectFile = projectFile;
    if (!FProject.ReadProjectFile(projectFile)) {
        // A project that cannot be read leaves the default project in place, and Open returns
        // false.
        ResetToDefault();
        return false;
    }
    // what killed saves of this project left beside it
    RemoveStaleTemporaries(projectFile);
    FFlags.Opened(true);
    FFlags.SetProjectUntouched(false);
    AfterFilesChanged();
    return true;
}

bool TDesignDocument::NewProject(const std::string& folder, std::u16string_view title,
                                 std::u16string_view outputName) {
    ResetToDefault();
    // The project data file is placed in the chosen folder, and the result of the first save is
    // returned.
    FState.CurrentProjectFile = JoinPath(folder, FState.ProjectDataFileName);
    FProject.AppTitle = title;
    FProject.AppOutputFileName = outputName;
    FFlags.SetProjectChanged(true);
    Emit(TChange::chProject);
    return SaveProjectFile();
}

namespace {
bool Exists(const std::string& path) {
    std::error_code ec;
    // An empty path is not a file; the error_code overload reports failure without throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
} // namespace

bool TDesignDocument::SaveProjectFile(const std::string& orgName) {
    const std::string& target = FState.CurrentProjectFile;
    if (target.empty()) return false;
    // SaveNeedsWriting is told whether a source name was given. Without writing, the project is
    // only registered in the settings below.
    if (FFlags.SaveNeedsWriting(!orgName.empty())) {
        if (!CommitCanvas()) return false;
        std::string source = orgName.empty() ? target : orgName;
        // A source that is not an existing file is cleared, and no source is passed on.
        if (!Exists(source)) source.clear();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // through a temporary file renamed over the target: a failure leaves the old file
        const bool ok = FProject.WriteProjectFile(target, source);
        QApplication::restoreOverrideCursor();
        if (!ok) return false;
        FFlags.Saved();
        // The undo stack's clean state and every form's saved count now match the file.
        FUndo.setClean();
        // the file holds every form as it is now
        FSaved.clear();
        for (const auto& entry : FProject.Forms)
            FSaved[entry->FormName] = FEdits[entry->FormName];
    }
    // Stale temporaries are removed, and the settings and recent list updated, even when nothing
    // was written.
    RemoveStaleTemporaries(target);
    const std::string folder = FolderOf(target);
    // Only with a settings file is the folder written as default and the project added to the
    // recent list.
    if (!FState.SettingsFile.empty()) {
        WriteDefaultFile(FState.SettingsFile, folder);
        FRecent.AddRecentProject(ToUtf8(FProject.AppTitle), folder);
        FRecent.WriteFile(FState.SettingsFile);
    }
    Emit(TChange::chFlags);
    return true;
}

bool TDesignDocument::SaveProjectAs(const std::string& projectFile) {
    const std::string old = FState.CurrentProjectFile;
    FState.CurrentProjectFile = projectFile;
    // a new name writes everything, the bodies copied from the previous file
    const bool ok = SaveProjectFile(old.empty() ? projectFile : old);
    // A failed save leaves the previous file name in place; listeners hear chProject either way.
    if (!ok) FState.CurrentProjectFile = old;
    Emit(TChange::chProject);
    return ok;
}

std::vector<TBoundsChange> TDesignDocument::CaptureBounds(const std::vector<TAuObject*>& objects) {
    // every sibling too: the aligned ones are placed anew around whatever moves
    std::vector<TAuObject*> parents;
    for (TAuObject* object : objects) {
        // The root and null entries are skipped, and an object with no parent found counts as the
        // root's child. With two selected objects in a panel of 5 children, 5 changes are
        // captured.
        if (!object || object == &Root()) continue;
        TAuObject* parent = FindParent(Root(), *object);
        if (!parent) parent = &Root();
        if (std::find(parents.begin(), parents.end(), parent) == parents.end())
            parents.push_back(parent);
    }
    std::vector<TBoundsChange> changes;
    for (TAuObject* parent : parents) {
        const TObjectPath base = PathOf(Root(), *parent);
        for (size_t i = 0; i < parent->Objects.size(); ++i) {
            TObjectPath path = base;
            path.push_back(int(i));
            const TBounds b = TBounds::Of(*parent->Objects[i]);
            // Before and After start equal; PushBounds fills in After.
            changes.push_back({std::move(path), b, b});
        }
    }
    return changes;
}

void TDesignDocument::PushBounds(std::vector<TBoundsChange> changes, TMergeKind merge) {
    if (FCanvas.FormIndex < 0) return;
    std::vector<TBoundsChange> real;
    for (TBoundsChange& c : changes) {
        TAuObject* object = ObjectAt(Root(), c.Path);
        if (!object) continue;
        // Only objects that still exist and did move go into the step; with none, no step is
        // pushed. The step is pushed as already applied, so its first redo only counts the edit.
        c.After = TBounds::Of(*object);
        if (c.After != c.Before) real.push_back(std::move(c));
    }
    if (real.empty()) return;
    const std::u16string form = FProject.Forms[size_t(FCanvas.FormIndex)]->FormName;
    FUndo.push(new TGeometryCommand(*this, form, std::move(real), merge));
    SetEditChanged();
}

// Order matters: bounds are captured, edit changes the records, controls take them, siblings
// realign, and PushBounds reads the results. Only selected children of the primary's container are
// covered.
void TDesignDocument::EditSelectedBounds(const std::function<void()>& edit, TMergeKind merge) {
    if (FCanvas.FormIndex < 0) return;
    TAuObject* container = ContainerOf(View(), FPrimary);
    if (!container) return;
    const std::vector<TAuObject*> siblings = SelectedChildren(*container);
    auto before = CaptureBounds(siblings);
    edit();
    for (TAuObject* o : siblings)
        ApplyRecordBounds(*o);
    SyncChildren(*container);
    PushBounds(std::move(before), merge);
    // Emitted even when nothing moved and no step was pushed.
    Emit(TChange::chGeometry);
}

bool TDesignDocument::ZOrder(bool toFront) {
    if (FCanvas.FormIndex < 0 || !FPrimary) return false;
    const TDesignView view = View();
    TAuObject* container = ContainerOf(view, FPrimary);
    if (!container) return false;
    std::vector<const TAuObject*> before;
    for (const auto& child : container->Objects)
        before.push_back(child.get());
    const TZOrderOutcome outcome =
        toFront ? BringToFront(view, *FPrimary) : SendToBack(view, *FPrimary);
    if (!outcome.Changed || container->Objects.size() != before.size()) return false;
    std::vector<int> order;
    for (const auto& child : container->Objects)
        order.push_back(int(std::find(before.begin(), before.end(), child.get()) - before.begin()));
    StackInOrder(*container);
    const std::u16string form = FProject.Forms[size_t(FCanvas.FormIndex)]->FormName;
    // Pushed as already applied, so the first redo only counts the edit.
    FUndo.push(new TOrderCommand(toFront ? QStringLiteral("Bring to Front")
                                         : QStringLiteral("Send to Back"),
                                 *this, form, PathOf(Root(), *container), std::move(order)));
    SetEditChanged();
    Emit(TChange::chTree);
    return true;
}

bool TDesignDocument::DeleteSelected() {
    if (FCanvas.FormIndex < 0) return false;
    TDesignView view = View();
    TAuObject* container = ContainerOf(view, FPrimary);
    if (!container) return false;
    const TObjectPath containerPath = PathOf(Root(), *container);
    std::vector<TObjectBlock> blocks;
    for (size_t i = 0; i < container->Objects.size(); ++i) {
        TAuObject& child = *container->Objects[i];
        if (!child.Selected) continue;
        TMemoryStream stream;
        // One object that fails to encode aborts the delete with nothing removed.
        if (!WriteObject(stream, child)) return false;
        blocks.push_back({containerPath, int(i), stream.TakeBytes()});
    }
    if (blocks.empty()) return false;
    const std::u16string form = FProject.Forms[size_t(FCanvas.FormIndex)]->FormName;
    // The push runs redo, which removes the blocks, highest index first.
    FUndo.push(
        new TObjectBlockCommand(QStringLiteral("Delete"), *this, form, std::move(blocks), false));
    return true;
}

TAuObject* TDesignDocument::CreateObject(int kind, TPoint point) {
    if (FCanvas.FormIndex < 0) return nullptr;
    TAddOutcome added = DoAddAuObject(View(), kind, point, FSettings.Grid());
    if (!added.Object || !added.Container) return nullptr;
    // The object DoAddAuObject placed is replaced by the one the command decodes.
    return PushAdded(QStringLiteral("Add Object"), *added.Container, added.Object);
}

TAuObject* TDesignDocument::AddTabSheet(TAuObject& notebook) {
    if (FCanvas.FormIndex < 0) return nullptr;
    TAuObject* sheet = vl::AddTabSheet(notebook, FSettings.Grid());
    return sheet ? PushAdded(QStringLiteral("Add Tab Sheet"), notebook, sheet) : nullptr;
}

TAuObject* TDesignDocument::PushAdded(const QString& text, TAuObject& container,
                                      TAuObject* object) {
    auto it = std::find_if(container.Objects.begin(), container.Objects.end(),
                           [&](const auto& o) { return o.get() == object; });
    if (it == container.Objects.end()) return nullptr;
    const int index = int(it - container.Objects.begin());
    TMemoryStream stream;
    const bool encoded = WriteObject(stream, **it);
    // The object is erased and destroyed here; redo decodes a new one into the same place.
    container.Objects.erase(it); // it joins again through the command
    if (!encoded) return nullptr;
    std::vector<TObjectBlock> blocks{{PathOf(Root(), container), index, stream.TakeBytes()}};
    // A root container is addressed by the empty path.
    if (&container == &Root()) blocks[0].Container.clear();
    const std::u16string form = FProject.Forms[size_t(FCanvas.FormIndex)]->FormName;
    FUndo.push(new TObjectBlockCommand(text, *this, form, std::move(blocks), true));
    // Insert, run by the push, made the decoded object primary, so the pointer returned is not the
    // one passed in.
    return FPrimary;
}

bool TDesignDocument::AddForm() {
    if (!CommitCanvas()) return false;
    TFormBlock block;
    block.Name = UniqueFormName(FProject);
    TFormState fresh;
    fresh.InitForm(block.Name);
    if (!EncodeForm(fresh, block)) return false;
    FUndo.push(new TFormsCommand(QStringLiteral("Add Form"), *this, TFormsCommand::opInsert,
                                 int(FProject.Forms.size()), 0, std::move(block)));
    return true;
}

bool TDesignDocument::DuplicateForm() {
    if (FCanvas.FormIndex < 0) return false;
    TFormBlock block;
    block.Name = UniqueFormName(FProject);
    // the canvas as it is, its unsaved edits included; its own entry keeps them too
    if (!EncodeRoot([&] { return EncodeForm(FCanvasForm->Form(), block); })) return false;
    FUndo.push(new TFormsCommand(QStringLiteral("Duplicate Form"), *this, TFormsCommand::opInsert,
                                 int(FProject.Forms.size()), 0, std::move(block)));
    return true;
}

bool TDesignDocument::DeleteForm(int index) {
    if (index < 0 || index >= int(FProject.Forms.size())) return false;
    // kept whole in the undo step, edits of the canvas included
    if (!CommitCanvas()) return false;
    TFormData& entry = *FProject.Forms[size_t(index)];
    TFormBlock block;
    block.Name = entry.FormName;
    block.Info = EncodeInfo(*entry.ObjectInfo);
    if (!EntryBytes(entry, block.Body)) {
        ShowMessageBox(u"The form's data cannot be read from the project file; it stays.",
                       u"Delete form", TMsgIcon::Error);
        return false;
    }
    FUndo.push(new TFormsCommand(QStringLiteral("Delete Form"), *this, TFormsCommand::opRemove,
                                 index, 0, std::move(block)));
    return true;
}

bool TDesignDocument::MoveForm(int index, int delta) {
    const int to = index + delta;
    // Only a move of one place with both ends in range is accepted.
    if (delta == 0 || index < 0 || to < 0 || index >= int(FProject.Forms.size()) ||
        to >= int(FProject.Forms.size()) || (delta != 1 && delta != -1))
        return false;
    FUndo.push(
        new TFormsCommand(delta < 0 ? QStringLiteral("Move Up") : QStringLiteral("Move Down"),
                          *this, TFormsCommand::opMove, index, to, {}));
    return true;
}

void TDesignDocument::ApplyGridSettings() {
    FCanvasForm->SetGrid(FSettings.DisplayGrid, FSettings.GridSizeX, FSettings.GridSizeY);
    Emit(TChange::chValues);
}

} // namespace vl
