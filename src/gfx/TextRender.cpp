#include "gfx/TextRender.h"

#include "gfx/Colors.h"
#include "gfx/FontLookup.h"
#include "gfx/GlyphBackend.h"
#include "model/Utf16.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vl {

namespace {

using glyphs::kSynthBold;
using glyphs::kSynthOblique;
using glyphs::TGlyphImage;

constexpr size_t kGlyphBudget = 16 << 20; // coverage bytes cached per sized face

// One face at one pixel size with its glyph images.
struct TSizedFace : glyphs::TFaceMetrics {
    glyphs::TNativeFacePtr Native;
    std::unordered_map<uint64_t, TGlyphImage> Glyphs;
    size_t CachedBytes = 0;
};

class TTextEngine {
public:
    std::mutex Mutex;

    // Null when the file cannot be opened at that size.
    TSizedFace* Face(const TFontFace& file, TFontPixelSize size) {
        if (file.FileName.empty()) return nullptr;
        int em = size.CellHeight ? EmForCell(file, size.Pixels) : size.Pixels;
        auto key = std::make_tuple(file.FileName, file.FaceIndex, em);
        auto it = FFaces.find(key);
        if (it != FFaces.end()) return it->second.get();
        auto sized = std::make_unique<TSizedFace>();
        sized->Native = glyphs::OpenFace(file, em, *sized);
        if (!sized->Native) {
            FFaces.emplace(key, nullptr);
            return nullptr;
        }
        return FFaces.emplace(key, std::move(sized)).first->second.get();
    }

    const TGlyphImage& Glyph(TSizedFace& sized, unsigned index, uint8_t synth) {
        uint64_t key = uint64_t(index) << 8 | synth;
        auto it = sized.Glyphs.find(key);
        if (it != sized.Glyphs.end()) return it->second;
        TGlyphImage image = glyphs::RenderGlyph(*sized.Native, sized, index, synth);
        // Huge sizes (a damaged record asks for any) must not hoard memory: past the budget the
        // face starts over. Callers use a glyph before asking for the next one.
        if (sized.CachedBytes + image.Coverage.size() > kGlyphBudget) {
            sized.Glyphs.clear();
            sized.CachedBytes = 0;
        }
        sized.CachedBytes += image.Coverage.size();
        return sized.Glyphs.emplace(key, std::move(image)).first->second;
    }

private:
    int EmForCell(const TFontFace& file, int cellPixels) {
        auto key = std::make_tuple(file.FileName, file.FaceIndex, cellPixels);
        auto it = FCellEms.find(key);
        if (it != FCellEms.end()) return it->second;
        int em = glyphs::EmForCell(file, cellPixels);
        FCellEms.emplace(key, em);
        return em;
    }

