#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace vl::test {

// Every entry below a folder, without following links: kind, mode and content (a link's target),
// so that two snapshots show any change to the tree.
using TTreeSnapshot = std::map<std::string, std::string>;

inline TTreeSnapshot SnapshotTree(const std::string& root) {
    namespace fs = std::filesystem;
    TTreeSnapshot tree;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) continue;
        std::string value = std::to_string(st.st_mode & 07777) + " ";
        if (S_ISLNK(st.st_mode)) {
            value += "link " + fs::read_symlink(path, error).string();
        } else if (S_ISREG(st.st_mode)) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            value += "file " + content.str();
        } else if (S_ISDIR(st.st_mode)) {
            value += "folder";
        } else {
            value += "special";
        }
        tree[fs::relative(path, root).string()] = value;
    }
    return tree;
}

} // namespace vl::test
