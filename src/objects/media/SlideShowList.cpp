#include "objects/media/SlideShowList.h"

#include "model/FileSystem.h"
#include "model/Utf16.h"

#include <algorithm>
#include <array>

namespace vl {

bool IsSlidePictureName(std::u16string_view name) {
    static constexpr std::array<std::u16string_view, 10> kExtensions = {
        u"gif", u"png", u"jpg", u"jpeg", u"bmp", u"tif", u"tiff", u"ico", u"emf", u"wmf"};
    size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos) return false;
    std::u16string ext(name.substr(dot + 1));
    for (char16_t& c : ext)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

std::vector<std::u16string> ListSlideFiles(const std::string& folderPath) {
    std::vector<std::u16string> files;
    for (const std::string& name : sys::FolderEntries(folderPath)) {
        std::u16string wide = FromUtf8(name);
        if (!IsSlidePictureName(wide)) continue;
        if (sys::PathKindOf(folderPath + "/" + name) != sys::TPathKind::Regular) continue;
        files.push_back(std::move(wide));
    }
    return files;
}

int TSlideNavigation::First() const {
    if (FileList.empty() || FolderPath.empty() || Index == 0) return -1;
    return 0;
}

int TSlideNavigation::Last() const {
    const int last = int(FileList.size()) - 1;
    if (FileList.empty() || FolderPath.empty() || Index == last) return -1;
    return last;
}

int TSlideNavigation::Prior() const {
    if (FileList.empty() || FolderPath.empty()) return -1;
    const int last = int(FileList.size()) - 1;
    if (Index > 0) return Index - 1;
    if (Index < 0) return last;
    return Loop && last != 0 ? last : -1;
}

int TSlideNavigation::Next() const {
    if (FileList.empty() || FolderPath.empty()) return -1;
    const int last = int(FileList.size()) - 1;
    if (Index < 0) return 0;
    if (Index >= last) return Loop && Index != 0 ? 0 : -1;
    return Index + 1;
}

std::string TSlideNavigation::PathOf(int index) const {
    return FolderPath + "/" + ToUtf8(FileList[size_t(index)]);
}

} // namespace vl
