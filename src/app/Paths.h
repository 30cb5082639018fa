#pragma once

#include <string>
#include <string_view>

namespace vl {

// The last path component.
std::string FileNameOf(std::string_view path);

// The folder part without trailing separator, except the root, which stays "/"; empty for a bare
// name.
std::string FolderOf(std::string_view path);

// folder + "/" + name without doubling the separator; a bare name when there is no folder.
std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace vl
