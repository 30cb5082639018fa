/*
 * Provides the modal colour chooser behind SelectColor. A palette of swatches, a list of named
 * colours ending in a Custom... row, a preview and a Custom... button all feed Select. Select
 * stores the colour in FColor and brings the list row, preview fill and value text into line with
 * it. Custom colours come from DialogHooks().PickColor, so that picker can be swapped. SelectColor
 * reports a change only when the dialog is accepted with a colour other than the one passed in.
 */
#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/Dialogs.h"
#include "designer/edit/DialogRules.h"
#include "gfx/Colors.h"
#include "objects/controls/QtBridge.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl {

namespace {

// The palette as one picture of swatches; a press reads the pixel under the mouse through the
// core's table, so outlines pick nothing.
class TPaletteBox : public QWidget {
public:
    // Set by the owner; each is checked before it is called, so an unset callback is skipped.
    std::function<void(TColor)> Picked;
    std::function<void()> DoubleClicked;

    // The fixed size is exactly the swatch grid, which paintEvent fills edge to edge.
    explicit TPaletteBox(QWidget* parent) : QWidget(parent) {
        setFixedSize(kPaletteColumns * kSwatchWidth, kPaletteRows * kSwatchHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Each cell is filled with the outline colour first, then its inside, shrunk by one pixel on
    // every side, with the swatch colour, leaving a one-pixel frame per cell.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor outline = ToQColor(kPaletteOutline);
        for (int row = 0; row < kPaletteRows; ++row)
            for (int col = 0; col < kPaletteColumns; ++col) {
                const QRect cell(col * kSwatchWidth, row * kSwatchHeight, kSwatchWidth,
                                 kSwatchHeight);
                p.fillRect(cell, outline);
                p.fillRect(cell.adjusted(1, 1, -1, -1), ToQColor(PaletteColor(row, col)));
            }
    }
    void mousePressEvent(QMouseEvent* event) override {
        TColor color = 0;
        const QPoint at = event->position().toPoint();
        // Only the left button picks, and only when PaletteColorAt finds a colour at that point.
        if (event->button() == Qt::LeftButton && PaletteColorAt(at.x(), at.y(), color) && Picked)
            Picked(color);
    }
    // Picks again at the point and then accepts through DoubleClicked, so double-clicking a swatch
    // confirms that colour; on an outline the dialog still accepts with the current one.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        mousePressEvent(event);
        if (DoubleClicked) DoubleClicked();
    }
};

class TPreviewBox : public QLabel {
public:
    std::function<void()> Clicked;
    using QLabel::QLabel;

protected:
    // Any button press counts as a click.
    void mousePressEvent(QMouseEvent*) override {
        if (Clicked) Clicked();
    }
};

// A 16 by 16 icon for a list row. kColorNone shows as an empty grey frame crossed by a diagonal;
// any other colour fills the square under a darker frame. drawRect(0, 0, 15, 15) with a one-pixel
// pen covers the edge pixels.
QIcon SwatchIcon(TColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (color == kColorNone) {
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(0, 0, 15, 15);
        p.drawLine(0, 15, 15, 0);
    } else {
        p.fillRect(0, 0, 16, 16, ToQColor(color));
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawRect(0, 0, 15, 15);
    }
    return QIcon(pixmap);
}

class TSelectColorForm : public QDialog {
public:
    // Every widget is built before the final Select(color), which needs FList, FPreview and FText
    // to exist.
    TSelectColorForm(QWidget* parent, TColor color) : QDialog(parent), FColor(color) {
        setWindowTitle(QStringLiteral("Select Color"));
        auto* palette = new TPaletteBox(this);
        palette->setObjectName(QStringLiteral("palette"));
        palette->Picked = [this](TColor c) { Select(c); };
        palette->DoubleClicked = [this] { accept(); };

        FList = new QComboBox(this);
        FList->setObjectName(QStringLiteral("colorList"));
        FList->setMaxVisibleItems(20);
        // Each named row carries its colour as item data, which Select finds with findData.
        for (const TNamedColor& named : NamedColors())
            FList->addItem(SwatchIcon(named.Value), ToQString(named.Name), named.Value);
        FList->addItem(QStringLiteral("Custom..."));
        // The Custom... row is last and has no data, so any colour not in the named list selects
        // it.
        FCustomRow = FList->count() - 1;
        // activated fires only on the user's choice, not on setCurrentIndex, so Select setting the
        // row does not loop back here.
        connect(FList, &QComboBox::activated, this, [this](int row) {
            if (row == FCustomRow)
                PickCustom();
            else
                Select(FList->itemData(row).toInt());
        });

        auto* custom = new QPushButton(QStringLiteral("Custom..."), this);
        custom->setObjectName(QStringLiteral("custom"));
        connect(custom, &QPushButton::clicked, this, [this] { PickCustom(); });

        FPreview = new TPreviewBox(this);
        FPreview->setObjectName(QStringLiteral("preview"));
        FPreview->setFixedSize(72, 56);
        FPreview->setFrameShape(QFrame::Box);
        FPreview->setCursor(Qt::PointingHandCursor);
        FPreview->setToolTip(QStringLiteral("Custom colour"));
        FPreview->Clicked = [this] { PickCustom(); };
        FText = new QLabel(this);
        FText->setObjectName(QStringLiteral("valueText"));
        FText->setTextInteractionFlags(Qt::TextSelectableByMouse);

        auto* side = new QGridLayout;
        side->addWidget(new QLabel(QStringLiteral("Color:"), this), 0, 0, 1, 2);
        side->addWidget(FList, 1, 0, 1, 2);
        side->addWidget(FPreview, 2, 0);
        side->addWidget(custom, 2, 1, Qt::AlignTop);
        side->setRowStretch(3, 1);
        side->setColumnStretch(1, 1);
        auto* top = new QHBoxLayout;
        top->addWidget(palette, 0, Qt::AlignTop);
        top->addSpacing(8);
        top->addLayout(side, 1);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addWidget(FText);
        layout->addWidget(OkCancelButtons(this));
        Select(color);
        // At least 600 wide and fixed, so it cannot be resized.
        setFixedSize(sizeHint().expandedTo(QSize(600, 0)));
    }

    TColor Color() const { return FColor; }

private:
    void Select(TColor color) {
        FColor = color;
        int row = FList->findData(color);
        FList->setCurrentIndex(row >= 0 ? row : FCustomRow);
        QPalette p = FPreview->palette();
        // With autoFillBackground the label paints its Window colour, which is how the preview
        // shows the colour.
        FPreview->setAutoFillBackground(true);
        p.setColor(QPalette::Window, ToQColor(color));
        FPreview->setPalette(p);
        FText->setText(ToQString(ColorValueText(color)));
    }
    void PickCustom() {
        QColor chosen = ToQColor(FColor);
        // The picker starts from the current colour; any alpha it returns is dropped, since only
        // red, green and blue go into MakeColor.
        if (DialogHooks().PickColor(this, chosen))
            Select(MakeColor(chosen.red(), chosen.green(), chosen.blue()));
        else
            Select(FColor); // the list shows the selection again
    }

    TColor FColor;
    QComboBox* FList = nullptr;
    int FCustomRow = 0;
    TPreviewBox* FPreview = nullptr;
    QLabel* FText = nullptr;
};

} // namespace

// color is written only when the dialog is accepted with a different colour; false otherwise.
bool SelectColor(QWidget* parent, TColor& color) {
    TSelectColorForm dialog(parent, color);
    if (dialog.exec() != QDialog::Accepted || dialog.Color() == color) return false;
    color = dialog.Color();
    return true;
}

} // namespace vl