    std::map<std::tuple<std::string, int, int>, std::unique_ptr<TSizedFace>> FFaces;
    std::map<std::tuple<std::string, int, int>, int> FCellEms;
};

TTextEngine& Engine() {
    static TTextEngine engine;
    return engine;
}

// A font as resolved on this machine.
struct TResolvedFont {
    TSizedFace* Primary = nullptr;
    uint8_t PrimarySynth = 0;
    std::u16string_view Name;
    bool Bold = false;
    bool Italic = false;
    uint32_t Color = 0xFF000000;
    bool Underline = false;
    bool StrikeOut = false;
    int Ascent = 0;
    int Descent = 0;
    int LineHeight = 0;
    int AveCharWidth = 0;
};

uint8_t SynthFor(const TFontFace& face, bool bold, bool italic) {
    return uint8_t((bold && !face.Bold ? kSynthBold : 0) |
                   (italic && !face.Italic ? kSynthOblique : 0));
}

// Call with the engine locked.
TResolvedFont Resolve(const TFont& font, TFontPixelSize size) {
    TResolvedFont r;
    r.Name = font.Name;
    r.Bold = font.Style & fsBold;
    r.Italic = font.Style & fsItalic;
    r.Underline = font.Style & fsUnderline;
    r.StrikeOut = font.Style & fsStrikeOut;
    r.Color = ColorToArgb(font.Color);
    const TFontFace* face = &FindFontFace(font.Name, r.Bold, r.Italic);
    r.Primary = Engine().Face(*face, size);
    if (!r.Primary) {
        // a broken file: the general fallback
        face = &FindFontFace(u"", r.Bold, r.Italic);
        r.Primary = Engine().Face(*face, size);
    }
    if (!r.Primary) return r;
    r.PrimarySynth = SynthFor(*face, r.Bold, r.Italic);
    r.Ascent = r.Primary->Ascent;
    r.Descent = r.Primary->Descent;
    r.LineHeight = r.Ascent + r.Descent;
    r.AveCharWidth = r.Primary->AveCharWidth;
    return r;
}

TResolvedFont Resolve(const TFont& font) {
    return Resolve(font, FontPixelSize(font.Size));
}

struct TCell {
    TSizedFace* Face = nullptr; // null: nothing to draw
    unsigned Glyph = 0;
    uint8_t Synth = 0;
    int Advance = 0;
    bool Space = false;
    bool Tab = false;
    bool Break = false; // end of a paragraph
    bool Prefixed = false;
};

TCell MakeCell(const TResolvedFont& font, char32_t ch) {
    TCell cell;
    if (ch == '\t') {
        cell.Tab = true;
        return cell;
    }
    if (ch < 0x20 || ch == 0x7F) return cell; // controls take no room
    TTextEngine& engine = Engine();
    unsigned glyph = glyphs::GlyphIndex(*font.Primary->Native, ch);
    cell.Face = font.Primary;
    cell.Glyph = glyph;
    cell.Synth = font.PrimarySynth;
    if (glyph == 0) {
        // the system links other fonts in for characters a face lacks; so do we
        if (const TFontFace* other = FindFallbackFace(font.Name, font.Bold, font.Italic, ch)) {
            TSizedFace* sized = engine.Face(*other, {font.Primary->EmPixels, false});
            unsigned index = sized ? glyphs::GlyphIndex(*sized->Native, ch) : 0;
            if (index != 0) {
                cell.Face = sized;
                cell.Glyph = index;
                cell.Synth = SynthFor(*other, font.Bold, font.Italic);
            }
        }
    }
    cell.Advance = engine.Glyph(*cell.Face, cell.Glyph, cell.Synth).Advance;
    cell.Space = ch == ' ';
    return cell;
}

// Text to cells. CR LF, LF and CR become one break cell unless singleLine, where they take no
// room. With prefixes an '&' marks the next character and "&&" is one '&'.
std::vector<TCell> MakeCells(const TResolvedFont& font, std::u16string_view text, bool singleLine,
                             bool prefixes) {
    std::vector<TCell> cells;
    cells.reserve(text.size());
    size_t i = 0;
    bool prefixNext = false;
    while (i < text.size()) {
        char32_t ch = NextCodePoint(text, i);
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i < text.size() && text[i] == '\n') ++i;
            TCell cell;
            cell.Break = !singleLine;
            cells.push_back(cell);
            prefixNext = false;
            continue;
        }
        if (prefixes && ch == '&' && !prefixNext) {
            prefixNext = true;
            continue;
        }
        TCell cell = MakeCell(font, ch);
        cell.Prefixed = prefixNext && ch != '&';
        prefixNext = false;
        cells.push_back(cell);
    }
    return cells;
}

struct TLayout {
    const std::vector<TCell>& Cells;
    int TabWidth; // 0: tabs take no room

    int Kerning(size_t previous, size_t k) const {
        const TCell& a = Cells[previous];
        const TCell& b = Cells[k];
        if (!a.Face || a.Face != b.Face || !a.Face->Kerning || a.Synth != b.Synth) return 0;
        return glyphs::Kerning(*a.Face->Native, a.Glyph, b.Glyph);
    }

