/*
 * Turns a committed sheet row into a document change and one undo step. Run resolves an address to
 * a live target, stores the live values into the records, snapshots the target's own encoded
 * fields, lets the row write its record, applies the records back to the live control, and pushes
 * a TRowEditCommand holding the before and after snapshots. The command resolves its address again
 * on each undo and redo, by form name and object path, so it still finds its target after a form
 * switch re-creates the objects. FApplying is true while the sheet's own change is applied, so
 * views can tell it from other changes.
 */
#include "designer/sheet/SheetEdit.h"

#include "model/ObjectStream.h"
#include "model/RecordStream.h"
#include "objects/controls/ObjectControl.h"

#include <QUndoCommand>
#include <utility>

namespace vl {

namespace {

// The merge id shared by row edit commands that belong to a typing session; a command without a
// session returns -1 and never merges.
constexpr int kRowEditMerge = 3;

// Only the object's own fields and its kind record are written, not its children, so a snapshot
// covers this one object.
bool WriteOwnFields(TStream& stream, TAuObject& object) {
    return WriteFields(stream, object, scNone) && WriteKindRecord(stream, object.KindRecord);
}

bool ReadOwnFields(TStream& stream, TAuObject& object) {
    // the kind is the object's; a record of another kind is never taken
    const TObjectType kind = object.ObjectType;
    // ReadFields can overwrite ObjectType from the stream, so the object's kind is put back before
    // its kind record is built.
    if (!ReadFields(stream, object, scNone)) return false;
    object.ObjectType = kind;
    TKindRecord record = MakeKindRecord(kind);
    // The record read must be the variant alternative of the object's own kind, or the restore
    // fails before KindRecord is replaced.
    if (!ReadKindRecord(stream, record) || record.index() != size_t(kind)) return false;
    object.KindRecord = std::move(record);
    return true;
}

} // namespace

// The layout per kind is the project's fields; the form's name, its fields and then its root
// panel's own fields; or one object's own fields. A failed write or saNone gives an empty vector,
// which RestoreTarget refuses.
std::vector<uint8_t> SnapshotTarget(const TSheetAddress& address, const TPropTarget& target) {
    TMemoryStream stream;
    bool ok = false;
    switch (address.Kind) {
    case TSheetAddress::saProject:
        ok = WriteFields(stream, *target.Project, scNone);
        break;
    case TSheetAddress::saForm:
        ok = WriteString(stream, target.Entry->FormName) &&
             WriteFields(stream, *target.Form, scNone) &&
             WriteOwnFields(stream, target.Form->PanelObject);
        break;
    case TSheetAddress::saObject:
        ok = WriteOwnFields(stream, *target.Object);
        break;
    case TSheetAddress::saNone:
        break;
    }
    return ok ? stream.TakeBytes() : std::vector<uint8_t>{};
}

// Reads in the same order SnapshotTarget wrote, so both must change together.
bool RestoreTarget(const TSheetAddress& address, const TPropTarget& target,
                   const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    TMemoryStream stream(bytes);
    switch (address.Kind) {
    case TSheetAddress::saProject:
        return ReadFields(stream, *target.Project, scNone);
    case TSheetAddress::saForm: {
        std::u16string name;
        if (!ReadString(stream, name)) return false;
        target.Entry->FormName = std::move(name);
        return ReadFields(stream, *target.Form, scNone) &&
               ReadOwnFields(stream, target.Form->PanelObject);
    }
    case TSheetAddress::saObject:
        return ReadOwnFields(stream, *target.Object);
    case TSheetAddress::saNone:
        break;
    }
    return false;
}

namespace {

// One committed value: the target's own fields before and after, by address.
class TRowEditCommand : public QUndoCommand {
public:
    TRowEditCommand(TSheetEdits& edits, TDesignDocument& doc, TSheetAddress address,
                    std::u16string label, int session, uint16_t effects,
                    std::vector<uint8_t> before, std::vector<uint8_t> after,
                    std::u16string formAfter)
        : QUndoCommand(QStringLiteral("Property")), FEdits(edits), FDoc(doc),
          FAddress(std::move(address)), FLabel(std::move(label)), FSession(session),
          FEffects(effects), FBefore(std::move(before)), FAfter(std::move(after)),
          FFormAfter(std::move(formAfter)) {}

