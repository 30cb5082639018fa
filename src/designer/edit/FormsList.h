#pragma once

#include "model/Project.h"

#include <string>

namespace vl {

// The one live form of the designer and the forms-list entry it holds.
struct TCanvasForm {
    TFormState& Form;
    int FormIndex = -1; // -1 while detached: its content belongs to no entry and is never stored
};

// "Form" and the smallest number from 1 that no form has (exact comparison); the search gives up
// at 10000 and returns that name.
std::u16string UniqueFormName(const TAutoRunProject& project);

// Stores the canvas into its entry when it holds unsaved edits; false when that failed.
bool EncodeCanvas(TAutoRunProject& project, TCanvasForm& canvas);

// A new, empty form under a unique name at the end of the list; the canvas, its own edits stored
// first, now holds it. Returns its index, or -1 when a store failed (nothing is added then).
int AddForm(TAutoRunProject& project, TCanvasForm& canvas);
// A copy of what the canvas shows, its unsaved edits included, under a unique name at the end;
// the source keeps its edits too. The canvas stays on the source. Returns the copy's index or -1.
int DuplicateForm(TAutoRunProject& project, TCanvasForm& canvas);
// Removes the entry; a canvas holding it is detached, its edits dropped. Names of the form in
// the project's settings and in actions stay as they are.
bool DeleteForm(TAutoRunProject& project, TCanvasForm& canvas, int index);
// One place toward the start or the end; the canvas follows its entry.
bool MoveFormUp(TAutoRunProject& project, TCanvasForm& canvas, int index);
bool MoveFormDown(TAutoRunProject& project, TCanvasForm& canvas, int index);

// The form's caption in the project tree: its name with the marker of the first form, the splash
// screen, the full-screen backdrop or the exit form, the later of these winning.
std::u16string FormCaption(const TAutoRunProject& project, int index);

} // namespace vl
