/*
 * Dialog that collects the publish target, the label and the icon, and shows the pre-flight
 * check's findings before anything is built. The owner passes the check through SetCheck, which
 * runs it at once. Switching the target runs the check again, since each medium has its own
 * limits. The caller reads the choices back from LabelChanged, IconFile, IconFileChanged and
 * BurnSelected. accept asks for confirmation only when the last report has errors.
 */
#include "designer/publish/PublishDialog.h"

#include "model/Messages.h"
#include "model/Utf16.h"
#include "publish/Autorun.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vl {

namespace {

constexpr int kIconSize = 32;

QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace

TPublishDialog::TPublishDialog(const std::string& projectFolder, const std::string& label,
                               const std::string& icon, const QString& exeFile, QWidget* parent)
    : QDialog(parent), IconFile(QString::fromStdString(icon)), FFolder(projectFolder) {
    setWindowTitle(QStringLiteral("Publish Project"));
    // The default opens a file dialog at the given folder; tests replace this member.
    PickIcon = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("CD Icon"), start,
                                            QStringLiteral("Icons (*.ico)"));
    };

    // A doubled ampersand shows one literal "&" instead of marking a shortcut key.
    auto* target = new QGroupBox(QStringLiteral("Build && Publish Target"));
    BurnTarget = new QRadioButton(QStringLiteral("Burn CD-R/CD-RW"));
    FolderTarget = new QRadioButton(QStringLiteral("USB Flash Drive or Hard Drive"));
    BurnTarget->setChecked(true);
    auto* targets = new QVBoxLayout(target);
    targets->addWidget(BurnTarget);
    targets->addWidget(FolderTarget);
    targets->addStretch(1);

    auto* info = new QGroupBox(QStringLiteral("CD Information"));
    LabelEdit = new QLineEdit(QString::fromStdString(label));
    IconView = new QLabel;
    IconView->setFixedSize(kIconSize + 8, kIconSize + 8);
    IconView->setAlignment(Qt::AlignCenter);
    IconView->setFrameShape(QFrame::StyledPanel);
    SelectButton = new QPushButton(QStringLiteral("Select..."));
    // Keeps Enter on the OK button, which is the default, even while Select has focus.
    SelectButton->setAutoDefault(false);
    ExeFile = new QLabel(exeFile);
    ExeFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(IconView);
    iconRow->addWidget(SelectButton);
    iconRow->addStretch(1);
    auto* form = new QFormLayout(info);
    form->addRow(QStringLiteral("CD Label:"), LabelEdit);
    form->addRow(QStringLiteral("CD Icon:"), iconRow);
    form->addRow(QStringLiteral("Exe File:"), ExeFile);

    FCheckBox = new QGroupBox(QStringLiteral("Check before publishing"));
    Summary = new QLabel;
    Summary->setWordWrap(true);
    Findings = new QTreeWidget;
    Findings->setHeaderLabels({QStringLiteral("Form"), QStringLiteral("Object"),
                               QStringLiteral("Problem"), QStringLiteral("Name")});
    Findings->setRootIsDecorated(false);
    Findings->setUniformRowHeights(true);
    Findings->header()->setStretchLastSection(true);
    auto* checks = new QVBoxLayout(FCheckBox);
    checks->addWidget(Summary);
    checks->addWidget(Findings, 1);

    auto* buttons = new QDialogButtonBox;
    OkButton = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    OkButton->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(target);
    top->addWidget(info, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FCheckBox, 1);
    layout->addWidget(buttons);
    setMinimumWidth(600);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(SelectButton, &QPushButton::clicked, this, [this] { SelectIcon(); });
    // any edit counts, even one that restores the text read
    connect(LabelEdit, &QLineEdit::textEdited, this, [this] { LabelChanged = true; });
    // Changing the target unchecks or checks BurnTarget, so each change of target runs the check
    // once.
    connect(BurnTarget, &QRadioButton::toggled, this, [this] { Recheck(); });

    // The icon value as read is turned into a file through AutorunIconFile before loading; an
    // empty value leaves the view blank.
    if (!icon.empty()) ShowIcon(QString::fromStdString(AutorunIconFile(projectFolder, icon)));
}

