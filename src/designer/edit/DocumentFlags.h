#pragma once

#include "designer/edit/FormsList.h"

#include <functional>

namespace vl {

// The three flags that say whether the open project needs saving and whether to ask about it:
// ProjectChanged (project-level data; the project holds it), EditChanged (the canvas holds edits
// not yet stored; the canvas's DataChanged) and ProjectUntouched (the default project nobody has
// edited; the process state holds it). Every set calls OnChange, which repaints the tree icons.
class TDocumentFlags {
public:
    TDocumentFlags(TAutoRunProject& project, TCanvasForm& canvas, bool& projectUntouched)
        : FProject(project), FCanvas(canvas), FUntouched(projectUntouched) {}

    std::function<void()> OnChange;

    bool ProjectChanged() const { return FProject.ProjectChanged; }
    bool EditChanged() const { return FCanvas.Form.DataChanged; }
    bool ProjectUntouched() const { return FUntouched; }
    // Setting either changed flag ends the untouched state.
    void SetProjectChanged(bool value);
    void SetEditChanged(bool value);
    void SetProjectUntouched(bool value);

    // Something is not in the project file: a project-level change, a form's stored body, or
    // edits on a canvas that holds a form.
    bool ProjectEditChanged() const;
    // New, Open and closing ask whether to save only then.
    bool SaveQuestionNeeded() const { return ProjectEditChanged() && !FUntouched; }
    // A save writes only then; a save under a new name always does.
    bool SaveNeedsWriting(bool newName) const { return newName || ProjectEditChanged(); }
    bool FormHasUnsavedEdits(int index) const;

    // Tree icon slots: the root's 0, or 1 while ProjectChanged; a form's 2, or 3 while it has
    // unsaved edits.
    int RootIcon() const { return ProjectChanged() ? 1 : 0; }
    int FormIcon(int index) const { return FormHasUnsavedEdits(index) ? 3 : 2; }

    // The project file now holds everything: the stored bodies go and every flag clears.
    void Saved();
    // After an open: a project that was read is clean; one that failed leaves the untouched
    // default project, which the caller has reset.
    void Opened(bool succeeded);

private:
    void Changed() {
        if (OnChange) OnChange();
    }

    TAutoRunProject& FProject;
    TCanvasForm& FCanvas;
    bool& FUntouched;
};

} // namespace vl
