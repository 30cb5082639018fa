#pragma once

#include <string>

namespace vl {

class IMessageService;

// Results of shell execution; anything above 32 is success. The shell service of this platform
// maps its failures onto the same numbers.
constexpr int seOutOfResources = 0;
constexpr int seFileNotFound = 2;
constexpr int sePathNotFound = 3;
constexpr int seAccessDenied = 5;
constexpr int seOutOfMemory = 8;
constexpr int seBadFormat = 11;
constexpr int seShareViolation = 26;
constexpr int seAssociationIncomplete = 27;
constexpr int seDdeTimeout = 28;
constexpr int seDdeFailed = 29;
constexpr int seDdeBusy = 30;
constexpr int seNoAssociation = 31;
constexpr int seDllNotFound = 32;

inline bool ShellExecuteSucceeded(int result) {
    return result > 32;
}

// The message for a failed result; empty for success.
std::u16string ShellExecuteErrorText(int result);

// Shows the failure's message (caption "Error", error icon); nothing for success.
void ShowShellExecuteError(IMessageService& messages, int result);

} // namespace vl
