/*
 * Tests the pure rules behind the designer's dialogs. They cover the seventy-swatch colour palette
 * and hit-testing a press on it, colour names and the value line, and the checks on a new
 * project's folder and file name. They also cover the recent-projects rows, line-ending conversion
 * for text boxes, and the picture editor's caption and preview fit. File lookups are passed in as
 * lambdas over fixed sets, so the results depend only on the test's inputs.
 */
#include "designer/edit/DialogRules.h"

#include "gfx/Colors.h"

#include <gtest/gtest.h>
#include <set>

namespace vl {
namespace {

// Widens each char of the decimal digits to char16_t, which is enough because the digits and any
// minus sign are ASCII.
std::u16string FromInt(int n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

TEST(ColorPalette, CornersAndSamplesMatchTheTableAsRedGreenBlue) {
    const struct {
        int Row, Column;
        int R, G, B;
    } cases[] = {
        {0, 0, 0xFF, 0xFF, 0xFF}, {0, 9, 0xFF, 0xCC, 0xFF}, {6, 0, 0x00, 0x00, 0x00},
        {6, 9, 0x33, 0x00, 0x33}, {2, 1, 0xFF, 0x00, 0x00}, {3, 7, 0x33, 0x66, 0xFF},
        {4, 4, 0x99, 0x99, 0x00}, {5, 7, 0x00, 0x00, 0x99}, {1, 4, 0xFF, 0xFF, 0x33},
    };
    // PaletteColor takes row then column; MakeColor takes red, green, then blue.
    for (const auto& c : cases)
        EXPECT_EQ(PaletteColor(c.Row, c.Column), MakeColor(c.R, c.G, c.B))
            << c.Row << "," << c.Column;
    // all seventy swatches differ, and none is the outline colour
    std::set<TColor> seen;
    for (int r = 0; r < kPaletteRows; ++r)
        for (int col = 0; col < kPaletteColumns; ++col) {
            seen.insert(PaletteColor(r, col));
            EXPECT_NE(PaletteColor(r, col), kPaletteOutline);
        }
    // Uniqueness holds when the set is as large as the swatch count.
    EXPECT_EQ(seen.size(), size_t(kPaletteRows * kPaletteColumns));
}

TEST(ColorPalette, APressPicksTheSwatchUnderItButNotItsOutline) {
    // Each swatch fills a 35 by 30 cell whose offsets 0 and 34 across, and 0 and 29 down, are
    // outline. So (36, 31) is the first inner pixel of row 1, column 1, and (348, 208) is the last
    // inner pixel of row 6, column 9.
    const struct {
        int X, Y;
        bool Picks;
        TColor Expected;
    } cases[] = {
        {17, 15, true, PaletteColor(0, 0)},
        {35 + 1, 30 + 1, true, PaletteColor(1, 1)},
        {9 * 35 + 33, 6 * 30 + 28, true, PaletteColor(6, 9)},
        {0, 10, false, 0},   // left outline
        {34, 10, false, 0},  // right outline of the first swatch
        {10, 30, false, 0},  // top outline of the second row
        {10, 29, false, 0},  // bottom outline of the first row
        {350, 10, false, 0}, // right of the palette
        {10, 210, false, 0}, // below it
        {-1, 5, false, 0},
    };
    for (const auto& c : cases) {
        // A sentinel that must survive every miss, showing that a press off a swatch leaves the
        // output untouched.
        TColor color = 12345;
        EXPECT_EQ(PaletteColorAt(c.X, c.Y, color), c.Picks) << c.X << "," << c.Y;
        EXPECT_EQ(color, c.Picks ? c.Expected : 12345) << c.X << "," << c.Y;
    }
}

TEST(ColorPalette, NamesAndTheValueLine) {
    // The stored value keeps red in its low byte, so 0x0000FF names Red; a value not in the list
    // is Custom.
    EXPECT_EQ(GetColorName(0x0000FF), u"Red");
    EXPECT_EQ(GetColorName(clInfoBk), u"Info Background");
    EXPECT_EQ(GetColorName(kColorNone), u"None");
    EXPECT_EQ(GetColorName(0x123456), u"Custom");
    EXPECT_EQ(std::u16string(NamedColors().front().Name), u"Black");
    EXPECT_EQ(std::u16string(NamedColors().back().Name), u"Window Text");

    // The hex part prints the stored value as eight digits, blue high and red low, so 255, 128, 0
    // becomes 000080FF.
    EXPECT_EQ(ColorValueText(MakeColor(255, 128, 0)), u"R: 255 G: 128 B: 0  HEX: 000080FF");
    // a system colour shows its current colour, the hex the stored value
    const TColor info = SystemColor(24);
    const std::u16string expected = u"R: " + FromInt(ColorRed(info)) + u" G: " +
                                    FromInt(ColorGreen(info)) + u" B: " + FromInt(ColorBlue(info)) +
                                    u"  HEX: FF000018";
    EXPECT_EQ(ColorValueText(clInfoBk), expected);
    // The no-colour value reads as white in its RGB part.
    EXPECT_EQ(ColorValueText(kColorNone), u"R: 255 G: 255 B: 255  HEX: 1FFFFFFF");
}

TEST(NewProjectChecks, RunInOrderAndStopAtTheFirst) {
    // Only /there counts as an existing folder.
    auto exists = [](std::u16string_view f) { return f == u"/there"; };
    // Folder checks come first. A blank or space-only folder, then one that does not exist, is
    // reported even when the name is bad too. Only then is the name checked: blanks, a slash or a
    // question mark fail, and surrounding spaces are accepted.
    const struct {
        std::u16string_view Folder, Name;
        TNewProjectProblem::TField Field;
        std::u16string_view Text;
    } cases[] = {
        {u"", u"", TNewProjectProblem::npFolder, u"Invalid folder name!"},
        {u"   ", u"autorun", TNewProjectProblem::npFolder, u"Invalid folder name!"},
        {u"/missing", u"", TNewProjectProblem::npFolder, u"The folder can not be found!"},
        {u"/there", u"   ", TNewProjectProblem::npFileName, u"Invalid file name!"},
        {u"/there", u"a/b", TNewProjectProblem::npFileName, u"Invalid file name!"},
        {u"/there", u"menu?", TNewProjectProblem::npFileName, u"Invalid file name!"},
        {u"/there", u" autorun ", TNewProjectProblem::npNone, u""},
    };
    for (const auto& c : cases) {
        const TNewProjectProblem p = CheckNewProject(c.Folder, c.Name, exists);
        EXPECT_EQ(p.Field, c.Field) << std::string(c.Folder.begin(), c.Folder.end());
        EXPECT_EQ(p.Text, c.Text);
    }
    // Caption names the field at fault.
    EXPECT_EQ(CheckNewProject(u"/there", u"x?", exists).Caption, u"File Name");
    EXPECT_EQ(CheckNewProject(u"", u"x", exists).Caption, u"Project Folder");
}

TEST(RecentRows, OnlyProjectsOnDiskInRecentThenDemoOrder) {
    TRecentProjects recent, demo;
    recent.Items[0] = {"First", "/p/one"};
    recent.Items[1] = {"", "/p/untitled"};
    recent.Items[2] = {"Gone", "/p/gone"};
    recent.Items[3] = {"No folder", ""};
    demo.Items[0] = {"Demo", "/docs/Velloran Projects/demo"};
    demo.Items[1] = {"Missing demo", "/docs/Velloran Projects/none"};
    const std::set<std::string> onDisk = {"/p/one/autorun.vlrprj", "/p/untitled/autorun.vlrprj",
                                          "/docs/Velloran Projects/demo/autorun.vlrprj",
                                          "/autorun.vlrprj"};
    auto exists = [&](const std::string& f) { return onDisk.count(f) > 0; };
    // Rows come from recent projects, then demos, keeping only entries whose folder joined with
    // the file name exists. The folderless entry is dropped although /autorun.vlrprj exists, and a
    // blank caption shows as [Untitled].
    const auto rows = RecentRows(recent, demo, "autorun.vlrprj", exists);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Caption, u"First");
    EXPECT_EQ(rows[0].FileColumn, u"/p/one");
    EXPECT_EQ(rows[0].ProjectFile, "/p/one/autorun.vlrprj");
    EXPECT_FALSE(rows[0].Demo);
    EXPECT_EQ(rows[1].Caption, u"[Untitled]");
    EXPECT_TRUE(rows[2].Demo);
    EXPECT_EQ(rows[2].FileColumn, u"/docs/Velloran Projects/demo");

    // Empty lists give no rows.
    EXPECT_TRUE(RecentRows({}, {}, "autorun.vlrprj", exists).empty());
}

TEST(PlainText, LinesComeBackEachEndedByCrLf) {
    // Every line, the last included, ends with CR LF. A lone CR also breaks a line, an existing CR
    // LF counts as one break, a trailing LF adds no empty line, and empty text stays empty.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"abc", u"abc\r\n"},
        {u"", u""},
        {u"a\nb", u"a\r\nb\r\n"},
        {u"a\n", u"a\r\n"},
        {u"a\n\n", u"a\r\n\r\n"},
        {u"\n", u"\r\n"},
        {u"a\r\nb\rc", u"a\r\nb\r\nc\r\n"},
    };
    for (const auto& [box, stored] : cases)
        EXPECT_EQ(TextWithCrLf(box), stored);
    // what was stored reads back into the box and out again unchanged
    EXPECT_EQ(TextWithCrLf(TextForBox(u"one\r\ntwo\r\n")), u"one\r\ntwo\r\n");
    // TextForBox turns both CR LF and a lone CR into LF.
    EXPECT_EQ(TextForBox(u"one\r\ntwo\rthree"), u"one\ntwo\nthree");
}

TEST(PictureEditor, CaptionAndPreviewFit) {
    TPicture png{kPicturePng, {1, 2, 3}};
    // Two spaces separate the format name from the bracketed size; an empty picture shows [None].
    EXPECT_EQ(PictureCaption(png, 32, 16), u"PngImage  [32 X 16]");
    EXPECT_EQ(PictureCaption(TPicture{}, 0, 0), u"[None]");

    // A picture that fits is centred unscaled, at (100 − 10) / 2 = 45. A larger one is scaled to
    // fit and centred, so 100 by 300 in 200 gives width 66 and left (200 − 66) / 2 = 67. For 301
    // by 3 into 100, the height scales to 0, is kept at 1 and gets top 49. A zero side gives an
    // empty rect.
    const struct {
        int W, H, BoxW, BoxH;
        TFitRect Expected;
    } cases[] = {
        {10, 20, 100, 100, {45, 40, 10, 20}},   // fits: unscaled, centred
        {100, 100, 100, 100, {0, 0, 100, 100}}, // exactly
        {400, 100, 200, 200, {0, 75, 200, 50}}, // wide
        {100, 300, 200, 200, {67, 0, 66, 200}}, // tall: 66.67 truncated
        {301, 3, 100, 100, {0, 49, 100, 1}},    // scaled height truncated to 0 keeps a line
        {0, 10, 100, 100, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitPicture(c.W, c.H, c.BoxW, c.BoxH), c.Expected) << c.W << "x" << c.H;
}

} // namespace
} // namespace vl
