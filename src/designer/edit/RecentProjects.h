#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vl {

class TIniFile;

struct TRecentProject {
    std::string ProjectName;   // the project's title
    std::string ProjectFolder; // native path without trailing separator; empty for no entry
    friend bool operator==(const TRecentProject&, const TRecentProject&) = default;
};

inline constexpr int kRecentCount = 10;

// The projects saved last, most recent first, always ten entries. Also the read-only demo list.
class TRecentProjects {
public:
    std::array<TRecentProject, kRecentCount> Items;

    // Puts the project at the top. An entry with the same folder (in any letter case) leaves its
    // place; otherwise the tenth drops off.
    void AddRecentProject(std::string_view name, std::string_view folder);

    // Section RECENT, keys NAME0 .. NAME9 and FOLDER0 .. FOLDER9.
    void Read(const TIniFile& ini);
    void Write(TIniFile& ini) const;
    void ReadFile(const std::string& fileName);
    // All ten entries, empty ones too. Failures are ignored.
    void WriteFile(const std::string& fileName) const;
};

// The demo projects of the settings file beside the executable (section DEMOPROJECTS). Their
// folders are stored relative to <documents>/Velloran Projects and come back resolved.
TRecentProjects ReadDemoProjects(const TIniFile& ini, const std::string& documentsFolder);

// INI lines hold one line each: a value with a line break cannot be stored.
bool FitsIniLine(std::string_view value);

} // namespace vl
