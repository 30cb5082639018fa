/*
 * Exercises each designer dialog end to end. A test queues a step with WhenUp and then calls the
 * entry function, which shows the dialog and returns only once it has closed, so the step has to
 * be queued first. The step finds controls by object name, changes them and closes the dialog with
 * OK, Enter, Esc, a double-click or reject. The test then checks the return value, true only when
 * something was written back, and the edited value. The inherited hooks stand in for message boxes
 * and pickers, so Messages, Filters, OpenFile, SaveFile and Custom script and record them.
 */
#include "designer/edit/DialogRules.h"
#include "designer/ui/DialogDriver.h"
#include "gfx/Colors.h"
#include "gfx/Pictures.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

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
        {8, 8, true, false, 8, 8},    // unchanged values: false
        {12, 8, true, true, 12, 8},   // one changed
        {12, 16, false, false, 8, 8}, // cancel leaves both
        {150, 1, true, true, 99, 2},  // typed beyond the limits: clamped to 2..99
    };
    for (const Case& c : cases) {
        // x and y are reset each round so every case starts from the 8 by 8 the step expects to
        // see.
        int x = 8, y = 8;
        WhenUp([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Grid Size"));
            auto* bx = d.findChild<QSpinBox*>(QStringLiteral("gridX"));
            auto* by = d.findChild<QSpinBox*>(QStringLiteral("gridY"));
            EXPECT_EQ(bx->value(), 8);
            bx->setValue(c.NewX);
            by->setValue(c.NewY);
            if (c.Ok)
                QTest::keyClick(by, Qt::Key_Return); // Enter presses OK
            else
                QTest::keyClick(by, Qt::Key_Escape); // Esc cancels
        });
        // The first case is false because OK alone changes nothing; in the last one the clamped 99
        // and 2 both differ from 8, so it is true.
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
        QTest::mouseClick(palette, Qt::LeftButton, {},
                          QPoint(35 + 17, 2 * 30 + 15)); // row 3, FF0000
        // The hex part shows red's stored value with 255 in the lowest byte, 000000FF, while the R
        // G B part lists the channels.
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("valueText"))->text(),
                  QStringLiteral("R: 255 G: 0 B: 0  HEX: 000000FF"));
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("colorList"))->currentText(),
                  QStringLiteral("Red"));
        // the outline between swatches picks nothing
        QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(35 * 4, 15));
        // The list still names Red, so the click on the outline left the earlier pick alone.
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("colorList"))->currentText(),
                  QStringLiteral("Red"));
        PressOk(d);
    });
    // True because the result, red, differs from the black passed in.
    EXPECT_TRUE(SelectColor(nullptr, color));
    EXPECT_EQ(color, MakeColor(255, 0, 0));

    // choosing the colour that was passed in returns false
    WhenUp([&](QDialog& d) {
        QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("palette")), Qt::LeftButton, {},
                          QPoint(35 + 17, 2 * 30 + 15));
        PressOk(d);
    });
    // The call starts from red and red is picked again, so nothing is written back and the result
    // is false even after OK.
    EXPECT_FALSE(SelectColor(nullptr, color));
    EXPECT_EQ(color, MakeColor(255, 0, 0));

    // a system colour from the list shows its current colour and its stored value
    TColor system = 0x123456;
    WhenUp([&](QDialog& d) {
        auto* list = d.findChild<QComboBox*>(QStringLiteral("colorList"));
        // 0x123456 matches no entry in the list, so the dialog opens on Custom...
        EXPECT_EQ(list->currentText(), QStringLiteral("Custom..."));
        const int row = list->findText(QStringLiteral("Info Background"));
        list->setCurrentIndex(row);
        emit list->activated(row);
        // Only the ending is pinned down: the hex part is the stored system value, while the R G B
        // part shows the colour as currently drawn.
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("valueText"))
                        ->text()
                        .endsWith(QStringLiteral("HEX: FF000018")));
        PressOk(d);
    });
    EXPECT_TRUE(SelectColor(nullptr, system));
    // The result is the system colour constant itself, not its current RGB.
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
    // No PressOk here: the double-click on the black swatch has to close the dialog by itself, or
    // WhenUp fails the test for a dialog left open.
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
    // A pick followed by a reject writes nothing back, so the call is false and the colour stays
    // black.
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
    // OK on the date that was passed in returns false; only a different date counts as an edit.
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
        // The list opens on the row given as the third argument, 1.
        EXPECT_EQ(list->currentRow(), 1);
        list->setCurrentRow(2);
        PressOk(d);
    });
    EXPECT_EQ(SelectObject(nullptr, names, 1), 2);
    WhenUp([&](QDialog& d) {
        d.findChild<QListWidget*>(QStringLiteral("objects"))->setCurrentRow(0);
        d.reject();
    });
    // On cancel the call returns the row that was passed in, 1, not the row the step chose.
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
    // Each line is written back with CRLF after it, the last one too, so typing abc gives abc and
    // CRLF.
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
        // The file mixes a CRLF line and a bare LF line and holds é in UTF-8, so the load has to
        // read UTF-8 and turn both endings into single breaks.
        f.write("first\r\nsecond caf\xC3\xA9\n");
    }
    OpenFile = source;
    SaveFile = dir.filePath(QStringLiteral("out.txt"));
    WhenUp([&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("load"))->click();
        EXPECT_EQ(d.findChild<QPlainTextEdit*>(QStringLiteral("text"))->toPlainText(),
                  QStringLiteral("first\nsecond caf\u00E9\n"));
        // Save As gets its path from the SaveFile hook and writes the box's text; the file is
        // checked after the dialog has closed.
        d.findChild<QPushButton*>(QStringLiteral("saveAs"))->click();
        PressOk(d);
    });
    EXPECT_TRUE(EditText(nullptr, text));
    EXPECT_EQ(text, u"first\r\nsecond caf\u00E9\r\n");
    // The load picker is the first PickFile call in this test, so Filters.front() holds its
    // filter.
    EXPECT_EQ(Filters.front(), QStringLiteral("Text file (*.txt)"));
    QFile saved(SaveFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // On disk the text is UTF-8 with CRLF after every line.
    EXPECT_EQ(saved.readAll(), QByteArray("first\r\nsecond caf\xC3\xA9\r\n"));

    // a file that cannot be read: the toolkit's message, the content stays
    OpenFile = dir.filePath(QStringLiteral("missing.txt"));
    WhenUp([&](QDialog& d) {
        // The load fails on the missing path, so an Error message is recorded through Ask and the
        // box keeps the earlier text.
        d.findChild<QPushButton*>(QStringLiteral("load"))->click();
        EXPECT_EQ(d.findChild<QPlainTextEdit*>(QStringLiteral("text"))->toPlainText(),
                  QStringLiteral("first\nsecond caf\u00E9\n"));
        d.findChild<QPushButton*>(QStringLiteral("clear"))->click();
        PressOk(d);
    });
    // Clear followed by OK counts as a change, so the call is true and the text becomes empty.
    EXPECT_TRUE(EditText(nullptr, text));
    EXPECT_EQ(text, u"");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Error: "))) << Messages[0].toStdString();
}

