/*
 * A modal dialog that edits status bar panels as the rows of a TStatusBarEdit, shown in a flat
 * list with one line per row in the same order, so a line's top-level index is its row index. Add,
 * Delete and Clear go to FEdit and then Fill rebuilds the list; the Caption, Alignment and Width
 * fields write into the current row, and Edited refreshes only that line. FShowing is raised while
 * the code fills the widgets so that their change signals are not taken as edits. EditStatusBar
 * runs the dialog and returns FEdit.Close's result for OK or Cancel.
 */
#include "designer/actions/StatusBarEdit.h"
#include "designer/editors/Editors.h"
#include "objects/controls/QtBridge.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vl {

namespace {

// Auto-default is off so Enter in a field does not press a focused button; OK alone is the
// default.
QPushButton* Button(QWidget* parent, const char* text, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

class TStatusBarForm : public QDialog {
public:
    TStatusBarForm(QWidget* parent, const std::vector<TStatusPanelData>& panels);
    bool Finish(std::vector<TStatusPanelData>& panels) {
        return FEdit.Close(result() == Accepted, panels);
    }

private:
    void Fill(int select);
    void ShowRow();
    TPanelRow* Current();
    void Edited();

    TStatusBarEdit FEdit;
    bool FShowing = false;
    QTreeWidget* FList = nullptr;
    QLineEdit* FCaption = nullptr;
    QComboBox* FAlignment = nullptr;
    QSpinBox* FWidth = nullptr;
    QPushButton *FDelete = nullptr, *FClear = nullptr;
};

TStatusBarForm::TStatusBarForm(QWidget* parent, const std::vector<TStatusPanelData>& panels)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Status Bar Panels Editor"));
    FEdit.Load(panels);
    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("panels"));
    FList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Caption"),
                            QStringLiteral("Alignment"), QStringLiteral("Width")});
    FList->setRootIsDecorated(false);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Selection rather than current item drives the fields, because Current also needs the current
    // line to be selected.
    connect(FList, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!FShowing) ShowRow();
    });
    FCaption = new QLineEdit(this);
    FCaption->setObjectName(QStringLiteral("caption"));
    FAlignment = new QComboBox(this);
    FAlignment->setObjectName(QStringLiteral("alignment"));
    FAlignment->addItems(
        {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    FWidth = new QSpinBox(this);
    FWidth->setObjectName(QStringLiteral("width"));
    FWidth->setRange(0, 9999);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Caption:"), FCaption);
    fields->addRow(QStringLiteral("Alignment:"), FAlignment);
    fields->addRow(QStringLiteral("Width:"), FWidth);
    connect(FCaption, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (TPanelRow* row = Current(); row && !FShowing) {
            row->Caption = FromQString(t);
            Edited();
        }
    });
    connect(FAlignment, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (TPanelRow* row = Current(); row && !FShowing) {
            row->Alignment = FromQString(t);
            Edited();
        }
    });
    // A spin value of 0 is stored as 1; the list then shows 1 while the spin box keeps 0 until
    // ShowRow next runs.
    connect(FWidth, &QSpinBox::valueChanged, this, [this](int value) {
        if (TPanelRow* row = Current(); row && !FShowing) {
            row->Width = std::max(value, 1);
            Edited();
        }
    });

    QPushButton* add = Button(this, "&Add", "add");
    // Add returns the new row's index, which Fill selects so it can be edited at once.
    connect(add, &QPushButton::clicked, this, [this] { Fill(int(FEdit.Add())); });
    FDelete = Button(this, "&Delete", "delete");
    connect(FDelete, &QPushButton::clicked, this, [this] {
        const int row = FList->indexOfTopLevelItem(FList->currentItem());
        // After a delete nothing is selected, so the fields go blank and disabled.
        if (row >= 0 && FEdit.Delete(size_t(row))) Fill(-1);
    });
    FClear = Button(this, "C&lear", "clear");
    connect(FClear, &QPushButton::clicked, this, [this] {
        // The list is rebuilt only when Clear returns true.
        if (FEdit.Clear()) Fill(-1);
    });
    QPushButton* ok = Button(this, "&OK", "ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = Button(this, "&Cancel", "cancel");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, FDelete, FClear})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* left = new QVBoxLayout;
    left->addWidget(FList, 1);
    left->addLayout(fields);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(520, 360);
    Fill(-1);
}

// Null when there is no current line, when the current line is not selected (Qt can keep a current
// item with no selection), or when the index lies beyond FEdit's rows.
TPanelRow* TStatusBarForm::Current() {
    const int row = FList->indexOfTopLevelItem(FList->currentItem());
    if (row < 0 || !FList->currentItem()->isSelected() || size_t(row) >= FEdit.Rows().size())
        return nullptr;
    return &FEdit.Rows()[size_t(row)];
}

void TStatusBarForm::Fill(int select) {
    FShowing = true;
    FList->clear();
    for (const TPanelRow& row : FEdit.Rows())
        new QTreeWidgetItem(FList, {ToQString(row.Name), ToQString(row.Caption),
                                    ToQString(row.Alignment), QString::number(row.Width)});
    // topLevelItem returns null for -1 or any index out of range, so such a value selects nothing.
    if (QTreeWidgetItem* item = FList->topLevelItem(select)) {
        FList->setCurrentItem(item);
        item->setSelected(true);
    }
    FClear->setEnabled(!FEdit.Rows().empty());
    FShowing = false;
    ShowRow();
}

void TStatusBarForm::ShowRow() {
    FShowing = true;
    const TPanelRow* row = Current();
    FCaption->setText(row ? ToQString(row->Caption) : QString());
    // findText gives -1 for an alignment other than Left, Center or Right, which leaves the combo
    // box blank rather than showing a wrong value.
    FAlignment->setCurrentIndex(row ? FAlignment->findText(ToQString(row->Alignment)) : -1);
    // Kept within the spin box's range of 0 to 9999.
    FWidth->setValue(row ? std::clamp(row->Width, 0, 9999) : 0);
    // Delete is also disabled while no row is current.
    for (QWidget* w : std::initializer_list<QWidget*>{FCaption, FAlignment, FWidth, FDelete})
        w->setEnabled(row != nullptr);
    FShowing = false;
}

// The Name column is not refreshed, since none of the fields edits it.
void TStatusBarForm::Edited() {
    FEdit.MarkChanged();
    const int index = FList->indexOfTopLevelItem(FList->currentItem());
    const TPanelRow* row = Current();
    if (QTreeWidgetItem* item = FList->topLevelItem(index); item && row) {
        item->setText(1, ToQString(row->Caption));
        item->setText(2, ToQString(row->Alignment));
        item->setText(3, QString::number(row->Width));
    }
}

} // namespace

bool EditStatusBar(QWidget* parent, std::vector<TStatusPanelData>& panels) {
    TStatusBarForm form(parent, panels);
    form.exec();
    return form.Finish(panels);
}

} // namespace vl
