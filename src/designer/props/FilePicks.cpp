/*
 * Turns a stored project-relative name into the folder and file a picker opens on, and turns a
 * picked path back into a stored name. Both directions normalise the path lexically. PickerStart
 * needs ProjectFolder() to be non-empty before it builds anything.
 */
#include "designer/props/FilePicks.h"

#include "app/ProjectPaths.h"

#include <filesystem>

namespace vl {

namespace {

std::u16string_view Trimmed(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool PickerStart(std::u16string_view storedName, TPickerStart& start) {
    start = {ProjectFolder(), {}};
    if (start.Folder.empty()) return false;
    const std::u16string_view name = Trimmed(storedName);
    if (!name.empty() && name != u"\\") {
        const std::filesystem::path file =
            std::filesystem::path(start.Folder) / StoredNameToRelative(name);
        start.File = file.lexically_normal().string();
    }
    return true;
}

std::u16string PickedName(std::string_view path) {
    std::string clean = std::filesystem::path(path).lexically_normal().string();
    // a folder given with its closing separator is the folder
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return MakeProjectRelative(clean);
}

} // namespace vl
