#pragma once

// The status bar editor's rows without its window.

#include "model/FormStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vl {

struct TPanelRow {
    std::u16string Name;
    std::u16string Caption;
    std::u16string Alignment; // "Left", "Center", "Right", or empty for a value none names
    int32_t Width = 100;
};

class TStatusBarEdit {
public:
    void Load(const std::vector<TStatusPanelData>& panels);
    // On OK after a change the panels are rebuilt from the rows; true then.
    bool Close(bool ok, std::vector<TStatusPanelData>& panels);

    std::vector<TPanelRow>& Rows() { return FRows; }
    bool Changed() const { return FChanged; }
    void MarkChanged() { FChanged = true; }

    // A row "Panel" + its position, captioned the same, left, 100 wide; its index.
    size_t Add();
    bool Delete(size_t row);
    bool Clear();

private:
    std::vector<TPanelRow> FRows;
    bool FChanged = false;
};

} // namespace vl
