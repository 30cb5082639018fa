#pragma once

// The list editors: actions, a menu's items and a status bar's panels. Each works on copies and
// writes back only when OK is pressed after a change; each returns whether it wrote.

#include "model/AuAction.h"
#include "model/FormStream.h"
#include "model/MenuItem.h"

#include <QPoint>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace vl {

// What the pickers of the action editor list: the project's forms, the canvas form's text and
// image objects.
struct TActionPicks {
    std::vector<std::u16string> Forms, TextObjects, ImageObjects;
};

// The actions clipboard format on the system clipboard.
inline constexpr char kActionsMimeType[] = "application/x-velloran-actions";

// The action editor; at, when not null, is the window's screen position, else it is centred.
bool EditActions(QWidget* parent, TAuActions& list, bool projectList, const QString& caption,
                 const TActionPicks& picks, QPoint at = {});
// The menu editor, with the items' click actions through the action editor.
bool EditMenu(QWidget* parent, TMenuItems& items, const TActionPicks& picks);
bool EditStatusBar(QWidget* parent, std::vector<TStatusPanelData>& panels);

} // namespace vl
