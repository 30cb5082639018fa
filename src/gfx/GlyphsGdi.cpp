// Glyphs through GDI: GetGlyphOutlineW's 65-level coverage, from the family FontMatchGdi chose.
#include "gfx/GlyphBackend.h"
#include "model/Utf16.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <windows.h>

namespace vl::glyphs {

// One family at one em, in the four styles the engine may ask for (bold and oblique made up by
// GDI where the family lacks them), on a memory DC of its own.
struct TNativeFace {
    // The name handed to CreateFontW as the face name; MakeFace fills it from the TFontFace's
    // FileName.
    std::wstring Family;
    int Em = 0;
    // The family's own styles: Font asks GDI for bold or italic when either these or the synthetic
    // flags say so.
    bool Bold = false;
    bool Italic = false;
    HDC Dc = nullptr;
    // What the DC held before its first selection here; the deleter puts it back so that none of
    // Fonts is still selected when it is deleted.
    HGDIOBJ Original = nullptr;
    // Made on demand by Font and indexed by synth & 3: 0 plain, 1 bold, 2 oblique, 3 both,
    // following kSynthBold and kSynthOblique.
    HFONT Fonts[4] = {};
    // Set on the first Kerning call even if the read fails, so the pairs are read at most once;
    // Pairs maps glyph-index pairs to amounts.
    bool PairsRead = false;
    std::map<std::pair<unsigned, unsigned>, int> Pairs;

