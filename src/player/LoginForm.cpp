#include "player/LoginForm.h"

#include "model/Messages.h"
#include "objects/controls/QtBridge.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace vl {

TLoginForm::TLoginForm(const TAutoRunProject& project, QWidget* parent)
    : QDialog(parent), FCheck(project), FCaption(ToQString(project.AppTitle)),
      FErrorMessage(ToQString(project.SecurityErrorMessage)), FFirst(new QLineEdit(this)),
      FSecond(new QLineEdit(this)), FOk(new QPushButton(this)) {
    setWindowTitle(FCaption);
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    QIcon appIcon = QApplication::windowIcon();
    if (appIcon.isNull()) appIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    icon->setPixmap(appIcon.pixmap(32, 32));
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    auto* heading = new QLabel(ToQString(project.SecurityTitle), this);
    heading->setWordWrap(true);
    layout->addWidget(heading, 0, 1, 1, 2);

    auto* firstLabel = new QLabel(ToQString(project.SecurityUserAuthLabel), this);
    auto* secondLabel = new QLabel(ToQString(project.SecurityPasswordLabel), this);
    layout->addWidget(firstLabel, 1, 1);
    layout->addWidget(FFirst, 1, 2);
    layout->addWidget(secondLabel, 2, 1);
    layout->addWidget(FSecond, 2, 2);
    FSecond->setEchoMode(QLineEdit::Password);
    FSecond->setStyleSheet("lineedit-password-character: 42"); // echoed as '*'
    if (!FCheck.AskPassword()) {
        secondLabel->hide();
        FSecond->hide();
    }

    auto* cancel = new QPushButton(this);
    FOk->setText(project.SecurityOKButtonCaption.empty() ? tr("&OK")
                                                          : ToQString(project.SecurityOKButtonCaption));
    cancel->setText(project.SecurityCancelButtonCaption.empty()
                        ? tr("&Cancel")
                        : ToQString(project.SecurityCancelButtonCaption));
    FOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 3, 0, 1, 3);
    connect(FOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TLoginForm::Confirm() {
    switch (FCheck.Confirm(FromQString(FFirst->text()), FromQString(FSecond->text()))) {
    case TLoginCheck::TOutcome::Ignored: return;
    case TLoginCheck::TOutcome::Accepted: accept(); return;
    case TLoginCheck::TOutcome::Rejected:
        ShowMessageBox(FromQString(FErrorMessage), FromQString(FCaption), TMsgIcon::Information);
        // the next try starts at the first field
        FFirst->setFocus();
        FFirst->selectAll();
        return;
    case TLoginCheck::TOutcome::Refused:
        ShowMessageBox(FromQString(FErrorMessage), FromQString(FCaption), TMsgIcon::Information);
        reject();
        return;
    }
}

bool RunLogin(const TAutoRunProject& project) {
    if (!LoginRequired(project)) return true;
    TLoginForm form(project);
    form.exec();
    return form.Result();
}

} // namespace vl
