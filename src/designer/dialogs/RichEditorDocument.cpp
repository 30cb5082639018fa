/*
 * Converts rich text between the program's own model (paragraphs of formatted runs plus a
 * font-name table) and a Qt text document, in both directions. RichToEditor clears the Qt document
 * and rebuilds it block by block: twip indents become pixels, half-point sizes become points, and
 * consecutive bullet paragraphs join one disc list. EditorToRich walks blocks and their fragments
 * back, rounding to twips and half-points, adding each font name to the font table once, and
 * joining neighbouring fragments of equal format into one run. Only properties a run sets go into
 * a Qt format, and only properties Qt reports as set come back.
 */
#include "designer/dialogs/RichEditorDocument.h"

#include "gfx/Colors.h"
#include "objects/controls/QtBridge.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cmath>

namespace vl {

namespace {

qreal Px(int twips) {
    return twips / 15.0;
}
// Rounds to the nearest twip, halves away from zero: 10.3 px is 154.5 twips and becomes 155.
int Twips(qreal px) {
    return int(std::lround(px * 15.0));
}

// Only the red, green and blue channels cross; the QColor is built opaque, and ColorOf drops any
// alpha on the way back.
QColor RgbOf(TColor c) {
    return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c));
}
TColor ColorOf(const QColor& c) {
    return MakeColor(c.red(), c.green(), c.blue());
}

} // namespace

void RichToEditor(QTextDocument& document, const TRichDocument& rich) {
    document.clear();
    QTextCursor cursor(&document);
    // The list that consecutive bullet paragraphs share; a paragraph without a bullet drops it, so
    // a later bullet starts a new list.
    QTextList* list = nullptr;
    bool first = true;
    for (const TRichParagraph& paragraph : rich.Paragraphs) {
        QTextBlockFormat block;
        switch (paragraph.Alignment) {
        case raRight:
            block.setAlignment(Qt::AlignRight);
            break;
        case raCenter:
            block.setAlignment(Qt::AlignHCenter);
            break;
        case raJustify:
            block.setAlignment(Qt::AlignJustify);
            break;
        default:
            block.setAlignment(Qt::AlignLeft);
            break;
        }
        block.setLeftMargin(Px(paragraph.LeftIndent));
        block.setRightMargin(Px(paragraph.RightIndent));
        block.setTextIndent(Px(paragraph.FirstIndent));
        block.setTopMargin(Px(paragraph.SpaceBefore));
        block.setBottomMargin(Px(paragraph.SpaceAfter));
        // The first paragraph reformats the existing empty block, since inserting would leave an
        // empty paragraph in front. Later blocks get an empty char format so they do not carry the
        // previous run's formatting.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, QTextCharFormat());
        first = false;
        if (paragraph.Bullet) {
            if (list) {
                list->add(cursor.block());
            } else {
                QTextListFormat format;
                format.setStyle(QTextListFormat::ListDisc);
                list = cursor.createList(format);
            }
        } else {
            list = nullptr;
        }
        for (const TRichRun& run : paragraph.Runs) {
            QTextCharFormat format;
            const std::u16string_view family = rich.FontName(run);
            if (!family.empty()) format.setFontFamilies(QStringList{ToQString(family)});
            // Sizes are in half-points: 21 gives 10.5 pt. A size of 0 leaves the point size unset,
            // and EditorToRich then reads no size back.
            if (run.Size > 0) format.setFontPointSize(run.Size / 2.0);
            if (run.Bold) format.setFontWeight(QFont::Bold);
            if (run.Italic) format.setFontItalic(true);
            if (run.Underline) format.setFontUnderline(true);
            if (run.StrikeOut) format.setFontStrikeOut(true);
            // A run on the default colour gets no foreground, so the editor's own text colour
            // shows and no ForegroundBrush property is read back.
            if (!run.DefaultColor) format.setForeground(RgbOf(run.Color));
            if (run.HasBackground) format.setBackground(RgbOf(run.Background));
            if (run.Vertical == rvSuperscript)
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            else if (run.Vertical == rvSubscript)
                format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            cursor.insertText(ToQString(run.Text), format);
        }
    }
    // A freshly loaded document does not count as modified.
    document.setModified(false);
}

