/*
 * Keeps a ten-slot list of recent projects, moves a saved project to the top, and reads and writes
 * the list as NAMEi and FOLDERi keys of an INI file. The demo list is read with the same key
 * layout from another section, and its folders are resolved under the documents folder.
 */
#include "designer/edit/RecentProjects.h"

#include "app/IniFile.h"
#include "app/Paths.h"

#include <algorithm>

namespace vl {

namespace {

// ASCII capitals are folded to lower case and every other byte compares exactly; the four-iterator
// std::equal also requires equal lengths.
bool SameFolder(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return fold(x) == fold(y);
    });
}

std::string Key(const char* base, int index) {
    return base + std::to_string(index);
}

// A title keeps its words on one line.
std::string OneLine(std::string_view value) {
    // CR and LF each become one space, so a title with CR LF between two words gets two spaces
    // there.
    std::string text(value);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// A missing key reads as an empty string, which leaves that slot empty.
void ReadList(const TIniFile& ini, const char* section, TRecentProjects& list) {
    for (int i = 0; i < kRecentCount; ++i)
        list.Items[size_t(i)] = {ini.ReadString(section, Key("NAME", i), ""),
                                 ini.ReadString(section, Key("FOLDER", i), "")};
}

} // namespace

bool FitsIniLine(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos;
}

// Slots from the front up to the match shift down by one, overwriting the match; with no match the
// last slot is overwritten. A match in slot 3 moves slots 0 to 2 into 1 to 3, then the new entry
// takes slot 0.
void TRecentProjects::AddRecentProject(std::string_view name, std::string_view folder) {
    auto match = std::find_if(Items.begin(), Items.end(), [&](const TRecentProject& item) {
        return SameFolder(item.ProjectFolder, folder);
    });
    if (match == Items.end()) match = Items.end() - 1;
    std::move_backward(Items.begin(), match, match + 1);
    Items.front() = {std::string(name), std::string(folder)};
}

void TRecentProjects::Read(const TIniFile& ini) {
    ReadList(ini, "RECENT", *this);
}

void TRecentProjects::Write(TIniFile& ini) const {
    for (int i = 0; i < kRecentCount; ++i) {
        const TRecentProject& item = Items[size_t(i)];
        // A folder with a line break cannot be stored, so that slot is written empty, its name
        // included.
        const bool storable = FitsIniLine(item.ProjectFolder);
        ini.WriteString("RECENT", Key("NAME", i), storable ? OneLine(item.ProjectName) : "");
        ini.WriteString("RECENT", Key("FOLDER", i), storable ? item.ProjectFolder : "");
    }
}

void TRecentProjects::ReadFile(const std::string& fileName) {
    Read(TIniFile(fileName));
}

void TRecentProjects::WriteFile(const std::string& fileName) const {
    TIniFile ini(fileName);
    Write(ini);
    // Called after Write so the written keys reach the file.
    ini.UpdateFile();
}

TRecentProjects ReadDemoProjects(const TIniFile& ini, const std::string& documentsFolder) {
    TRecentProjects list;
    ReadList(ini, "DEMOPROJECTS", list);
    const std::string base = JoinPath(documentsFolder, "Velloran Projects");
    for (TRecentProject& item : list.Items) {
        if (item.ProjectFolder.empty()) continue;
        std::string relative = item.ProjectFolder;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        relative.erase(0, relative.find_first_not_of('/'));
        while (!relative.empty() && relative.back() == '/')
            relative.pop_back();
        // A value made only of separators resolves to base itself.
        item.ProjectFolder = relative.empty() ? base : JoinPath(base, relative);
    }
    return list;
}

} // namespace vl
