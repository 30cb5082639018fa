#include "app/RunMode.h"

#include "model/Utf16.h"

namespace vl {

TRunMode ChooseRunMode(std::string_view executableFileName) {
    if (!executableFileName.empty() && executableFileName.front() == '\\')
        executableFileName.remove_prefix(1);
    std::u16string name = UpperCase(FromUtf8(executableFileName));
    return name == u"VELLORAN" || name == u"VELLORAN.EXE" ? TRunMode::Designer : TRunMode::Player;
}

} // namespace vl
