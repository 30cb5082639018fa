// Glyphs through FreeType, from the files fontconfig chose.
#include "gfx/GlyphBackend.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace vl::glyphs {

// FreeType faces hold one active size, so each size gets its own face.
struct TNativeFace {
    FT_Face Face = nullptr;
};

void TNativeFaceDelete::operator()(TNativeFace* face) const {
    if (face->Face) FT_Done_Face(face->Face);
    delete face;
}

namespace {

// Made once and kept for the life of the process: faces cached in statics are released at exit
// and need it until then.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// Ascent and descent in font units. The system's text metrics come from the OS/2 table's
// Windows ascent and descent, so we take those first; line heights then match.
void VerticalUnits(FT_Face face, int& ascent, int& descent) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        descent = -face->descender;
    }
    if (ascent + descent <= 0) {
        ascent = face->units_per_EM * 4 / 5;
        descent = face->units_per_EM / 5;
    }
}

int Scaled(long units, int emPixels, int unitsPerEm) {
    return int(std::lround(double(units) * emPixels / std::max(1, unitsPerEm)));
}

// Loads the glyph's outline into the face's slot with the synthetic styles applied; the
// advance in whole pixels. False when the glyph does not load.
bool LoadStyled(FT_Face face, int emPixels, FT_UInt index, uint8_t synth, FT_Int32 flags,
                int& advance) {
    if (FT_Load_Glyph(face, index, flags | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    advance = int((slot->advance.x + 32) >> 6);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (synth & kSynthOblique) {
            // the same slant FreeType uses for its own oblique, about 12 degrees
            FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (synth & kSynthBold) {
            // Widen only: a taller glyph would leave the line's ascent and descent. The
            // system's synthetic bold also adds a pixel per 24 pixels of em, at least one.
            FT_Pos strength = std::max(1, emPixels / 24) * 64;
            FT_Outline_EmboldenXY(&slot->outline, strength, 0);
            advance += int(strength >> 6);
        }
    }
    return true;
}

void SetMetrics(FT_Face face, TFaceMetrics& sized, int em) {
    int upem = face->units_per_EM;
    sized.EmPixels = em;
    int ascent = 0, descent = 0;
    VerticalUnits(face, ascent, descent);
    sized.Ascent = Scaled(ascent, em, upem);
    sized.Descent = Scaled(descent, em, upem);
    if (sized.Ascent + sized.Descent <= 0) sized.Ascent = 1;
    sized.Kerning = FT_HAS_KERNING(face);

    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    bool hasOs2 = os2 && os2->version != 0xFFFF;
    sized.AveCharWidth = hasOs2 ? Scaled(os2->xAvgCharWidth, em, upem) : 0;
    if (sized.AveCharWidth <= 0) {
        FT_UInt x = FT_Get_Char_Index(face, 'x');
        if (x && FT_Load_Glyph(face, x, FT_LOAD_DEFAULT) == 0)
            sized.AveCharWidth = int((face->glyph->advance.x + 32) >> 6);
    }
    sized.AveCharWidth = std::max(1, sized.AveCharWidth);

    // The post table gives the underline's centre; keep it clear of the baseline and
    // inside the descent so that it stays within the line.
    sized.UnderlineThickness = std::max(1, Scaled(face->underline_thickness, em, upem));
    int centre = face->underline_position != 0 ? Scaled(-face->underline_position, em, upem)
                                               : std::max(1, sized.Descent / 2);
    int offset = centre - sized.UnderlineThickness / 2;
    offset = std::min(offset, sized.Descent - sized.UnderlineThickness);
    sized.UnderlineOffset = std::max(1, offset);

    int strikeSize = hasOs2 ? os2->yStrikeoutSize : 0;
    int strikePos = hasOs2 ? os2->yStrikeoutPosition : 0;
    if (strikeSize <= 0)
        strikeSize = face->underline_thickness > 0 ? face->underline_thickness : upem / 20;
    if (strikePos <= 0) strikePos = upem * 3 / 10;
    sized.StrikeThickness = std::max(1, Scaled(strikeSize, em, upem));
    sized.StrikeOffset = std::max(sized.StrikeThickness, Scaled(strikePos, em, upem));
}

// Renders an outline already in raster coordinates (26.6, y up: −row) with max().
void DrawOutline(const TGrayRaster& raster, FT_Outline& outline) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    long xMin = box.xMin >> 6, yMin = box.yMin >> 6;
    long xMax = (box.xMax + 63) >> 6, yMax = (box.yMax + 63) >> 6;
    // rows of the raster: row = −y − 1 for the pixel between y and y + 1
    long rowTop = -yMax, rowBottom = -yMin;
    if (xMax <= 0 || xMin >= raster.Width || rowBottom <= 0 || rowTop >= raster.Height ||
        xMax <= xMin || yMax <= yMin)
        return;
    unsigned width = unsigned(xMax - xMin), rows = unsigned(yMax - yMin);
    // one scratch buffer: the engine's lock is held
    static std::vector<unsigned char> buffer;
    buffer.assign(size_t(width) * rows, 0);
    FT_Bitmap bitmap;
    FT_Bitmap_Init(&bitmap);
    bitmap.width = width;
    bitmap.rows = rows;
    bitmap.pitch = int(width);
    bitmap.buffer = buffer.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Translate(&outline, -xMin * 64, -yMin * 64);
    if (FT_Outline_Get_Bitmap(Library(), &outline, &bitmap) != 0) return;
    // bitmap row 0 is the top: raster row rowTop
    for (long r = std::max(0L, -rowTop); r < long(rows) && rowTop + r < raster.Height; ++r) {
        const unsigned char* src = buffer.data() + size_t(r) * width;
        uint8_t* dst = raster.Bits + size_t(rowTop + r) * size_t(raster.Stride);
        for (long c = std::max(0L, -xMin); c < long(width) && xMin + c < raster.Width; ++c)
            dst[xMin + c] = std::max(dst[xMin + c], uint8_t(src[c]));
    }
}

} // namespace

