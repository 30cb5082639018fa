/*
 * Shows, as a two-column table of label and value, the rows that BuildSheet produces for the
 * object or level at FAddress. TSheetDelegate picks an editor for each row style (the ellipsis
 * editor, a combo or a plain line), routes the editor's keys, and paints colour swatches, font
 * samples and the duplicate-name warning. Typed text goes to FEdits through TypeInto on every
 * keystroke, or through CommitCell when the edit ends; dialog rows go through RunDialog and
 * CommitValue. FEdits.ValuesChanged calls RefreshValues, which rebuilds the sheet when the set of
 * rows changes. FShowing mutes the callbacks while Rebuild recreates the items.
 */
#include "designer/sheet/PropertySheet.h"

#include "designer/actions/EditorLists.h"
#include "designer/dialogs/Dialogs.h"
#include "designer/editors/Editors.h"
#include "designer/sheet/FilePickers.h"
#include "designer/tree/KindIcons.h"
#include "model/AuObject.h"
#include "objects/controls/QtBridge.h"
#include "player/RunForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <array>

namespace vl {

namespace {

// Leaves room left of each label for the 14-pixel tile drawn at left+1, and is also part of the
// width that FitNameColumn gives the name column.
constexpr int kLabelIndent = 17;
// Colours for the row-0 value cell while FDuplicateOf names another object with the same name.
const QColor kWarningText(176, 0, 0);
const QColor kWarningBack(255, 236, 200);

// The small tiles beside a group's first row, by the tree's image slot.
QPixmap GroupTile(int slot) {
    struct TTile {
        int Slot;
        const char* Mark;
        QColor Fill;
    };
    static const TTile kTiles[] = {
        {4, "%", QColor(120, 170, 220)},  {5, "L", QColor(150, 200, 140)},
        {6, "!", QColor(235, 170, 80)},   {7, "M", QColor(180, 160, 220)},
        {8, "C", QColor(200, 200, 120)},  {9, "A", QColor(140, 190, 200)},
        {22, "P", QColor(210, 180, 150)}, {24, "S", QColor(220, 140, 140)},
        {26, "E", QColor(200, 150, 210)},
    };
    // Each slot's tile is drawn once and cached. Slots outside 0..31 return a null pixmap, and a
    // slot with no entry in kTiles stays null, so it is searched again on every call.
    static std::array<QPixmap, 32> cache;
    if (slot < 0 || slot >= int(cache.size())) return {};
    QPixmap& tile = cache[size_t(slot)];
    if (tile.isNull()) {
        for (const TTile& t : kTiles) {
            if (t.Slot != slot) continue;
            tile = MarkTile(14, t.Fill, 150, Qt::black, 10, QString::fromLatin1(t.Mark));
        }
    }
    return tile;
}

// Only this dialog goes to OpenLaterEditor; every other row dialog goes to RunDialog.
bool LaterEditor(TRowDialog dialog) {
    return dialog == rdAddTabSheet;
}

// Starts from the old font, so fields the font dialog doesn't carry, such as Color, survive. The
// four style bits are replaced as a whole. A pixel size converts at 96 dpi: 16 px gives
// (16*72+48)/96 = 12 points.
TFont FromQFont(const QFont& q, TFont font) {
    font.Name = FromQString(q.family());
    if (q.pointSize() > 0)
        font.Size = q.pointSize();
    else if (q.pixelSize() > 0)
        font.Size = (q.pixelSize() * 72 + 48) / 96;
    font.Style = uint8_t((q.bold() ? fsBold : 0) | (q.italic() ? fsItalic : 0) |
                         (q.underline() ? fsUnderline : 0) | (q.strikeOut() ? fsStrikeOut : 0));
    return font;
}

// A read-only (or, for a text row, editable) value with the ellipsis button.
class TEllipsisEditor : public QWidget {
public:
    // Focus is proxied to the line, and the button takes no focus, so clicking it doesn't move
    // focus off the line. The filled background keeps the cell's own painting from showing
    // through.
    TEllipsisEditor(QWidget* parent, bool editable) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        Line = new QLineEdit;
        Line->setReadOnly(!editable);
        Line->setFrame(false);
        Button = new QToolButton;
        Button->setText(QStringLiteral("..."));
        Button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(Line, 1);
        layout->addWidget(Button);
        setFocusProxy(Line);
        setAutoFillBackground(true);
    }
    QLineEdit* Line;
    QToolButton* Button;
};

} // namespace

