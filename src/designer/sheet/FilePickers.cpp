/*
 * Opens the platform file or folder dialog at a start point that PickerStart derives from the
 * stored name, then turns the chosen path back into a stored name through PickedName. The wrappers
 * differ only in the filter they pass. If PickerStart refuses, the dialog is cancelled, or the
 * converted name is empty, the function returns false and leaves the caller's string as it was.
 */
#include "designer/sheet/FilePickers.h"

#include "designer/props/FilePicks.h"
#include "objects/controls/QtBridge.h"

#include <QFileDialog>

namespace vl {

namespace {

// "Name (*.ext)|*.ext" as the dialog spells it; every file is "*" here, with or without a dot.
QString QtFilter(std::u16string_view filter) {
    const QString text = ToQString(filter);
    // Only the text before the first bar is kept, so "All files (*.*)|*.*" becomes "All files
    // (*)".
    QString name = text.section(QLatin1Char('|'), 0, 0);
    name.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    return name;
}

} // namespace

bool GetFileName0(QWidget* parent, std::u16string& fileName, std::u16string_view filter) {
    TPickerStart start;
    if (!PickerStart(fileName, start)) return false;
    // A stored file opens the dialog on that file; without one, the dialog opens in the start
    // folder.
    const QString initial = QString::fromStdString(start.File.empty() ? start.Folder : start.File);
    const QString picked =
        QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), initial, QtFilter(filter));
    if (picked.isEmpty()) return false;
    std::u16string name = PickedName(picked.toStdString());
    // An empty result from PickedName counts as a failed pick, like a cancel.
    if (name.empty()) return false;
    fileName = std::move(name);
    return true;
}

// The plain, sound and media pickers all use the same all-files filter.
bool GetFileName(QWidget* parent, std::u16string& fileName) {
    return GetFileName0(parent, fileName, kAllFilesFilter);
}
bool GetSoundFileName(QWidget* parent, std::u16string& fileName) {
    return GetFileName0(parent, fileName, kAllFilesFilter);
}
bool GetMediaFile(QWidget* parent, std::u16string& fileName) {
    return GetFileName0(parent, fileName, kAllFilesFilter);
}
bool GetFlashFile(QWidget* parent, std::u16string& fileName) {
    return GetFileName0(parent, fileName, kFlashFilesFilter);
}
bool GetPDFFile(QWidget* parent, std::u16string& fileName) {
    return GetFileName0(parent, fileName, kPDFFilesFilter);
}

bool GetFolderName(QWidget* parent, std::u16string& folderName) {
    TPickerStart start;
    if (!PickerStart(folderName, start)) return false;
    const QString initial = QString::fromStdString(start.File.empty() ? start.Folder : start.File);
    const QString picked = QFileDialog::getExistingDirectory(
        parent, QStringLiteral("Select Folder"), initial, QFileDialog::ShowDirsOnly);
    if (picked.isEmpty()) return false;
    std::u16string name = PickedName(picked.toStdString());
    if (name.empty()) return false;
    folderName = std::move(name);
    return true;
}

} // namespace vl
