#include "model/Messages.h"

#include "model/Utf16.h"

#include <cstdio>
#include <utility>

namespace vl {

namespace {
TStderrMessageService gStderrService;
IMessageService* gService = &gStderrService;
thread_local IMessageService* tHolder = nullptr; // a THeldMessages of this thread

TModalResult HeadlessAnswer(TMsgButtons buttons) {
    switch (buttons) {
    case TMsgButtons::Ok: return TModalResult::mrOk;
    case TMsgButtons::YesNo: return TModalResult::mrNo;
    default: return TModalResult::mrCancel;
    }
}
} // namespace

IMessageService& MessageService() { return tHolder ? *tHolder : *gService; }

IMessageService* SetMessageService(IMessageService* service) {
    IMessageService* previous = gService == &gStderrService ? nullptr : gService;
    gService = service ? service : &gStderrService;
    return previous;
}

TModalResult ShowMessageBox(std::u16string_view text, std::u16string_view caption, TMsgIcon icon,
                            TMsgButtons buttons) {
    return MessageService().ShowMessage(text, caption, icon, buttons);
}

THeldMessages::THeldMessages() : FPrevious(std::exchange(tHolder, this)) {}

THeldMessages::~THeldMessages() { tHolder = FPrevious; }

TModalResult THeldMessages::ShowMessage(std::u16string_view text, std::u16string_view caption,
                                        TMsgIcon icon, TMsgButtons buttons) {
    FHeld.push_back({std::u16string(text), std::u16string(caption), icon, buttons});
    return HeadlessAnswer(buttons); // nobody can answer yet
}

void ReplayMessages(const std::vector<THeldMessage>& messages) {
    for (const auto& m : messages) ShowMessageBox(m.Text, m.Caption, m.Icon, m.Buttons);
}

TModalResult TStderrMessageService::ShowMessage(std::u16string_view text,
                                                std::u16string_view caption, TMsgIcon,
                                                TMsgButtons buttons) {
    std::fprintf(stderr, "%s: %s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
    return HeadlessAnswer(buttons);
}

} // namespace vl