class TSheetDelegate : public QStyledItemDelegate {
public:
    explicit TSheetDelegate(TPropertySheet& sheet) : QStyledItemDelegate(&sheet), FSheet(sheet) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // Only the value column of a row that has a definition gets an editor.
        const TRowDef* row = FSheet.RowDef(index.row());
        if (!row || index.column() != 1) return nullptr;
        const int gridRow = index.row();
        // Each new edit resets the flag. CommitCell clears it when a value is refused, and
        // CommitPending reads it and resets it.
        FSheet.UpDateValueEditOk = true;
        TPropTarget target;
        std::vector<std::u16string> picks;
        // Picks are read against the live target. A row whose style isn't rsPick still gets a
        // combo whenever it has picks.
        if (FSheet.FEdits.Resolve(FSheet.FAddress, target)) picks = PickTexts(*row, target);
        QWidget* editor = nullptr;
        QLineEdit* typing = nullptr;
        // Dialog rows and text rows that have a dialog get the ellipsis editor; only a text row's
        // line accepts typing.
        if (row->Style == rsDialog || (row->Style == rsText && row->Dialog != rdNone)) {
            auto* e = new TEllipsisEditor(parent, row->Style == rsText);
            // The inner line has the focus and receives the keys, so the delegate filters it
            // directly.
            e->Line->installEventFilter(const_cast<TSheetDelegate*>(this));
            // The button closes the editor without committing, then opens the dialog for the row
            // captured when the editor was made.
            QObject::connect(e->Button, &QToolButton::clicked, &FSheet, [this, e, gridRow] {
                Close(e);
                FSheet.OpenRowDialog(gridRow);
            });
            if (row->Style == rsText) typing = e->Line;
            editor = e;
        } else if (row->Style == rsPick || !picks.empty()) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(row->Style == rsText);
            for (const std::u16string& text : picks)
                combo->addItem(ToQString(text));
            // An editable combo's chosen text is applied through TypeInto before the commit. The
            // combo then closes, so a single choice ends the edit.
            QObject::connect(combo, &QComboBox::activated, &FSheet, [this, combo, gridRow] {
                if (combo->isEditable()) FSheet.TypeInto(gridRow, combo->currentText());
                auto* self = const_cast<TSheetDelegate*>(this);
                emit self->commitData(combo);
                Close(combo);
            });
            if (combo->isEditable()) typing = combo->lineEdit();
            editor = combo;
        } else {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            if (row->Style == rsText) typing = line;
            editor = line;
        }
        // A row that applies while typing opens a typing session. Each keystroke then goes to the
        // document under that session's number, and Escape can restore the text the cell showed
        // when the session began.
        if (typing && row->AppliesWhileTyping()) {
            FSheet.BeginTyping(gridRow);
            QObject::connect(
                typing, &QLineEdit::textEdited, &FSheet,
                [this, gridRow](const QString& text) { FSheet.TypeInto(gridRow, text); });
        }
        editor->setAccessibleName(ToQString(row->Label));
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto* e = dynamic_cast<TEllipsisEditor*>(editor)) {
            e->Line->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // An editable combo shows the current text, fully selected, in its line. A fixed combo
            // selects the matching item, or keeps its first item when the text isn't listed.
            const int at = combo->findText(text);
            if (combo->isEditable()) {
                // typing replaces the value, as in a plain text row
                combo->setEditText(text);
                combo->lineEdit()->selectAll();
            } else if (at >= 0)
                combo->setCurrentIndex(at);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        const TRowDef* row = FSheet.RowDef(index.row());
        // Dialog rows are written only by their dialog. The model is never written here;
        // CommitCell updates the cell from what FEdits accepted.
        if (!row || row->Style == rsDialog) return;
        QString text;
        if (auto* e = dynamic_cast<TEllipsisEditor*>(editor))
            text = e->Line->text();
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = line->text();
        FSheet.CommitCell(index.row(), text);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // At least 18 pixels high, the same rule the constructor sets as the vertical header's
        // fixed row height.
        size.setHeight(std::max(18, option.fontMetrics.height() + 4));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int gridRow = index.row();
        // An index beyond FSheet's rows gets the default painting.
        const TSheetRow* sheetRow = gridRow >= 0 && gridRow < FSheet.FSheet.RowCount()
                                        ? &FSheet.FSheet.Rows[size_t(gridRow)]
                                        : nullptr;
        if (!sheetRow) return QStyledItemDelegate::paint(painter, option, index);
        const QRect r = option.rect;
        const QPalette& pal = option.palette;
        // Label column: the node icon on row 0, a group tile on the first row of each group, and
        // the current row's label in bold and underlined, elided at the right to fit.
        if (index.column() == 0) {
            painter->fillRect(r, pal.base());
            QPixmap icon;
            if (gridRow == 0)
                icon = FSheet.FNodeIcon.pixmap(14, 14);
            else if (sheetRow->GroupStart)
                icon = GroupTile(GroupIcon(TRowGroup(sheetRow->Group)));
            if (!icon.isNull()) painter->drawPixmap(r.left() + 1, r.top() + 1, icon);
            QFont font = option.font;
            if (gridRow == FSheet.currentRow()) {
                font.setBold(true);
                font.setUnderline(true);
            }
            painter->setFont(font);
            painter->setPen(pal.color(QPalette::Text));
            const QRect text = r.adjusted(kLabelIndent, 0, -2, 0);
            painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                              QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight,
                                                            text.width()));
            return;
        }
        const TRowDef& row = *sheetRow->Def;
        // The highlight is drawn only while the sheet has focus.
        const bool current = gridRow == FSheet.currentRow() && FSheet.hasFocus();
        const QColor back = current ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
        const QColor fore =
            current ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
        TPropTarget target;
        TPropValue value;
        // Colour and font rows read their value from the live target; when that fails, they paint
        // as ordinary text further down.
        const bool has = (row.Show == vsColor || row.Show == vsFont) &&
                         FSheet.FEdits.Resolve(FSheet.FAddress, target) && row.Get(target, value);
        if (has && row.Show == vsColor) {
            painter->fillRect(r, back);
            // The swatch spans left+2 to left+16, so the text starts at 18, just right of it.
            const QRect swatch(QPoint(r.left() + 2, r.top() + 2),
                               QPoint(r.left() + 16, r.bottom() - 2));
            painter->fillRect(swatch, ToQColor(std::get<int32_t>(value)));
            painter->setPen(pal.color(QPalette::Text));
            painter->drawRect(swatch);
            painter->setPen(fore);
            painter->setFont(option.font);
            painter->drawText(r.adjusted(18, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              index.data().toString());
            return;
        }
        if (has && row.Show == vsFont) {
            const TFont& f = std::get<TFont>(value);
            painter->fillRect(r, back);
            QFont font = ToQFont(f);
            // The sample keeps the family and style but takes the sheet's point size, or 9 when
            // the sheet's font is pixel-sized and reports no point size.
            font.setPointSizeF(option.font.pointSizeF() > 0 ? option.font.pointSizeF() : 9);
            QColor color = ToQColor(f.Color);
            // Text in exactly the base colour would be invisible, so a grey box is drawn behind
            // it.
            if (color == pal.color(QPalette::Base))
                painter->fillRect(r.adjusted(2, 2, -2, -2), QColor(0xC0, 0xC0, 0xC0));
            painter->setFont(font);
            painter->setPen(color);
            painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              index.data().toString());
            return;
        }
        // The row-0 value shows the duplicate-name warning colours unless it is the current,
        // focused cell.
        if (gridRow == 0 && !FSheet.FDuplicateOf.isEmpty()) {
            painter->fillRect(r, current ? back : kWarningBack);
            painter->setFont(option.font);
            painter->setPen(current ? fore : kWarningText);
            painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              index.data().toString());
            return;
        }
        QStyleOptionViewItem plain = option;
        // With the focus state removed, the default painting draws no focus frame.
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        QWidget* editor = qobject_cast<QWidget*>(object);
        // the line inside the ellipsis editor speaks for it
        if (editor && dynamic_cast<TEllipsisEditor*>(editor->parentWidget()))
            editor = editor->parentWidget();
        if (!editor) return QStyledItemDelegate::eventFilter(object, event);
        // Keys act on the current row, which is the row being edited.
        const int gridRow = FSheet.currentRow();
        const TRowDef* row = FSheet.RowDef(gridRow);
        if (event->type() == QEvent::KeyPress && row) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool ctrl = key->modifiers() & Qt::ControlModifier;
            switch (key->key()) {
            // A typing session is first written back to its starting text; then the editor closes
            // and reverts.
            case Qt::Key_Escape:
                FSheet.CancelTyping(gridRow);
                Close(editor, QAbstractItemDelegate::RevertModelCache);
                return true;
            // The table's own Tab navigation is off, so Tab commits, closes and moves focus out of
            // the sheet.
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                emit commitData(editor);
                Close(editor);
                FSheet.LeaveSheet(key->key() == Qt::Key_Tab);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Ctrl+Enter commits what was typed before the dialog opens on the same row.
                if (ctrl && row->Dialog != rdNone) {
                    emit commitData(editor);
                    Close(editor);
                    FSheet.OpenRowDialog(gridRow);
                    return true;
                }
                // While a combo's list is open, Enter is passed on rather than ending the edit.
                if (auto* combo = qobject_cast<QComboBox*>(editor);
                    combo && combo->view()->isVisible())
                    break;
                emit commitData(editor);
                Close(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            case Qt::Key_Space:
                if (row->Style == rsDialog) {
                    Close(editor);
                    FSheet.OpenRowDialog(gridRow);
                    return true;
                }
                break;
            default:
                break;
            }
        }
        // Other events of the ellipsis editor's inner line are returned unhandled; only the editor
        // widget itself reaches the base filter.
        if (editor != object) return false; // focus moves inside the ellipsis editor
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    void Close(QWidget* editor, EndEditHint hint = NoHint) const {
        // closeEditor is a signal, and emitting it from const members needs the cast.
        emit const_cast<TSheetDelegate*>(this)->closeEditor(editor, hint);
    }

    TPropertySheet& FSheet;
};

