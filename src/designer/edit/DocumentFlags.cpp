/*
 * Reads and writes the designer's save-state flags, which live in the project, the canvas form and
 * an outside untouched flag, all reached through references, so the class itself keeps no state.
 * The two changed setters, Saved and Opened each end by calling Changed, which fires OnChange;
 * SetProjectUntouched does not fire it.
 */
#include "designer/edit/DocumentFlags.h"

#include <algorithm>

namespace vl {

void TDocumentFlags::SetProjectChanged(bool value) {
    FProject.ProjectChanged = value;
    if (value) FUntouched = false;
    Changed();
}

void TDocumentFlags::SetEditChanged(bool value) {
    FCanvas.Form.DataChanged = value;
    if (value) FUntouched = false;
    Changed();
}

void TDocumentFlags::SetProjectUntouched(bool value) {
    FUntouched = value;
}

// A form entry with FormInfoData set counts whichever form the canvas shows, while the canvas's
// own flag counts only when it is attached (FormIndex not -1).
bool TDocumentFlags::ProjectEditChanged() const {
    if (FProject.ProjectChanged) return true;
    if (std::any_of(FProject.Forms.begin(), FProject.Forms.end(),
                    [](const auto& entry) { return entry->FormInfoData != nullptr; }))
        return true;
    return FCanvas.FormIndex >= 0 && FCanvas.Form.DataChanged;
}

// An out-of-range index gives false, so FormIcon then answers slot 2.
bool TDocumentFlags::FormHasUnsavedEdits(int index) const {
    if (index < 0 || index >= int(FProject.Forms.size())) return false;
    if (FProject.Forms[size_t(index)]->FormInfoData) return true;
    return index == FCanvas.FormIndex && FCanvas.Form.DataChanged;
}

// ReleaseFormBodies drops the entries' stored bodies; together with the two cleared flags this
// makes ProjectEditChanged false afterwards.
void TDocumentFlags::Saved() {
    FProject.ReleaseFormBodies();
    FProject.ProjectChanged = false;
    FCanvas.Form.DataChanged = false;
    Changed();
}

// The canvas flag clears either way; after a failure ProjectChanged keeps its value and the
// untouched flag is set instead.
void TDocumentFlags::Opened(bool succeeded) {
    FCanvas.Form.DataChanged = false;
    if (succeeded)
        FProject.ProjectChanged = false;
    else
        FUntouched = true;
    Changed();
}

} // namespace vl
