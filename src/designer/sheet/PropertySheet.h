#pragma once

// The property sheet: a two-column grid ("Name", "Value") of the rows the core's tables give for
// the tree's selection. It edits like a spreadsheet: Up and Down move, typing replaces a text or
// number, Enter commits, Escape cancels, Alt+Down opens a pick list, Ctrl+Enter or Space opens a
// row's dialog and Tab leaves.

#include "designer/editors/Editors.h"
#include "designer/props/PropRows.h"
#include "designer/sheet/SheetEdit.h"

#include <QIcon>
#include <QTableWidget>
#include <functional>

namespace vl {

class TPropertySheet : public QTableWidget {
public:
    TPropertySheet(TDesignDocument& document, QWidget* parent = nullptr);

    TSheetEdits& Edits() { return FEdits; }
    const TSheet& Sheet() const { return FSheet; }
    const TSheetAddress& Address() const { return FAddress; }
    const TRowDef* RowDef(int gridRow) const { return FSheet.Row(gridRow + 1); }

    // Rebuilds the rows for the tree's selection (level as the tree gives it); nodeIcon is drawn
    // beside the first row.
    void ShowProperties(int level, const QIcon& nodeIcon);
    // The values again from the records (after an undo, a move on the surface).
    void RefreshValues();
    // Commits an open editor; false when a value was refused since the last commit, which stops
    // the command that asked.
    bool CommitPending();
    // The focus on the first row's value.
    void FocusFirstRow();
    // Another object of the form has the selected object's name: its path, else empty.
    const QString& DuplicateOf() const { return FDuplicateOf; }

    // What the delegate's editors call.
    void CommitCell(int gridRow, const QString& text);
    void TypeInto(int gridRow, const QString& text);
    void CancelTyping(int gridRow);
    void BeginTyping(int gridRow);
    void OpenRowDialog(int gridRow);
    // The grid's focus moves on to the next widget of the window.
    void LeaveSheet(bool forward);

    // The canvas form's menu bar or status bar editor (rdMenu, rdStatusBar), whatever the sheet
    // shows; OK with a change is one undo step like the form's row.
    void EditFormBar(TRowDialog dialog);

    // Runs a row's dialog on value; true on OK. Tests replace it.
    std::function<bool(const TRowDef&, TPropValue&)> RunDialog;
    // The notebook's "add a tab sheet" row.
    std::function<void(const TRowDef&)> OpenLaterEditor;

    // Cleared by a refused value, read by CommitPending.
    bool UpDateValueEditOk = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The rows again for the same selection.
    void Rebuild();
    bool DefaultDialog(const TRowDef& row, TPropValue& value);
    // The list editors on a list row's encoded value; true when it changed.
    bool EditList(const TRowDef& row, TBytes& bytes);
    TActionPicks ActionPicks();
    void SetCell(int gridRow, const std::u16string& text);
    void FindDuplicate();
    void FitNameColumn();
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

    TDesignDocument& FDoc;
    TSheetEdits FEdits;
    TSheet FSheet;
    TSheetAddress FAddress;
    QIcon FNodeIcon;
    QString FDuplicateOf;
    bool FShowing = false;
    bool FNameSized = false; // the author sized the label column
    bool FFitting = false;
    int FSession = 0; // the typing session merged into one undo step
    int FTypingRow = -1;
    QString FTypingStart; // the text the typing replaced, for Escape
    friend class TSheetDelegate;
};

} // namespace vl
