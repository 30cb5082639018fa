/*
 * Reads and writes the designer's settings in one section of an INI file, and records a project
 * folder under a START key. Loading starts from the struct's defaults, so a missing key keeps its
 * default. The file-name variants wrap the in-memory pair. Only the saving paths call UpdateFile,
 * so the text written by SaveSettings reaches disk only when the caller, or SaveSettingsFile,
 * updates the file.
 */
#include "designer/edit/DesignerSettings.h"

#include "app/IniFile.h"
#include "designer/edit/RecentProjects.h"

namespace vl {

namespace {

constexpr char kSection[] = "SETTINGS";

// A stored size outside kMinGridSize..kMaxGridSize, such as 1 or 100, reads as the fallback, which
// is 8 from the defaults.
int GridSize(const TIniFile& ini, const char* key, int fallback) {
    int value = ini.ReadInteger(kSection, key, fallback);
    return value >= kMinGridSize && value <= kMaxGridSize ? value : fallback;
}

} // namespace

TDesignerSettings LoadSettings(const TIniFile& ini) {
    TDesignerSettings s;
    s.DisplayGrid = ini.ReadBool(kSection, "DISPLAYGRID", s.DisplayGrid);
    s.SnapToGrid = ini.ReadBool(kSection, "SNAPTOGRID", s.SnapToGrid);
    s.GridSizeX = GridSize(ini, "GRIDSIZEX", s.GridSizeX);
    s.GridSizeY = GridSize(ini, "GRIDSIZEY", s.GridSizeY);
    s.BackgroundColor = ini.ReadInteger(kSection, "BACKGROUNDCOLOR", s.BackgroundColor);
    return s;
}

void SaveSettings(TIniFile& ini, const TDesignerSettings& settings) {
    ini.WriteBool(kSection, "DISPLAYGRID", settings.DisplayGrid);
    ini.WriteBool(kSection, "SNAPTOGRID", settings.SnapToGrid);
    ini.WriteInteger(kSection, "GRIDSIZEX", settings.GridSizeX);
    ini.WriteInteger(kSection, "GRIDSIZEY", settings.GridSizeY);
    ini.WriteInteger(kSection, "BACKGROUNDCOLOR", settings.BackgroundColor);
}

TDesignerSettings LoadSettingsFile(const std::string& fileName) {
    return LoadSettings(TIniFile(fileName));
}

void SaveSettingsFile(const std::string& fileName, const TDesignerSettings& settings) {
    TIniFile ini(fileName);
    SaveSettings(ini, settings);
    ini.UpdateFile();
}

// The file is opened before the check, but when the folder cannot fit an INI line nothing is
// written or updated.
void WriteDefaultFile(const std::string& fileName, const std::string& projectFolder) {
    TIniFile ini(fileName);
    if (!FitsIniLine(projectFolder)) return;
    ini.WriteString("START", "DEFAULTFILE", projectFolder);
    ini.UpdateFile();
}

} // namespace vl
