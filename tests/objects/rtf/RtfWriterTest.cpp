#include "objects/rtf/RtfWriter.h"

#include "objects/rtf/RichTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vl {
namespace {

TRichDocument ReadBack(const TRichDocument& doc) {
    const std::vector<uint8_t> bytes = WriteRtf(doc);
    for (uint8_t b : bytes)
        EXPECT_LT(b, 0x80) << "the writer writes 7-bit text";
    TRichDocument back;
    EXPECT_TRUE(ReadRtf(bytes, back));
    return back;
}

// The demo's rich text, as the demo project stores it.
std::string DemoRichText() {
    const char* data = std::getenv("VELLORAN_TEST_DATA");
    const std::string file =
        std::string(data ? data : "tests/data") + "/../../examples/demo/autorun.vlrprj";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t start = bytes.find("{\\rtf1");
    if (start == std::string::npos) return {};
    int depth = 0;
    for (size_t i = start; i < bytes.size(); ++i) {
        if (bytes[i] == '\\')
            ++i;
        else if (bytes[i] == '{')
            ++depth;
        else if (bytes[i] == '}' && --depth == 0)
            return bytes.substr(start, i + 1 - start);
    }
    return {};
}

TEST(RtfWriter, TheDemosRichTextComesBackTheSame) {
    const std::string rtf = DemoRichText();
    ASSERT_FALSE(rtf.empty());
    const TRichDocument doc = test::ReadOk(rtf);
    // the document holds what the round trip must keep
    ASSERT_EQ(doc.Fonts, std::vector<std::u16string>{u"Tahoma"});
    ASSERT_EQ(doc.Paragraphs.size(), 3u);
    EXPECT_EQ(doc.Paragraphs[0].Alignment, raCenter);
    EXPECT_NE(doc.Text().find(u"\u20AC"), std::u16string::npos);
    EXPECT_NE(doc.Text().find(u"\u03B2"), std::u16string::npos);
    bool bold = false, italic = false, coloured = false, small = false;
    for (const TRichParagraph& p : doc.Paragraphs)
        for (const TRichRun& r : p.Runs) {
            bold |= r.Bold;
            italic |= r.Italic;
            coloured |= !r.DefaultColor;
            small |= r.Size == 16;
        }
    EXPECT_TRUE(bold && italic && coloured && small);

    EXPECT_EQ(ReadBack(doc), doc);
}

TRichRun MakeRun(std::u16string text, int font = 0, int size = 24) {
    TRichRun run;
    run.Text = std::move(text);
    run.Font = font;
    run.Size = size;
    return run;
}

TEST(RtfWriter, EveryFormattingReadsBack) {
    TRichDocument doc;
    doc.Fonts = {u"DejaVu Sans", u"Caf\u00E9 Serif", u"Mono {x}"};

    TRichParagraph p1;
    p1.Alignment = raRight;
    p1.LeftIndent = 720;
    p1.RightIndent = 360;
    p1.FirstIndent = -240;
    p1.SpaceBefore = 120;
    p1.SpaceAfter = 60;
    p1.Runs.push_back(MakeRun(u"plain \\ {braces} "));
    TRichRun styled = MakeRun(u"b i u s", 1, 36);
    styled.Bold = styled.Italic = styled.Underline = styled.StrikeOut = true;
    p1.Runs.push_back(styled);
    TRichRun colour = MakeRun(u"red on yellow", 2, 20);
    colour.DefaultColor = false;
    colour.Color = 0x0000FF;
    colour.HasBackground = true;
    colour.Background = 0x00FFFF;
    p1.Runs.push_back(colour);
    TRichRun super = MakeRun(u"2", 2, 20);
    super.Vertical = rvSuperscript;
    p1.Runs.push_back(super);
    TRichRun sub = MakeRun(u"x", 2, 20);
    sub.Vertical = rvSubscript;
    sub.DefaultColor = false;
    sub.Color = 0x0000FF; // the same colour once in the table
    p1.Runs.push_back(sub);

    TRichParagraph p2; // empty and centred
    p2.Alignment = raCenter;
    TRichParagraph p3; // bulleted items, one of them empty
    p3.Bullet = true;
    p3.Runs.push_back(MakeRun(u"tab\there, line\u2028break, \u00E9\u00DF\u20AC\u65E5\U0001F600"));
    TRichParagraph p4;
    p4.Bullet = true;
    TRichParagraph p5;
    p5.Alignment = raJustify;
    p5.Runs.push_back(MakeRun(u"justified", 0, kRichMaxFontSize));
    doc.Paragraphs = {p1, p2, p3, p4, p5};

    EXPECT_EQ(ReadBack(doc), doc);
}

TEST(RtfWriter, RunsInTheControlsFontStayWithoutFontAndEmptyDocumentsStayEmpty) {
    TRichDocument doc;
    TRichParagraph p;
    p.Runs.push_back(MakeRun(u"no font", -1, 24));
    doc.Paragraphs = {p};
    EXPECT_EQ(ReadBack(doc), doc);

    // without a size a run reads back in the size a document without sizes has; its text, which
    // no control word precedes, keeps its first space
    doc.Paragraphs[0].Runs[0].Size = 0;
    doc.Paragraphs[0].Runs[0].Text = u" starts with a space";
    const TRichDocument back = ReadBack(doc);
    EXPECT_EQ(back.Paragraphs[0].Runs[0].Size, 24);
    EXPECT_EQ(back.Paragraphs[0].Runs[0].Text, u" starts with a space");

    EXPECT_EQ(ReadBack(TRichDocument{}), TRichDocument{});
}

} // namespace
} // namespace vl
