/*
 * Edits stored rich text in a modal editor with two toolbars for character format, paragraph
 * alignment, bullets and editing commands. The stored content is converted to a rich document and
 * loaded into a QTextEdit, after which the modified flag and undo history are reset so the initial
 * fill does not count as an edit. Toolbar actions merge formats into the selection, and ShowFormat
 * mirrors the format at the cursor back into the toolbar under the FShowing guard so that
 * mirroring does not apply anything. Content writes the editor's document out as RTF, and
 * EditRichText copies it back only when the dialog was accepted and the document is marked
 * modified.
 */
#include "app/AppState.h"
#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/Dialogs.h"
#include "designer/dialogs/RichEditorDocument.h"
#include "designer/edit/DialogRules.h"
#include "gfx/Colors.h"
#include "objects/controls/QtBridge.h"
#include "objects/rtf/RtfReader.h"
#include "objects/rtf/RtfWriter.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace vl {

namespace {

// Toolbar pictures drawn here, so that they look the same on every desktop.
QIcon LetterIcon(const QString& letter, bool bold, bool italic, bool underline) {
    // Draws the letter centred on a transparent 20 by 20 pixmap in a 15-pixel font with the
    // requested styles.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(15);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

// Lines of the alignment pictures: left, centre, right; and the bullets' dots.
QIcon LinesIcon(int mode) {
    // Five lines at y = 3, 6, 9, 12 and 15; mode 0 starts them at x = 3, mode 1 centres them (a
    // 9-pixel line starts at 5), mode 2 ends them at x = 17, and mode 3 draws a 2 by 2 dot at x =
    // 3 with a 10-pixel line from x = 7.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor ink(0x20, 0x20, 0x20);
    const int widths[] = {14, 9, 14, 9, 12};
    for (int i = 0; i < 5; ++i) {
        const int y = 3 + i * 3;
        int w = widths[i], x = 3;
        if (mode == 3) {
            p.fillRect(3, y, 2, 2, ink);
            x = 7;
            w = 10;
        } else if (mode == 1) {
            x = (20 - w) / 2;
        } else if (mode == 2) {
            x = 17 - w;
        }
        p.fillRect(x, y, w, 1, ink);
    }
    return QIcon(pixmap);
}

// A 14 by 14 square in the colour with a grey one-pixel border.
QIcon SwatchIcon(TColor color) {
    QPixmap pixmap(14, 14);
    pixmap.fill(ToQColor(color));
    QPainter p(&pixmap);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

class TRichEditorForm : public QDialog {
public:
    TRichEditorForm(QWidget* parent, const std::vector<uint8_t>& content) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Rich Editor"));
        FEdit = new QTextEdit(this);
        FEdit->setObjectName(QStringLiteral("editor"));
        FEdit->setAcceptRichText(true);
        FEdit->setTabChangesFocus(false);
        FEdit->document()->setDocumentMargin(6); // the text keeps 6 pixels at left and right
        QFont base = FEdit->document()->defaultFont();
        base.setPointSize(12); // what a run without a size reads as
        FEdit->document()->setDefaultFont(base);
        // The second argument is passed as false; the result is loaded into the editor's document.
        RichToEditor(*FEdit->document(), RichTextContentDocument(content, false));
        // Must follow RichToEditor: the modified flag then reports only the author's edits, and
        // the initial fill cannot be undone.
        FEdit->document()->setModified(false);
        FEdit->document()->clearUndoRedoStacks();

        BuildToolBar();
        auto* note = new QLabel(
            QStringLiteral("Note:               To change font properties, select part of "
                           "the text first, then change the font properties of the "
                           "selected item "),
            this);
        note->setWordWrap(true);
        note->setObjectName(QStringLiteral("note"));

        auto* load = new QPushButton(QStringLiteral("&Load..."), this);
        auto* saveAs = new QPushButton(QStringLiteral("&Save As..."), this);
        load->setObjectName(QStringLiteral("load"));
        saveAs->setObjectName(QStringLiteral("saveAs"));
        connect(load, &QPushButton::clicked, this, [this] { Load(); });
        connect(saveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
        auto* row = new QHBoxLayout;
        row->addWidget(load);
        row->addWidget(saveAs);
        row->addStretch(1);
        // This button box keeps its default accept, so OK closes the dialog without further
        // checks.
        row->addWidget(OkCancelButtons(this));

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(FBar);
        layout->addWidget(FBar2);
        layout->addWidget(FEdit, 1);
        layout->addWidget(note);
        layout->addLayout(row);
        resize(760, 520);

        connect(FEdit, &QTextEdit::currentCharFormatChanged, this, [this] { ShowFormat(); });
        connect(FEdit, &QTextEdit::cursorPositionChanged, this, [this] { ShowFormat(); });
        // These connections need the actions made by BuildToolBar, which therefore has to run
        // first.
        connect(FEdit, &QTextEdit::copyAvailable, FCut, &QAction::setEnabled);
        connect(FEdit, &QTextEdit::copyAvailable, FCopy, &QAction::setEnabled);
        connect(FEdit, &QTextEdit::undoAvailable, FUndo, &QAction::setEnabled);
        // Paste follows the clipboard, enabled only while the editor can paste its current
        // content.
        connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
                [this] { FPaste->setEnabled(FEdit->canPaste()); });
        // Cut, Copy and Undo start disabled because nothing is selected and the undo history was
        // just cleared.
        FCut->setEnabled(false);
        FCopy->setEnabled(false);
        FUndo->setEnabled(false);
        FPaste->setEnabled(FEdit->canPaste());
        ShowFormat();
    }

    // Clear and Load set this flag directly, so either counts as a change even when the text ends
    // up the same.
    bool Modified() const { return FEdit->document()->isModified(); }
    // Always produces RTF, whatever form the content was loaded from.
    std::vector<uint8_t> Content() const { return WriteRtf(EditorToRich(*FEdit->document())); }

private:
    // Adds to whichever toolbar FCurrent points at, so the order of FCurrent changes in
    // BuildToolBar decides which row each action lands on.
    QAction* Toggle(const QIcon& icon, const QString& text, const char* name) {
        QAction* a = FCurrent->addAction(icon, text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        return a;
    }
    // Command buttons show their text beside the icon.
    QAction* Command(const QIcon& icon, const QString& text, const char* name) {
        QAction* a = FCurrent->addAction(icon, text);
        a->setObjectName(QString::fromLatin1(name));
        if (auto* b = qobject_cast<QToolButton*>(FCurrent->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return a;
    }

    void BuildToolBar() {
        // two rows: the font, then the paragraph and the commands
        FBar = new QToolBar(this);
        FBar->setIconSize(QSize(20, 20));
        FBar2 = new QToolBar(this);
        FBar2->setIconSize(QSize(20, 20));
        // Font controls and the bold, italic and underline toggles go on the first row; FCurrent
        // is switched to the second row before the alignment actions.
        FCurrent = FBar;
        FFont = new QFontComboBox(FBar);
        FFont->setObjectName(QStringLiteral("fontName"));
        FFont->setToolTip(QStringLiteral("Font Name"));
        FFont->setStatusTip(QStringLiteral("Select font name"));
        FFont->setMinimumWidth(180);
        FBar->addWidget(FFont);
        FSize = new QSpinBox(FBar);
        FSize->setObjectName(QStringLiteral("fontSize"));
        // The spin box allows 1 up to half of kRichMaxFontSize.
        FSize->setRange(1, kRichMaxFontSize / 2);
        FSize->setToolTip(QStringLiteral("Font Size"));
        FSize->setStatusTip(QStringLiteral("Select font size"));
        FBar->addWidget(FSize);
        FColor = new QComboBox(FBar);
        FColor->setObjectName(QStringLiteral("fontColor"));
        FColor->setToolTip(QStringLiteral("Font Color"));
        // Each item stores the colour's TColor value, which the colour handler and ShowFormat read
        // back through itemData and findData.
        for (const TNamedColor& c : NamedColors()) {
            if (c.Value < 0 || c.Value == kColorNone) continue; // plain colours only
            FColor->addItem(SwatchIcon(c.Value), ToQString(c.Name), c.Value);
        }
        FBar->addWidget(FColor);
        FBar->addSeparator();

        FBold = Toggle(LetterIcon(QStringLiteral("B"), true, false, false), QStringLiteral("Bold"),
                       "bold");
        FItalic = Toggle(LetterIcon(QStringLiteral("I"), false, true, false),
                         QStringLiteral("Italic"), "italic");
        FUnderline = Toggle(LetterIcon(QStringLiteral("U"), false, false, true),
                            QStringLiteral("Underline"), "underline");
        FCurrent = FBar2;
        // Being exclusive, exactly one alignment stays checked when the author picks one.
        auto* align = new QActionGroup(this);
        align->setExclusive(true);
        const char* names[] = {"alignLeft", "center", "alignRight"};
        const char* texts[] = {"Align Left", "Center", "Align Right"};
        for (int i = 0; i < 3; ++i) {
            FAlign[i] = Toggle(LinesIcon(i), QString::fromLatin1(texts[i]), names[i]);
            align->addAction(FAlign[i]);
        }
        FBullets = Toggle(LinesIcon(3), QStringLiteral("Bullets"), "bullets");
        FBullets->setStatusTip(QStringLiteral("Enter bullet mode"));
        FBar2->addSeparator();
        QStyle* s = style();
        QAction* clear = Command(s->standardIcon(QStyle::SP_DialogResetButton),
                                 QStringLiteral("Clear"), "clear");
        FCut = Command(QIcon::fromTheme(QStringLiteral("edit-cut")), QStringLiteral("Cut"), "cut");
        FCopy =
            Command(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("Copy"), "copy");
        FPaste = Command(QIcon::fromTheme(QStringLiteral("edit-paste")), QStringLiteral("Paste"),
                         "paste");
        FUndo = Command(s->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Undo"), "undo");

        // textActivated fires only on the author's choice, so ShowFormat's setCurrentFont does not
        // apply a font.
        connect(FFont, &QFontComboBox::textActivated, this, [this](const QString& family) {
            QTextCharFormat f;
            f.setFontFamilies(QStringList{family});
            Apply(f);
        });
        connect(FSize, &QSpinBox::valueChanged, this, [this](int points) {
            // valueChanged also fires when ShowFormat sets the value; the guard keeps that from
            // merging a size into the text and marking it modified.
            if (FShowing) return;
            QTextCharFormat f;
            f.setFontPointSize(points);
            Apply(f);
        });
        // activated fires only on the author's choice; the stored TColor is split into red, green
        // and blue for the text colour.
        connect(FColor, &QComboBox::activated, this, [this](int row) {
            const TColor c = FColor->itemData(row).toInt();
            QTextCharFormat f;
            f.setForeground(QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)));
            Apply(f);
        });
        // triggered is not emitted by ShowFormat's setChecked, so these toggles apply formats only
        // when clicked.
        connect(FBold, &QAction::triggered, this, [this](bool on) {
            QTextCharFormat f;
            f.setFontWeight(on ? QFont::Bold : QFont::Normal);
            Apply(f);
        });
        connect(FItalic, &QAction::triggered, this, [this](bool on) {
            QTextCharFormat f;
            f.setFontItalic(on);
            Apply(f);
        });
        connect(FUnderline, &QAction::triggered, this, [this](bool on) {
            QTextCharFormat f;
            f.setFontUnderline(on);
            Apply(f);
        });
        const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int i = 0; i < 3; ++i)
            connect(FAlign[i], &QAction::triggered, this, [this, a = aligns[i]] {
                FEdit->setAlignment(a);
                FEdit->setFocus();
            });
        connect(FBullets, &QAction::triggered, this, [this](bool on) { SetBullets(on); });
        connect(clear, &QAction::triggered, this, [this] {
            FEdit->clear();
            // The emptied text is marked modified so that OK writes it back.
            FEdit->document()->setModified(true);
        });
        connect(FCut, &QAction::triggered, FEdit, &QTextEdit::cut);
        connect(FCopy, &QAction::triggered, FEdit, &QTextEdit::copy);
        connect(FPaste, &QAction::triggered, FEdit, &QTextEdit::paste);
        connect(FUndo, &QAction::triggered, FEdit, &QTextEdit::undo);
    }

    // Applies to the selection, or with none to what is typed next.
    void Apply(const QTextCharFormat& format) {
        // Focus goes back to the editor after a toolbar control took it, so typing continues in
        // the text.
        FEdit->mergeCurrentCharFormat(format);
        FEdit->setFocus();
    }

    void SetBullets(bool on) {
        QTextCursor cursor = FEdit->textCursor();
        // The whole change is one edit block, so a single Undo reverts it.
        cursor.beginEditBlock();
        if (on) {
            QTextListFormat format;
            format.setStyle(QTextListFormat::ListDisc);
            cursor.createList(format);
        } else if (QTextList* list = cursor.currentList()) {
            // The blocks under the selection's start and end bound the loop; with no selection
            // both are the cursor's block.
            const QTextBlock first = FEdit->document()->findBlock(cursor.selectionStart());
            const QTextBlock last = FEdit->document()->findBlock(cursor.selectionEnd());
            // Only blocks of the cursor's list are removed from it, but every block in the range
            // has its indent reset to 0.
            for (QTextBlock b = first; b.isValid(); b = b.next()) {
                if (b.textList() == list) list->remove(b);
                QTextBlockFormat bf = b.blockFormat();
                bf.setIndent(0);
                QTextCursor(b).setBlockFormat(bf);
                if (b == last) break;
            }
        }
        cursor.endEditBlock();
        FEdit->setFocus();
    }

    // The toolbar shows the selection's attributes and its paragraph's alignment and bullets.
    void ShowFormat() {
        // Set for the whole update so the size spin box's valueChanged handler ignores the values
        // set here.
        FShowing = true;
        const QTextCharFormat f = FEdit->currentCharFormat();
        const QFont font = f.font();
        const QStringList families = f.fontFamilies().toStringList();
        FFont->setCurrentFont(QFont(families.isEmpty() ? FEdit->document()->defaultFont().family()
                                                       : families.front()));
        // A run without its own point size shows the document's default size of 12 set in the
        // constructor.
        const qreal points = f.hasProperty(QTextFormat::FontPointSize)
                                 ? f.fontPointSize()
                                 : FEdit->document()->defaultFont().pointSizeF();
        // The point size is rounded to whole points for the spin box, for example 10.5 shows as
        // 11.
        FSize->setValue(int(std::lround(points)));
        // Any weight heavier than Medium counts as bold.
        FBold->setChecked(f.fontWeight() > QFont::Medium);
        FItalic->setChecked(f.fontItalic());
        FUnderline->setChecked(f.fontUnderline());
        // Text with no foreground brush is shown as black.
        const QColor c =
            f.foreground().style() != Qt::NoBrush ? f.foreground().color() : QColor(Qt::black);
        // A colour not in the list makes findData return -1, which leaves the combo box with no
        // current item.
        FColor->setCurrentIndex(FColor->findData(MakeColor(c.red(), c.green(), c.blue())));
        const Qt::Alignment a = FEdit->alignment() & Qt::AlignHorizontal_Mask;
        // Left is checked whenever neither centre nor right is set, so justified text also shows
        // as left.
        FAlign[0]->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
        FAlign[1]->setChecked(bool(a & Qt::AlignHCenter));
        FAlign[2]->setChecked(bool(a & Qt::AlignRight));
        FBullets->setChecked(FEdit->textCursor().currentList() != nullptr);
        FShowing = false;
    }

    // Both file pickers start in the application's executable folder.
    QString StartFolder() const { return QString::fromStdString(AppState().ExeFolder); }

    // Data that ReadRtf rejects is decoded as a plain text file and loaded as plain text; the load
    // always marks the document modified.
    void Load() {
        const QString file = DialogHooks().PickFile(
            this, QStringLiteral("Load"),
            QStringLiteral("Rich Text Files (*.rtf);;Text Files (*.txt)"), StartFolder(), false);
        QByteArray bytes;
        if (file.isEmpty() || !LoadFileBytes(this, file, bytes)) return;
        const std::vector<uint8_t> data(bytes.begin(), bytes.end());
        TRichDocument doc;
        if (!ReadRtf(data, doc)) doc = PlainTextDocument(DecodeTextFile(bytes));
        RichToEditor(*FEdit->document(), doc);
        FEdit->document()->setModified(true);
    }

    void SaveAs() {
        const QString file = DialogHooks().PickFile(
            this, QStringLiteral("Save As"),
            QStringLiteral("Rich Text Files (*.rtf);;Text Files (*.txt)"), StartFolder(), true);
        if (file.isEmpty()) return;
        // Only a .txt suffix, in any case, saves plain UTF-8 text; any other name, including one
        // without a suffix, gets RTF and no extension is added.
        if (QFileInfo(file).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0) {
            SaveFileBytes(this, file, FEdit->toPlainText().toUtf8());
            return;
        }
        const std::vector<uint8_t> rtf = Content();
        SaveFileBytes(this, file,
                      QByteArray(reinterpret_cast<const char*>(rtf.data()), qsizetype(rtf.size())));
    }

    QTextEdit* FEdit = nullptr;
    QToolBar* FBar = nullptr;
    QToolBar* FBar2 = nullptr;
    QToolBar* FCurrent = nullptr;
    QFontComboBox* FFont = nullptr;
    QSpinBox* FSize = nullptr;
    QComboBox* FColor = nullptr;
    QAction *FBold = nullptr, *FItalic = nullptr, *FUnderline = nullptr, *FBullets = nullptr;
    QAction* FAlign[3] = {};
    QAction *FCut = nullptr, *FCopy = nullptr, *FPaste = nullptr, *FUndo = nullptr;
    // True only while ShowFormat is copying the cursor's format into the toolbar.
    bool FShowing = false;
};

} // namespace

// The caller's bytes change only when OK was pressed and the document is marked modified; they are
// then replaced by freshly written RTF.
bool EditRichText(QWidget* parent, std::vector<uint8_t>& content) {
    TRichEditorForm dialog(parent, content);
    if (dialog.exec() != QDialog::Accepted || !dialog.Modified()) return false;
    content = dialog.Content();
    return true;
}

} // namespace vl
