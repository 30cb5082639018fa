#include "objects/modules/ModuleFolders.h"

namespace vl {

namespace {

// Whether folder is root or lies below it; both are canonical paths.
bool Inside(const std::string& folder, std::string root) {
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (root.empty() || folder.compare(0, root.size(), root) != 0) return false;
    return folder.size() == root.size() || root.back() == '/' || folder[root.size()] == '/';
}

} // namespace

std::vector<std::string> ModuleSearchFolders(const std::string& environmentFolder,
                                             const std::string& exeFolder,
                                             const std::string& buildRoot) {
    std::vector<std::string> folders;
    if (!environmentFolder.empty()) folders.push_back(environmentFolder);
    if (!exeFolder.empty()) {
        folders.push_back(exeFolder);
        folders.push_back(exeFolder + "/../lib/velloran");
    }
    if (!exeFolder.empty() && Inside(exeFolder, buildRoot)) folders.push_back(buildRoot);
    return folders;
}

} // namespace vl