TPropertySheet::TPropertySheet(TDesignDocument& document, QWidget* parent)
    : QTableWidget(parent), FDoc(document), FEdits(document) {
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    horizontalHeader()->resizeSection(0, 102);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The same height rule that sizeHint applies, fixed for every row.
    verticalHeader()->setDefaultSectionSize(std::max(18, fontMetrics().height() + 4));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // With AnyKeyPressed, typing on a selected value cell starts an edit with that key.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::SelectedClicked);
    // Tab leaves the sheet through keyPressEvent and the delegate instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setItemDelegate(new TSheetDelegate(*this));
    // A resize of the name column by the author stops further automatic fitting. FFitting excludes
    // the resizes that FitNameColumn makes itself.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == 0 && !FFitting) FNameSized = true;
    });
    setAccessibleName(QStringLiteral("Properties"));
    // Default handlers, which the owner or tests can replace.
    RunDialog = [this](const TRowDef& row, TPropValue& value) { return DefaultDialog(row, value); };
    OpenLaterEditor = [](const TRowDef&) {};
    // Every change that FEdits reports refreshes the shown values.
    FEdits.ValuesChanged = [this] { RefreshValues(); };
}

void TPropertySheet::ShowProperties(int level, const QIcon& nodeIcon) {
    FNodeIcon = nodeIcon;
    FAddress = FEdits.AddressOf(level);
    Rebuild();
}

