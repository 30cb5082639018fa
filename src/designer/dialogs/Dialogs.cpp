/*
 * Implements the designer's small modal dialogs and the pieces they share. Message boxes and the
 * folder, file and colour pickers go through one process-wide table of hooks, whose default
 * entries open the standard Qt dialogs; entries can be replaced, and ResetDialogHooks puts the
 * defaults back. Each editor builds a QDialog on the stack, parents its widgets to it and runs
 * exec. It writes its output parameter only when the dialog is accepted and the value changed, and
 * returns whether it did. File read and write errors are shown with Inform, so they also pass
 * through the hooks.
 */
#include "designer/dialogs/Dialogs.h"

#include "designer/dialogs/DialogParts.h"
#include "designer/edit/DesignerSettings.h"
#include "designer/edit/DialogRules.h"
#include "objects/controls/QtBridge.h"
#include "objects/rtf/CodePages.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace vl {

// ---- hooks and shared pieces

namespace {

TDialogHooks RealHooks() {
    TDialogHooks h;
    // Information icon when the buttons are exactly OK, a question otherwise; the result is what
    // exec returns for the pressed button.
    h.Ask = [](QWidget* parent, const QString& text, const QString& caption, int buttons) {
        const auto icon =
            buttons == QMessageBox::Ok ? QMessageBox::Information : QMessageBox::Question;
        QMessageBox box(icon, caption, text, QMessageBox::StandardButtons(buttons), parent);
        return box.exec();
    };
    h.PickFolder = [](QWidget* parent, const QString& caption, const QString& start) {
        // Qt returns an empty string when the user cancels; callers test for that.
        return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
    };
    h.PickFile = [](QWidget* parent, const QString& caption, const QString& filter,
                    const QString& start, bool save) {
        // save chooses between the save and open pickers; an empty string again means cancelled.
        return save ? QFileDialog::getSaveFileName(parent, caption, start, filter)
                    : QFileDialog::getOpenFileName(parent, caption, start, filter);
    };
    h.PickColor = [](QWidget* parent, QColor& color) {
        // An invalid colour means the picker was cancelled; color is then left unchanged and false
        // is returned.
        const QColor chosen = QColorDialog::getColor(color, parent, QStringLiteral("Color"));
        if (!chosen.isValid()) return false;
        color = chosen;
        return true;
    };
    return h;
}

} // namespace

// Built on first use and returned by reference, so assigning to an entry changes what every later
// dialog calls.
TDialogHooks& DialogHooks() {
    static TDialogHooks hooks = RealHooks();
    return hooks;
}

void ResetDialogHooks() {
    DialogHooks() = RealHooks();
}

// The box is owned by the dialog, and its accepted and rejected signals end the dialog's exec. The
// ok object name lets the button be looked up by name.
QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    ok->setObjectName(QStringLiteral("ok"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// OK as the only button gives the information icon in the default Ask.
void Inform(QWidget* parent, const QString& text, const QString& caption) {
    DialogHooks().Ask(parent, text, caption, QMessageBox::Ok);
}

bool LoadFileBytes(QWidget* parent, const QString& file, QByteArray& bytes) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        Inform(parent, in.errorString(), QStringLiteral("Error"));
        return false;
    }
    // readAll itself reports no failure, so the device's error is checked afterwards; bytes may
    // then hold a partial read, but false is returned.
    bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        Inform(parent, in.errorString(), QStringLiteral("Error"));
        return false;
    }
    return true;
}

bool SaveFileBytes(QWidget* parent, const QString& file, const QByteArray& bytes) {
    QSaveFile out(file);
    // The checks short-circuit: a failed open skips the write, and a short write skips commit.
    // QSaveFile keeps the old file until commit succeeds and discards its temporary file when
    // destroyed without one.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        Inform(parent, out.errorString(), QStringLiteral("Error"));
        return false;
    }
    return true;
}

std::u16string DecodeTextFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Any invalid sequence in the whole buffer sends the raw bytes to the code page decoder
    // instead.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return FromQString(text);
    return DecodeCodePage(std::string_view(bytes.constData(), size_t(bytes.size())), kAnsiCodePage);
}

// ---- grid size

bool EditGridSize(QWidget* parent, int& x, int& y) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Grid Size"));
    auto* boxX = new QSpinBox(&dialog);
    auto* boxY = new QSpinBox(&dialog);
    boxX->setObjectName(QStringLiteral("gridX"));
    boxY->setObjectName(QStringLiteral("gridY"));
    // setValue below clamps a value outside the range into it.
    for (QSpinBox* box : {boxX, boxY})
        box->setRange(kMinGridSize, kMaxGridSize);
    boxX->setValue(x);
    boxY->setValue(y);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Grid Size X:"), boxX);
    form->addRow(QStringLiteral("Grid Size Y:"), boxY);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(&dialog));
    dialog.setFixedSize(dialog.sizeHint().expandedTo(QSize(220, 0)));
    if (dialog.exec() != QDialog::Accepted) return false;
    // interpretText commits text still being typed, so a number entered just before OK is counted.
    boxX->interpretText();
    boxY->interpretText();
    // OK with the same values counts as no change.
    if (boxX->value() == x && boxY->value() == y) return false;
    x = boxX->value();
    y = boxY->value();
    return true;
}

