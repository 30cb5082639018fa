/*
 * Checks that the rich editor's conversion between the RTF model and a Qt text document loses
 * nothing, using the demo's rich text and a hand-written RTF that uses every formatting the reader
 * knows. The dialog tests hand WhenUp the actions to perform on the open dialog and then call
 * EditRichText, which returns whether the content changed and rewrites the bytes. Tool and Editor
 * find widgets by object name, and Select moves the editor's selection so the toolbar follows it.
 */
#include "designer/dialogs/RichEditorDocument.h"
#include "designer/ui/DialogDriver.h"
#include "objects/rtf/RtfReader.h"
#include "objects/rtf/RtfWriter.h"

#include <QAction>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace vl::test {
namespace {

// The demo's rich text, as the demo project stores it.
std::vector<uint8_t> DemoRichText() {
    // PROJECT_SOURCE is the source tree, so the demo project is read from its checked-in file.
    QFile file(QStringLiteral(PROJECT_SOURCE "/examples/demo/autorun.vlrprj"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The rich text is the first group that opens with {\rtf1. The loop scans for its matching
    // closing brace.
    const qsizetype start = bytes.indexOf("{\\rtf1");
    int depth = 0;
    for (qsizetype i = start; start >= 0 && i < bytes.size(); ++i) {
        // A backslash skips the next byte, so escaped braces do not change the depth. For
        // {\rtf1{\b x}} the depth goes 1, 2, 1, 0, and the slice ends at the last brace.
        if (bytes[i] == '\\')
            ++i;
        else if (bytes[i] == '{')
            ++depth;
        else if (bytes[i] == '}' && --depth == 0)
            return std::vector<uint8_t>(bytes.begin() + start, bytes.begin() + i + 1);
    }
    // Also reached when no {\rtf1 is found, since the loop then never runs.
    ADD_FAILURE() << "no rich text in the demo";
    return {};
}

// EXPECT rather than ASSERT, so a value can be returned. On a failed parse the test goes on with
// whatever doc holds.
TRichDocument Read(const std::vector<uint8_t>& rtf) {
    TRichDocument doc;
    EXPECT_TRUE(ReadRtf(rtf, doc));
    return doc;
}

TEST(RichEditorDocument, TheDemosRichTextGoesThroughTheEditorUnchanged) {
    const TRichDocument demo = Read(DemoRichText());
    ASSERT_EQ(demo.Paragraphs.size(), 3u);
    QTextDocument editor;
    RichToEditor(editor, demo);
    const TRichDocument back = EditorToRich(editor);
    EXPECT_EQ(back, demo);
    // Writing the model back to RTF and reading it again must give the same model.
    EXPECT_EQ(Read(WriteRtf(back)), demo);
}

TEST(RichEditorDocument, EveryFormattingTheReaderKnowsSurvivesTheEditor) {
    // The final \pard\par adds an empty fifth paragraph. The two \pntext paragraphs are bullets,
    // the first of them at index 2.
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        "{\\colortbl ;\\red10\\green20\\blue30;\\red255\\green255\\blue0;}"
        "\\pard\\qr\\li720\\ri360\\fi-240\\sb120\\sa60\\f0\\fs20 right {\\b bold}{\\i italic}"
        "{\\ul under}{\\strike struck}{\\cf1 coloured}{\\highlight2 marked}{\\super 2}{\\sub x}"
        "\\line next\\tab tab\\par"
        "\\pard\\qj\\f1\\fs17 justified \\u20013?\\u25991?\\par"
        "{\\pntext\\'B7\\tab}\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\f0\\fs24 item one\\par"
        "{\\pntext\\'B7\\tab}\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\f0\\fs24 item two\\par"
        "\\pard\\par}";
    const TRichDocument doc = Read(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    ASSERT_EQ(doc.Paragraphs.size(), 5u);
    ASSERT_TRUE(doc.Paragraphs[2].Bullet);
    QTextDocument editor;
    RichToEditor(editor, doc);
    EXPECT_EQ(EditorToRich(editor), doc);
}

class RichEditor : public DialogDriver {
protected:
    static QTextEdit* Editor(QDialog& d) {
        return d.findChild<QTextEdit*>(QStringLiteral("editor"));
    }
    static QAction* Tool(QDialog& d, const char* name) {
        return d.findChild<QAction*>(QString::fromLatin1(name));
    }
    // Selects the first occurrence of text.
    static void Select(QDialog& d, const QString& text) {
        QTextEdit* edit = Editor(d);
        QTextCursor found = edit->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        edit->setTextCursor(found);
    }
};

TEST_F(RichEditor, OkWithoutTouchingTheTextReturnsFalse) {
    std::vector<uint8_t> content = DemoRichText();
    const std::vector<uint8_t> before = content;
    WhenUp([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Rich Editor"));
        // moving about is no change
        Select(d, QStringLiteral("italic"));
        PressOk(d);
    });
    EXPECT_FALSE(EditRichText(nullptr, content));
    EXPECT_EQ(content, before);
}

TEST_F(RichEditor, TheToolbarFollowsTheSelectionAndFormatsIt) {
    std::vector<uint8_t> content = DemoRichText();
    const TRichDocument demo = Read(content);
    WhenUp([&](QDialog& d) {
        Select(d, QStringLiteral("Rich"));
        EXPECT_TRUE(Tool(d, "bold")->isChecked());
        EXPECT_TRUE(Tool(d, "center")->isChecked());
        // The spin box shows points while the model stores RTF half-points, so the 8 shown for
        // Words below is the 16 checked in its run.
        EXPECT_EQ(d.findChild<QSpinBox*>(QStringLiteral("fontSize"))->value(), 12);
        EXPECT_TRUE(Tool(d, "copy")->isEnabled());
        Select(d, QStringLiteral("Words"));
        EXPECT_FALSE(Tool(d, "bold")->isChecked());
        EXPECT_TRUE(Tool(d, "alignLeft")->isChecked());
        EXPECT_EQ(d.findChild<QSpinBox*>(QStringLiteral("fontSize"))->value(), 8);
        // bold on the selected word, and the paragraph right-aligned and bulleted
        Tool(d, "bold")->trigger();
        Tool(d, "alignRight")->trigger();
        Tool(d, "bullets")->trigger();
        // The formatting went through the editor's undo stack, so undo is enabled.
        EXPECT_TRUE(Tool(d, "undo")->isEnabled());
        PressOk(d);
    });
    ASSERT_TRUE(EditRichText(nullptr, content));
    const TRichDocument back = Read(content);
    ASSERT_EQ(back.Paragraphs.size(), 3u);
    const TRichParagraph& p = back.Paragraphs[1];
    EXPECT_EQ(p.Alignment, raRight);
    EXPECT_TRUE(p.Bullet);
    ASSERT_FALSE(p.Runs.empty());
    // Words opens its paragraph, so the bold run is the first one.
    EXPECT_EQ(p.Runs[0].Text, u"Words");
    EXPECT_TRUE(p.Runs[0].Bold);
    EXPECT_EQ(p.Runs[0].Size, 16);
    // the rest is as it was: same text, fonts and the other paragraphs
    EXPECT_EQ(back.Text(), demo.Text());
    EXPECT_EQ(back.Fonts, demo.Fonts);
    EXPECT_EQ(back.Paragraphs[0], demo.Paragraphs[0]);
    EXPECT_EQ(back.Paragraphs[2], demo.Paragraphs[2]);
}

TEST_F(RichEditor, ClearLoadAndSaveAs) {
    QTemporaryDir dir;
    std::vector<uint8_t> content = DemoRichText();
    WhenUp([&](QDialog& d) {
        Tool(d, "clear")->trigger();
        EXPECT_TRUE(Editor(d)->document()->isEmpty());
        PressOk(d);
    });
    ASSERT_TRUE(EditRichText(nullptr, content));
    // A cleared editor is a change, and it yields a document with no text.
    EXPECT_EQ(Read(content).Text(), u"");

    // a plain text file loads as text and marks the content changed; Save As writes rich text
    OpenFile = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(OpenFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A plain text file with CRLF endings and UTF-8 bytes; it is expected back as LF and the
        // euro sign.
        f.write("line one\r\nline two \xE2\x82\xAC\r\n");
    }
    SaveFile = dir.filePath(QStringLiteral("out.rtf"));
    WhenUp([&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("load"))->click();
        // Loading sets the content and counts as a change. Save As writes that content as RTF to
        // SaveFile.
        d.findChild<QPushButton*>(QStringLiteral("saveAs"))->click();
        PressOk(d);
    });
    ASSERT_TRUE(EditRichText(nullptr, content));
    EXPECT_EQ(Read(content).Text(), u"line one\nline two \u20AC");
    QFile saved(SaveFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The saved file holds exactly the bytes EditRichText returns.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), content);
    // Filters.front() is the filter given to the first picker, the one used by Load.
    EXPECT_EQ(Filters.front(), QStringLiteral("Rich Text Files (*.rtf);;Text Files (*.txt)"));
}

} // namespace
} // namespace vl::test
