// Lines of text drawn here through GDI against the same lines drawn on Linux through FreeType
// (make_references): the same fonts under Wine, so the same metrics and, but for hinting and
// rounding, the same ink in the same places.
#include "gfx/FontLookup.h"
#include "support/TextReference.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace vl {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TInk {
    long Sum = 0;
    int Left = 0, Top = 0, Right = -1, Bottom = -1; // of pixels with some ink
};

TInk InkOf(const test::TTextReference& r) {
    TInk ink{0, r.Width, r.Height, -1, -1};
    for (int y = 0; y < r.Height; ++y)
        for (int x = 0; x < r.Width; ++x) {
            uint8_t v = r.Raster[size_t(y) * size_t(r.Width) + size_t(x)];
            ink.Sum += v;
            if (v >= 64) {
                ink.Left = std::min(ink.Left, x);
                ink.Top = std::min(ink.Top, y);
                ink.Right = std::max(ink.Right, x);
                ink.Bottom = std::max(ink.Bottom, y);
            }
        }
    return ink;
}

// The share of a's solid pixels that have ink in b within a pixel: near 1 when both show the
// same glyphs in the same places, far lower for another font or a shifted line.
double Covered(const test::TTextReference& a, const test::TTextReference& b) {
    long solid = 0, matched = 0;
    for (int y = 1; y + 1 < a.Height; ++y)
        for (int x = 1; x + 1 < a.Width; ++x) {
            if (a.Raster[size_t(y) * size_t(a.Width) + size_t(x)] < 160) continue;
            ++solid;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = b.Raster[size_t(y + dy) * size_t(b.Width) + size_t(x + dx)] >= 32;
            matched += found;
        }
    return solid ? double(matched) / double(solid) : 1.0;
}

TEST(TextAgreement, LinesDrawAsOnLinux) {
    const char* folder = std::getenv("VELLORAN_TEXT_REFERENCES");
    ASSERT_TRUE(folder && *folder) << "VELLORAN_TEXT_REFERENCES names no folder";
    for (const test::TTextCase& c : test::TextCases()) {
        SCOPED_TRACE(c.Name);
        test::TTextReference linux;
        ASSERT_TRUE(test::ReadTextReference(
            ReadAll(std::string(folder) + "/" + c.Name + ".reference"), linux));
        const test::TTextReference here = test::DrawCase(c);
        ASSERT_EQ(here.Width, linux.Width) << "the extents differ too much to compare";

        EXPECT_NEAR(here.Extent.Height, linux.Extent.Height, 1);
        EXPECT_NEAR(here.Ascent, linux.Ascent, 1);
        EXPECT_NEAR(here.Descent, linux.Descent, 1);
        // hinting rounds each advance its own way
        EXPECT_NEAR(here.Extent.Width, linux.Extent.Width, std::max(2, linux.Extent.Width / 25));

        const TInk a = InkOf(here), b = InkOf(linux);
        ASSERT_GT(b.Sum, 0);
        EXPECT_NEAR(double(a.Sum) / double(b.Sum), 1.0, 0.15);
        EXPECT_NEAR(a.Left, b.Left, 2);
        EXPECT_NEAR(a.Top, b.Top, 2);
        EXPECT_NEAR(a.Right, b.Right, 3);
        EXPECT_NEAR(a.Bottom, b.Bottom, 3);
        EXPECT_GE(Covered(here, linux), 0.95);
        EXPECT_GE(Covered(linux, here), 0.95);
        std::printf(
            "%-22s extent %d/%d x %d/%d ascent %d/%d descent %d/%d ink %.3f box %d,%d-%d,%d "
            "/ %d,%d-%d,%d covered %.3f %.3f\n",
            c.Name, here.Extent.Width, linux.Extent.Width, here.Extent.Height, linux.Extent.Height,
            here.Ascent, linux.Ascent, here.Descent, linux.Descent, double(a.Sum) / double(b.Sum),
            a.Left, a.Top, a.Right, a.Bottom, b.Left, b.Top, b.Right, b.Bottom,
            Covered(here, linux), Covered(linux, here));
    }
}

// The faces that the stored names resolve to are installed families, never nothing: a menu's
// text must show on a machine without the family it names.
TEST(TextAgreement, EveryStoredNameFindsAFace) {
    for (const char16_t* name :
         {u"Arial", u"Tahoma", u"Times New Roman", u"Courier New", u"No Such Family 123", u""}) {
        const TFontFace& face = FindFontFace(name, false, false);
        EXPECT_FALSE(face.FileName.empty())
            << std::string(name, name + std::char_traits<char16_t>::length(name));
        EXPECT_FALSE(face.Family.empty());
    }
    const TFontFace& bold = FindFontFace(u"Arial", true, false);
    EXPECT_NE(bold.FileName + std::to_string(bold.FaceIndex),
              FindFontFace(u"Arial", false, false).FileName +
                  std::to_string(FindFontFace(u"Arial", false, false).FaceIndex))
        << "bold and regular share the engine's cache key";
}

} // namespace
} // namespace vl
