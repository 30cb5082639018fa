#pragma once

#include <string>
#include <vector>

namespace vl {

// The folders searched for a module, in order: the one the environment names (when set), the
// program's own folder and the library folder installed beside it, and last the build tree the
// program was built in.
std::vector<std::string> ModuleSearchFolders(const std::string& environmentFolder,
                                             const std::string& exeFolder,
                                             const std::string& buildRoot);

} // namespace vl