// ---- date

bool SelectDate(QWidget* parent, QDate& date) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Select Date"));
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calendar"));
    // An invalid date leaves the calendar on its own default selection.
    if (date.isValid()) calendar->setSelectedDate(date);
    calendar->setGridVisible(true);
    // activated, a double click or Enter on a day, accepts at once.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(OkCancelButtons(&dialog));
    if (dialog.exec() != QDialog::Accepted) return false;
    if (calendar->selectedDate() == date) return false;
    date = calendar->selectedDate();
    return true;
}

// ---- one object of a list

int SelectObject(QWidget* parent, const QStringList& names, int index) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Select Object"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("objects"));
    list->addItems(names);
    // An index outside the list preselects nothing.
    if (index >= 0 && index < names.size()) list->setCurrentRow(index);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(OkCancelButtons(&dialog));
    dialog.resize(280, 360);
    // Cancel returns the index passed in unchanged.
    if (dialog.exec() != QDialog::Accepted) return index;
    const int row = list->currentRow();
    // currentRow is -1 when no row is current; the index passed in is kept then.
    return row >= 0 ? row : index;
}

// ---- plain text

bool EditText(QWidget* parent, std::u16string& text) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Text Editor"));
    auto* box = new QPlainTextEdit(&dialog);
    box->setObjectName(QStringLiteral("text"));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setPlainText(ToQString(TextForBox(text)));
    // The flag is cleared after the text goes in, so only typing, Load or Clear set it; OK without
    // any of them returns false.
    box->document()->setModified(false);
    const QString filter = QStringLiteral("Text file (*.txt)");

    auto* load = new QPushButton(QStringLiteral("&Load..."), &dialog);
    auto* saveAs = new QPushButton(QStringLiteral("&Save As..."), &dialog);
    auto* clear = new QPushButton(QStringLiteral("Clear"), &dialog);
    load->setObjectName(QStringLiteral("load"));
    saveAs->setObjectName(QStringLiteral("saveAs"));
    clear->setObjectName(QStringLiteral("clear"));
    // The lambdas capture locals by reference and run only during the exec below, within this
    // function's lifetime.
    QObject::connect(load, &QPushButton::clicked, &dialog, [&] {
        const QString file =
            DialogHooks().PickFile(&dialog, QStringLiteral("Load"), filter, QString(), false);
        QByteArray bytes;
        // A cancelled picker gives an empty name; a failed read has already shown its message.
        if (file.isEmpty() || !LoadFileBytes(&dialog, file, bytes)) return;
        box->setPlainText(ToQString(TextForBox(DecodeTextFile(bytes))));
        // Marked modified even when the file's text equals the old text, so OK then writes it
        // back.
        box->document()->setModified(true);
    });
    QObject::connect(saveAs, &QPushButton::clicked, &dialog, [&] {
        const QString file =
            DialogHooks().PickFile(&dialog, QStringLiteral("Save As"), filter, QString(), true);
        if (file.isEmpty()) return;
        // Written as UTF-8 with CRLF line ends; saving changes neither the box's text nor its
        // modified flag.
        SaveFileBytes(&dialog, file,
                      QString(ToQString(TextWithCrLf(FromQString(box->toPlainText())))).toUtf8());
    });
    QObject::connect(clear, &QPushButton::clicked, &dialog, [&] {
        // Clearing an empty box is not a change.
        if (box->document()->isEmpty()) return;
        box->clear();
        box->document()->setModified(true);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(saveAs);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    buttons->addWidget(OkCancelButtons(&dialog));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);
    dialog.resize(560, 400);
    if (dialog.exec() != QDialog::Accepted || !box->document()->isModified()) return false;
    // The result gets CRLF line ends, as a saved file does.
    text = TextWithCrLf(FromQString(box->toPlainText()));
    return true;
}

// ---- about

void ShowAboutBox(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("About Velloran"));
    auto* icon = new QLabel(&dialog);
    // Without a parent the application's icon is used.
    const QIcon picture = parent ? parent->window()->windowIcon() : QApplication::windowIcon();
    icon->setPixmap(picture.pixmap(64, 64));
    auto* name = new QLabel(QStringLiteral("<b style='font-size:16pt'>Velloran</b>"), &dialog);
    auto* what = new QLabel(QStringLiteral("Designs and plays autorun menus."), &dialog);
    auto* version = new QLabel(QStringLiteral("Version: 2.0"), &dialog);
    version->setObjectName(QStringLiteral("version"));
    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(what);
    text->addWidget(version);
    text->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(ok, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(ok);
    dialog.setMinimumWidth(360);
    // The result is ignored, since the box only closes.
    dialog.exec();
}

} // namespace vl
