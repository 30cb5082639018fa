#include "designer/ui/DialogDriver.h"

#include "designer/edit/DialogRules.h"
#include "gfx/Colors.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace vl::test {
namespace {

class Dialogs : public DialogDriver {};

TEST_F(Dialogs, GridSizeWritesBackOnlyAChangeConfirmedWithOk) {
    struct Case {
        int NewX, NewY;
        bool Ok;
        bool Changed;
        int X, Y;
    } cases[] = {
        {8, 8, true, false, 8, 8},     // unchanged values: false
        {12, 8, true, true, 12, 8},    // one changed
        {12, 16, false, false, 8, 8},  // cancel leaves both
        {150, 1, true, true, 99, 2},   // typed beyond the limits: clamped to 2..99
    };
    for (const Case& c : cases) {
        int x = 8, y = 8;
        WhenUp([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Grid Size"));
            auto* bx = d.findChild<QSpinBox*>(QStringLiteral("gridX"));
            auto* by = d.findChild<QSpinBox*>(QStringLiteral("gridY"));
            EXPECT_EQ(bx->value(), 8);
            bx->setValue(c.NewX);
            by->setValue(c.NewY);
            if (c.Ok) QTest::keyClick(by, Qt::Key_Return); // Enter presses OK
            else QTest::keyClick(by, Qt::Key_Escape);      // Esc cancels
        });
        EXPECT_EQ(EditGridSize(nullptr, x, y), c.Changed) << c.NewX << "," << c.NewY;
        EXPECT_EQ(x, c.X);
        EXPECT_EQ(y, c.Y);
    }
}

TEST_F(Dialogs, ColourPickerSwatchListCustomAndTheValueLine) {
    // a press on a swatch, then OK: the swatch's colour
    TColor color = 0x000000;
    WhenUp([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Color"));
        auto* palette = d.findChild<QWidget*>(QStringLiteral("palette"));
        QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(35 + 17, 2 * 30 + 15)); // row 3, FF0000
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("valueText"))->text(),
                  QStringLiteral("R: 255 G: 0 B: 0  HEX: 000000FF"));
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("colorList"))->currentText(),
                  QStringLiteral("Red"));
        // the outline between swatches picks nothing
        QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(35 * 4, 15));
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("colorList"))->currentText(),
                  QStringLiteral("Red"));
        PressOk(d);
    });
    EXPECT_TRUE(SelectColor(nullptr, color));
    EXPECT_EQ(color, MakeColor(255, 0, 0));

    // choosing the colour that was passed in returns false
    WhenUp([&](QDialog& d) {
        QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("palette")), Qt::LeftButton, {},
                          QPoint(35 + 17, 2 * 30 + 15));
        PressOk(d);
    });
    EXPECT_FALSE(SelectColor(nullptr, color));
    EXPECT_EQ(color, MakeColor(255, 0, 0));

    // a system colour from the list shows its current colour and its stored value
    TColor system = 0x123456;
    WhenUp([&](QDialog& d) {
        auto* list = d.findChild<QComboBox*>(QStringLiteral("colorList"));
        EXPECT_EQ(list->currentText(), QStringLiteral("Custom..."));
        const int row = list->findText(QStringLiteral("Info Background"));
        list->setCurrentIndex(row);
        emit list->activated(row);
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("valueText"))
                        ->text()
                        .endsWith(QStringLiteral("HEX: FF000018")));
        PressOk(d);
    });
    EXPECT_TRUE(SelectColor(nullptr, system));
    EXPECT_EQ(system, clInfoBk);

    // Custom... takes the system dialog's choice; a double-click on the palette presses OK
    Custom = QColor(1, 2, 3);
    TColor custom = clWhite;
    WhenUp([&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("custom"))->click();
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("colorList"))->currentText(),
                  QStringLiteral("Custom..."));
        PressOk(d);
    });
    EXPECT_TRUE(SelectColor(nullptr, custom));
    EXPECT_EQ(custom, MakeColor(1, 2, 3));
    WhenUp([&](QDialog& d) {
        QTest::mouseDClick(d.findChild<QWidget*>(QStringLiteral("palette")), Qt::LeftButton, {},
                           QPoint(17, 6 * 30 + 15)); // black
    });
    EXPECT_TRUE(SelectColor(nullptr, custom));
    EXPECT_EQ(custom, clBlack);

    // cancel after a pick leaves the colour
    WhenUp([&](QDialog& d) {
        QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("palette")), Qt::LeftButton, {},
                          QPoint(17, 15));
        d.reject();
    });
    EXPECT_FALSE(SelectColor(nullptr, custom));
    EXPECT_EQ(custom, clBlack);
}

