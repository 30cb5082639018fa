/*
 * Keeps the status bar editor's panel rows apart from its window. Load turns each panel into a row
 * named by its position, with its alignment as a word. Add, Delete and Clear change the rows and
 * set FChanged. Close writes the rows back only on OK after a change, then empties them. Only
 * caption, alignment and width return to the panels; row names are not stored there.
 */
#include "designer/actions/StatusBarEdit.h"

#include <algorithm>

namespace vl {

namespace {

// TAlignment: left, right, centre.
constexpr uint8_t kLeft = 0, kRight = 1, kCenter = 2;

// Zero-based, so the first row is Panel0. Names come from the row count at the time and are not
// renumbered after a delete.
std::u16string PanelName(size_t position) {
    const std::string s = "Panel" + std::to_string(position);
    return std::u16string(s.begin(), s.end());
}

} // namespace

void TStatusBarEdit::Load(const std::vector<TStatusPanelData>& panels) {
    FRows.clear();
    for (const TStatusPanelData& panel : panels) {
        TPanelRow row;
        row.Name = PanelName(FRows.size());
        row.Caption = panel.Text;
        // On Close an empty or unknown word becomes left, so such a value is rewritten as left
        // only when the panels are saved.
        row.Alignment = panel.Alignment == kLeft     ? u"Left"
                        : panel.Alignment == kRight  ? u"Right"
                        : panel.Alignment == kCenter ? u"Center"
                                                     : u"";
        row.Width = panel.Width;
        FRows.push_back(std::move(row));
    }
    FChanged = false;
}

bool TStatusBarEdit::Close(bool ok, std::vector<TStatusPanelData>& panels) {
    const bool write = ok && FChanged;
    if (write) {
        // The panels are replaced whole, so rows deleted in the editor vanish from them.
        panels.clear();
        for (const TPanelRow& row : FRows) {
            TStatusPanelData panel;
            panel.Text = row.Caption;
            panel.Alignment = row.Alignment == u"Right"    ? kRight
                              : row.Alignment == u"Center" ? kCenter
                                                           : kLeft;
            panel.Width = row.Width;
            panels.push_back(std::move(panel));
        }
    }
    FRows.clear();
    return write;
}

size_t TStatusBarEdit::Add() {
    TPanelRow row;
    row.Name = row.Caption = PanelName(FRows.size());
    row.Alignment = u"Left";
    row.Width = 100;
    FRows.push_back(std::move(row));
    FChanged = true;
    return FRows.size() - 1;
}

// An out-of-range row changes nothing.
bool TStatusBarEdit::Delete(size_t row) {
    if (row >= FRows.size()) return false;
    FRows.erase(FRows.begin() + std::ptrdiff_t(row));
    FChanged = true;
    return true;
}

bool TStatusBarEdit::Clear() {
    // Clearing no rows returns false and leaves FChanged alone.
    if (FRows.empty()) return false;
    FRows.clear();
    FChanged = true;
    return true;
}

} // namespace vl