void TPublishDialog::SetCheck(std::function<TPreflightReport(TMedium medium)> check) {
    FCheck = std::move(check);
    // The check runs at once, so Report is filled before the dialog is shown.
    Recheck();
}

TMedium TPublishDialog::Medium() const {
    // a disc of either kind: the burn dialog checks the loaded disc's room itself
    return BurnSelected() ? TMedium::Dvd : TMedium::Usb;
}

bool TPublishDialog::BurnSelected() const {
    return BurnTarget->isChecked();
}

QString TPublishDialog::Label() const {
    return LabelEdit->text();
}

void TPublishDialog::ShowIcon(const QString& file) {
    QPixmap picture(file);
    // A missing or unreadable file gives a null pixmap and clears the view. It does not keep the
    // previous icon.
    if (file.isEmpty() || picture.isNull()) {
        IconView->clear();
        return;
    }
    IconView->setPixmap(
        picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TPublishDialog::SelectIcon() {
    const QString file = PickIcon(QString::fromStdString(FFolder));
    if (file.isEmpty()) return;
    // Cancelling the picker changes nothing. A chosen file is kept as its full path, and the
    // changed flag tells the caller to install it.
    IconFile = file;
    IconFileChanged = true;
    ShowIcon(file);
}

void TPublishDialog::Recheck() {
    // Before SetCheck there is nothing to run, and the last report stays as it is.
    if (!FCheck) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FReport = FCheck(Medium());
    QApplication::restoreOverrideCursor();
    Findings->clear();
    QStyle* s = style();
    for (const TFinding& f : FReport.Findings) {
        auto* item =
            new QTreeWidgetItem({f.Form.empty() ? QStringLiteral("(project)") : Text(f.Form),
                                 Text(f.Object), QString::fromStdString(f.What), Text(f.Path)});
        item->setIcon(0, s->standardIcon(f.Level == TFindingLevel::Error
                                             ? QStyle::SP_MessageBoxCritical
                                             : QStyle::SP_MessageBoxWarning));
        Findings->addTopLevelItem(item);
    }
    // The first three columns fit their contents; the last, Name, stretches to fill the rest.
    for (int c = 0; c < 3; ++c)
        Findings->resizeColumnToContents(c);
    const bool found = !FReport.Findings.empty();
    Findings->setVisible(found);
    QString summary = QString::fromStdString(FormatSummary(FReport, Medium()));
    // "0 errors, 0 warnings; 3.20 MB ..." says less than this
    if (!found)
        summary = QStringLiteral("No problems found;") + summary.mid(summary.indexOf(';') + 1);
    Summary->setText(summary);
    // the list takes the room it needs, and none when it is hidden
    Findings->setMinimumHeight(found ? 140 : 0);
    layout()->activate();
    // Activating the layout first makes sizeHint reflect the shown or hidden list, so the dialog
    // grows or shrinks to fit.
    resize(width(), sizeHint().height());
}

void TPublishDialog::accept() {
    // Only errors ask first; warnings alone let OK through at once. For example, 1 error reads "1
    // error" and 3 errors read "3 errors".
    const int errors = FReport.Count(TFindingLevel::Error);
    if (errors) {
        const std::string text =
            "The check found " + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
            ": the published menu will miss what is listed.\r\nBuild and publish anyway?";
        // Any answer but Yes keeps the dialog open for changes.
        if (ShowMessageBox(FromUtf8(text), u"Publish Project", TMsgIcon::Question,
                           TMsgButtons::YesNo) != TModalResult::mrYes)
            return;
    }
    QDialog::accept();
}

} // namespace vl
