/*
 * Runs the new-project dialog and the dialog that lists recent and demo projects to open. The
 * new-project form checks its fields through CheckNewProject and asks before accepting a folder
 * that already holds a project data file, remembering a folder confirmed through the picker so it
 * is not asked about twice. The recent-projects form groups rows under a recent heading and a demo
 * heading and returns the project file stored on the chosen row. Both are run modally by the free
 * functions at the end, which return the results only on OK.
 */
#include "app/AppState.h"
#include "app/Paths.h"
#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/Dialogs.h"
#include "designer/edit/DialogRules.h"
#include "designer/tree/KindIcons.h"
#include "objects/controls/QtBridge.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vl {

namespace {

// Falls back to "autorun.vlrprj" when the application state gives no data file name.
QString DataFileName() {
    const std::string& name = AppState().ProjectDataFileName;
    return name.empty() ? QStringLiteral("autorun.vlrprj") : QString::fromStdString(name);
}

// A folder counts as holding a project when the data file exists in it as a regular file.
bool HoldsProject(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(DataFileName())).isFile();
}

// The banner at the top of the new-project dialog: two pictures and its caption on a gradient.
class TBanner : public QWidget {
public:
    // The banner has a fixed height of 64 pixels; the two 48-pixel pictures sit 8 pixels from the
    // top and 12 pixels in from each side, and the caption is drawn in the 72-pixel-inset space
    // between them.
    explicit TBanner(QWidget* parent) : QWidget(parent) { setFixedHeight(64); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
        g.setColorAt(1, QColor(0x6F, 0xA8, 0xDC));
        p.fillRect(rect(), g);
        DocumentIcon(0).paint(&p, QRect(12, 8, 48, 48));
        style()->standardIcon(QStyle::SP_DriveCDIcon).paint(&p, QRect(width() - 60, 8, 48, 48));
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 1.6);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect().adjusted(72, 0, -72, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("New Project"));
    }
};

class TNewProjectForm : public QDialog {
public:
    // The file name and title fields start with default text; the folder starts empty.
    explicit TNewProjectForm(QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Velloran Project Options"));
        auto* heading = new QLabel(QStringLiteral("<b>Project Options</b>"), this);
        FFolder = new QLineEdit(this);
        FFolder->setObjectName(QStringLiteral("folder"));
        FOutput = new QLineEdit(QStringLiteral("autorun"), this);
        FOutput->setObjectName(QStringLiteral("fileName"));
        FTitle = new QLineEdit(QStringLiteral("Velloran Menu"), this);
        FTitle->setObjectName(QStringLiteral("title"));
        auto* select = new QPushButton(QStringLiteral("&Select..."), this);
        select->setObjectName(QStringLiteral("select"));
        connect(select, &QPushButton::clicked, this, [this] { SelectFolder(); });

        auto* note = new QLabel(
            QStringLiteral(
                "Project Folder is the folder that will be used to keep all of the project's \n"
                "files together, and will be burned to CD or DVD.\n"
                "Executable file name is the file name of the startup application that will \n"
                "automatically run when a disk is inserted. \n"
                "Application title contains the text that appears below the icon \n"
                "representing the application when it is minimized."),
            this);
        note->setObjectName(QStringLiteral("note"));
        note->setFrameShape(QFrame::StyledPanel);
        note->setMargin(8);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        note->setStyleSheet(QStringLiteral("QLabel { color: palette(dark); }"));

        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("Project Folder:"), this), 0, 0, 1, 2);
        grid->addWidget(FFolder, 1, 0);
        grid->addWidget(select, 1, 1);
        grid->addWidget(
            new QLabel(QStringLiteral("Executable File Name (e.g. autorun, velrun):"), this), 2, 0,
            1, 2);
        grid->addWidget(FOutput, 3, 0);
        grid->addWidget(new QLabel(QStringLiteral("Project Title (Application Title):"), this), 4,
                        0, 1, 2);
        grid->addWidget(FTitle, 5, 0);
        grid->setColumnStretch(0, 1);

        auto* buttons = OkCancelButtons(this);
        // OK is rerouted through Check so that invalid fields or an unconfirmed overwrite keep the
        // dialog open.
        disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] { Check(); });

        auto* body = new QVBoxLayout;
        body->setContentsMargins(12, 8, 12, 8);
        body->addWidget(heading);
        body->addLayout(grid);
        body->addSpacing(6);
        body->addWidget(note);
        body->addWidget(buttons);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new TBanner(this));
        layout->addLayout(body);
        // The width is fixed at 560 and the height follows the layout's size hint.
        resize(560, sizeHint().height());
    }

    // The folder is returned exactly as typed, while the file name and title are trimmed.
    TNewProjectSettings Result() const {
        return {FFolder->text(), FOutput->text().trimmed(), FTitle->text().trimmed()};
    }

