/*
 * Turns a parsed rich document into a QTextDocument. Each paragraph becomes a block with its
 * alignment, indents and spacing, each run becomes text with its own character format, and
 * consecutive bulleted paragraphs become one disc list. A document without a font table is treated
 * as plain, and then the control's alignment and font styles fill in.
 */
#include "objects/controls/RichTextView.h"

#include "model/KindRecords.h"
#include "objects/controls/QtBridge.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace vl {

namespace {

// Twips to pixels at 96 dots per inch.
qreal Px(int twips) { return twips / 15.0; }

// first is true for plain documents; only then does the control's alignment replace a paragraph's
// left or unset alignment.
Qt::Alignment AlignmentOf(TRichAlignment a, uint8_t fallback, bool first) {
    switch (a) {
    case raRight: return Qt::AlignRight;
    case raCenter: return Qt::AlignHCenter;
    case raJustify: return Qt::AlignJustify;
    default:
        // a plain text takes the control's alignment
        if (first && fallback == taRightJustify) return Qt::AlignRight;
        if (first && fallback == taCenter) return Qt::AlignHCenter;
        return Qt::AlignLeft;
    }
}

} // namespace

void FillTextDocument(QTextDocument& document, const TRichDocument& rich, const TFont& font,
                      uint8_t alignment) {
    document.clear();
    const QFont baseFont = ToQFont(font);
    document.setDefaultFont(baseFont);
    QTextCursor cursor(&document);
    QTextList* list = nullptr;
    bool firstBlock = true;
    const bool plain = rich.Fonts.empty();

    for (const TRichParagraph& paragraph : rich.Paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(AlignmentOf(paragraph.Alignment, alignment, plain));
        block.setLeftMargin(Px(paragraph.LeftIndent));
        block.setRightMargin(Px(paragraph.RightIndent));
        block.setTextIndent(Px(paragraph.FirstIndent));
        block.setTopMargin(Px(paragraph.SpaceBefore));
        block.setBottomMargin(Px(paragraph.SpaceAfter));
        // The cleared document already holds one empty block, so the first paragraph formats it.
        // Inserting a block here would leave an empty line on top.
        if (firstBlock) cursor.setBlockFormat(block);
        else cursor.insertBlock(block);
        firstBlock = false;

        if (paragraph.Bullet) {
            // Consecutive bulleted paragraphs join one list. Any non-bulleted paragraph ends it,
            // so a later bullet starts a new list.
            if (list) list->add(cursor.block());
            else {
                QTextListFormat format;
                format.setStyle(QTextListFormat::ListDisc);
                list = cursor.createList(format);
            }
        } else {
            list = nullptr;
        }

        for (const TRichRun& run : paragraph.Runs) {
            QTextCharFormat format;
            QFont f = baseFont;
            std::u16string_view family = rich.FontName(run);
            if (!family.empty()) f.setFamily(ToQString(family));
            // Run sizes are scaled by 96/144 in integer arithmetic: 24 gives 16 px, and 1 gives 0,
            // raised to 1. A size of 0 or less keeps the control's size.
            if (run.Size > 0) f.setPixelSize(std::max(1, int(run.Size * 96 / 144)));
            // With a font table, the run's own flags alone decide the style; the control's styles
            // are added only for plain documents.
            f.setBold(run.Bold || (font.Style & fsBold && plain));
            f.setItalic(run.Italic || (font.Style & fsItalic && plain));
            f.setUnderline(run.Underline || (font.Style & fsUnderline && plain));
            f.setStrikeOut(run.StrikeOut || (font.Style & fsStrikeOut && plain));
            format.setFont(f);
            // A run marked DefaultColor takes the control's font colour instead of its own.
            format.setForeground(ToQColor(run.DefaultColor ? font.Color : run.Color));
            if (run.HasBackground) format.setBackground(ToQColor(run.Background));
            if (run.Vertical == rvSuperscript)
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            else if (run.Vertical == rvSubscript)
                format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            cursor.insertText(ToQString(run.Text), format);
        }
    }
    cursor.movePosition(QTextCursor::Start);
}

} // namespace vl
