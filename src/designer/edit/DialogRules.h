#pragma once

// What the designer's small dialogs decide without a window: the colour picker's palette, colour
// names and value line, the new-project checks, which recent and demo projects are offered, the
// plain text's write-back and the picture editor's caption and preview fit.

#include "designer/edit/RecentProjects.h"
#include "designer/props/PropValues.h"
#include "model/Picture.h"
#include "model/Primitives.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// ---- colour picker

inline constexpr int kPaletteRows = 7, kPaletteColumns = 10;
inline constexpr int kSwatchWidth = 35, kSwatchHeight = 30;
// The swatches' outline; a press on this colour picks nothing.
inline constexpr TColor kPaletteOutline = 0x7F7F7F;

// The palette, row 0 at the top, as 0x00BBGGRR.
TColor PaletteColor(int row, int column);
// The colour under a press at (x, y) of the palette; false on an outline or outside.
bool PaletteColorAt(int x, int y, TColor& color);

// The named colours are the sheet's (NamedColors, GetColorName).
inline constexpr TColor kColorNone = 0x1FFFFFFF;

// "R: r G: g B: b  HEX: XXXXXXXX": channels of the colour resolved, the hex of the stored value.
std::u16string ColorValueText(TColor color);

// ---- new project

struct TNewProjectProblem {
    enum TField { npNone, npFolder, npFileName } Field = npNone;
    std::u16string Text;
    std::u16string Caption;
};
// The OK checks in order; the first failure, or Field npNone.
TNewProjectProblem CheckNewProject(std::u16string_view folder, std::u16string_view fileName,
                                   const std::function<bool(std::u16string_view)>& folderExists);

// ---- recent and demo projects

struct TRecentRow {
    bool Demo = false;
    std::u16string Caption;    // the title, or "[Untitled]"
    std::u16string FileColumn; // the project's folder
    std::string ProjectFile;   // folder/autorun.vlrprj
};
// The rows of the recent dialog: recent entries, then demo entries (folders already resolved),
// each only while its project file exists.
std::vector<TRecentRow> RecentRows(const TRecentProjects& recent, const TRecentProjects& demo,
                                   const std::string& dataFileName,
                                   const std::function<bool(const std::string&)>& fileExists);

// ---- plain text

// The box's text as stored: each line followed by CR LF; a final line break ends the last line
// and starts none; an empty box gives no lines.
std::u16string TextWithCrLf(std::u16string_view boxText);
// The stored text as the box shows it: line breaks of any kind as LF.
std::u16string TextForBox(std::u16string_view stored);

// ---- picture editor

// "Kind  [w X h]", or "[None]".
std::u16string PictureCaption(const TPicture& picture, int width, int height);

struct TFitRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const TFitRect&, const TFitRect&) = default;
};
// Centred in the box: unscaled when it fits, else scaled down keeping the proportions
// (sizes truncated).
TFitRect FitPicture(int width, int height, int boxWidth, int boxHeight);

} // namespace vl