    // A session above 0 gives the shared id, so QUndoStack offers the next pushed command to
    // mergeWith; session 0 gives -1.
    int id() const override { return FSession > 0 ? kRowEditMerge : -1; }
    // Merges only a command with the same session, row label and address; its after state and form
    // name replace these, while the before state stays. Typing "A" then "AB" into one row in
    // session 3 leaves one step from the old text to "AB".
    bool mergeWith(const QUndoCommand* other) override {
        auto* next = dynamic_cast<const TRowEditCommand*>(other);
        if (!next || next->FSession != FSession || next->FLabel != FLabel ||
            next->FAddress != FAddress)
            return false;
        FAfter = next->FAfter;
        FFormAfter = next->FFormAfter;
        // typed back to where it was: the step goes, and with it its count on the form
        if (FAfter == FBefore) {
            // An obsolete step is dropped by the stack; Count(-1) takes back the count the first
            // redo added.
            setObsolete(true);
            Count(-1);
        }
        return true;
    }
    void redo() override {
        // QUndoStack::push calls redo at once, and Run has already applied the edit, so the first
        // call only counts the step on the form.
        if (std::exchange(FFirst, false)) {
            Count(1);
            return;
        }
        // Redo resolves by the form's name before the step and undo by its name after it, since a
        // step can rename the form.
        Apply(FAfter, FAddress.Form, 1);
    }
    void undo() override { Apply(FBefore, FFormAfter, -1); }

private:
    void Count(int delta) {
        // Project edits are not counted on any form.
        if (FAddress.Kind != TSheetAddress::saProject) FDoc.NoteEdit(FFormAfter, delta);
    }
    // formNow: the name the form has while the other state is in place
    void Apply(const std::vector<uint8_t>& bytes, const std::u16string& formNow, int delta) {
        TSheetAddress address = FAddress;
        address.Form = formNow;
        TPropTarget target;
        // When the address no longer resolves, the step changes nothing, not even its count.
        if (!FEdits.Resolve(address, target)) return;
        Count(delta);
        // The last argument marks the project changed when the effects say so or the target is the
        // project itself.
        FEdits.Restore(address, target, bytes, FEffects,
                       FEffects & efProject || FAddress.Kind == TSheetAddress::saProject);
    }

