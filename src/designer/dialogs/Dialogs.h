#pragma once

// The designer's small modal dialogs. Each entry fills its dialog from the value, runs it
// modally and writes back only when OK was pressed and the value differs; Cancel or the close
// box leaves everything as it was.

#include "designer/edit/RecentProjects.h"
#include "model/Picture.h"
#include "model/Primitives.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QColor;
class QWidget;

namespace vl {

// What the dialogs ask of the desktop: messages and questions, folder and file pickers and the
// system colour dialog. Tests answer them themselves; ResetDialogHooks puts the real ones back.
struct TDialogHooks {
    // QMessageBox buttons; a lone Ok is a message with the information icon. Returns the button.
    std::function<int(QWidget* parent, const QString& text, const QString& caption, int buttons)>
        Ask;
    std::function<QString(QWidget* parent, const QString& caption, const QString& start)>
        PickFolder;
    // filter in the toolkit's form ("Text file (*.txt)"); save asks for a file to write.
    std::function<QString(QWidget* parent, const QString& caption, const QString& filter,
                          const QString& start, bool save)>
        PickFile;
    std::function<bool(QWidget* parent, QColor& color)> PickColor;
};
TDialogHooks& DialogHooks();
void ResetDialogHooks();

struct TNewProjectSettings {
    QString Folder;     // as typed
    QString OutputName; // trimmed
    QString Title;      // trimmed, may be empty
};
// The new-project dialog; false on Cancel.
bool GetNewProjectSettings(QWidget* parent, TNewProjectSettings& settings);

// The recent and demo projects dialog; the chosen project file, or empty (also when no listed
// project exists on disk, in which case nothing is shown).
QString GetRecentProjectFile(QWidget* parent, const TRecentProjects& lists);
// The same with the demo projects (folders resolved) below the recent ones.
QString GetRecentProjectFile(QWidget* parent, const TRecentProjects& recent,
                             const TRecentProjects& demo);

// True when either value changed.
bool EditGridSize(QWidget* parent, int& x, int& y);
// True when a different colour was chosen.
bool SelectColor(QWidget* parent, TColor& color);
// True when a different date was chosen.
bool SelectDate(QWidget* parent, QDate& date);
// The chosen index; the given one on Cancel.
int SelectObject(QWidget* parent, const QStringList& names, int index);
// Plain text; true when changed. Lines come back each ended by CR LF.
bool EditText(QWidget* parent, std::u16string& text);
// Rich text as stored (RTF, or plain text); true when changed.
bool EditRichText(QWidget* parent, std::vector<uint8_t>& content);
// True when changed (an empty picture too). With iconOnly only an icon is accepted.
bool EditImage(QWidget* parent, TPicture& picture, bool iconOnly);

// The about box with the version.
void ShowAboutBox(QWidget* parent);

} // namespace vl
