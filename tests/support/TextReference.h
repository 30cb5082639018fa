#pragma once

// One line of text as Linux draws it (coverage from DrawTextGray) with the font's metrics, for
// the Windows build to draw the same line through its own glyphs and compare. The cases are
// shared so that both sides draw exactly the same thing; the file holds a text header and the
// raster's bytes:
//   extent W H ascent A descent D raster RW RH
//   RW*RH bytes, rows top-down

#include "gfx/TextRender.h"

#include <sstream>
#include <string>
#include <vector>

namespace vl::test {

struct TTextCase {
    const char* Name;
    const char16_t* Face;
    int32_t Size; // as stored: points, or a negative cell height
    uint8_t Style;
    int Escapement; // tenths of a degree
    const char16_t* Text;
};

// Faces by the names menus store; each maps to a family both systems have under Wine.
inline const std::vector<TTextCase>& TextCases() {
    static const std::vector<TTextCase> cases = {
        {"arial-12", u"Arial", 12, 0, 0, u"Hello, World! 0123456789"},
        {"arial-8", u"Arial", 8, 0, 0, u"Small print: (a+b)*c"},
        {"arial-cell-40", u"Arial", -40, 0, 0, u"Cell Wg"},
        {"times-bold-italic-14", u"Times New Roman", 14, fsBold | fsItalic, 0, u"Bold Italic Text"},
        {"courier-underline-10", u"Courier New", 10, fsUnderline, 0, u"mono_spaced = 42;"},
        {"tahoma-strike-9", u"Tahoma", 9, fsStrikeOut, 0, u"Struck through"},
        {"verdana-bold-16", u"Verdana", 16, fsBold, 0, u"AVAWAY Tofu"},
        {"arial-turned-90", u"Arial", 16, 0, 900, u"Upwards"},
        {"arial-turned-30", u"Arial", 16, fsUnderline, 300, u"Slanted line"},
    };
    return cases;
}

struct TTextReference {
    TTextSize Extent;
    int Ascent = 0;
    int Descent = 0;
    int Width = 0, Height = 0;
    std::vector<uint8_t> Raster;
};

inline TFont CaseFont(const TTextCase& c) {
    TFont font;
    font.Name = c.Face;
    font.Size = c.Size;
    font.Style = c.Style;
    return font;
}

// Draws the case on a raster with room on every side, the line's corner in its middle so that
// turned lines fit too.
inline TTextReference DrawCase(const TTextCase& c) {
    TTextReference r;
    const TFont font = CaseFont(c);
    const TFontPixelSize size = FontPixelSize(c.Size);
    r.Extent = TextExtentAt(font, size, c.Text);
    const TTextMetrics metrics = GetTextMetrics(font);
    r.Ascent = metrics.Ascent;
    r.Descent = metrics.Descent;
    // from the case alone, so that both systems draw on the same raster
    const int reach = (size.Pixels + 2) * int(std::char_traits<char16_t>::length(c.Text) + 2);
    r.Width = r.Height = 2 * reach;
    r.Raster.assign(size_t(r.Width) * size_t(r.Height), 0);
    DrawTextGray({r.Raster.data(), r.Width, r.Height, r.Width}, font, size, c.Escapement, reach,
                 reach, c.Text);
    return r;
}

inline std::string WriteTextReference(const TTextReference& r) {
    std::ostringstream out;
    out << "extent " << r.Extent.Width << " " << r.Extent.Height << " ascent " << r.Ascent
        << " descent " << r.Descent << " raster " << r.Width << " " << r.Height << "\n";
    out.write(reinterpret_cast<const char*>(r.Raster.data()), std::streamsize(r.Raster.size()));
    return out.str();
}

inline bool ReadTextReference(const std::string& text, TTextReference& r) {
    std::istringstream in(text);
    std::string word[4];
    if (!(in >> word[0] >> r.Extent.Width >> r.Extent.Height >> word[1] >> r.Ascent >> word[2] >>
          r.Descent >> word[3] >> r.Width >> r.Height) ||
        r.Width <= 0 || r.Height <= 0 || r.Width > 8192 || r.Height > 8192)
        return false;
    in.get();
    r.Raster.resize(size_t(r.Width) * size_t(r.Height));
    return bool(
        in.read(reinterpret_cast<char*>(r.Raster.data()), std::streamsize(r.Raster.size())));
}

} // namespace vl::test
