#pragma once

// "Burn CD/DVD": writes the published project folder to a disc, or saves the same content as
// an ISO image, and offers quick erase, eject and close tray for the chosen drive. The work runs
// on a thread of its own; its lines reach the log list and the status line, its progress the bar.

#include "publish/Disc.h"

#include <QDialog>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vl {

class TBackgroundWork;

class TBurnDialog : public QDialog {
public:
    // Lists the top of the image in the log and the engine's writers in the drive list.
    TBurnDialog(IDiscEngine& engine, const std::string& folder, const std::string& label,
                const std::string& projectFile, QWidget* parent = nullptr);
    ~TBurnDialog() override;

    bool Busy() const;
    // The drive of the selected entry; empty when there is none.
    std::string Drive() const;

    // The commands, as the buttons run them; the work goes on after they return.
    void WriteDisc();
    void SaveIsoFile();
    void QuickErase();
    void AbortWork();
    void EjectDisc();
    void CloseDiscTray();

    // Asks for the image's file name; empty when the author cancelled. Tests answer it.
    std::function<QString(const QString& caption, const QString& filter)> PickIsoFile;

    QComboBox* DriveList;
    QComboBox* SpeedList;
    QListWidget* LogList; // each line's icon kind in Qt::UserRole
    QLabel* StatusLine;
    QProgressBar* ProgressBar;
    QPushButton *WriteButton, *EraseButton, *EjectButton, *TrayButton, *SaveButton;
    QPushButton *AbortButton, *CloseButton;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void AddLine(TLogIcon icon, const QString& text);
    void FillDrives();
    void FillSpeeds();
    void SetIdle(bool idle);
    void Run(std::function<TPublishResult(const TPublishCallbacks&)> work,
             std::function<void(TPublishResult)> done);

    IDiscEngine& FEngine;
    std::vector<TDiscDrive> FDrives;
    std::string FFolder, FLabel, FProjectFile;
    TBackgroundWork* FWork;
};

} // namespace vl
