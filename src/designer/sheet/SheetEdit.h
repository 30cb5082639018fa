#pragma once

// How an edit in the property sheet reaches the document: the live values are stored first, the
// row writes the record, the live control or window takes the record again, and the change is one
// undo step over the target's own encoded fields (merged while one text row is typed into).

#include "designer/document/DesignDocument.h"
#include "designer/props/PropRows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vl {

// What the sheet shows, by name and place rather than by pointer (a form switch re-creates the
// objects).
struct TSheetAddress {
    enum TKind : uint8_t { saNone, saProject, saForm, saObject };
    TKind Kind = saNone;
    std::u16string Form;
    TObjectPath Path; // saObject
    friend bool operator==(const TSheetAddress&, const TSheetAddress&) = default;
};

// The target's own stored fields: an object without its children, a form's state with its name
// and root panel, or the project's fields.
std::vector<uint8_t> SnapshotTarget(const TSheetAddress& address, const TPropTarget& target);
bool RestoreTarget(const TSheetAddress& address, const TPropTarget& target,
                   const std::vector<uint8_t>& bytes);

class TSheetEdits {
public:
    explicit TSheetEdits(TDesignDocument& document) : FDoc(document) {}

    // The address of what the tree selects: level 0 the project, 1 the canvas's form, 2 and
    // deeper the primary object.
    TSheetAddress AddressOf(int level) const;
    // The target of an address, with the canvas holding its form; false when it is gone.
    bool Resolve(const TSheetAddress& address, TPropTarget& target);
    // The live values (bounds, the window's size) into the records before rows read them.
    void StoreLive(const TSheetAddress& address, const TPropTarget& target);

    // A typed or chosen text, or a dialog's value, for the row. A change is applied to the live
    // control and pushed as one undo step; typing (a session above 0) into the same row merges.
    TCommit CommitText(const TSheetAddress& address, const TRowDef& row, std::u16string_view text,
                       int session = 0);
    TCommit CommitValue(const TSheetAddress& address, const TRowDef& row, const TPropValue& value);

    // The live control, the window and the views take the target's records again.
    void ApplyLive(const TSheetAddress& address, const TPropTarget& target, uint16_t effects);

    // An undo or redo step puts the target's fields back and applies them like an edit.
    void Restore(const TSheetAddress& address, const TPropTarget& target,
                 const std::vector<uint8_t>& bytes, uint16_t effects, bool project);

    // An object's name changed: its tree node's caption follows.
    std::function<void(const TAuObject&)> CaptionChanged;
    // An undo or redo changed values: the sheet shows them again.
    std::function<void()> ValuesChanged;
    // True while an edit of the sheet's own is being applied (views keep their editor).
    bool Applying() const { return FApplying; }

private:
    template <class Edit>
    TCommit Run(const TSheetAddress& address, const TRowDef& row, int session, Edit edit);

    TDesignDocument& FDoc;
    bool FApplying = false;
};

} // namespace vl
