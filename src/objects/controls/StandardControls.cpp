/*
 * Builds the Qt widgets for three control kinds (push button, memo and rich text), each a
 * TAuControl holding one Qt child that fills it. ApplyRecord reads the kind's record and sets the
 * widget up from it. SetObjectText writes the new text into the record before redrawing, so a
 * later ApplyRecord shows the same text. CreateStandardKind picks the class by object type, and
 * PressStandardButton lets the form press a default or cancel button from the keyboard.
 */
#include "objects/controls/ControlKinds.h"
#include "objects/controls/QtBridge.h"
#include "objects/controls/RichTextView.h"
#include "objects/rtf/RtfReader.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>

namespace vl {

namespace {

class TAuStandardButton : public TAuControl {
public:
    TAuStandardButton(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TAuControl(o, e, v, p), FButton(new QPushButton(this)), FWrapped(new QLabel(FButton)) {
        ForwardMouseOf(FButton);
        // a push button has no word wrap of its own: a wrapping label on it carries the caption
        FWrapped->setWordWrap(true);
        FWrapped->setAlignment(Qt::AlignCenter);
        // The label lies over the button, so it must let mouse events through for the button to be
        // pressed.
        FWrapped->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Plain text keeps a caption from being read as markup.
        FWrapped->setTextFormat(Qt::PlainText);
        FWrapped->hide();
        SetClickBySignal(true);
        // The button's clicked signal reports the click, and Press triggers that same signal.
        QObject::connect(FButton, &QPushButton::clicked, this, [this] { ReportClick(); });
    }
    void ApplyRecord() override {
        const auto& r = Record<TStandardButtonRecord>();
        FButton->setFont(ToQFont(r.Font));
        // The label draws the wrapped caption, so it needs the same font as the button.
        FWrapped->setFont(ToQFont(r.Font));
        ShowCaption();
        FButton->setDefault(r.Default);
        FButton->setFocusPolicy(r.TabStop ? Qt::StrongFocus : Qt::NoFocus);
    }
    void SetObjectText(std::u16string_view text) override {
        Record<TStandardButtonRecord>().Caption = text;
        ShowCaption();
    }
    // The form's Enter and Escape keys press the default and cancel buttons.
    bool IsDefault() const { return Record<TStandardButtonRecord>().Default; }
    bool IsCancel() const { return Record<TStandardButtonRecord>().Cancel; }
    void Press() { FButton->animateClick(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        FButton->setGeometry(rect());
        // The label sits inset 4 px left and right and 2 px top and bottom: a 100 × 30 button
        // gives a label at (4, 2), sized 92 × 26.
        FWrapped->setGeometry(rect().adjusted(4, 2, -4, -2));
    }

private:
    void ShowCaption() {
        const auto& r = Record<TStandardButtonRecord>();
        const QString caption = ToQString(r.Caption);
        if (r.WordWrap) {
            // the access key's '&' is not drawn
            QString shown = caption;
            // Each '&' is dropped and the character after it kept: "&Save" shows as "Save", and
            // "a&&b" as "a&b".
            shown.replace(QRegularExpression("&(.)"), "\\1");
            // The button's own text is emptied so the caption is not drawn twice.
            FButton->setText(QString());
            FWrapped->setText(shown);
            FWrapped->show();
        } else {
            FWrapped->hide();
            // Without wrap, the '&' stays in the button text, where Qt underlines the access key.
            FButton->setText(caption);
        }
    }
    QPushButton* FButton;
    QLabel* FWrapped;
};

// Read-only: the user selects and scrolls but does not type.
template <class Edit> void SetUpReadOnly(Edit* edit, uint8_t scrollBars, uint8_t borderStyle,
                                         TColor color, bool tabStop) {
    edit->setReadOnly(true);
    // Without a tab stop, the edit still takes focus on a click, so text can be selected.
    edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // The viewport shows an arrow rather than the text beam, since nothing can be typed.
    edit->viewport()->setCursor(Qt::ArrowCursor);
    // Each bar is either always shown or always hidden, by its bit in scrollBars.
    edit->setHorizontalScrollBarPolicy(scrollBars & scroll::ssHorizontal ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(scrollBars & scroll::ssVertical ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
    edit->setFrameShape(borderStyle == border::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    edit->setFrameShadow(QFrame::Sunken);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, ToQColor(color));
    edit->setPalette(pal);
    // the scroll bars keep the system's look, not the colours of the box around the object
    // (white text on a light group box would hide their arrows)
    for (QScrollBar* bar : {edit->verticalScrollBar(), edit->horizontalScrollBar()}) {
        // The application palette for the bar's class replaces every group and role of the bar's
        // own palette, overriding what the bar inherits from the edit.
        const QPalette standard = QApplication::palette(bar);
        QPalette own = bar->palette();
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                own.setBrush(
                    QPalette::ColorGroup(group), QPalette::ColorRole(role),
                    standard.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
        bar->setPalette(own);
    }
}

Qt::Alignment ToQtAlignment(uint8_t alignment) {
    // Any value other than the two named ones gives left alignment.
    return alignment == taRightJustify ? Qt::AlignRight
           : alignment == taCenter     ? Qt::AlignHCenter
                                       : Qt::AlignLeft;
}

class TAuMemo : public TAuControl {
public:
    TAuMemo(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TAuControl(o, e, v, p), FEdit(new QPlainTextEdit(this)) {
        ForwardMouseOf(FEdit->viewport());
    }
    void ApplyRecord() override {
        const auto& r = Record<TMemoRecord>();
        SetUpReadOnly(FEdit, r.ScrollBars, r.BorderStyle, r.Color, r.TabStop);
        FEdit->setFont(ToQFont(r.Font));
        // The palette is read after SetUpReadOnly, so the Base colour set there is kept when the
        // text colour is added.
        QPalette pal = FEdit->palette();
        pal.setColor(QPalette::Text, ToQColor(r.Font.Color));
        FEdit->setPalette(pal);
        FEdit->setLineWrapMode(r.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        ShowText();
    }
    void SetObjectText(std::u16string_view text) override {
        Record<TMemoRecord>().Text = text;
        ShowText();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        FEdit->setGeometry(rect());
    }

private:
    void ShowText() {
        const auto& r = Record<TMemoRecord>();
        QString text = ToQString(r.Text);
        // CR LF pairs become single line breaks before the text is set.
        text.replace("\r\n", "\n");
        FEdit->setPlainText(text);
        // The alignment goes through the document's default text option and is set again after
        // each new text.
        QTextOption option = FEdit->document()->defaultTextOption();
        option.setAlignment(ToQtAlignment(r.Alignment));
        FEdit->document()->setDefaultTextOption(option);
    }
    QPlainTextEdit* FEdit;
};

class TAuRichText : public TAuControl {
public:
    TAuRichText(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TAuControl(o, e, v, p), FEdit(new QTextEdit(this)) {
        ForwardMouseOf(FEdit->viewport());
    }
    void ApplyRecord() override {
        const auto& r = Record<TRichTextRecord>();
        SetUpReadOnly(FEdit, r.ScrollBars, r.BorderStyle, r.Color, r.TabStop);
        FEdit->setLineWrapMode(r.WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        // The stored content and plain text are read into a rich document each time the record is
        // applied, and FillTextDocument clears the edit's previous content.
        FillTextDocument(*FEdit->document(), RichTextContentDocument(r.Content, r.PlainText),
                         r.Font, r.Alignment);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        FEdit->setGeometry(rect());
    }

private:
    QTextEdit* FEdit;
};

} // namespace

// Returns null for any other object type.
TAuControl* CreateStandardKind(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p) {
    switch (o.ObjectType) {
    case otStandardButton: return new TAuStandardButton(o, e, v, p);
    case otMemo: return new TAuMemo(o, e, v, p);
    case otRichText: return new TAuRichText(o, e, v, p);
    default: return nullptr;
    }
}

// The form presses its default or cancel button for Enter or Escape.
bool PressStandardButton(TAuControl& control, bool cancel) {
    auto* button = dynamic_cast<TAuStandardButton*>(&control);
    // A control that is not a standard button, or is hidden or disabled, is not pressed, and the
    // call returns false.
    if (!button || !button->isVisible() || !button->isEnabled()) return false;
    // cancel picks which flag the button must have: Cancel for Escape, Default for Enter.
    if (cancel ? !button->IsCancel() : !button->IsDefault()) return false;
    button->Press();
    return true;
}

} // namespace vl