int EmForCell(const TFontFace& file, int cellPixels) {
    int em = cellPixels;
    FT_Face probe = nullptr;
    if (Library() && FT_New_Face(Library(), file.FileName.c_str(), file.FaceIndex, &probe) == 0) {
        int ascent = 0, descent = 0;
        VerticalUnits(probe, ascent, descent);
        em = std::max(1, Scaled(probe->units_per_EM, cellPixels, ascent + descent));
        FT_Done_Face(probe);
    }
    return em;
}

TNativeFacePtr OpenFace(const TFontFace& file, int em, TFaceMetrics& metrics) {
    if (!Library()) return nullptr;
    TNativeFacePtr face(new TNativeFace);
    if (FT_New_Face(Library(), file.FileName.c_str(), file.FaceIndex, &face->Face) != 0) {
        face->Face = nullptr;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->Face) || FT_Set_Pixel_Sizes(face->Face, 0, FT_UInt(em)) != 0)
        return nullptr;
    SetMetrics(face->Face, metrics, em);
    return face;
}

unsigned GlyphIndex(TNativeFace& face, char32_t ch) {
    return FT_Get_Char_Index(face.Face, ch);
}

int Kerning(TNativeFace& face, unsigned left, unsigned right) {
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face.Face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return int((delta.x + 32) >> 6);
}

TGlyphImage RenderGlyph(TNativeFace& face, const TFaceMetrics& metrics, unsigned index,
                        uint8_t synth) {
    TGlyphImage image;
    if (!LoadStyled(face.Face, metrics.EmPixels, index, synth, FT_LOAD_DEFAULT, image.Advance))
        return image;
    FT_GlyphSlot slot = face.Face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return image;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer) return image;
    image.Width = int(bitmap.width);
    image.Height = int(bitmap.rows);
    image.Left = slot->bitmap_left;
    image.Top = slot->bitmap_top;
    image.Coverage.resize(size_t(image.Width) * size_t(image.Height));
    int levels = std::max(2, int(bitmap.num_grays));
    for (int y = 0; y < image.Height; ++y) {
        const unsigned char* row =
            bitmap.pitch >= 0 ? bitmap.buffer + ptrdiff_t(y) * bitmap.pitch
                              : bitmap.buffer + ptrdiff_t(image.Height - 1 - y) * -bitmap.pitch;
        for (int x = 0; x < image.Width; ++x)
            image.Coverage[size_t(y) * size_t(image.Width) + size_t(x)] =
                uint8_t(levels == 256 ? row[x] : row[x] * 255 / (levels - 1));
    }
    return image;
}

void DrawTurnedGlyph(const TGrayRaster& raster, TNativeFace& face, const TFaceMetrics& metrics,
                     unsigned index, uint8_t synth, double x, double y, double cos, double sin) {
    int advance = 0;
    if (!LoadStyled(face.Face, metrics.EmPixels, index, synth, FT_LOAD_NO_HINTING, advance)) return;
    FT_GlyphSlot slot = face.Face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    FT_Matrix turn = {FT_Fixed(std::lround(cos * 65536)), FT_Fixed(std::lround(-sin * 65536)),
                      FT_Fixed(std::lround(sin * 65536)), FT_Fixed(std::lround(cos * 65536))};
    FT_Outline_Transform(&slot->outline, &turn);
    FT_Outline_Translate(&slot->outline, FT_Pos(std::lround(x * 64)), FT_Pos(std::lround(-y * 64)));
    DrawOutline(raster, slot->outline);
}

void FillQuad(const TGrayRaster& raster, const double (&corners)[4][2]) {
    FT_Vector points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = {FT_Pos(std::lround(corners[i][0] * 64)),
                     FT_Pos(std::lround(-corners[i][1] * 64))};
    char tags[4] = {FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON};
    short contours[1] = {3};
    FT_Outline outline{};
    outline.n_contours = 1;
    outline.n_points = 4;
    outline.points = points;
    outline.tags = reinterpret_cast<decltype(outline.tags)>(tags);
    outline.contours = reinterpret_cast<decltype(outline.contours)>(contours);
    outline.flags = FT_OUTLINE_NONE;
    DrawOutline(raster, outline);
}

} // namespace vl::glyphs