    // Places cell k after the pen position x (previous is the cell before it on the line, or
    // npos); returns where the pen goes next, and the cell's own position in at.
    int Step(size_t previous, size_t k, int x, int& at) const {
        const TCell& cell = Cells[k];
        if (cell.Tab) {
            at = x;
            return TabWidth > 0 ? (std::max(0, x) / TabWidth + 1) * TabWidth : x;
        }
        at = x + (previous != npos ? Kerning(previous, k) : 0);
        return at + cell.Advance;
    }

    int Width(size_t from, size_t to) const {
        int x = 0, at = 0;
        for (size_t k = from; k < to; ++k)
            x = Step(k == from ? npos : k - 1, k, x, at);
        return x;
    }

    static constexpr size_t npos = size_t(-1);
};

struct TLine {
    size_t From = 0;
    size_t To = 0;
    int Width = 0;
};

// Greedy breaking of one paragraph [from, to): at the last space run that still fits, or
// between characters when a single word is wider than the line. A line keeps at least one
// character, and spaces at a break are dropped.
void WrapParagraph(const TLayout& layout, size_t from, size_t to, int maxWidth,
                   std::vector<TLine>& lines) {
    const std::vector<TCell>& cells = layout.Cells;
    size_t start = from;
    for (;;) {
        int x = 0, at = 0;
        size_t breakAt = TLayout::npos;
        int widthAtBreak = 0;
        bool broke = false;
        for (size_t k = start; k < to; ++k) {
            size_t previous = k == start ? TLayout::npos : k - 1;
            if (cells[k].Space) {
                if (k > start && !cells[k - 1].Space) {
                    breakAt = k;
                    widthAtBreak = x;
                }
                x = layout.Step(previous, k, x, at);
                continue;
            }
            int next = layout.Step(previous, k, x, at);
            if (next > maxWidth && k > start) {
                if (breakAt != TLayout::npos) {
                    lines.push_back({start, breakAt, widthAtBreak});
                    start = breakAt;
                    while (start < to && cells[start].Space)
                        ++start;
                } else {
                    lines.push_back({start, k, x});
                    start = k;
                }
                broke = true;
                break;
            }
            x = next;
        }
        if (!broke) {
            lines.push_back({start, to, x});
            return;
        }
        if (start >= to) return;
    }
}

std::vector<TLine> BreakLines(const TLayout& layout, bool singleLine, bool wordBreak,
                              int maxWidth) {
    const std::vector<TCell>& cells = layout.Cells;
    std::vector<TLine> lines;
    if (singleLine) {
        lines.push_back({0, cells.size(), layout.Width(0, cells.size())});
        return lines;
    }
    size_t from = 0;
    while (from < cells.size()) {
        size_t to = from;
        while (to < cells.size() && !cells[to].Break)
            ++to;
        if (wordBreak && to > from)
            WrapParagraph(layout, from, to, maxWidth, lines);
        else
            lines.push_back({from, to, layout.Width(from, to)});
        // a break at the very end starts no further line
        from = to + 1;
    }
    return lines;
}

// Straight alpha: the colour is the text composited over what is there, weighted by the
// coverage and the pixel's own alpha, so glyph edges on a transparent image keep the text
// colour instead of darkening towards the transparent black. The alpha becomes the larger of
// the pixel's alpha and the coverage: text then shows on transparent images, opaque areas stay
// opaque, and the soft edges never make a translucent area less transparent than the text is.
inline void BlendPixel(uint32_t& pixel, unsigned coverage, uint32_t color, bool keepAlpha) {
    if (coverage == 0) return;
    unsigned a = AlphaOf(pixel);
    unsigned r, g, b, alpha;
    if (keepAlpha || a == 255) {
        unsigned back = 255 - coverage;
        r = (RedOf(color) * coverage + RedOf(pixel) * back + 127) / 255;
        g = (GreenOf(color) * coverage + GreenOf(pixel) * back + 127) / 255;
        b = (BlueOf(color) * coverage + BlueOf(pixel) * back + 127) / 255;
        alpha = a;
    } else {
        unsigned front = coverage * 255, back = a * (255 - coverage), sum = front + back;
        r = (RedOf(color) * front + RedOf(pixel) * back + sum / 2) / sum;
        g = (GreenOf(color) * front + GreenOf(pixel) * back + sum / 2) / sum;
        b = (BlueOf(color) * front + BlueOf(pixel) * back + sum / 2) / sum;
        alpha = std::max(a, coverage);
    }
    pixel = Argb(uint8_t(alpha), uint8_t(r), uint8_t(g), uint8_t(b));
}

