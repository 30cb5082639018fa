#pragma once

// What the sheet's file and folder pickers start from and what they store: a path inside the
// project folder, kept project-relative.

#include <string>
#include <string_view>

namespace vl {

inline constexpr char16_t kAllFilesFilter[] = u"All files (*.*)|*.*";
inline constexpr char16_t kFlashFilesFilter[] = u"Flash files (*.swf)|*.swf";
inline constexpr char16_t kPDFFilesFilter[] = u"Adobe PDF files (*.pdf)|*.pdf";

struct TPickerStart {
    std::string Folder; // the project folder
    std::string File;   // the stored name's file in it, or empty
};
// False, with the project-folder message, while the project was never saved. A stored name
// that trims to "\" counts as empty.
bool PickerStart(std::u16string_view storedName, TPickerStart& start);
// The stored name of a picked path ("\" for the project folder itself); empty, with the
// not-in-the-project-folder message, for a path outside it (".." parts are resolved first).
std::u16string PickedName(std::string_view path);

} // namespace vl
