#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// An installed font file chosen for a stored face name.
struct TFontFace {
    std::string FileName;
    int FaceIndex = 0;
    std::string Family;  // the family as the file names it
    bool Bold = false;   // the face itself is bold (semi-bold or heavier)
    bool Italic = false; // the face itself is italic or oblique

    bool operator==(const TFontFace&) const = default;
};

// The best installed face for a stored face name such as "Tahoma" or "Times New Roman", with
// bold and italic as asked. Names we know map to metric-compatible or look-alike families;
// any other name that is not installed falls back to DejaVu Sans. When nothing usable is
// installed at all, FileName is empty. Results are cached: the reference stays valid for the
// life of the process.
const TFontFace& FindFontFace(std::u16string_view name, bool bold, bool italic);

// Begins the system's font set-up in the background, for a program about to show text; the
// first lookup waits for it, as does AwaitFontLookup.
void PrepareFontLookup();
void AwaitFontLookup();

// A face that has a glyph for ch, for text the chosen face cannot show; close to the face that
// FindFontFace gives when possible. Null when no installed font has the character.
const TFontFace* FindFallbackFace(std::u16string_view name, bool bold, bool italic, char32_t ch);

// The families asked for, in order of preference, when name is not installed itself.
std::vector<std::string> FontSubstitutes(std::u16string_view name);

// A stored size is points at 96 dpi: the em is round(points × 96 / 72) pixels. A negative
// size is the toolkit's way of storing a positive height, which means the whole character
// cell (ascent + descent) in pixels rather than the em.
struct TFontPixelSize {
    int Pixels = 0;
    bool CellHeight = false;
    bool operator==(const TFontPixelSize&) const = default;
};
// Beyond this a line of glyphs takes seconds to draw (the anti-aliased text draws at up to four
// times the size), and is larger than any form shows anyway.
constexpr int kMaxGlyphPixels = 600;
TFontPixelSize FontPixelSize(int32_t size);

} // namespace vl