TRichDocument EditorToRich(const QTextDocument& document) {
    TRichDocument rich;
    // Index of a family in rich.Fonts, appended the first time it is seen: "Arial", "Tahoma",
    // "Arial" give 0, 1, 0.
    auto fontIndex = [&rich](const QString& name) {
        const std::u16string family = FromQString(name);
        auto it = std::find(rich.Fonts.begin(), rich.Fonts.end(), family);
        if (it != rich.Fonts.end()) return int(it - rich.Fonts.begin());
        rich.Fonts.push_back(family);
        return int(rich.Fonts.size()) - 1;
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        TRichParagraph paragraph;
        const QTextBlockFormat bf = block.blockFormat();
        // Tested in order right, centre, justify; anything else, AlignLeft included, becomes
        // raLeft.
        const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        paragraph.Alignment = align & Qt::AlignRight     ? raRight
                              : align & Qt::AlignHCenter ? raCenter
                              : align & Qt::AlignJustify ? raJustify
                                                         : raLeft;
        paragraph.LeftIndent = Twips(bf.leftMargin());
        paragraph.RightIndent = Twips(bf.rightMargin());
        paragraph.FirstIndent = Twips(bf.textIndent());
        paragraph.SpaceBefore = Twips(bf.topMargin());
        paragraph.SpaceAfter = Twips(bf.bottomMargin());
        // Any list membership counts as a bullet, whatever the list's style.
        paragraph.Bullet = block.textList() != nullptr;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            std::u16string text;
            // Pictures and control characters other than tab are dropped. Paragraph separators and
            // '\n' become kRichLineBreak.
            for (QChar c : fragment.text()) {
                const char16_t u = c.unicode();
                if (u == QChar::ObjectReplacementCharacter) continue; // no pictures in runs
                if (u == QChar::ParagraphSeparator || u == u'\n')
                    text += kRichLineBreak;
                else if (u >= 0x20 || u == u'\t')
                    text += u;
            }
            // A fragment made only of dropped characters yields no run.
            if (text.empty()) continue;
            const QTextCharFormat f = fragment.charFormat();
            TRichRun run;
            const QStringList families = f.fontFamilies().toStringList();
            if (!families.isEmpty() && !families.front().isEmpty())
                run.Font = fontIndex(families.front());
            // Rounded to half-points and clamped to 1..kRichMaxFontSize: 10.5 pt gives 21, and 0.2
            // pt gives 0, which is raised to 1. With no size set, the run keeps its default size.
            if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
                run.Size = std::clamp(int(std::lround(f.fontPointSize() * 2)), 1, kRichMaxFontSize);
            // Any weight heavier than Medium counts as bold, so DemiBold does too.
            run.Bold = f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() > QFont::Medium;
            run.Italic = f.fontItalic();
            run.Underline = f.fontUnderline();
            run.StrikeOut = f.fontStrikeOut();
            // A NoBrush foreground states no colour, so the run keeps its default colour.
            if (f.hasProperty(QTextFormat::ForegroundBrush) &&
                f.foreground().style() != Qt::NoBrush) {
                run.DefaultColor = false;
                run.Color = ColorOf(f.foreground().color());
            }
            if (f.hasProperty(QTextFormat::BackgroundBrush) &&
                f.background().style() != Qt::NoBrush) {
                run.HasBackground = true;
                run.Background = ColorOf(f.background().color());
            }
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                run.Vertical = rvSuperscript;
            else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                run.Vertical = rvSubscript;
            // When SameFormat finds the new run equal to the last one, only the text is appended,
            // so fragments Qt keeps apart but formats alike come back as one run.
            if (!paragraph.Runs.empty() && paragraph.Runs.back().SameFormat(run)) {
                paragraph.Runs.back().Text += text;
            } else {
                run.Text = std::move(text);
                paragraph.Runs.push_back(std::move(run));
            }
        }
        // Every block becomes a paragraph, an empty one included.
        rich.Paragraphs.push_back(std::move(paragraph));
    }
    return rich;
}

} // namespace vl
