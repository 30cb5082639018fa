#pragma once

#include <string>
#include <string_view>

namespace vl {

// Opens files, addresses and folders; reports its own failures to the user.
class IShell {
public:
    virtual ~IShell() = default;
    virtual bool ShellExecute(std::u16string_view verb, const std::string& fileName,
                              std::u16string_view parameters, const std::string& folder,
                              int showCommand) = 0;
};

} // namespace vl
