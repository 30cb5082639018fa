/*
 * Pure rules behind the designer's dialogs, kept apart from any widget so the dialogs only show
 * their results. It covers picking from a fixed colour palette by pixel, colour text, checks on a
 * new project's folder and file name, and rows for the recent and demo project list. It also
 * converts memo text between stored CR/LF line ends and a box's LF line ends, and fits a picture
 * into a preview box. Each function depends only on its arguments and the palette table, and
 * callers pass in the file-system checks as callbacks.
 */
#include "designer/edit/DialogRules.h"

#include "app/Paths.h"
#include "app/ProjectPaths.h"
#include "gfx/Colors.h"
#include "model/Utf16.h"

#include <algorithm>
#include <cstdio>

namespace vl {

namespace {

// As red, green, blue; row 0 is the top row.
constexpr uint32_t kPalette[kPaletteRows][kPaletteColumns] = {
    {0xFFFFFF, 0xFFCCCC, 0xFFCC99, 0xFFFF99, 0xFFFFCC, 0x99FF99, 0x99FFFF, 0xCCFFFF, 0xCCCCFF,
     0xFFCCFF},
    {0xCCCCCC, 0xFF6666, 0xFF9966, 0xFFFF66, 0xFFFF33, 0x66FF99, 0x33FFFF, 0x66FFFF, 0x9999FF,
     0xFF99FF},
    {0xC0C0C0, 0xFF0000, 0xFF9900, 0xFFCC66, 0xFFFF00, 0x33FF33, 0x66CCCC, 0x33CCFF, 0x6666CC,
     0xCC66CC},
    {0x999999, 0xCC0000, 0xFF6600, 0xFFCC33, 0xFFCC00, 0x33CC00, 0x00CCCC, 0x3366FF, 0x6633FF,
     0xCC33CC},
    {0x666666, 0x990000, 0xCC6600, 0xCC9933, 0x999900, 0x009900, 0x339999, 0x3333FF, 0x6600CC,
     0x993399},
    {0x333333, 0x660000, 0x993300, 0x996633, 0x666600, 0x006600, 0x336666, 0x000099, 0x333399,
     0x663366},
    {0x000000, 0x330000, 0x663300, 0x663333, 0x333300, 0x003300, 0x003333, 0x000066, 0x330099,
     0x330033},
};

} // namespace

// Out-of-range rows or columns give colour 0 instead of reading outside the table.
TColor PaletteColor(int row, int column) {
    if (row < 0 || row >= kPaletteRows || column < 0 || column >= kPaletteColumns) return 0;
    const uint32_t rgb = kPalette[row][column];
    return MakeColor(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

// Maps a pixel inside the palette grid to its swatch, row = y / kSwatchHeight and column = x /
// kSwatchWidth. Points left of or above the grid, past its last row or column, or on a swatch's
// one-pixel border give false and leave color unchanged.
bool PaletteColorAt(int x, int y, TColor& color) {
    if (x < 0 || y < 0) return false;
    const int column = x / kSwatchWidth, row = y / kSwatchHeight;
    if (column >= kPaletteColumns || row >= kPaletteRows) return false;
    const int cx = x % kSwatchWidth, cy = y % kSwatchHeight;
    if (cx == 0 || cy == 0 || cx == kSwatchWidth - 1 || cy == kSwatchHeight - 1) return false;
    const TColor c = PaletteColor(row, column);
    // A swatch whose colour equals the outline colour cannot be picked either.
    if (c == kPaletteOutline) return false;
    color = c;
    return true;
}

// The R, G and B parts come from the resolved colour, but HEX prints the stored value, so a system
// colour shows its index form there.
std::u16string ColorValueText(TColor color) {
    // a system colour shows the current colour of its index
    const TColor rgb = color < 0 ? SystemColor(int(uint32_t(color) & 0xFF)) : color;
    char text[80];
    std::snprintf(text, sizeof text, "R: %d G: %d B: %d  HEX: %08X", ColorRed(rgb), ColorGreen(rgb),
                  ColorBlue(rgb), unsigned(uint32_t(color)));
    return FromUtf8(text);
}

namespace {

// Any code unit up to the space character counts as blank, control characters included.
std::u16string_view Trimmed(std::u16string_view text) {
    auto blank = [](char16_t c) { return c <= u' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

// The checks run in order and the first failure is returned with its message and the caption of
// the field to blame. The folder is tested for existence untrimmed. A default-constructed result
// means every check passed.
TNewProjectProblem CheckNewProject(std::u16string_view folder, std::u16string_view fileName,
                                   const std::function<bool(std::u16string_view)>& folderExists) {
    if (Trimmed(folder).empty())
        return {TNewProjectProblem::npFolder, u"Invalid folder name!", u"Project Folder"};
    if (!folderExists(folder))
        return {TNewProjectProblem::npFolder, u"The folder can not be found!", u"Project Folder"};
    const std::u16string_view name = Trimmed(fileName);
    if (name.empty() || !IsValidFileName(name))
        return {TNewProjectProblem::npFileName, u"Invalid file name!", u"File Name"};
    return {};
}

// Recent projects come first, then demo ones. An entry is skipped when its folder is empty or the
// data file is not found in it.
std::vector<TRecentRow> RecentRows(const TRecentProjects& recent, const TRecentProjects& demo,
                                   const std::string& dataFileName,
                                   const std::function<bool(const std::string&)>& fileExists) {
    std::vector<TRecentRow> rows;
    auto add = [&](const TRecentProjects& list, bool isDemo) {
        for (const TRecentProject& item : list.Items) {
            if (item.ProjectFolder.empty()) continue;
            std::string file = JoinPath(item.ProjectFolder, dataFileName);
            if (!fileExists(file)) continue;
            TRecentRow row;
            row.Demo = isDemo;
            row.Caption = item.ProjectName.empty() ? u"[Untitled]" : FromUtf8(item.ProjectName);
            row.FileColumn = FromUtf8(item.ProjectFolder);
            row.ProjectFile = std::move(file);
            rows.push_back(std::move(row));
        }
    };
    add(recent, false);
    add(demo, true);
    return rows;
}

// Turns CR LF and a lone CR into LF, so "a\r\nb\rc" becomes "a\nb\nc".
std::u16string TextForBox(std::u16string_view stored) {
    std::u16string text;
    text.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        const char16_t c = stored[i];
        if (c == u'\r') {
            text += u'\n';
            if (i + 1 < stored.size() && stored[i + 1] == u'\n') ++i;
        } else {
            text += c;
        }
    }
    return text;
}

// Normalizes first, then ends every line with CR LF, the last one included. "a" and "a\n" both
// give "a\r\n", and empty text stays empty.
std::u16string TextWithCrLf(std::u16string_view boxText) {
    const std::u16string text = TextForBox(boxText);
    std::u16string out;
    out.reserve(text.size() + text.size() / 8 + 2);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        out.append(text, start, end - start);
        out += u"\r\n";
        start = end + 1;
    }
    return out;
}

// The size shown is the one passed in, not read from the picture.
std::u16string PictureCaption(const TPicture& picture, int width, int height) {
    if (picture.Empty()) return u"[None]";
    return PictureDisplayName(picture) + u"  [" + FromUtf8(std::to_string(width)) + u" X " +
           FromUtf8(std::to_string(height)) + u"]";
}

// Shrinks a picture that overflows the box, keeping its aspect ratio, and never enlarges it, then
// centres it. Any non-positive size gives an empty rect. For example, 400x200 in a 100x100 box
// gives 40000 > 20000, so w = 100 and h = 50, placed at (0, 25).
TFitRect FitPicture(int width, int height, int boxWidth, int boxHeight) {
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return {};
    int w = width, h = height;
    if (w > boxWidth || h > boxHeight) {
        // the smaller of the two scales, in exact integer arithmetic
        if (int64_t(width) * boxHeight > int64_t(height) * boxWidth) {
            w = boxWidth;
            h = int(int64_t(height) * boxWidth / width);
        } else {
            h = boxHeight;
            w = int(int64_t(width) * boxHeight / height);
        }
        // Very thin pictures could round a side down to 0, so each side is kept at least 1.
        w = std::max(w, 1);
        h = std::max(h, 1);
    }
    return {(boxWidth - w) / 2, (boxHeight - h) / 2, w, h};
}

} // namespace vl
