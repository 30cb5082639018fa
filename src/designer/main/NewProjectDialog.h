#pragma once

// The new-project dialog, minimal: the project folder, the output file name and the title.

#include <QDialog>

class QLineEdit;

namespace vl {

class TNewProjectDialog : public QDialog {
public:
    explicit TNewProjectDialog(const QString& startFolder, QWidget* parent = nullptr);

    QString Folder() const;
    QString OutputName() const;
    QString Title() const;

private:
    void Check();

    QLineEdit* FFolder;
    QLineEdit* FOutput;
    QLineEdit* FTitle;
};

} // namespace vl