struct TPainter {
    Bitmap32& Target;
    TRect Clip; // already inside the image
    uint32_t Color;
    bool KeepAlpha;

    void Glyph(const TGlyphImage& glyph, int penX, int baseline) {
        int left = penX + glyph.Left, top = baseline - glyph.Top;
        int x0 = std::max(left, Clip.Left), x1 = std::min(left + glyph.Width, Clip.Right);
        int y0 = std::max(top, Clip.Top), y1 = std::min(top + glyph.Height, Clip.Bottom);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* coverage = glyph.Coverage.data() + size_t(y - top) * size_t(glyph.Width);
            uint32_t* row = Target.Row(y);
            for (int x = x0; x < x1; ++x)
                BlendPixel(row[x], coverage[x - left], Color, KeepAlpha);
        }
    }

    void Bar(int left, int top, int right, int bottom) {
        int x0 = std::max(left, Clip.Left), x1 = std::min(right, Clip.Right);
        int y0 = std::max(top, Clip.Top), y1 = std::min(bottom, Clip.Bottom);
        for (int y = y0; y < y1; ++y) {
            uint32_t* row = Target.Row(y);
            for (int x = x0; x < x1; ++x)
                BlendPixel(row[x], 255, Color, KeepAlpha);
        }
    }
};

TRect Intersect(const TRect& a, const TRect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

// White-on-black coverage into an 8-bit raster: where glyphs overlap, the larger coverage wins.
struct TGrayPainter {
    const TGrayRaster& Raster;

    void Glyph(const TGlyphImage& glyph, int penX, int baseline) {
        int left = penX + glyph.Left, top = baseline - glyph.Top;
        int x0 = std::max(left, 0), x1 = std::min(left + glyph.Width, Raster.Width);
        int y0 = std::max(top, 0), y1 = std::min(top + glyph.Height, Raster.Height);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* coverage = glyph.Coverage.data() + size_t(y - top) * size_t(glyph.Width);
            uint8_t* row = Raster.Bits + size_t(y) * size_t(Raster.Stride);
            for (int x = x0; x < x1; ++x)
                row[x] = std::max(row[x], coverage[x - left]);
        }
    }

    void Bar(int left, int top, int right, int bottom) {
        int x0 = std::max(left, 0), x1 = std::min(right, Raster.Width);
        int y0 = std::max(top, 0), y1 = std::min(bottom, Raster.Height);
        if (x0 >= x1) return;
        for (int y = y0; y < y1; ++y)
            std::fill_n(Raster.Bits + size_t(y) * size_t(Raster.Stride) + x0, x1 - x0, 255);
    }
};

// Rotated text has no cached images: every glyph's outline is turned and rendered where it
// lands. Coordinates are the raster's, y down.
struct TRotatedGrayPainter {
    const TGrayRaster& Raster;
    double OriginX, OriginY; // the line box's top-left corner
    double Cos, Sin;         // of the counter-clockwise angle

    // Where (x, y) of the unrotated line box (y down, from its top-left) lands in the raster.
    void Map(double x, double y, double& rx, double& ry) const {
        rx = OriginX + x * Cos + y * Sin;
        ry = OriginY - x * Sin + y * Cos;
    }

