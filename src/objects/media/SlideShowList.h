#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Whether a file name is one a slide show shows: by its extension, in any letter case.
bool IsSlidePictureName(std::u16string_view name);

// The picture files of a folder (native path) in the order the file system lists them; no
// folders, nothing else. Empty when the folder does not exist.
std::vector<std::u16string> ListSlideFiles(const std::string& folderPath);

// Where the slide show's navigation goes. Each move returns the index to show, or -1 when it
// stays where it is; nothing moves without files or without a folder.
struct TSlideNavigation {
    std::vector<std::u16string> FileList;
    std::string FolderPath;
    int Index = -1;
    bool Loop = true;

    int First() const;
    int Last() const;
    int Prior() const;
    int Next() const;
    // The native path of the file at index.
    std::string PathOf(int index) const;
};

} // namespace vl
