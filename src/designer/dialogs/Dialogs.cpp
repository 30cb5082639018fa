#include "designer/dialogs/Dialogs.h"

// Placeholder entries until the dialogs land: each reports that nothing changed.

namespace vl {

bool GetNewProjectSettings(QWidget*, TNewProjectSettings&) { return false; }
QString GetRecentProjectFile(QWidget*, const TRecentProjects&) { return {}; }
bool EditGridSize(QWidget*, int&, int&) { return false; }
bool SelectColor(QWidget*, TColor&) { return false; }
bool SelectDate(QWidget*, QDate&) { return false; }
int SelectObject(QWidget*, const QStringList&, int index) { return index; }
bool EditText(QWidget*, std::u16string&) { return false; }
bool EditRichText(QWidget*, std::vector<uint8_t>&) { return false; }
bool EditImage(QWidget*, TPicture&, bool) { return false; }

} // namespace vl