void TPropertySheet::Rebuild() {
    // While FShowing is set, TypeInto, CommitCell, RefreshValues and currentChanged's repaint do
    // nothing, so recreating items can't feed back into the document.
    FShowing = true;
    // a rebuild drops an edit nobody committed
    if (Editing())
        if (QWidget* editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Any typing session is forgotten along with the editor.
    FTypingRow = -1;
    TPropTarget target;
    // An address that no longer resolves leaves a sheet of zero rows.
    FSheet = {};
    if (FEdits.Resolve(FAddress, target)) {
        FEdits.StoreLive(FAddress, target);
        BuildSheet(target, FSheet);
    }
    const int previous = currentRow();
    setRowCount(FSheet.RowCount());
    for (int i = 0; i < FSheet.RowCount(); ++i) {
        const TRowDef& row = *FSheet.Rows[size_t(i)].Def;
        const QString label = ToQString(row.Label);
        auto* name = new QTableWidgetItem(label);
        name->setFlags(Qt::ItemIsEnabled);
        name->setData(Qt::AccessibleTextRole, label);
        name->setToolTip(label);
        setItem(i, 0, name);
        auto* value = new QTableWidgetItem(ToQString(ValueText(row, target)));
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        value->setData(Qt::AccessibleTextRole, label);
        setItem(i, 1, value);
    }
    FindDuplicate();
    FitNameColumn();
    // The current row is kept by position and clamped to the new count: row 7 with 5 rows left
    // becomes row 4, and no previous row (-1) becomes row 0.
    if (rowCount() > 0) setCurrentCell(std::clamp(previous, 0, rowCount() - 1), 1);
    FShowing = false;
    viewport()->update();
}

void TPropertySheet::FitNameColumn() {
    // the labels fit, within reason, until the author sizes the column himself
    if (FNameSized) return;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (const TSheetRow& row : FSheet.Rows)
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(row.Def->Label)));
    FFitting = true;
    // The widest bold label plus indent and an 8-pixel margin, held between 102 and 170; a
    // 60-pixel label gives 60+17+8 = 85, raised to 102. Bold is measured because the current label
    // is drawn bold.
    horizontalHeader()->resizeSection(0, std::clamp(widest + kLabelIndent + 8, 102, 170));
    FFitting = false;
}

