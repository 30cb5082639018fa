#pragma once

#include "model/AuObject.h"
#include "model/Primitives.h"

#include <string>

namespace vl {

class TIniFile;

// What the designer keeps between runs in section SETTINGS of its settings file.
struct TDesignerSettings {
    bool DisplayGrid = true;
    bool SnapToGrid = true;
    int GridSizeX = 8, GridSizeY = 8;  // pixels, 2 .. 99 as the grid-size dialog takes them
    TColor BackgroundColor = clInfoBk; // the work area around the design surface

    TGridSettings Grid() const { return {SnapToGrid, GridSizeX, GridSizeY}; }
    friend bool operator==(const TDesignerSettings&, const TDesignerSettings&) = default;
};

inline constexpr int kMinGridSize = 2, kMaxGridSize = 99;

// Missing keys, and numbers the dialog would not take, read as the defaults.
TDesignerSettings LoadSettings(const TIniFile& ini);
// Writes all five keys into the file's text; the caller updates the file.
void SaveSettings(TIniFile& ini, const TDesignerSettings& settings);
// The same through the settings file on disk; failures to read or write are ignored, as the
// settings are a convenience.
TDesignerSettings LoadSettingsFile(const std::string& fileName);
void SaveSettingsFile(const std::string& fileName, const TDesignerSettings& settings);

// Every successful save records the project's folder (START, DEFAULTFILE); nothing reads it.
void WriteDefaultFile(const std::string& fileName, const std::string& projectFolder);

} // namespace vl
