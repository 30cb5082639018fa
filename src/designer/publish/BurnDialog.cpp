/*
 * Dialog that writes the project folder to a disc, saves it as an ISO image, or erases, ejects or
 * closes a drive. Each command goes through Run, which disables the controls and hands the work to
 * a TBackgroundWork. The work's log lines reach AddLine and its progress reaches the bar. When the
 * result arrives, SetIdle(true) enables the controls again before the command's own done runs. The
 * drive list and the FDrives vector share one order, so a combo index also picks the matching
 * TDiscDrive. Closing the dialog is refused while work runs.
 */
#include "designer/publish/BurnDialog.h"

#include "designer/publish/BackgroundWork.h"
#include "model/Messages.h"
#include "publish/IsoImage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cstdlib>
#include <unistd.h>

namespace vl {

namespace {

constexpr char16_t kCaption[] = u"Burn CD/DVD";

// Maps each log kind to a standard style icon. None, or any kind outside the switch, gives an
// empty icon, so the line shows no picture.
QIcon LineIcon(QStyle* style, TLogIcon icon) {
    switch (icon) {
    case TLogIcon::Folder:
        return style->standardIcon(QStyle::SP_DirIcon);
    case TLogIcon::File:
        return style->standardIcon(QStyle::SP_FileIcon);
    case TLogIcon::Progress:
        return style->standardIcon(QStyle::SP_ArrowRight);
    case TLogIcon::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case TLogIcon::Success:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case TLogIcon::None:
        break;
    }
    return {};
}

// A private file for the image on its way to the disc; empty when none can be made.
std::string TemporaryImage() {
    std::string name = QDir::tempPath().toStdString() + "/velloran-XXXXXX.iso";
    // mkstemps keeps the last 4 characters (".iso") and replaces the six X before them. It creates
    // the file, which reserves the name; closing the descriptor leaves the empty file for the
    // image writer to fill.
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) return {};
    close(fd);
    return name;
}

} // namespace

