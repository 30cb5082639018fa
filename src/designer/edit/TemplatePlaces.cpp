/*
 * Builds the ordered list of template roots from the environment and the program's folder, then
 * scans those roots on disk. A root's "Objects" subfolders are the object groups, and the regular
 * files in a group folder or in "Forms" are the templates. Entries reads the directories for both
 * scans, skipping dot names and, without following links, anything not of the asked type.
 * ListTemplates merges the roots in order so that a name's first root wins, and AuthoringFolder
 * always points below the first root.
 */
#include "designer/edit/TemplatePlaces.h"

#include "app/Paths.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>

namespace vl {

namespace {

// Forms ignore the group. Objects put the group below "Objects", so root r with group "Shapes"
// gives r, "Objects", "Shapes" joined.
std::string Folder(const std::string& root, bool forms, const std::string& group) {
    return forms ? JoinPath(root, "Forms") : JoinPath(JoinPath(root, "Objects"), group);
}

// Names in folder whose entries are of the type asked, never through a link.
std::vector<std::string> Entries(const std::string& folder, bool directories) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // A missing or unreadable folder yields an empty list, so a root that does not exist yet adds
    // nothing.
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // This skips ".", ".." and every hidden name.
        if (name.empty() || name[0] == '.') continue;
        struct stat info {};
        // The entry is checked relative to the open directory with AT_SYMLINK_NOFOLLOW, so a link
        // reports as a link and matches neither a folder nor a regular file.
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (directories ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode)) names.push_back(name);
    }
    closedir(dir);
    return names;
}

} // namespace

std::vector<std::string> TemplateRoots(const std::string& exeFolder, const char* xdgDataHome,
                                       const char* home) {
    std::vector<std::string> roots;
    // a relative XDG_DATA_HOME is to be ignored
    if (xdgDataHome && xdgDataHome[0] == '/')
        roots.push_back(JoinPath(xdgDataHome, "velloran/templates"));
    else if (home && home[0] == '/')
        roots.push_back(JoinPath(home, ".local/share/velloran/templates"));
    if (!exeFolder.empty()) {
        roots.push_back(JoinPath(exeFolder, "Templates"));
        // The installed folder is looked for one level above the program's own folder.
        roots.push_back(JoinPath(FolderOf(exeFolder), kInstalledTemplatesFolder));
    }
    return roots;
}

std::vector<std::string> ObjectTemplateGroups(const std::vector<std::string>& roots) {
    // The set keeps a group found in several roots once and returns the names sorted.
    std::set<std::string> groups;
    for (const std::string& root : roots)
        for (std::string& name : Entries(JoinPath(root, "Objects"), true))
            groups.insert(std::move(name));
    return {groups.begin(), groups.end()};
}

std::vector<TTemplateItem> ListTemplates(const std::vector<std::string>& roots, bool forms,
                                         const std::string& group) {
    std::vector<TTemplateItem> items;
    // The group becomes a path component, so an empty group, one with a slash, or ".." is refused
    // before any folder is built.
    if (!forms && (group.empty() || group.find('/') != std::string::npos || group == ".."))
        return items;
    // Names are shared across roots. Because roots come in order, a file "a" in both the user's
    // and the installed root is listed once, with the user's path.
    std::set<std::string> seen;
    for (const std::string& root : roots) {
        const std::string folder = Folder(root, forms, group);
        for (std::string& name : Entries(folder, false))
            if (seen.insert(name).second) items.push_back({name, JoinPath(folder, name)});
    }
    std::sort(items.begin(), items.end(),
              [](const TTemplateItem& a, const TTemplateItem& b) { return a.Caption < b.Caption; });
    return items;
}

std::string AuthoringFolder(const std::vector<std::string>& roots, bool forms,
                            const std::string& group) {
    // Objects need a group to name a folder, so without one there is no folder to author into.
    if (roots.empty() || (!forms && group.empty())) return {};
    return Folder(roots.front(), forms, group);
}

} // namespace vl
