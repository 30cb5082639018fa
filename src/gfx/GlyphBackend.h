#pragma once

// What the text engine (TextRender.cpp) needs from the system's glyph rasteriser: FreeType here
// (GlyphsFreeType.cpp), GDI on Windows (GlyphsGdi.cpp). The engine caches faces and glyph images
// and calls these with its lock held.

#include "gfx/FontLookup.h"
#include "gfx/TextRender.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vl::glyphs {

// Styles the face lacks and the rasteriser makes up.
enum : uint8_t { kSynthBold = 1, kSynthOblique = 2 };

struct TGlyphImage {
    std::vector<uint8_t> Coverage; // Width × Height, rows top-down
    int Width = 0;
    int Height = 0;
    int Left = 0; // from the pen position
    int Top = 0;  // from the baseline, upwards
    int Advance = 0;
};

// A face at one pixel size, in whole pixels.
struct TFaceMetrics {
    int EmPixels = 0;
    int Ascent = 0;
    int Descent = 0;
    int AveCharWidth = 0;
    int UnderlineOffset = 0; // below the baseline to the line's top row
    int UnderlineThickness = 1;
    int StrikeOffset = 0; // above the baseline to the stroke's top row
    int StrikeThickness = 1;
    bool Kerning = false;
};

struct TNativeFace;
struct TNativeFaceDelete {
    void operator()(TNativeFace* face) const;
};
using TNativeFacePtr = std::unique_ptr<TNativeFace, TNativeFaceDelete>;

// The em that gives the face a cell (ascent + descent) of cellPixels.
int EmForCell(const TFontFace& file, int cellPixels);
// The face at em pixels with its metrics; null when it cannot be opened or scaled.
TNativeFacePtr OpenFace(const TFontFace& file, int em, TFaceMetrics& metrics);
// 0 when the face has no glyph for ch.
unsigned GlyphIndex(TNativeFace& face, char32_t ch);
// The pair's kerning in whole pixels, for faces whose metrics say they kern.
int Kerning(TNativeFace& face, unsigned left, unsigned right);
TGlyphImage RenderGlyph(TNativeFace& face, const TFaceMetrics& metrics, unsigned index,
                        uint8_t synth);

// Rotated text: the glyph turned counter-clockwise by the angle of (cos, sin), its origin at
// (x, y) of the raster (y down), drawn with the larger coverage winning.
void DrawTurnedGlyph(const TGrayRaster& raster, TNativeFace& face, const TFaceMetrics& metrics,
                     unsigned index, uint8_t synth, double x, double y, double cos, double sin);
// A quadrilateral given by its corners in raster coordinates, filled the same way.
void FillQuad(const TGrayRaster& raster, const double (&corners)[4][2]);

} // namespace vl::glyphs