private:
    // Tries the typed folder when it exists, then a CDROM folder inside "Velloran Projects" in the
    // documents folder, then that projects folder itself; empty when none exists, leaving the
    // start place to the picker.
    QString StartFolder() const {
        const QString typed = FFolder->text().trimmed();
        if (!typed.isEmpty() && QFileInfo(typed).isDir()) return typed;
        const QString projects = QDir(QString::fromStdString(AppState().DocumentsFolder))
                                     .filePath(QStringLiteral("Velloran Projects"));
        if (!QFileInfo(projects).isDir()) return {};
        const QString cd = QDir(projects).filePath(QStringLiteral("CDROM"));
        return QFileInfo(cd).isDir() ? cd : projects;
    }

    // A folder that holds a project is taken only when the author agrees to overwrite it.
    bool ConfirmFolder(const QString& folder) {
        if (!HoldsProject(folder)) return true;
        return DialogHooks().Ask(this, QStringLiteral("Project file exists. Overwrite?"),
                                 QStringLiteral("Project File"),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }

    // The picked path is cleaned and given native separators before it is shown, so the text later
    // compared in Check is in that same form.
    void SelectFolder() {
        QString folder =
            DialogHooks().PickFolder(this, QStringLiteral("Select project folder"), StartFolder());
        if (folder.isEmpty()) return;
        folder = QDir::toNativeSeparators(QDir::cleanPath(folder));
        if (!ConfirmFolder(folder)) return;
        FFolder->setText(folder);
        // Remembers the folder the author has already agreed to, so Check does not ask about it
        // again.
        FConfirmed = folder;
    }

    // CheckNewProject is given a predicate that tests the trimmed folder text for an existing
    // directory; the problem's field decides which edit gets focus and has its text selected for
    // correction.
    void Check() {
        const TNewProjectProblem problem = CheckNewProject(
            FromQString(FFolder->text()), FromQString(FOutput->text()),
            [](std::u16string_view f) { return QFileInfo(ToQString(f).trimmed()).isDir(); });
        if (problem.Field != TNewProjectProblem::npNone) {
            Inform(this, ToQString(problem.Text), ToQString(problem.Caption));
            QLineEdit* field = problem.Field == TNewProjectProblem::npFolder ? FFolder : FOutput;
            field->setFocus();
            field->selectAll();
            return;
        }
        // a typed folder holding a project is asked about as a chosen one is: nothing is
        // overwritten unasked
        const QString folder = FFolder->text().trimmed();
        // Only a folder that differs from the confirmed one is asked about; a folder without a
        // project passes ConfirmFolder without a question.
        if (folder != FConfirmed && !ConfirmFolder(folder)) {
            FFolder->setFocus();
            return;
        }
        accept();
    }

    QLineEdit* FFolder;
    QLineEdit* FOutput;
    QLineEdit* FTitle;
    // Empty until a folder is chosen through the picker, so any typed folder holding a project is
    // asked about.
    QString FConfirmed;
};

