#include "app/ProjectPaths.h"

#include "app/AppState.h"
#include "app/Paths.h"
#include "model/FileSystem.h"
#include "model/Messages.h"
#include "model/Utf16.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vl {

std::string ProjectFolder() {
    const TAppState& state = AppState();
    if (!state.DesignerMode) return state.ExeFolder;
    if (state.CurrentProjectFile.empty()) {
        ShowMessageBox(u"The project has not been saved. Please save your project first.",
                       u"Project Folder", TMsgIcon::Information);
        return {};
    }
    return FolderOf(state.CurrentProjectFile);
}

std::u16string MakeProjectRelative(std::string_view path) {
    std::u16string folder = FromUtf8(ProjectFolder());
    if (folder.empty()) return {};
    std::u16string full = FromUtf8(path);
    // A bare prefix would take /menu/MenuX for a part of /menu/Menu: the folder must end where a
    // separator follows or the path ends.
    bool inside =
        full.size() >= folder.size() &&
        UpperCase(std::u16string_view(full).substr(0, folder.size())) == UpperCase(folder) &&
        (full.size() == folder.size() || folder.back() == u'/' || full[folder.size()] == u'/');
    if (!inside) {
        ShowMessageBox(u"The file or folder you selected is not in the project folder.",
                       u"Information", TMsgIcon::Information);
        return {};
    }
    std::u16string name = full.substr(folder.size());
    std::replace(name.begin(), name.end(), u'/', u'\\');
    if (!name.starts_with(u'\\')) name.insert(name.begin(), u'\\');
    return name;
}

std::string ResolveProjectRelative(std::u16string_view name) {
    if (name.empty()) return {};
    std::string folder = ProjectFolder();
    if (folder.empty()) return {};
    return JoinPath(folder, StoredNameToRelative(name));
}

std::string StoredNameToRelative(std::u16string_view name) {
    std::string native = ToUtf8(name);
    std::replace(native.begin(), native.end(), '\\', '/');
    if (native.starts_with('/')) native.erase(0, 1);
    return native;
}

bool IsValidFileName(std::u16string_view text) {
    // Trimmed as the toolkit trims: every control character and the space.
    size_t first = 0, last = text.size();
    while (first < last && text[first] <= u' ')
        ++first;
    while (last > first && text[last - 1] <= u' ')
        --last;
    if (first == last) return false;
    return text.find_first_of(u"/\\:*?\"<>|") == std::u16string_view::npos;
}

void ListFolder(const std::string& folder, bool foldersWanted, std::vector<std::string>& list) {
    list.clear();
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError) == foldersWanted)
            list.push_back(it->path().filename().string());
    }
}

std::u16string FileVersion(const std::string&) {
    return {};
}

std::string ProjectFileOf(const std::string& path) {
    if (sys::PathKindOf(path) == sys::TPathKind::Folder)
        return JoinPath(path, AppState().ProjectDataFileName);
    return path;
}

} // namespace vl