void TPropertySheet::RefreshValues() {
    // Nothing is done during a rebuild, or while FEdits reports that it is applying a change.
    if (FShowing || FEdits.Applying()) return;
    TPropTarget target;
    if (!FEdits.Resolve(FAddress, target)) return;
    FEdits.StoreLive(FAddress, target);
    // an undo may bring back a value that shows other rows (a web browser's address row)
    TSheet now;
    BuildSheet(target, now);
    // The row definitions are compared pairwise; a different count or any different definition
    // means a full rebuild instead of a refresh.
    if (!std::equal(now.Rows.begin(), now.Rows.end(), FSheet.Rows.begin(), FSheet.Rows.end(),
                    [](const TSheetRow& a, const TSheetRow& b) { return a.Def == b.Def; }))
        return Rebuild();
    for (int i = 0; i < FSheet.RowCount(); ++i) {
        // The cell being edited keeps the text in its editor.
        if (Editing() && i == currentRow()) continue;
        SetCell(i, ValueText(*FSheet.Rows[size_t(i)].Def, target));
    }
    FindDuplicate();
    viewport()->update();
}

// Commits and closes any open editor, then returns whether the last commit was accepted, resetting
// the flag to true for the next edit.
bool TPropertySheet::CommitPending() {
    if (Editing())
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    return std::exchange(UpDateValueEditOk, true);
}