class TRecentForm : public QDialog {
public:
    // Rows arrive in the order RecentRows gives them; each row goes under the heading chosen by
    // its Demo flag.
    TRecentForm(QWidget* parent, const std::vector<TRecentRow>& rows) : QDialog(parent) {
        setWindowTitle(QApplication::applicationName().isEmpty() ? QStringLiteral("Velloran")
                                                                 : QApplication::applicationName());
        FList = new QTreeWidget(this);
        FList->setObjectName(QStringLiteral("projects"));
        FList->setColumnCount(2);
        FList->setHeaderLabels(
            {QStringLiteral("Project [Application Title]"), QStringLiteral("File Name")});
        FList->setHeaderHidden(true);
        FList->setRootIsDecorated(false);
        FList->setIconSize(QSize(20, 20));
        FList->setAlternatingRowColors(true);
        // Each heading is created on the first row of its group, so a group without rows gets no
        // heading.
        QTreeWidgetItem* groups[2] = {};
        const char* titles[2] = {"Recently Saved Projects", "Demo Projects"};
        const QIcon icon = DocumentIcon(0);
        for (const TRecentRow& row : rows) {
            QTreeWidgetItem*& group = groups[row.Demo ? 1 : 0];
            if (!group) {
                group = new QTreeWidgetItem(FList, {QString::fromLatin1(titles[row.Demo ? 1 : 0])});
                // Headings are only enabled, not selectable, so they cannot become a choice.
                group->setFlags(Qt::ItemIsEnabled);
                group->setFirstColumnSpanned(true);
                QFont bold = group->font(0);
                bold.setBold(true);
                group->setFont(0, bold);
                group->setExpanded(true);
            }
            auto* item =
                new QTreeWidgetItem(group, {ToQString(row.Caption), ToQString(row.FileColumn)});
            item->setIcon(0, icon);
            item->setToolTip(1, ToQString(row.FileColumn));
            // The project file path is kept in the first column's user data and read back by
            // Result.
            item->setData(0, Qt::UserRole, QString::fromStdString(row.ProjectFile));
            group->setExpanded(true);
        }
        auto* buttons = OkCancelButtons(this);
        // UpdateOk dereferences this pointer, so the button box must contain a QPushButton named
        // "ok".
        FOk = buttons->findChild<QPushButton*>(QStringLiteral("ok"));
        connect(FList, &QTreeWidget::currentItemChanged, this, [this] { UpdateOk(); });
        connect(FList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
            // Only project rows, which have a parent heading, accept on double-click; a heading
            // does nothing.
            if (item && item->parent()) accept();
        });
        auto* heading = new QLabel(QStringLiteral("Open a project:"), this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(heading);
        layout->addWidget(FList, 1);
        layout->addWidget(buttons);
        resize(640, 380);
        // Selects the first project of the first group present, recent before demo, so OK starts
        // enabled whenever a row exists.
        for (QTreeWidgetItem* group : groups)
            if (group) {
                FList->setCurrentItem(group->child(0));
                break;
            }
        UpdateOk();
    }

    // Empty when the current item is a heading or there is none.
    QString Result() const {
        QTreeWidgetItem* item = FList->currentItem();
        return item && item->parent() ? item->data(0, Qt::UserRole).toString() : QString();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        // the file name column takes what the title leaves, less 30 pixels
        const int first = std::max(180, FList->viewport()->width() * 2 / 5);
        FList->setColumnWidth(0, first);
        FList->setColumnWidth(1, std::max(60, FList->width() - first - 30));
    }

private:
    // OK is enabled only while a project row, not a heading, is current.
    void UpdateOk() {
        QTreeWidgetItem* item = FList->currentItem();
        FOk->setEnabled(item && item->parent());
    }

    QTreeWidget* FList;
    QPushButton* FOk = nullptr;
};

} // namespace

// The caller's settings are overwritten only on OK.
bool GetNewProjectSettings(QWidget* parent, TNewProjectSettings& settings) {
    TNewProjectForm dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    settings = dialog.Result();
    return true;
}

// Passes an empty demo list, so only recent projects are listed.
QString GetRecentProjectFile(QWidget* parent, const TRecentProjects& lists) {
    return GetRecentProjectFile(parent, lists, TRecentProjects{});
}

QString GetRecentProjectFile(QWidget* parent, const TRecentProjects& recent,
                             const TRecentProjects& demo) {
    // RecentRows receives the data file name and a predicate that tests for an existing regular
    // file.
    const std::vector<TRecentRow> rows =
        RecentRows(recent, demo, DataFileName().toStdString(), [](const std::string& f) {
            return QFileInfo(QString::fromStdString(f)).isFile();
        });
    // With no rows to show the dialog is never opened and an empty path is returned.
    if (rows.empty()) return {};
    TRecentForm dialog(parent, rows);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.Result();
}

} // namespace vl
