#pragma once

#include "model/Project.h"
#include "player/LoginCheck.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vl {

// The login window: a heading, the user name (or code) and password fields, OK and Cancel. The
// check decides; the window shows the fields and the error message.
class TLoginForm : public QDialog {
public:
    explicit TLoginForm(const TAutoRunProject& project, QWidget* parent = nullptr);

    bool Result() const { return FCheck.Result(); }
    QLineEdit* FirstField() const { return FFirst; }
    QLineEdit* SecondField() const { return FSecond; }
    QPushButton* OkButton() const { return FOk; }

private:
    void Confirm();

    TLoginCheck FCheck;
    QString FCaption;
    QString FErrorMessage;
    QLineEdit* FFirst;
    QLineEdit* FSecond;
    QPushButton* FOk;
};

// Start-up's login: true at once when the menu asks for none, else the window's result.
bool RunLogin(const TAutoRunProject& project);

} // namespace vl
