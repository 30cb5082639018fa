#include "objects/modules/ModuleFolders.h"

namespace vl {

std::vector<std::string> ModuleSearchFolders(const std::string& environmentFolder,
                                             const std::string& exeFolder,
                                             const std::string& buildRoot) {
    std::vector<std::string> folders;
    if (!environmentFolder.empty()) folders.push_back(environmentFolder);
    if (!exeFolder.empty()) {
        folders.push_back(exeFolder);
        folders.push_back(exeFolder + "/../lib/velloran");
    }
    if (!buildRoot.empty()) folders.push_back(buildRoot);
    return folders;
}

} // namespace vl
