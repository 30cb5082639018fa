#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vl {

enum class TMsgIcon { None, Error, Warning, Information, Question };
enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Every message box of the system goes through this one service: the front end shows real
// message boxes, headless commands print to stderr, tests record and script the answers.
class IMessageService {
public:
    virtual ~IMessageService() = default;
    virtual TModalResult ShowMessage(std::u16string_view text, std::u16string_view caption,
                                     TMsgIcon icon, TMsgButtons buttons) = 0;
};

// The service in force on this thread; prints to stderr until the front end or a test installs
// another.
IMessageService& MessageService();
// Installs a service (not owned); nullptr restores the stderr service. Returns the previous one.
IMessageService* SetMessageService(IMessageService* service);

TModalResult ShowMessageBox(std::u16string_view text, std::u16string_view caption, TMsgIcon icon,
                            TMsgButtons buttons = TMsgButtons::Ok);

struct THeldMessage {
    std::u16string Text, Caption;
    TMsgIcon Icon;
    TMsgButtons Buttons;
};
// Shows held messages, in order, through the service in force on the calling thread.
void ReplayMessages(const std::vector<THeldMessage>& messages);

// Holds back the messages shown on the thread that makes it, while it lives: work done ahead on
// a second thread then reports only when its turn comes, or never. Lives and dies on one thread.
class THeldMessages : public IMessageService {
public:
    THeldMessages();
    ~THeldMessages() override;
    THeldMessages(const THeldMessages&) = delete;
    THeldMessages& operator=(const THeldMessages&) = delete;

    TModalResult ShowMessage(std::u16string_view text, std::u16string_view caption, TMsgIcon icon,
                             TMsgButtons buttons) override;
    std::vector<THeldMessage> Take() { return std::move(FHeld); }

private:
    std::vector<THeldMessage> FHeld;
    IMessageService* FPrevious;
};

// Answers nothing and asks nobody: the default for headless runs.
class TStderrMessageService : public IMessageService {
public:
    TModalResult ShowMessage(std::u16string_view text, std::u16string_view caption, TMsgIcon icon,
                             TMsgButtons buttons) override;
};

} // namespace vl
