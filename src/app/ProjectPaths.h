#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Project-relative names are model texts in their stored form ("\docs\manual.pdf", the folder
// itself "\"); everything that touches the file system is a native UTF-8 path. The mode, the
// current project file and the executable folder come from AppState().

// Designer: the current project file's folder, or a message and empty while the project was
// never saved. Player: the executable's folder, the published menu's root.
std::string ProjectFolder();

// A project folder on the command line stands for the project file in it; a file is itself.
std::string ProjectFileOf(const std::string& path);

// The stored form of a native path inside the project folder; a path outside it is refused with
// a message and gives empty.
std::u16string MakeProjectRelative(std::string_view path);

// The native path of a stored name; a name without the leading "\" is taken as relative too.
// Empty for an empty name or when there is no project folder.
std::string ResolveProjectRelative(std::u16string_view name);
// The part of a stored name that ResolveProjectRelative joins to the project folder: native
// separators, one leading separator dropped.
std::string StoredNameToRelative(std::u16string_view name);

// False for a text that is blank or holds any of / \ : * ? " < > |.
bool IsValidFileName(std::u16string_view text);

// The names of a folder's subfolders (or of its other entries) in the file system's order.
void ListFolder(const std::string& folder, bool foldersWanted, std::vector<std::string>& list);

// Version resources do not exist on this platform: always empty.
std::u16string FileVersion(const std::string& fileName);

} // namespace vl