void TPropertySheet::FocusFirstRow() {
    setFocus(Qt::ShortcutFocusReason);
    if (rowCount() > 0) setCurrentCell(0, 1);
}

void TPropertySheet::SetCell(int gridRow, const std::u16string& text) {
    if (QTableWidgetItem* value = item(gridRow, 1)) {
        const QString q = ToQString(text);
        // Only a changed text is written to the item.
        if (value->text() != q) value->setText(q);
    }
}

// Each session gets a new number. TypeInto and CommitCell pass it to CommitText for this row, and
// CancelTyping restores the remembered text.
void TPropertySheet::BeginTyping(int gridRow) {
    ++FSession;
    FTypingRow = gridRow;
    FTypingStart = item(gridRow, 1) ? item(gridRow, 1)->text() : QString();
}

void TPropertySheet::TypeInto(int gridRow, const QString& text) {
    const TRowDef* row = RowDef(gridRow);
    if (FShowing || !row) return;
    // Rows other than the typing row pass session 0.
    FEdits.CommitText(FAddress, *row, FromQString(text), gridRow == FTypingRow ? FSession : 0);
    // Row 0's value carries the duplicate-name warning, so the warning follows each keystroke.
    if (gridRow == 0) {
        FindDuplicate();
        viewport()->update();
    }
}

void TPropertySheet::CommitCell(int gridRow, const QString& text) {
    const TRowDef* row = RowDef(gridRow);
    if (FShowing || !row) return;
    const TCommit commit =
        FEdits.CommitText(FAddress, *row, FromQString(text), gridRow == FTypingRow ? FSession : 0);
    // A refused value makes the next CommitPending return false, which stops EditFormBar.
    if (commit.Status == csRefused) UpDateValueEditOk = false;
    TPropTarget target;
    // Refused values and non-text rows show what the document now holds; an accepted text row
    // shows the text that CommitText returned.
    if (FEdits.Resolve(FAddress, target))
        SetCell(gridRow, commit.Status == csRefused || row->Style != rsText
                             ? ValueText(*row, target)
                             : commit.Text);
    if (gridRow == FTypingRow) FTypingRow = -1;
    FindDuplicate();
    viewport()->update();
    // the value changed which rows the sheet shows; rebuilt once the editor has closed
    if (commit.Status == csChanged && commit.Effects & efRows)
        QMetaObject::invokeMethod(
            this, [this] { Rebuild(); }, Qt::QueuedConnection);
}

void TPropertySheet::CancelTyping(int gridRow) {
    const TRowDef* row = RowDef(gridRow);
    // Works only on the row that holds the open typing session.
    if (!row || gridRow != FTypingRow) return;
    // The starting text is written back under the same session number the keystrokes used.
    FEdits.CommitText(FAddress, *row, FromQString(FTypingStart), FSession);
    FTypingRow = -1;
    TPropTarget target;
    if (FEdits.Resolve(FAddress, target)) SetCell(gridRow, ValueText(*row, target));
    FindDuplicate();
}

void TPropertySheet::OpenRowDialog(int gridRow) {
    const TRowDef* row = RowDef(gridRow);
    if (!row || row->Dialog == rdNone) return;
    if (LaterEditor(row->Dialog)) {
        OpenLaterEditor(*row);
        return;
    }
    TPropTarget target;
    if (!FEdits.Resolve(FAddress, target)) return;
    FEdits.StoreLive(FAddress, target);
    TPropValue value;
    // The dialog edits a copy of the value; a row that can't read its value, or a cancelled
    // dialog, writes nothing.
    if (!row->Get(target, value) || !RunDialog(*row, value)) return;
    // the dialog may have run a while: the selection is what it was, or nothing is written
    FEdits.CommitValue(FAddress, *row, value);
    if (FEdits.Resolve(FAddress, target)) SetCell(gridRow, ValueText(*row, target));
    viewport()->update();
}

