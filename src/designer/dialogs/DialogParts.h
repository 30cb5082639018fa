#pragma once

// Pieces the small dialogs share; not for use outside this folder.

#include <QByteArray>
#include <QString>
#include <string>

class QDialog;
class QDialogButtonBox;
class QWidget;

namespace vl {

// "&OK" and "&Cancel"; OK is the default button, so Enter presses it and Esc cancels.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);
// A message with the information icon through the hooks.
void Inform(QWidget* parent, const QString& text, const QString& caption);
// Reads a whole file; false with the toolkit's message shown when it cannot.
bool LoadFileBytes(QWidget* parent, const QString& file, QByteArray& bytes);
// Writes through a temporary file renamed over the target; the message shown when it fails.
bool SaveFileBytes(QWidget* parent, const QString& file, const QByteArray& bytes);
// Text of a file: UTF-8 when it is valid UTF-8, else the ANSI code page.
std::u16string DecodeTextFile(const QByteArray& bytes);

} // namespace vl
