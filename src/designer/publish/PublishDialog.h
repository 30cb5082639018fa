#pragma once

// "Publish Project": the target (a disc, or a folder such as a USB flash drive), the volume label
// and icon that autorun.inf announces, the player's file name, and what the pre-flight check
// found, shown before anything is built; OK on a failing check asks first.

#include "publish/Preflight.h"

#include <QDialog>
#include <functional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace vl {

class TPublishDialog : public QDialog {
public:
    // label and icon as autorun.inf holds them; exeFile the player's name.
    TPublishDialog(const std::string& projectFolder, const std::string& label,
                   const std::string& icon, const QString& exeFile, QWidget* parent = nullptr);

    // Runs the check for the medium of the chosen target; set before the dialog shows.
    void SetCheck(std::function<TPreflightReport(TMedium medium)> check);
    TMedium Medium() const;
    const TPreflightReport& Report() const { return FReport; }

    bool BurnSelected() const;
    QString Label() const;
    bool LabelChanged = false;
    // the icon value read, or the full path of the icon chosen
    QString IconFile;
    bool IconFileChanged = false;

    // Asks for an icon file; empty when the author cancelled. Tests answer it.
    std::function<QString(const QString& start)> PickIcon;
    void SelectIcon();

    QRadioButton* BurnTarget;
    QRadioButton* FolderTarget;
    QLineEdit* LabelEdit;
    QLabel* IconView;
    QPushButton* SelectButton;
    QLabel* ExeFile;
    QTreeWidget* Findings;
    QLabel* Summary;
    QPushButton* OkButton;
    QPushButton* CancelButton;

    void accept() override;

private:
    void ShowIcon(const QString& file);
    void Recheck();

    std::string FFolder;
    QGroupBox* FCheckBox;
    std::function<TPreflightReport(TMedium)> FCheck;
    TPreflightReport FReport;
};

} // namespace vl