// A w by h image in one colour, encoded as PNG.
std::vector<uint8_t> PngBytes(int w, int h) {
    Bitmap32 image(w, h, 0xFF336699);
    std::vector<uint8_t> png;
    EXPECT_TRUE(EncodePng(image, png));
    return png;
}

// An icon holding one PNG image, as icons of large sizes are stored.
std::vector<uint8_t> IcoBytes(int side) {
    const std::vector<uint8_t> png = PngBytes(side, side);
    std::vector<uint8_t> ico = {0, 0, 1, 0, 1, 0, uint8_t(side), uint8_t(side), 0, 0, 1, 0, 32, 0};
    // The PNG follows the 14 header bytes and the 4 bytes each of size and offset, so it starts at
    // byte 22.
    const uint32_t size = uint32_t(png.size()), offset = 22;
    // Size and then offset are appended as four bytes each, lowest first: a PNG of 300 bytes adds
    // 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        ico.push_back(uint8_t(size >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        ico.push_back(uint8_t(offset >> (8 * i)));
    ico.insert(ico.end(), png.begin(), png.end());
    return ico;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name,
                  const std::vector<uint8_t>& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return path;
}

// Dir lives as long as each test, so files written for the load picker stay on disk until the test
// ends.
class ImageEditor : public DialogDriver {
protected:
    // The description label gives the kind and size, as in Icon  [16 X 16], or [None] when empty.
    QString Caption(QDialog& d) {
        return d.findChild<QLabel*>(QStringLiteral("description"))->text();
    }
    void Click(QDialog& d, const char* name) {
        d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    QTemporaryDir Dir;
};

TEST_F(ImageEditor, IconOnlyRefusesOtherPicturesAndAcceptsAClearedOne) {
    const std::vector<uint8_t> png = PngBytes(40, 30);
    OpenFile = WriteFile(Dir, QStringLiteral("p.png"), png);
    TPicture picture{kPictureIcon, IcoBytes(16)};
    WhenUp([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Image Editor"));
        EXPECT_EQ(Caption(d), QStringLiteral("Icon  [16 X 16]"));
        Click(d, "load");
        // In icon-only mode a PNG still loads into the dialog; it is refused only at OK.
        EXPECT_EQ(Caption(d), QStringLiteral("PngImage  [40 X 30]"));
        // OK with a non-icon sends the information message through Ask, which the hook answers at
        // once, and the dialog stays up.
        PressOk(d);
        EXPECT_TRUE(d.isVisible());
        Click(d, "clear");
        EXPECT_EQ(Caption(d), QStringLiteral("[None]"));
        // With no picture there is nothing to save, so Save As is disabled.
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("saveAs"))->isEnabled());
        PressOk(d);
    });
    // Clearing and then confirming counts as a change, so the icon passed in ends up empty.
    EXPECT_TRUE(EditImage(nullptr, picture, true));
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(Messages,
              std::vector<QString>{QStringLiteral("Information: The image is not an icon.")});
    // Only the load picker was shown, and in icon-only mode it offers just icons.
    EXPECT_EQ(Filters, std::vector<QString>{QStringLiteral("Icons (*.ico)")});

    // an icon is taken
    OpenFile = WriteFile(Dir, QStringLiteral("i.ico"), IcoBytes(32));
    WhenUp([&](QDialog& d) {
        Click(d, "load");
        PressOk(d);
    });
    EXPECT_TRUE(EditImage(nullptr, picture, true));
    EXPECT_EQ(picture.Kind, kPictureIcon);
    EXPECT_EQ(picture.Data, IcoBytes(32));
}

