#include "app/ShellMessages.h"

#include "model/Messages.h"

namespace vl {

std::u16string ShellExecuteErrorText(int result) {
    switch (result) {
    case seOutOfResources:
        return u"The operating system is out of memory or resources.";
    case seFileNotFound:
        return u"The specified file was not found.";
    case sePathNotFound:
        return u"The specified path was not found.";
    case seAccessDenied:
        return u"The operating system denied access to the specified file.";
    case seOutOfMemory:
        return u"There was not enough memory to complete the operation.";
    case seBadFormat:
        return u"The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).";
    case seShareViolation:
        return u"A sharing violation occurred.";
    case seAssociationIncomplete:
        return u"The filename association is incomplete or invalid.";
    case seDdeTimeout:
        return u"The DDE transaction could not be completed because the request timed out.";
    case seDdeFailed:
        return u"The DDE transaction failed.";
    case seDdeBusy:
        return u"The DDE transaction could not be completed because other DDE transactions were "
               u"being processed.";
    case seNoAssociation:
        return u"There is no application associated with the given filename extension.";
    case seDllNotFound:
        return u"The specified dynamic-link library was not found.";
    default:
        return ShellExecuteSucceeded(result) ? std::u16string() : u"Operation Error";
    }
}

void ShowShellExecuteError(IMessageService& messages, int result) {
    if (ShellExecuteSucceeded(result)) return;
    messages.ShowMessage(ShellExecuteErrorText(result), u"Error", TMsgIcon::Error, TMsgButtons::Ok);
}

} // namespace vl