// Runs a dialog of the first matching rgFormMenuBar row at address level 1, whatever the sheet
// currently shows. It first commits any open edit and stops if that commit was refused.
void TPropertySheet::EditFormBar(TRowDialog dialog) {
    if (!CommitPending()) return;
    const TSheetAddress address = FEdits.AddressOf(1);
    TPropTarget target;
    if (!FEdits.Resolve(address, target)) return;
    FEdits.StoreLive(address, target);
    for (const TRowDef& row : GroupRows(rgFormMenuBar, target)) {
        if (row.Dialog != dialog) continue;
        TPropValue value;
        if (row.Get(target, value) && RunDialog(row, value)) {
            FEdits.CommitValue(address, row, value);
            // RefreshValues rebuilds the sheet if the change altered which rows it shows.
            RefreshValues();
        }
        return;
    }
}

void TPropertySheet::LeaveSheet(bool forward) {
    // The sheet takes focus first, so focusNextPrevChild moves on from the sheet rather than from
    // a closing editor.
    setFocus(Qt::OtherFocusReason);
    QAbstractScrollArea::focusNextPrevChild(forward);
}

bool TPropertySheet::DefaultDialog(const TRowDef& row, TPropValue& value) {
    // Each case checks that the value holds the type its dialog edits; a mismatch returns false,
    // the same as a cancel.
    switch (row.Dialog) {
    case rdFont: {
        auto* font = std::get_if<TFont>(&value);
        if (!font) return false;
        bool ok = false;
        const QFont chosen =
            QFontDialog::getFont(&ok, ToQFont(*font), this, QStringLiteral("Font"));
        if (!ok) return false;
        value = FromQFont(chosen, *font);
        return true;
    }
    case rdColor: {
        auto* color = std::get_if<int32_t>(&value);
        return color && SelectColor(this, *color);
    }
    case rdPicture:
    case rdIcon: {
        auto* picture = std::get_if<TPicture>(&value);
        return picture && EditImage(this, *picture, row.Dialog == rdIcon);
    }
    case rdText: {
        auto* text = std::get_if<std::u16string>(&value);
        return text && EditText(this, *text);
    }
    case rdRichText: {
        auto* content = std::get_if<TBytes>(&value);
        return content && EditRichText(this, *content);
    }
    case rdActions:
    case rdMenu:
    case rdPopupMenu:
    case rdStatusBar: {
        auto* bytes = std::get_if<TBytes>(&value);
        return bytes && EditList(row, *bytes);
    }
    // rdFile, and any other file dialog that isn't listed, uses the all-files picker.
    case rdFile:
    case rdFlashFile:
    case rdPDFFile:
    case rdFolder: {
        auto* name = std::get_if<std::u16string>(&value);
        if (!name) return false;
        switch (row.Dialog) {
        case rdFlashFile:
            return GetFlashFile(this, *name);
        case rdPDFFile:
            return GetPDFFile(this, *name);
        case rdFolder:
            return GetFolderName(this, *name);
        default:
            return GetFileName(this, *name);
        }
    }
    default:
        return false;
    }
}

TActionPicks TPropertySheet::ActionPicks() {
    TActionPicks picks;
    FDoc.Project().ListFormNames(picks.Forms);
    TAutoRunForm& canvas = FDoc.Canvas();
    // The form's status panel count is passed along with the object tree when listing text
    // objects.
    GetTextNames(FDoc.Root(), int(canvas.Form().StatusPanels.size()), picks.TextObjects);
    GetImageNames(FDoc.Root(), picks.ImageObjects);
    return picks;
}