TBurnDialog::TBurnDialog(IDiscEngine& engine, const std::string& folder, const std::string& label,
                         const std::string& projectFile, QWidget* parent)
    : QDialog(parent), FEngine(engine), FFolder(folder), FLabel(label), FProjectFile(projectFile),
      FWork(new TBackgroundWork(this)) {
    setWindowTitle(QString::fromStdU16String(kCaption));
    // The default asks with a save dialog; tests replace this member to answer without one.
    PickIsoFile = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, QString(), filter);
    };

    DriveList = new QComboBox;
    DriveList->setMinimumContentsLength(28);
    SpeedList = new QComboBox;
    SpeedList->setMinimumContentsLength(8);
    LogList = new QListWidget;
    LogList->setUniformItemSizes(true);
    LogList->setIconSize(QSize(16, 16));
    LogList->setSelectionMode(QAbstractItemView::NoSelection);
    LogList->setMinimumSize(520, 260);
    StatusLine = new QLabel;
    StatusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ProgressBar = new QProgressBar;
    ProgressBar->setRange(0, 1000);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    WriteButton = new QPushButton(QStringLiteral("&Write"));
    EraseButton = new QPushButton(QStringLiteral("&Quick Erase"));
    EjectButton = new QPushButton(QStringLiteral("&Eject"));
    TrayButton = new QPushButton(QStringLiteral("Close &Tray"));
    SaveButton = new QPushButton(QStringLiteral("&Save ISO File..."));
    AbortButton = new QPushButton(QStringLiteral("&Abort"));
    CloseButton = new QPushButton(QStringLiteral("&Close"));
    // A focused button that is not auto-default does not become the dialog's default, so pressing
    // Enter never starts a disc command.
    for (QPushButton* b :
         {WriteButton, EraseButton, EjectButton, TrayButton, SaveButton, AbortButton, CloseButton})
        b->setAutoDefault(false);

    auto* devices = new QGridLayout;
    auto* driveLabel = new QLabel(QStringLiteral("&Drive:"));
    driveLabel->setBuddy(DriveList);
    auto* speedLabel = new QLabel(QStringLiteral("S&peed:"));
    speedLabel->setBuddy(SpeedList);
    devices->addWidget(driveLabel, 0, 0);
    devices->addWidget(DriveList, 0, 1);
    devices->addWidget(speedLabel, 0, 2);
    devices->addWidget(SpeedList, 0, 3);
    devices->setColumnStretch(1, 1);

    auto* disc = new QHBoxLayout;
    for (QPushButton* b : {WriteButton, EraseButton, EjectButton, TrayButton})
        disc->addWidget(b);
    disc->addStretch(1);
    auto* image = new QHBoxLayout;
    image->addWidget(SaveButton);
    image->addWidget(AbortButton);
    image->addStretch(1);
    image->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(devices);
    layout->addLayout(disc);
    layout->addWidget(LogList, 1);
    layout->addWidget(StatusLine);
    layout->addWidget(ProgressBar);
    layout->addLayout(image);

    FWork->Log = [this](TLogIcon icon, const QString& text) { AddLine(icon, text); };
    // A range of 0 to 0 turns the bar into a busy indicator while the total is unknown. Any real
    // value restores the 0 to 1000 scale first.
    FWork->Progress = [this](int permille) {
        if (permille < 0) {
            ProgressBar->setRange(0, 0);
        } else {
            ProgressBar->setRange(0, 1000);
            ProgressBar->setValue(permille);
        }
    };
    connect(WriteButton, &QPushButton::clicked, this, [this] { WriteDisc(); });
    connect(EraseButton, &QPushButton::clicked, this, [this] { QuickErase(); });
    connect(EjectButton, &QPushButton::clicked, this, [this] { EjectDisc(); });
    connect(TrayButton, &QPushButton::clicked, this, [this] { CloseDiscTray(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveIsoFile(); });
    connect(AbortButton, &QPushButton::clicked, this, [this] { AbortWork(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });

    // the image's top as the engine will hold it; the folders go in whole
    AddLine(TLogIcon::None, QStringLiteral("========== ADD FILES TO CD/DVD LAYOUT ... "));
    // The image's top level is listed before any drive is queried, so the log shows the layout
    // even when no drive is found.
    const TImageTop top = ListImageTop(FFolder, FProjectFile);
    for (const std::string& name : top.Folders)
        AddLine(TLogIcon::Folder, QString::fromStdString(name));
    for (const std::string& name : top.Files)
        AddLine(TLogIcon::File, QString::fromStdString(name));
    StatusLine->clear();
    FillDrives();
    // Connected only after FillDrives, so clearing and refilling the list does not run FillSpeeds
    // for each step; FillDrives calls it once itself.
    connect(DriveList, &QComboBox::currentIndexChanged, this, [this] { FillSpeeds(); });
    CloseButton->setFocus();
}

TBurnDialog::~TBurnDialog() {
    // the work uses this dialog's members: it ends before they go
    delete FWork;
}

bool TBurnDialog::Busy() const {
    return FWork->Busy();
}

std::string TBurnDialog::Drive() const {
    const int index = DriveList->currentIndex();
    // currentIndex is -1 when the list is empty, which gives an empty drive.
    if (index < 0 || index >= int(FDrives.size())) return {};
    return FDrives[size_t(index)].Address;
}

void TBurnDialog::AddLine(TLogIcon icon, const QString& text) {
    auto* item = new QListWidgetItem(LineIcon(style(), icon), text);
    item->setData(Qt::UserRole, int(icon));
    LogList->addItem(item);
    LogList->scrollToBottom();
    // The status line always mirrors the newest log line.
    StatusLine->setText(text);
}

void TBurnDialog::FillDrives() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The engine query can block, so the wait cursor stays up for the whole call. It is restored
    // before any message box appears.
    FDrives = FEngine.Drives();
    QApplication::restoreOverrideCursor();
    DriveList->clear();
    for (const TDiscDrive& d : FDrives)
        DriveList->addItem(QString::fromStdString(d.Name.empty() ? d.Address : d.Name));
    if (FDrives.empty()) {
        ShowMessageBox(u"There is no compatible device!", kCaption, TMsgIcon::Information);
    } else {
        DriveList->setCurrentIndex(0);
        FillSpeeds();
    }
    // Runs in both cases, so with no drive only Save and Close are enabled.
    SetIdle(true);
}

