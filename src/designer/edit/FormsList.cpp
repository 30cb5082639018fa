/*
 * Manages the project's ordered list of forms and keeps the canvas's FormIndex on the same entry
 * through adds, duplicates, deletes and moves. Before a form is added or copied, EncodeCanvas
 * stores the canvas's unsaved edits into its entry, so AddForm's InitForm does not discard them
 * and DuplicateForm copies them. Each change that succeeds sets ProjectChanged. FormCaption builds
 * the tree label from the list position and the project's form-name settings.
 */
#include "designer/edit/FormsList.h"

#include <string>
#include <unordered_set>

namespace vl {

namespace {

// The digits are ASCII, so widening each char to char16_t is exact; Numbered(u"Form", 12) gives
// u"Form12".
std::u16string Numbered(std::u16string_view base, int n) {
    std::string digits = std::to_string(n);
    return std::u16string(base) + std::u16string(digits.begin(), digits.end());
}

bool ValidIndex(const TAutoRunProject& project, int index) {
    return index >= 0 && index < int(project.Forms.size());
}

} // namespace

// The taken names are gathered into a set first, so each candidate costs one lookup; with Form1
// and Form3 taken, n=1 is found, n=2 is free and Form2 is returned.
std::u16string UniqueFormName(const TAutoRunProject& project) {
    constexpr int kLastTried = 10000;
    std::unordered_set<std::u16string> taken;
    for (const auto& entry : project.Forms)
        taken.insert(entry->FormName);
    for (int n = 1; n < kLastTried; ++n) {
        std::u16string name = Numbered(u"Form", n);
        if (!taken.contains(name)) return name;
    }
    // Reached only when Form1 through Form9999 are all taken; Form10000 is returned without being
    // checked against the set.
    return Numbered(u"Form", kLastTried);
}

bool EncodeCanvas(TAutoRunProject& project, TCanvasForm& canvas) {
    // A detached or clean canvas has nothing to store, and that counts as success.
    if (!ValidIndex(project, canvas.FormIndex) || !canvas.Form.DataChanged) return true;
    return project.StoreFormBody(canvas.Form, *project.Forms[size_t(canvas.FormIndex)]);
}

int AddForm(TAutoRunProject& project, TCanvasForm& canvas) {
    // A failed store of the current canvas returns before anything is changed.
    if (!EncodeCanvas(project, canvas)) return -1;
    // Named before it joins the list, so the search does not meet the entry's own empty name.
    std::u16string name = UniqueFormName(project);
    auto entry = std::make_unique<TFormData>();
    entry->FormName = name;
    TFormData& added = *entry;
    // InitForm overwrites the canvas content, which is why EncodeCanvas had to store it first.
    canvas.Form.InitForm(name);
    if (!project.StoreFormBody(canvas.Form, added)) {
        canvas.FormIndex = -1; // what it held is stored; the fresh form belongs nowhere
        return -1;
    }
    // The entry joins the list only after its store succeeded, so a failure leaves the list as it
    // was; the new form's index is the last position.
    project.Forms.push_back(std::move(entry));
    canvas.FormIndex = int(project.Forms.size()) - 1;
    project.ProjectChanged = true;
    return canvas.FormIndex;
}

int DuplicateForm(TAutoRunProject& project, TCanvasForm& canvas) {
    // A detached canvas has no source entry to copy.
    if (!ValidIndex(project, canvas.FormIndex)) return -1;
    if (!EncodeCanvas(project, canvas)) return -1;
    auto entry = std::make_unique<TFormData>();
    entry->FormName = UniqueFormName(project);
    // Encoding clears the canvas's flag, which the source's own stored body already covers.
    if (!project.StoreFormBody(canvas.Form, *entry)) return -1;
    project.Forms.push_back(std::move(entry));
    project.ProjectChanged = true;
    return int(project.Forms.size()) - 1;
}

bool DeleteForm(TAutoRunProject& project, TCanvasForm& canvas, int index) {
    if (!ValidIndex(project, index)) return false;
    project.Forms.erase(project.Forms.begin() + index);
    // Entries after the removed one shift down by one: a canvas at 3 moves to 2 when entry 1 is
    // deleted.
    if (canvas.FormIndex == index)
        canvas.FormIndex = -1;
    else if (canvas.FormIndex > index)
        --canvas.FormIndex;
    project.ProjectChanged = true;
    return true;
}

namespace {

// Both indices must be valid, so moving the first form up or the last form down returns false and
// changes nothing. The canvas index follows whichever of the two entries it held.
bool Swap(TAutoRunProject& project, TCanvasForm& canvas, int index, int other) {
    if (!ValidIndex(project, index) || !ValidIndex(project, other)) return false;
    project.MoveFormEntry(index, other);
    if (canvas.FormIndex == index)
        canvas.FormIndex = other;
    else if (canvas.FormIndex == other)
        canvas.FormIndex = index;
    project.ProjectChanged = true;
    return true;
}

} // namespace

bool MoveFormUp(TAutoRunProject& project, TCanvasForm& canvas, int index) {
    return Swap(project, canvas, index, index - 1);
}

bool MoveFormDown(TAutoRunProject& project, TCanvasForm& canvas, int index) {
    return Swap(project, canvas, index, index + 1);
}

// Each later marker replaces the caption rather than adding to it, so a form that is first and
// also the exit form reads "name [ExitForm]".
std::u16string FormCaption(const TAutoRunProject& project, int index) {
    if (!ValidIndex(project, index)) return {};
    const std::u16string& name = project.Forms[size_t(index)]->FormName;
    std::u16string caption = name;
    if (index == 0) caption = name + u" [Main]";
    // An empty setting names no form.
    auto names = [&](const std::u16string& setting) { return !setting.empty() && setting == name; };
    if (names(project.SplashScreenName)) caption = name + u" [SplashScreen]";
    if (names(project.FullScreenName)) caption = name + u" [FullScreenBack]";
    if (names(project.ExitFormName)) caption = name + u" [ExitForm]";
    return caption;
}

} // namespace vl
