#include "gfx/FontLookup.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace vl {
namespace {

std::string BaseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

TEST(FontLookup, StoredNamesLandOnTheChosenFamilies) {
    struct Case {
        std::u16string name;
        bool bold, italic;
        const char* file; // base name of the expected file
    };
    for (const Case& c : {
             Case{u"Arial", false, false, "LiberationSans-Regular.ttf"},
             Case{u"Arial", true, false, "LiberationSans-Bold.ttf"},
             Case{u"Arial", false, true, "LiberationSans-Italic.ttf"},
             Case{u"Arial", true, true, "LiberationSans-BoldItalic.ttf"},
             Case{u"Helvetica", false, false, "LiberationSans-Regular.ttf"},
             Case{u"Times New Roman", false, false, "LiberationSerif-Regular.ttf"},
             Case{u"Times New Roman", true, true, "LiberationSerif-BoldItalic.ttf"},
             Case{u"Courier New", false, false, "LiberationMono-Regular.ttf"},
             Case{u"Tahoma", false, false, "DejaVuSansCondensed.ttf"},
             Case{u"Tahoma", true, false, "DejaVuSansCondensed-Bold.ttf"},
             Case{u"MS Sans Serif", false, false, "DejaVuSansCondensed.ttf"},
             Case{u"Verdana", false, false, "DejaVuSans.ttf"},
             Case{u"Verdana", false, true, "DejaVuSans-Oblique.ttf"},
             Case{u"Segoe UI", false, false, "NotoSans-Regular.ttf"},
             Case{u"Lucida Console", false, false, "DejaVuSansMono.ttf"},
             // letter case, stray spaces and the old script aliases do not matter
             Case{u"ARIAL", false, false, "LiberationSans-Regular.ttf"},
             Case{u" times new roman ", false, false, "LiberationSerif-Regular.ttf"},
             Case{u"Arial CE", false, false, "LiberationSans-Regular.ttf"},
             Case{u"Times New Roman Cyr", false, false, "LiberationSerif-Regular.ttf"},
             // an installed family by its own name, with case and blanks as the font list ignores
             Case{u"dejavu sans mono", false, false, "DejaVuSansMono.ttf"},
             Case{u"DejaVuSansMono", true, false, "DejaVuSansMono-Bold.ttf"},
             Case{u"LIBERATION  SERIF", false, true, "LiberationSerif-Italic.ttf"},
             // anything unknown ends on the general fallback
             Case{u"No Such Face 4711", false, false, "DejaVuSans.ttf"},
             Case{u"", true, false, "DejaVuSans-Bold.ttf"},
         }) {
        const TFontFace& face = FindFontFace(c.name, c.bold, c.italic);
        EXPECT_EQ(BaseName(face.FileName), c.file) << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(face.Bold, c.bold) << face.FileName;
        EXPECT_EQ(face.Italic, c.italic) << face.FileName;
        EXPECT_TRUE(std::filesystem::exists(face.FileName)) << face.FileName;
    }
}

TEST(FontLookup, FourStylesAreFourFiles) {
    std::set<std::string> files;
    for (bool bold : {false, true})
        for (bool italic : {false, true})
            files.insert(FindFontFace(u"Arial", bold, italic).FileName);
    EXPECT_EQ(files.size(), 4u);
}

TEST(FontLookup, RepeatedQuestionsShareOneCachedAnswer) {
    const TFontFace& first = FindFontFace(u"Courier New", true, false);
    EXPECT_EQ(&FindFontFace(u"Courier New", true, false), &first);
    EXPECT_EQ(&FindFontFace(u"courier new", true, false), &first);
    EXPECT_NE(&FindFontFace(u"Courier New", false, false), &first);
}

TEST(FontLookup, FallbackFacesCoverCharactersTheFaceLacks) {
    // Devanagari is not in Liberation Sans but in Noto Sans Devanagari
    const TFontFace* face = FindFallbackFace(u"Arial", false, false, U'\u0915');
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->Family.find("Devanagari"), std::string::npos) << face->Family;
    EXPECT_EQ(FindFallbackFace(u"Arial", false, false, U'\u0915'), face);
    // a private-use character no installed font has
    EXPECT_EQ(FindFallbackFace(u"Arial", false, false, U'\U0010FFFD'), nullptr);
}

TEST(FontLookup, SubstitutesEndWithTheGeneralFallback) {
    for (std::u16string name : {u"Arial", u"Tahoma", u"Georgia", u"Unknown", u""}) {
        std::vector<std::string> families = FontSubstitutes(name);
        ASSERT_FALSE(families.empty());
        EXPECT_EQ(families.back(), "DejaVu Sans");
    }
    EXPECT_EQ(FontSubstitutes(u"Arial").front(), "Liberation Sans");
    EXPECT_EQ(FontSubstitutes(u"Courier New").front(), "Liberation Mono");
}

TEST(FontPixelSize, PointsAt96DpiAndNegativeSizesAsCellHeights) {
    struct Case {
        int32_t size;
        TFontPixelSize expected;
    };
    for (Case c :
         {Case{8, {11, false}},                                             // 10.67
          Case{9, {12, false}},                                             // 12
          Case{10, {13, false}},                                            // 13.33
          Case{11, {15, false}},                                            // 14.67
          Case{12, {16, false}}, Case{1, {1, false}}, Case{0, {11, false}}, // the default size
          Case{-8, {11, true}}, Case{-12, {16, true}},
          Case{100000, {kMaxGlyphPixels, false}}, // a damaged record stays drawable
          Case{INT32_MIN, {kMaxGlyphPixels, true}}}) {
        EXPECT_EQ(FontPixelSize(c.size), c.expected) << c.size;
    }
}

} // namespace
} // namespace vl
