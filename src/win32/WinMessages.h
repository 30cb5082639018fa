#pragma once

#include "model/Messages.h"

namespace vl {

// Message boxes of the system, owned by the window in front so that they stay above the menu.
class TWinMessageService : public IMessageService {
public:
    TModalResult ShowMessage(std::u16string_view text, std::u16string_view caption, TMsgIcon icon,
                             TMsgButtons buttons) override;
};

} // namespace vl