    void Glyph(const TCell& cell, int penX, int ascent) {
        double ox = 0, oy = 0;
        Map(penX, ascent, ox, oy);
        glyphs::DrawTurnedGlyph(Raster, *cell.Face->Native, *cell.Face, cell.Glyph, cell.Synth, ox,
                                oy, Cos, Sin);
    }

    void Bar(int left, int top, int right, int bottom) {
        const double corners[4][2] = {{double(left), double(top)},
                                      {double(right), double(top)},
                                      {double(right), double(bottom)},
                                      {double(left), double(bottom)}};
        double mapped[4][2];
        for (int i = 0; i < 4; ++i)
            Map(corners[i][0], corners[i][1], mapped[i][0], mapped[i][1]);
        glyphs::FillQuad(Raster, mapped);
    }
};

void PaintRotatedLine(TRotatedGrayPainter& painter, const TResolvedFont& font,
                      const TLayout& layout, const TLine& line) {
    int x = 0, at = 0;
    for (size_t k = line.From; k < line.To; ++k) {
        x = layout.Step(k == line.From ? TLayout::npos : k - 1, k, x, at);
        const TCell& cell = layout.Cells[k];
        if (cell.Face && !cell.Space) painter.Glyph(cell, at, font.Ascent);
    }
    if (font.Underline) {
        int y = font.Ascent + font.Primary->UnderlineOffset;
        painter.Bar(0, y, line.Width, y + font.Primary->UnderlineThickness);
    }
    if (font.StrikeOut) {
        int y = font.Ascent - font.Primary->StrikeOffset;
        painter.Bar(0, y, line.Width, y + font.Primary->StrikeThickness);
    }
}

template <class Painter>
void PaintLine(Painter& painter, const TResolvedFont& font, const TLayout& layout,
               const TLine& line, int left, int top) {
    TTextEngine& engine = Engine();
    int baseline = top + font.Ascent;
    int x = 0, at = 0;
    for (size_t k = line.From; k < line.To; ++k) {
        x = layout.Step(k == line.From ? TLayout::npos : k - 1, k, x, at);
        const TCell& cell = layout.Cells[k];
        if (cell.Face && !cell.Space)
            painter.Glyph(engine.Glyph(*cell.Face, cell.Glyph, cell.Synth), left + at, baseline);
        if (cell.Prefixed) {
            int y = baseline + font.Primary->UnderlineOffset;
            painter.Bar(left + at, y, left + x, y + font.Primary->UnderlineThickness);
        }
    }
    if (font.Underline) {
        int y = baseline + font.Primary->UnderlineOffset;
        painter.Bar(left, y, left + line.Width, y + font.Primary->UnderlineThickness);
    }
    if (font.StrikeOut) {
        int y = baseline - font.Primary->StrikeOffset;
        painter.Bar(left, y, left + line.Width, y + font.Primary->StrikeThickness);
    }
}

} // namespace

TTextMetrics GetTextMetrics(const TFont& font) {
    std::lock_guard lock(Engine().Mutex);
    TResolvedFont resolved = Resolve(font);
    return {resolved.Ascent, resolved.Descent, resolved.LineHeight, resolved.AveCharWidth};
}

TTextSize TextExtent(const TFont& font, std::u16string_view text) {
    std::lock_guard lock(Engine().Mutex);
    TResolvedFont resolved = Resolve(font);
    if (!resolved.Primary) return {};
    std::vector<TCell> cells = MakeCells(resolved, text, true, false);
    TLayout layout{cells, 0};
    return {layout.Width(0, cells.size()), resolved.LineHeight};
}

