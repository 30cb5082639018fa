/*
 * Locates the user guide's index file by trying fixed paths relative to the executable's folder,
 * in order.
 */
#include "designer/edit/HelpPlaces.h"

#include "app/Paths.h"

#include <sys/stat.h>

namespace vl {

std::vector<std::string> GuideIndexCandidates(const std::string& exeFolder) {
    // An empty executable folder gives no candidates, so FindGuideIndex returns empty.
    if (exeFolder.empty()) return {};
    return {JoinPath(exeFolder, "guide/index.html"),
            JoinPath(FolderOf(exeFolder), std::string(kInstalledGuideFolder) + "/index.html")};
}

std::string FindGuideIndex(const std::string& exeFolder) {
    for (const std::string& candidate : GuideIndexCandidates(exeFolder)) {
        struct stat info {};
        // stat follows links; directories and paths that fail stat are skipped.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return candidate;
    }
    return {};
}

} // namespace vl