TEST_F(Dialogs, DateAndObjectPickers) {
    QDate date(2024, 2, 29);
    WhenUp([&](QDialog& d) {
        auto* calendar = d.findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 2, 29));
        PressOk(d);
    });
    EXPECT_FALSE(SelectDate(nullptr, date));
    WhenUp([&](QDialog& d) {
        d.findChild<QCalendarWidget*>(QStringLiteral("calendar"))->setSelectedDate({2025, 1, 1});
        PressOk(d);
    });
    EXPECT_TRUE(SelectDate(nullptr, date));
    EXPECT_EQ(date, QDate(2025, 1, 1));

    const QStringList names = {QStringLiteral("Image1"), QStringLiteral("Image2"),
                               QStringLiteral("Logo")};
    WhenUp([&](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("objects"));
        EXPECT_EQ(list->currentRow(), 1);
        list->setCurrentRow(2);
        PressOk(d);
    });
    EXPECT_EQ(SelectObject(nullptr, names, 1), 2);
    WhenUp([&](QDialog& d) {
        d.findChild<QListWidget*>(QStringLiteral("objects"))->setCurrentRow(0);
        d.reject();
    });
    EXPECT_EQ(SelectObject(nullptr, names, 1), 1);
}

TEST_F(Dialogs, TextEditorWritesLinesWithCrLfAndLoadsSavesClears) {
    std::u16string text = u"old";
    WhenUp([&](QDialog& d) {
        auto* box = d.findChild<QPlainTextEdit*>(QStringLiteral("text"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("old"));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("abc"));
        PressOk(d);
    });
    EXPECT_TRUE(EditText(nullptr, text));
    EXPECT_EQ(text, u"abc\r\n");

    // OK without a change writes nothing back
    WhenUp([&](QDialog& d) { PressOk(d); });
    EXPECT_FALSE(EditText(nullptr, text));
    EXPECT_EQ(text, u"abc\r\n");

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("in.txt"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("first\r\nsecond caf\xC3\xA9\n");
    }
    OpenFile = source;
    SaveFile = dir.filePath(QStringLiteral("out.txt"));
    WhenUp([&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("load"))->click();
        EXPECT_EQ(d.findChild<QPlainTextEdit*>(QStringLiteral("text"))->toPlainText(),
                  QStringLiteral("first\nsecond caf\u00E9\n"));
        d.findChild<QPushButton*>(QStringLiteral("saveAs"))->click();
        PressOk(d);
    });
    EXPECT_TRUE(EditText(nullptr, text));
    EXPECT_EQ(text, u"first\r\nsecond caf\u00E9\r\n");
    EXPECT_EQ(Filters.front(), QStringLiteral("Text file (*.txt)"));
    QFile saved(SaveFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("first\r\nsecond caf\xC3\xA9\r\n"));

    // a file that cannot be read: the toolkit's message, the content stays
    OpenFile = dir.filePath(QStringLiteral("missing.txt"));
    WhenUp([&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("load"))->click();
        EXPECT_EQ(d.findChild<QPlainTextEdit*>(QStringLiteral("text"))->toPlainText(),
                  QStringLiteral("first\nsecond caf\u00E9\n"));
        d.findChild<QPushButton*>(QStringLiteral("clear"))->click();
        PressOk(d);
    });
    EXPECT_TRUE(EditText(nullptr, text));
    EXPECT_EQ(text, u"");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Error: "))) << Messages[0].toStdString();
}

} // namespace
} // namespace vl::test
