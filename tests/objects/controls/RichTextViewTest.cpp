#include "objects/controls/RichTextView.h"
#include "objects/rtf/RtfReader.h"

#include <QTextBlock>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace vl {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Formats of the fragments of the document, by their text.
std::map<QString, QTextCharFormat> Fragments(QTextDocument& doc) {
    std::map<QString, QTextCharFormat> out;
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) out[it.fragment().text()] = it.fragment().charFormat();
    return out;
}

TEST(RichTextView, WordProcessorFormattingReachesTheDocument) {
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Some Writer;}"
        "\\pard\\qc\\f0\\fs24 {\\b Bold}{\\i Italic}{\\ul Under}{\\cf1 Red}{\\f1\\fs40 Big}\\par"
        "\\pard\\qr caf\\u233?\\par}";
    TRichDocument rich;
    ASSERT_TRUE(ReadRtf(Bytes(rtf), rich));
    QTextDocument doc;
    FillTextDocument(doc, rich, TFont{}, 0);

    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("BoldItalicUnderRedBig\ncaf\u00e9"));
    EXPECT_FALSE(doc.toPlainText().contains("Writer")); // unknown groups are skipped
    auto f = Fragments(doc);
    EXPECT_TRUE(f["Bold"].font().bold());
    EXPECT_TRUE(f["Italic"].font().italic());
    EXPECT_TRUE(f["Under"].font().underline());
    EXPECT_EQ(f["Red"].foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(f["Big"].font().family(), "Courier New");
    EXPECT_EQ(f["Big"].font().pixelSize(), 26); // 20 pt at 96 dpi
    EXPECT_EQ(f["Bold"].font().pixelSize(), 16);
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(doc.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(RichTextView, PlainContentTakesTheControlsFontAndAlignment) {
    TFont font;
    font.Style = fsBold;
    font.Color = 0x0000FF; // red as the model stores it
    QTextDocument doc;
    FillTextDocument(doc, RichTextContentDocument(Bytes("one\r\ntwo"), true), font, 2);
    EXPECT_EQ(doc.toPlainText(), "one\ntwo");
    auto f = Fragments(doc);
    EXPECT_TRUE(f["one"].font().bold());
    EXPECT_EQ(f["two"].foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

} // namespace
} // namespace vl