    HFONT Font(uint8_t synth) {
        // The negative height asks GDI for a font whose em, not cell, is Em pixels. A font that
        // cannot be made stays null and is tried again on the next call.
        HFONT& font = Fonts[synth & 3];
        if (!font)
            font = CreateFontW(-Em, 0, 0, 0, Bold || (synth & kSynthBold) ? FW_BOLD : FW_NORMAL,
                               Italic || (synth & kSynthOblique), FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                               DEFAULT_PITCH, Family.c_str());
        return font;
    }
    bool Select(uint8_t synth) {
        HFONT font = Font(synth);
        if (!font) return false;
        HGDIOBJ previous = SelectObject(Dc, font);
        // Only the first previous object is kept: later selections return this face's own fonts,
        // which the deleter frees itself.
        if (!Original) Original = previous;
        return true;
    }
};

void TNativeFaceDelete::operator()(TNativeFace* face) const {
    if (face->Dc) {
        if (face->Original) SelectObject(face->Dc, face->Original);
        DeleteDC(face->Dc);
    }
    for (HFONT font : face->Fonts)
        if (font) DeleteObject(font);
    delete face;
}

namespace {

// Converts through UTF-16 and copies each code unit, which fits the 16-bit wchar_t of Windows.
std::wstring Wide(const std::string& utf8) {
    std::u16string u16 = FromUtf8(utf8);
    return std::wstring(u16.begin(), u16.end());
}

TNativeFacePtr MakeFace(const TFontFace& file, int em) {
    TNativeFacePtr face(new TNativeFace);
    face->Family = Wide(file.FileName);
    face->Em = std::max(1, em);
    face->Bold = file.Bold;
    face->Italic = file.Italic;
    face->Dc = CreateCompatibleDC(nullptr);
    // LF_FACESIZE counts the terminator, so the name must be shorter. The deleter releases a
    // failed face and copes with a null DC.
    if (!face->Dc || face->Family.empty() || face->Family.size() >= LF_FACESIZE || !face->Select(0))
        return nullptr;
    return face;
}

// FIXED is fract then value, so {0, 1} is 1.0 and this matrix leaves the glyph unturned.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

FIXED Fixed(double value) {
    // 16.16 with the integer part floored by the shift: -0.5 gives v = -32768, value -1 and fract
    // 0x8000, which is -1 + 0.5.
    long v = std::lround(value * 65536);
    FIXED f;
    f.value = short(v >> 16);
    f.fract = WORD(v & 0xFFFF);
    return f;
}

// The glyph's 65-level bitmap: rows top-down, DWORD-aligned. Empty for a glyph without ink.
bool GrayBitmap(TNativeFace& face, unsigned index, uint8_t synth, const MAT2& matrix,
                GLYPHMETRICS& metrics, std::vector<uint8_t>& bits) {
    if (!face.Select(synth)) return false;
    const UINT format = GGO_GRAY8_BITMAP | GGO_GLYPH_INDEX;
    // The first call passes no buffer and returns the size needed. A size of 0 means a glyph
    // without ink; its metrics are still filled, and it returns true with empty bits.
    DWORD size = GetGlyphOutlineW(face.Dc, index, format, &metrics, 0, nullptr, &matrix);
    if (size == GDI_ERROR) return false;
    bits.assign(size, 0);
    if (size > 0 &&
        GetGlyphOutlineW(face.Dc, index, format, &metrics, size, bits.data(), &matrix) == GDI_ERROR)
        return false;
    return true;
}

uint8_t Coverage(uint8_t level) {
    // GGO_GRAY8_BITMAP gives levels 0 to 64: 64 maps to 255 and 32 to 127.
    return uint8_t(std::min(64, int(level)) * 255 / 64);
}

} // namespace

int EmForCell(const TFontFace& file, int cellPixels) {
    // a positive height asks GDI for the cell; what is left without the internal leading is the em
    TNativeFacePtr face = MakeFace(file, 1);
    // MakeFace at em 1 serves only for its DC and its checks of the family name.
    if (!face) return cellPixels;
    HFONT font =
        CreateFontW(std::max(1, cellPixels), 0, 0, 0, file.Bold ? FW_BOLD : FW_NORMAL, file.Italic,
                    FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                    ANTIALIASED_QUALITY, DEFAULT_PITCH, face->Family.c_str());
    if (!font) return cellPixels;
    HGDIOBJ old = SelectObject(face->Dc, font);
    TEXTMETRICW metrics{};
    int em = cellPixels;
    // A cell of 20 with an internal leading of 3 gives an em of 17. Any failure returns the cell
    // size itself.
    if (GetTextMetricsW(face->Dc, &metrics))
        em = std::max(1, int(metrics.tmHeight - metrics.tmInternalLeading));
    SelectObject(face->Dc, old);
    DeleteObject(font);
    return em;
}

TNativeFacePtr OpenFace(const TFontFace& file, int em, TFaceMetrics& metrics) {
    TNativeFacePtr face = MakeFace(file, em);
    if (!face) return nullptr;
    // Outline metrics exist only for outline fonts, so other faces and any failure give null. The
    // plain style that MakeFace selected is the one measured.
    UINT size = GetOutlineTextMetricsW(face->Dc, 0, nullptr);
    if (size == 0) return nullptr;
    std::vector<uint8_t> buffer(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(face->Dc, size, otm) == 0) return nullptr;
    const TEXTMETRICW& tm = otm->otmTextMetrics;
    metrics.EmPixels = face->Em;
    metrics.Ascent = int(tm.tmAscent);
    metrics.Descent = int(tm.tmDescent);
    if (metrics.Ascent + metrics.Descent <= 0) metrics.Ascent = 1;
    metrics.AveCharWidth = std::max(1, int(tm.tmAveCharWidth));
    metrics.Kerning = GetKerningPairsW(face->Dc, 0, nullptr) > 0;

    // the same rules as for the font files' own tables: the underline clear of the baseline and
    // inside the descent
    metrics.UnderlineThickness = std::max(1, int(otm->otmsUnderscoreSize));
    // GDI's position is measured above the baseline, so its negation is the distance below. With
    // descent 4, thickness 1 and position -2: centre 2, offset min(2, 3) = 2.
    int centre = otm->otmsUnderscorePosition != 0 ? -int(otm->otmsUnderscorePosition)
                                                  : std::max(1, metrics.Descent / 2);
    int offset = centre - metrics.UnderlineThickness / 2;
    offset = std::min(offset, metrics.Descent - metrics.UnderlineThickness);
    metrics.UnderlineOffset = std::max(1, offset);
    metrics.StrikeThickness = std::max(1, int(otm->otmsStrikeoutSize));
    int strike =
        otm->otmsStrikeoutPosition > 0 ? int(otm->otmsStrikeoutPosition) : face->Em * 3 / 10;
    metrics.StrikeOffset = std::max(metrics.StrikeThickness, strike);
    return face;
}

unsigned GlyphIndex(TNativeFace& face, char32_t ch) {
    // A single wchar_t holds only non-surrogate code points up to 0xFFFF; any other character has
    // no glyph here. The plain style is the one asked.
    if (ch > 0xFFFF || (ch >= 0xD800 && ch <= 0xDFFF) || !face.Select(0)) return 0;
    wchar_t text = wchar_t(ch);
    WORD index = 0xFFFF;
    if (GetGlyphIndicesW(face.Dc, &text, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return 0;
    // GGI_MARK_NONEXISTING_GLYPHS marks a missing glyph as 0xFFFF, which becomes the 0 the engine
    // expects.
    return index == 0xFFFF ? 0 : index;
}

int Kerning(TNativeFace& face, unsigned left, unsigned right) {
    if (!face.PairsRead) {
        // GDI gives the pairs by character; the engine asks by glyph
        face.PairsRead = true;
        if (face.Select(0)) {
            DWORD count = GetKerningPairsW(face.Dc, 0, nullptr);
            std::vector<KERNINGPAIR> pairs(count);
            if (count > 0 && GetKerningPairsW(face.Dc, count, pairs.data()) == count)
                for (const KERNINGPAIR& pair : pairs) {
                    // Each character pair becomes a glyph pair. Pairs whose characters lack a
                    // glyph are dropped, and a later pair for the same glyphs replaces an earlier
                    // one.
                    unsigned a = GlyphIndex(face, pair.wFirst), b = GlyphIndex(face, pair.wSecond);
                    if (a && b) face.Pairs[{a, b}] = pair.iKernAmount;
                }
        }
    }
    auto it = face.Pairs.find({left, right});
    return it == face.Pairs.end() ? 0 : it->second;
}

TGlyphImage RenderGlyph(TNativeFace& face, const TFaceMetrics&, unsigned index, uint8_t synth) {
    TGlyphImage image;
    GLYPHMETRICS gm{};
    std::vector<uint8_t> bits;
    if (!GrayBitmap(face, index, synth, kIdentity, gm, bits)) return image;
    // The advance is kept even when no bitmap follows, so a glyph without ink still moves the pen.
    image.Advance = gm.gmCellIncX;
    if (bits.empty()) return image;
    image.Width = int(gm.gmBlackBoxX);
    image.Height = int(gm.gmBlackBoxY);
    image.Left = gm.gmptGlyphOrigin.x;
    image.Top = gm.gmptGlyphOrigin.y;
    // Rows are padded to four bytes: a width of 5 has a pitch of 8.
    const size_t pitch = (size_t(image.Width) + 3) & ~size_t(3);
    if (pitch * size_t(image.Height) > bits.size())
        return TGlyphImage{{}, 0, 0, 0, 0, image.Advance};
    image.Coverage.resize(size_t(image.Width) * size_t(image.Height));
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            image.Coverage[size_t(y) * size_t(image.Width) + size_t(x)] =
                Coverage(bits[size_t(y) * pitch + size_t(x)]);
    return image;
}

void DrawTurnedGlyph(const TGrayRaster& raster, TNativeFace& face, const TFaceMetrics&,
                     unsigned index, uint8_t synth, double x, double y, double cos, double sin) {
    // counter-clockwise in the glyph's space, whose y goes up
    const MAT2 turn = {Fixed(cos), Fixed(sin), Fixed(-sin), Fixed(cos)};
    GLYPHMETRICS gm{};
    std::vector<uint8_t> bits;
    if (!GrayBitmap(face, index, synth, turn, gm, bits) || bits.empty()) return;
    const int width = int(gm.gmBlackBoxX), height = int(gm.gmBlackBoxY);
    const size_t pitch = (size_t(width) + 3) & ~size_t(3);
    if (pitch * size_t(height) > bits.size()) return;
    // The glyph origin gives the box's top-left relative to the pen with y going up, so the raster
    // row of the box's top is y minus it. The loops start at max(0, -top) and stop at the raster's
    // edge, so rows and columns outside the raster are skipped.
    const int left = int(std::lround(x)) + gm.gmptGlyphOrigin.x;
    const int top = int(std::lround(y)) - gm.gmptGlyphOrigin.y;
    for (int r = std::max(0, -top); r < height && top + r < raster.Height; ++r) {
        uint8_t* dst = raster.Bits + size_t(top + r) * size_t(raster.Stride);
        for (int c = std::max(0, -left); c < width && left + c < raster.Width; ++c)
            dst[left + c] = std::max(dst[left + c], Coverage(bits[size_t(r) * pitch + size_t(c)]));
    }
}

void FillQuad(const TGrayRaster& raster, const double (&corners)[4][2]) {
    // 4 × 4 samples a pixel, inside when on the same side of all four edges
    double xMin = corners[0][0], xMax = xMin, yMin = corners[0][1], yMax = yMin;
    for (const auto& p : corners) {
        xMin = std::min(xMin, p[0]);
        xMax = std::max(xMax, p[0]);
        yMin = std::min(yMin, p[1]);
        yMax = std::max(yMax, p[1]);
    }
    // The bounding box, clipped to the raster; a quad wholly outside leaves the loops empty.
    const int x0 = std::max(0, int(std::floor(xMin))),
              x1 = std::min(raster.Width, int(std::ceil(xMax)));
    const int y0 = std::max(0, int(std::floor(yMin))),
              y1 = std::min(raster.Height, int(std::ceil(yMax)));
    auto side = [&](int i, double px, double py) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % 4];
        // The cross product of edge i and the point; its sign tells which side of that edge the
        // point lies on.
        return (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
    };
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = raster.Bits + size_t(y) * size_t(raster.Stride);
        for (int x = x0; x < x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
                    bool negative = false, positive = false;
                    for (int i = 0; i < 4; ++i) {
                        const double s = side(i, px, py);
                        negative |= s < 0;
                        positive |= s > 0;
                    }
                    // A sample is inside when no two edges put it on opposite sides, which holds
                    // for a convex quad of either winding. A sample exactly on an edge counts as
                    // inside.
                    inside += !(negative && positive);
                }
            // All 16 samples inside give 255; 8 give 127.
            row[x] = std::max(row[x], uint8_t(inside * 255 / 16));
        }
    }
}

} // namespace vl::glyphs