void TBurnDialog::FillSpeeds() {
    SpeedList->clear();
    const std::string drive = Drive();
    if (drive.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<TDiscSpeed> speeds = FEngine.Speeds(drive);
    QApplication::restoreOverrideCursor();
    // A drive that reports no speeds gets one MAX entry with value 0. WriteDisc passes the
    // selected entry's data to the engine as the speed.
    if (speeds.empty()) SpeedList->addItem(QStringLiteral("MAX"), 0);
    for (const TDiscSpeed& s : speeds)
        SpeedList->addItem(QString::fromStdString(SpeedText(s.Factor)), s.Value);
    SpeedList->setCurrentIndex(0);
}

void TBurnDialog::SetIdle(bool idle) {
    // The four disc commands need both idleness and a drive. Saving an image needs neither drive
    // nor disc, and Abort is enabled only while work runs.
    const bool device = !Drive().empty();
    for (QPushButton* b : {WriteButton, EraseButton, EjectButton, TrayButton})
        b->setEnabled(idle && device);
    SaveButton->setEnabled(idle);
    CloseButton->setEnabled(idle);
    DriveList->setEnabled(idle && DriveList->count() > 0);
    SpeedList->setEnabled(idle && DriveList->count() > 0);
    AbortButton->setEnabled(!idle);
}

void TBurnDialog::Run(std::function<TPublishResult(const TPublishCallbacks&)> work,
                      std::function<void(TPublishResult)> done) {
    if (Busy()) return;
    // Reset here because a previous run may have left the bar at its end, or in busy mode after a
    // -1.
    ProgressBar->setRange(0, 1000);
    ProgressBar->setValue(0);
    SetIdle(false);
    FWork->Start(std::move(work), [this, done = std::move(done)](TPublishResult result) {
        // The controls come back before the command's own done, so a message box shown there
        // already finds the dialog idle.
        SetIdle(true);
        if (done) done(result);
    });
}

void TBurnDialog::WriteDisc() {
    const std::string drive = Drive();
    if (drive.empty() || Busy()) return;
    // The speed is read here on the dialog's thread, since the work lambda runs on the worker and
    // must not touch the combo box.
    const int speed = SpeedList->currentData().toInt();
    StatusLine->setText(QStringLiteral("Preparing image..."));
    Run(
        [this, drive, speed](const TPublishCallbacks& callbacks) {
            const std::string image = TemporaryImage();
            if (image.empty()) {
                ShowMessageBox(u"Disc write can not be started!", kCaption, TMsgIcon::Error);
                return TPublishResult::Failed;
            }
            // Only failures from image building reach the log. The engine writes the disc only
            // when the image was finished, and a cancel or failure result passes through
            // unchanged.
            TPublishResult result =
                WriteIsoImage({FFolder, FProjectFile, FLabel, image, TIsoLog::Failures}, callbacks);
            if (result == TPublishResult::Done)
                result = FEngine.WriteImage(drive, image, callbacks, speed);
            // Runs on every path once the file was made, so a failed or aborted write does not
            // leave the image in the temporary folder.
            unlink(image.c_str());
            return result;
        },
        [](TPublishResult result) {
            // the engine has ejected the disc by now
            if (result == TPublishResult::Done)
                ShowMessageBox(u"Write complete!", kCaption, TMsgIcon::Information);
        });
}

void TBurnDialog::SaveIsoFile() {
    if (Busy()) return;
    const QString file =
        PickIsoFile(QStringLiteral("Save ISO File"), QStringLiteral("ISO File (*.iso)"));
    if (file.isEmpty()) return;
    // An empty name means the save dialog was cancelled, and nothing runs.
    const std::string output = QDir::toNativeSeparators(file).toStdString();
    Run(
        [this, output](const TPublishCallbacks& callbacks) {
            return WriteIsoImage({FFolder, FProjectFile, FLabel, output, TIsoLog::NoLayout},
                                 callbacks);
        },
        [](TPublishResult result) {
            if (result == TPublishResult::Done)
                ShowMessageBox(u"Save ISO image completed!", kCaption, TMsgIcon::Information);
        });
}

void TBurnDialog::QuickErase() {
    const std::string drive = Drive();
    if (drive.empty() || Busy()) return;
    Run(
        [this, drive](const TPublishCallbacks& callbacks) {
            // The engine answers with a bool, so a cancelled erase and a failed erase both come
            // back as Failed.
            return FEngine.Blank(drive, callbacks) ? TPublishResult::Done : TPublishResult::Failed;
        },
        [](TPublishResult result) {
            if (result == TPublishResult::Done)
                ShowMessageBox(u"Erase operation complete.", kCaption, TMsgIcon::Information);
        });
}

// Only sets the cancel flag. The controls stay disabled until the work reaches its next check and
// its result arrives.
void TBurnDialog::AbortWork() {
    if (!Busy()) return;
    FWork->Cancel();
    AddLine(TLogIcon::Progress, QStringLiteral("Aborting write..."));
}

void TBurnDialog::EjectDisc() {
    const std::string drive = Drive();
    if (drive.empty() || Busy()) return;
    Run(
        [this, drive](const TPublishCallbacks&) {
            // Eject and close tray take no callbacks, so they neither log nor move the bar, and
            // they have no done step.
            return FEngine.Eject(drive) ? TPublishResult::Done : TPublishResult::Failed;
        },
        {});
}

void TBurnDialog::CloseDiscTray() {
    const std::string drive = Drive();
    if (drive.empty() || Busy()) return;
    Run(
        [this, drive](const TPublishCallbacks&) {
            return FEngine.CloseTray(drive) ? TPublishResult::Done : TPublishResult::Failed;
        },
        {});
}

void TBurnDialog::closeEvent(QCloseEvent* event) {
    // the work holds the drive or the image file: Abort first
    if (Busy())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape reaches reject, so while work runs it neither closes nor cancels the dialog; only Abort
// stops the work.
void TBurnDialog::reject() {
    if (!Busy()) QDialog::reject();
}

} // namespace vl
