// Font lookup through the system's font list. A face is named by its family, which GDI opens
// itself: FileName holds the family and FaceIndex the style it was found in (1 bold, 2 italic),
// so that the text engine's caches keep the styles apart.
#include "gfx/FontMatch.h"
#include "model/Utf16.h"

#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

namespace vl {

namespace {

struct TStyle {
    LONG Weight = FW_NORMAL;
    bool Italic = false;
};

int CALLBACK OnFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data) {
    // we draw outlines: raster fonts cannot give them
    if (type & TRUETYPE_FONTTYPE)
        reinterpret_cast<std::vector<TStyle>*>(data)->push_back(
            {font->lfWeight, font->lfItalic != 0});
    return 1;
}

std::wstring Wide(const std::string& utf8) {
    std::u16string u16 = FromUtf8(utf8);
    return std::wstring(u16.begin(), u16.end());
}

// The styles the family is installed in; none when it is not installed.
std::vector<TStyle> Styles(const std::wstring& family) {
    std::vector<TStyle> styles;
    if (family.empty() || family.size() >= LF_FACESIZE) return styles;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return styles;
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    std::wmemcpy(query.lfFaceName, family.c_str(), family.size());
    EnumFontFamiliesExW(dc, &query, OnFace, reinterpret_cast<LPARAM>(&styles), 0);
    DeleteDC(dc);
    return styles;
}

bool HasCharacter(const std::wstring& family, bool bold, bool italic, char32_t ch) {
    // characters beyond the first plane need a font's cmap, which this check cannot read
    if (ch > 0xFFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    HFONT font = CreateFontW(-32, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY, DEFAULT_PITCH, family.c_str());
    WORD index = 0xFFFF;
    if (font) {
        HGDIOBJ old = SelectObject(dc, font);
        wchar_t text = wchar_t(ch);
        if (GetGlyphIndicesW(dc, &text, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
            index = 0xFFFF;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
    return index != 0xFFFF;
}

} // namespace

void PrepareFontMatching() {}
void AwaitFontMatching() {}

TFontFace MatchFace(std::u16string_view name, bool bold, bool italic, char32_t ch) {
    std::vector<std::string> families;
    std::string asked = Trimmed(ToUtf8(name));
    if (!asked.empty()) families.push_back(asked);
    for (std::string& family : FontSubstitutes(name))
        families.push_back(std::move(family));
    for (const std::string& family : families) {
        const std::wstring wide = Wide(family);
        std::vector<TStyle> styles = Styles(wide);
        if (styles.empty()) continue;
        TFontFace face;
        face.Family = family;
        face.FileName = family;
        for (const TStyle& style : styles) {
            if (bold && style.Weight >= FW_SEMIBOLD) face.Bold = true;
            if (italic && style.Italic) face.Italic = true;
        }
        if (ch != 0 && !HasCharacter(wide, face.Bold, face.Italic, ch)) continue;
        face.FaceIndex = (face.Bold ? 1 : 0) | (face.Italic ? 2 : 0);
        return face;
    }
    return {};
}

} // namespace vl