void TextOut(Bitmap32& target, const TFont& font, int x, int y, std::u16string_view text,
             unsigned flags) {
    std::lock_guard lock(Engine().Mutex);
    TResolvedFont resolved = Resolve(font);
    if (!resolved.Primary || target.Empty()) return;
    std::vector<TCell> cells = MakeCells(resolved, text, true, false);
    TLayout layout{cells, 0};
    TLine line{0, cells.size(), layout.Width(0, cells.size())};
    TPainter painter{target,
                     {0, 0, target.Width(), target.Height()},
                     resolved.Color,
                     (flags & dtKeepAlpha) != 0};
    PaintLine(painter, resolved, layout, line, x, y);
}

TTextSize TextExtentAt(const TFont& font, TFontPixelSize size, std::u16string_view text) {
    std::lock_guard lock(Engine().Mutex);
    TResolvedFont resolved = Resolve(font, size);
    if (!resolved.Primary) return {};
    std::vector<TCell> cells = MakeCells(resolved, text, true, false);
    TLayout layout{cells, 0};
    return {layout.Width(0, cells.size()), resolved.LineHeight};
}

TTextSize DrawTextGray(const TGrayRaster& raster, const TFont& font, TFontPixelSize size,
                       int escapement, int x, int y, std::u16string_view text) {
    std::lock_guard lock(Engine().Mutex);
    TResolvedFont resolved = Resolve(font, size);
    if (!resolved.Primary) return {};
    std::vector<TCell> cells = MakeCells(resolved, text, true, false);
    TLayout layout{cells, 0};
    TLine line{0, cells.size(), layout.Width(0, cells.size())};
    TTextSize extent{line.Width, resolved.LineHeight};
    if (!raster.Bits || raster.Width <= 0 || raster.Height <= 0) return extent;
    if (escapement % 3600 == 0) {
        TGrayPainter painter{raster};
        PaintLine(painter, resolved, layout, line, x, y);
    } else {
        const double angle = escapement * std::numbers::pi / 1800.0;
        const double c = std::cos(angle), s = std::sin(angle);
        TRotatedGrayPainter painter{raster, double(x), double(y), c, s};
        PaintRotatedLine(painter, resolved, layout, line);
    }
    return extent;
}

int DrawTextFormatted(Bitmap32& target, const TFont& font, std::u16string_view text, TRect& rect,
                      unsigned flags) {
    std::lock_guard lock(Engine().Mutex);
    TResolvedFont resolved = Resolve(font);
    if (!resolved.Primary) return 0;
    bool singleLine = flags & dtSingleLine;
    std::vector<TCell> cells = MakeCells(resolved, text, singleLine, !(flags & dtNoPrefix));
    TLayout layout{cells, flags & dtExpandTabs ? 8 * resolved.AveCharWidth : 0};
    std::vector<TLine> lines;
    if (!cells.empty() || singleLine)
        lines = BreakLines(layout, singleLine, flags & dtWordBreak, rect.Width());
    int height = int(lines.size()) * resolved.LineHeight;

    if (flags & dtCalcRect) {
        int widest = 0;
        for (const TLine& line : lines)
            widest = std::max(widest, line.Width);
        rect.Right = rect.Left + widest;
        rect.Bottom = rect.Top + height;
        return height;
    }
    if (target.Empty()) return height;

    TRect image{0, 0, target.Width(), target.Height()};
    TPainter painter{target, flags & dtNoClip ? image : Intersect(rect, image), resolved.Color,
                     (flags & dtKeepAlpha) != 0};
    if (painter.Clip.Empty()) return height;

    int top = rect.Top;
    if (singleLine && (flags & dtVCenter))
        top = rect.Top + (rect.Height() - resolved.LineHeight) / 2;
    else if (singleLine && (flags & dtBottom))
        top = rect.Bottom - resolved.LineHeight;
    for (const TLine& line : lines) {
        int left = rect.Left;
        if (flags & dtCenter)
            left = rect.Left + (rect.Width() - line.Width) / 2;
        else if (flags & dtRight)
            left = rect.Right - line.Width;
        PaintLine(painter, resolved, layout, line, left, top);
        top += resolved.LineHeight;
    }
    return height;
}

} // namespace vl