// The bytes are decoded into a list, edited, and re-encoded only when the editor reports a change.
// Bytes that fail to decode return false before any editor opens.
bool TPropertySheet::EditList(const TRowDef& row, TBytes& bytes) {
    bool changed = false;
    switch (row.Dialog) {
    case rdActions: {
        TAuActions list;
        if (!DecodeActionsValue(bytes, list)) return false;
        // The third argument tells the actions editor whether the sheet shows the project level.
        changed = EditActions(this, list, FAddress.Kind == TSheetAddress::saProject,
                              ToQString(row.EditorCaption), ActionPicks());
        if (changed) bytes = EncodeActionsValue(list);
        break;
    }
    case rdMenu:
    case rdPopupMenu: {
        // a popup menu the object lacks starts empty; ending without items it stays absent
        TMenuItems items;
        if (!DecodeMenuValue(bytes, items)) return false;
        changed = EditMenu(this, items, ActionPicks());
        if (changed) bytes = EncodeMenuValue(items);
        break;
    }
    case rdStatusBar: {
        std::vector<TStatusPanelData> panels;
        if (!DecodePanelsValue(bytes, panels)) return false;
        changed = EditStatusBar(this, panels);
        if (changed) bytes = EncodePanelsValue(panels);
        break;
    }
    default:
        break;
    }
    return changed;
}

void TPropertySheet::FindDuplicate() {
    QString found;
    TPropTarget target;
    if (FAddress.Kind == TSheetAddress::saObject && FEdits.Resolve(FAddress, target)) {
        const TAuObject* self = target.Object;
        // Searches depth-first over the whole object tree and stops at the first other object with
        // the same name. Its path joins names with kPathSeparator, so Button1 inside Panel1 is
        // recorded as "Panel1", separator, "Button1".
        std::function<void(const TAuObject&, const QString&)> walk = [&](const TAuObject& parent,
                                                                         const QString& prefix) {
            for (const auto& child : parent.Objects) {
                if (!found.isEmpty()) return;
                const QString path = prefix + ToQString(child->ObjectName);
                if (child.get() != self && child->ObjectName == self->ObjectName) found = path;
                walk(*child, path + ToQString(kPathSeparator));
            }
        };
        walk(FDoc.Root(), QString());
    }
    // Any address other than an object clears the warning.
    FDuplicateOf = found;
    if (QTableWidgetItem* name = item(0, 1))
        name->setToolTip(found.isEmpty()
                             ? QString()
                             : QStringLiteral("Another object has this name too: %1").arg(found));
}

void TPropertySheet::keyPressEvent(QKeyEvent* event) {
    const int gridRow = currentRow();
    const TRowDef* row = RowDef(gridRow);
    // While an edit is open, or there is no row, keys get the table's default handling.
    if (!row || Editing()) return QTableWidget::keyPressEvent(event);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter edits the value; Ctrl+Enter opens the row's dialog instead when it has one. A
        // dialog-only row ignores plain Enter.
        if (ctrl && row->Dialog != rdNone)
            OpenRowDialog(gridRow);
        else if (row->Style != rsDialog)
            edit(model()->index(gridRow, 1));
        return;
    case Qt::Key_Space:
        if (row->Style == rsDialog) {
            OpenRowDialog(gridRow);
            return;
        }
        break;
    case Qt::Key_Down:
        // Alt+Down opens the editor and, when that editor is a combo, drops its list.
        if (alt) {
            edit(model()->index(gridRow, 1));
            if (auto* combo = qobject_cast<QComboBox*>(indexWidget(model()->index(gridRow, 1))))
                combo->showPopup();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        LeaveSheet(event->key() == Qt::Key_Tab);
        return;
    default:
        break;
    }
    QTableWidget::keyPressEvent(event);
}

void TPropertySheet::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    // the value column is the one that edits
    if (current.isValid() && current.column() == 0) {
        setCurrentIndex(model()->index(current.row(), 1));
        return;
    }
    if (!FShowing) viewport()->update();
}

void TPropertySheet::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // The current-row highlight depends on focus, so the view is repainted.
    viewport()->update();
}

} // namespace vl