    TSheetEdits& FEdits;
    TDesignDocument& FDoc;
    TSheetAddress FAddress; // Form: the form's name before the step
    std::u16string FLabel;
    int FSession;
    uint16_t FEffects;
    std::vector<uint8_t> FBefore, FAfter;
    std::u16string FFormAfter;
    bool FFirst = true;
};

} // namespace

// Level 0 is the project. Otherwise a current form in range is needed, else saNone; a level of 1,
// no primary object or the root as primary give the form, and a primary whose path comes back
// empty gives saNone.
TSheetAddress TSheetEdits::AddressOf(int level) const {
    TSheetAddress address;
    if (level == 0) {
        address.Kind = TSheetAddress::saProject;
        return address;
    }
    const int form = FDoc.CurrentForm();
    if (level < 1 || form < 0 || form >= int(FDoc.Project().Forms.size())) return address;
    address.Form = FDoc.Project().Forms[size_t(form)]->FormName;
    TAuObject* primary = FDoc.Primary();
    if (level >= 2 && primary && primary != &FDoc.Root()) {
        address.Path = PathOf(FDoc.Root(), *primary);
        if (address.Path.empty()) return {};
        address.Kind = TSheetAddress::saObject;
    } else {
        address.Kind = TSheetAddress::saForm;
    }
    return address;
}

bool TSheetEdits::Resolve(const TSheetAddress& address, TPropTarget& target) {
    TAutoRunProject& project = FDoc.Project();
    if (address.Kind == TSheetAddress::saProject) {
        target = TPropTarget::ForProject(project);
        return true;
    }
    if (address.Kind == TSheetAddress::saNone) return false;
    const int index = project.FindFormIndex(address.Form);
    if (index < 0) return false;
    // Resolving can switch the canvas to the address's form; a refused switch fails the resolve.
    if (FDoc.CurrentForm() != index && !FDoc.SelectForm(index)) return false;
    TFormData& entry = *project.Forms[size_t(index)];
    TFormState& form = FDoc.Canvas().Form();
    if (address.Kind == TSheetAddress::saForm) {
        target = TPropTarget::ForForm(project, entry, form);
        return true;
    }
    TAuObject* object = ObjectAt(FDoc.Root(), address.Path);
    // The root panel is reached through saForm, so an object address that names it is refused.
    if (!object || object == &FDoc.Root()) return false;
    target = TPropTarget::ForObject(project, &entry, form, *object);
    return true;
}

// Copies live state into the records so the before snapshot and the rows see current bounds and
// size; the project has no live state.
void TSheetEdits::StoreLive(const TSheetAddress& address, const TPropTarget& target) {
    if (address.Kind == TSheetAddress::saObject) {
        if (target.Object->ObjectControl) target.Object->ObjectControl->StoreState(*target.Object);
    } else if (address.Kind == TSheetAddress::saForm) {
        FDoc.Canvas().StoreState(*target.Form);
    }
}

void TSheetEdits::ApplyLive(const TSheetAddress& address, const TPropTarget& target,
                            uint16_t effects) {
    if (address.Kind == TSheetAddress::saObject) {
        TAuObject& object = *target.Object;
        if (TAuControl* control = ControlOf(object)) {
            control->ApplyRecord();
            control->ApplyCommon();
        }
        // The effect bits choose which views follow: layout pushes the bounds, a caption change
        // tells the tree, and the two Emit calls below repaint the surface and the tree.
        if (effects & efLayout) FDoc.ApplyBounds(address.Path, TBounds::Of(object));
        if (effects & efTreeCaption && CaptionChanged) CaptionChanged(object);
    } else if (address.Kind == TSheetAddress::saForm) {
        if (TAuControl* root = ControlOf(target.Form->PanelObject)) root->ApplyRecord();
        FDoc.Canvas().ApplyState();
    }
    if (effects & (efSurface | efRelayout)) FDoc.Emit(TChange::chValues);
    // the flags' signal repaints the tree's captions, icons and markers
    if (effects & (efTreeCaption | efMarkers)) FDoc.Emit(TChange::chFlags);
}

void TSheetEdits::Restore(const TSheetAddress& address, const TPropTarget& target,
                          const std::vector<uint8_t>& bytes, uint16_t effects, bool project) {
    FApplying = true;
    if (RestoreTarget(address, target, bytes)) {
        // A restore can change any field the snapshot holds, so surface, caption and layout are
        // applied whatever the row's own effects were.
        ApplyLive(address, target, effects | efSurface | efTreeCaption | efLayout);
        if (project)
            FDoc.Flags().SetProjectChanged(true);
        else
            FDoc.SetEditChanged();
    }
    FApplying = false;
    // Called whether or not the restore succeeded, so the sheet shows the values again either way.
    if (ValuesChanged) ValuesChanged();
}

template <class Edit>
TCommit TSheetEdits::Run(const TSheetAddress& address, const TRowDef& row, int session, Edit edit) {
    TPropTarget target;
    if (!Resolve(address, target)) return {};
    // Live values are stored before the before snapshot, so undo brings back the current bounds
    // and not stale ones.
    StoreLive(address, target);
    const std::vector<uint8_t> before = SnapshotTarget(address, target);
    const TCommit commit = edit(target);
    // A refused or unchanged commit returns here without an undo step or changed flags.
    if (commit.Status != csChanged) return commit;
    FApplying = true;
    ApplyLive(address, target, commit.Effects);
    const bool project = address.Kind == TSheetAddress::saProject;
    // Read after the edit, so a rename of the form through its row is kept as the name after the
    // step.
    const std::u16string formAfter = target.Entry ? target.Entry->FormName : std::u16string();
    FDoc.UndoStack().push(new TRowEditCommand(*this, FDoc, address, row.Label, session,
                                              commit.Effects, before,
                                              SnapshotTarget(address, target), formAfter));
    // efProject marks the project changed; a project target without it sets the flags' edit mark;
    // every other target goes through the document's SetEditChanged.
    if (commit.Effects & efProject)
        FDoc.Flags().SetProjectChanged(true);
    else if (project)
        FDoc.Flags().SetEditChanged(true);
    else
        FDoc.SetEditChanged();
    FApplying = false;
    return commit;
}

TCommit TSheetEdits::CommitText(const TSheetAddress& address, const TRowDef& row,
                                std::u16string_view text, int session) {
    // Only rows that apply while typing keep the session; any other row passes 0, so each of its
    // commits is its own step.
    return Run(address, row, row.AppliesWhileTyping() ? session : 0,
               [&](const TPropTarget& target) { return vl::CommitText(row, target, text); });
}

TCommit TSheetEdits::CommitValue(const TSheetAddress& address, const TRowDef& row,
                                 const TPropValue& value) {
    // Dialog and pick-list values pass session 0 and never merge.
    return Run(address, row, 0,
               [&](const TPropTarget& target) { return vl::CommitValue(row, target, value); });
}

} // namespace vl
