#pragma once

// Drives the modal dialogs of the designer: a step runs on the dialog once it is up, and the
// hooks record the messages and answer the pickers.

#include "designer/dialogs/Dialogs.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace vl::test {

// Installs itself as the dialogs' hooks while it lives.
class TDialogScript {
public:
    TDialogScript() {
        TDialogHooks& h = DialogHooks();
        h.Ask = [this](QWidget*, const QString& text, const QString& caption, int) {
            Messages.push_back(caption + QStringLiteral(": ") + text);
            if (Answers.empty()) return int(QMessageBox::Ok);
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        };
        h.PickFolder = [this](QWidget*, const QString&, const QString&) { return Folder; };
        h.PickFile = [this](QWidget*, const QString&, const QString& filter, const QString&,
                            bool save) {
            Filters.push_back(filter);
            return save ? SaveFile : OpenFile;
        };
        h.PickColor = [this](QWidget*, QColor& color) {
            if (!Custom.isValid()) return false;
            color = Custom;
            return true;
        };
    }
    ~TDialogScript() {
        ResetDialogHooks();
        // nothing left open for the next test
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    // Runs step on the modal dialog once the entry has shown it. A step that leaves it open fails
    // the test and cancels it, so that a broken dialog never hangs the run.
    // VELLORAN_DIALOG_LINGER_MS keeps each dialog up that long first, to look at it on a display.
    static void WhenUp(std::function<void(QDialog&)> step) {
        const int linger = qEnvironmentVariableIntValue("VELLORAN_DIALOG_LINGER_MS");
        QTimer::singleShot(linger, [step] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog is up";
                return;
            }
            step(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        });
    }
    static void PressOk(QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    }
    TDialogScript(const TDialogScript&) = delete;
    TDialogScript& operator=(const TDialogScript&) = delete;

    std::vector<QString> Messages;
    std::deque<int> Answers;
    QString Folder, OpenFile, SaveFile;
    std::vector<QString> Filters;
    QColor Custom;
};

class DialogDriver : public ::testing::Test, public TDialogScript {};

} // namespace vl::test