TEST_F(ImageEditor, LoadsDecodedAndCarriedKindsAndRefusesWhatIsNoPicture) {
    // a metafile is carried as it is, though nothing here draws it
    std::vector<uint8_t> emf(88, 0);
    emf[0] = 1;
    emf[4] = 88;
    std::memcpy(emf.data() + 40, " EMF", 4);
    const struct {
        const char* Name;
        std::vector<uint8_t> Bytes;
        std::u16string Kind;
    } cases[] = {
        {"a.png", PngBytes(8, 4), kPicturePng},
        {"b.emf", emf, kPictureMetafile},
        {"c.ico", IcoBytes(24), kPictureIcon},
    };
    // Each round starts from a 2 by 2 PNG, so every load is a change; the loaded bytes have to be
    // kept exactly, with the kind set to match.
    for (const auto& c : cases) {
        TPicture picture{kPicturePng, PngBytes(2, 2)};
        OpenFile = WriteFile(Dir, QString::fromLatin1(c.Name), c.Bytes);
        WhenUp([&](QDialog& d) {
            Click(d, "load");
            PressOk(d);
        });
        EXPECT_TRUE(EditImage(nullptr, picture, false)) << c.Name;
        EXPECT_EQ(picture.Kind, c.Kind) << c.Name;
        EXPECT_EQ(picture.Data, c.Bytes) << c.Name;
    }

    // not a picture, and a PNG that does not decode: a message and the old picture stays
    Messages.clear();
    // Cut to 30 bytes, the data still starts as the PNG did but no longer decodes.
    std::vector<uint8_t> broken = PngBytes(8, 8);
    broken.resize(30);
    const std::pair<const char*, std::vector<uint8_t>> bad[] = {
        {"text.png", {'h', 'e', 'l', 'l', 'o'}}, {"broken.png", broken}};
    for (const auto& [name, bytes] : bad) {
        TPicture picture{kPicturePng, PngBytes(2, 2)};
        const TPicture before = picture;
        OpenFile = WriteFile(Dir, QString::fromLatin1(name), bytes);
        WhenUp([&](QDialog& d) {
            Click(d, "load");
            // After a refused load the caption still shows the old 2 by 2 picture.
            EXPECT_EQ(Caption(d), QStringLiteral("PngImage  [2 X 2]"));
            PressOk(d);
        });
        // OK then finds the old picture unchanged, so the call is false.
        EXPECT_FALSE(EditImage(nullptr, picture, false)) << name;
        EXPECT_EQ(picture, before);
    }
    // One message for each refused file.
    EXPECT_EQ(Messages.size(), 2u);

    // Save As writes the bytes with the kind's extension
    TPicture picture{kPicturePng, PngBytes(5, 5)};
    // SaveFile has no extension; the editor adds the one for the PNG kind.
    SaveFile = Dir.filePath(QStringLiteral("saved"));
    WhenUp([&](QDialog& d) {
        Click(d, "saveAs");
        d.reject();
    });
    // The file is written when Save As is pressed, so it is on disk even though the reject makes
    // the call false.
    EXPECT_FALSE(EditImage(nullptr, picture, false));
    QFile saved(Dir.filePath(QStringLiteral("saved.png")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), picture.Data);
}

} // namespace
} // namespace vl::test
