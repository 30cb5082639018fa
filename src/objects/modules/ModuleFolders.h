#pragma once

#include <string>
#include <vector>

namespace vl {

// The folders searched for a module, in order: the one the environment names (when set), the
// program's own folder and the library folder installed beside it, and last the build tree the
// program was built in, but only when the program runs from inside it (the tests, a fresh
// build): a player copied anywhere else must not load code from the building machine's folders.
// exeFolder and buildRoot are canonical; an unknown exeFolder (empty) never reaches the tree.
std::vector<std::string> ModuleSearchFolders(const std::string& environmentFolder,
                                             const std::string& exeFolder,
                                             const std::string& buildRoot);

} // namespace vl
