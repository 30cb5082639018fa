/*
 * A dialog that asks for a project folder, an output file name and a title, with "autorun" and "My
 * Menu" filled in. OK does not close it at once: Check looks at the trimmed entries and creates
 * the folder, and only then calls accept. Cancel rejects straight away. The caller reads Folder,
 * OutputName and Title once the dialog has been accepted.
 */
#include "designer/main/NewProjectDialog.h"

#include "app/ProjectPaths.h"
#include "objects/controls/QtBridge.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace vl {

TNewProjectDialog::TNewProjectDialog(const QString& startFolder, QWidget* parent)
    : QDialog(parent), FFolder(new QLineEdit(startFolder, this)),
      FOutput(new QLineEdit(QStringLiteral("autorun"), this)),
      FTitle(new QLineEdit(QStringLiteral("My Menu"), this)) {
    setWindowTitle(QStringLiteral("New Project"));
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    // The picker opens at whatever folder is typed in. A cancelled picker gives an empty string,
    // and the field keeps its text.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Select project folder"), FFolder->text());
        if (!folder.isEmpty()) FFolder->setText(QDir::toNativeSeparators(folder));
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(FFolder, 1);
    folderRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Project folder:"), folderRow);
    form->addRow(QStringLiteral("Output file name:"), FOutput);
    form->addRow(QStringLiteral("Project title:"), FTitle);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes through Check rather than accept, so the dialog stays open until every entry passes.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Check(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());
}

QString TNewProjectDialog::Folder() const {
    // cleanPath drops redundant separators and any trailing one, so "/home/a/menu/" comes back as
    // "/home/a/menu".
    QString folder = QDir::cleanPath(FFolder->text().trimmed());
    return folder;
}
QString TNewProjectDialog::OutputName() const {
    return FOutput->text().trimmed();
}
QString TNewProjectDialog::Title() const {
    return FTitle->text().trimmed();
}

void TNewProjectDialog::Check() {
    const QString folder = Folder();
    // A relative entry such as "menu" is refused even though it is not empty.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        QMessageBox::information(this, QStringLiteral("Information"),
                                 QStringLiteral("Please choose the project's folder."));
        return;
    }
    // The emptiness test is separate from IsValidFileName, so an empty name is refused whatever
    // that function answers.
    if (!IsValidFileName(FromQString(OutputName())) || OutputName().isEmpty()) {
        QMessageBox::information(this, QStringLiteral("Information"),
                                 QStringLiteral("The output file name is not valid."));
        return;
    }
    // mkpath also succeeds when the folder already exists, so an existing folder is accepted. A
    // failure keeps the dialog open.
    if (!QDir().mkpath(folder)) {
        QMessageBox::warning(this, QStringLiteral("Error"),
                             QStringLiteral("The folder cannot be created."));
        return;
    }
    accept();
}

} // namespace vl
