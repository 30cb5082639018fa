#include "app/ShellExecute.h"
#include "app/ShellMessages.h"
#include "model/Utf16.h"

#include <algorithm>
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
// clang-format on
// the system's name macro would rename our member
#undef ShellExecute

namespace vl {

namespace {

std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

// The rest of the system keeps '/' in paths; the shell wants the system's own separator.
std::wstring NativePath(const std::string& path) {
    std::wstring wide = Wide(FromUtf8(path));
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// A scheme before "://", or a mail address: handed over as it is.
bool IsAddress(const std::string& name) {
    size_t colon = name.find("://");
    return (colon != std::string::npos && colon > 1) || StartsWithNoCase(name, "mailto:");
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

TShell::TShell(IMessageService& messages) : FLauncher(nullptr), FMessages(messages) {}

TShell::~TShell() = default;

bool TShell::ShellExecute(std::u16string_view verb, const std::string& fileName,
                          std::u16string_view parameters, const std::string& folder,
                          int showCommand) {
    // the window starts as the menu asked; a damaged value shows it normally
    const int show = showCommand >= 0 && showCommand <= SW_MAX ? showCommand : SW_SHOWNORMAL;
    int result = Launch(verb, fileName, parameters, folder, show);
    if (ShellExecuteSucceeded(result)) return true;
    ShowShellExecuteError(FMessages, result);
    return false;
}

int TShell::Execute(std::u16string_view verb, const std::string& fileName,
                    std::u16string_view parameters, const std::string& folder) {
    return Launch(verb, fileName, parameters, folder, SW_SHOWNORMAL);
}

int TShell::Launch(std::u16string_view verb, const std::string& fileName,
                   std::u16string_view parameters, const std::string& folder, int showCommand) {
    std::u16string lowerVerb = LowerCase(verb);
    if (lowerVerb.empty()) lowerVerb = u"open";
    if (lowerVerb != u"open" && lowerVerb != u"print" && lowerVerb != u"explore")
        return seNoAssociation;
    if (fileName.empty()) return seFileNotFound;
    const std::wstring dir = folder.empty() ? std::wstring() : NativePath(folder);
    if (!dir.empty() && !IsFolder(dir)) return sePathNotFound;

    std::wstring file;
    if (IsAddress(fileName)) {
        file = Wide(FromUtf8(fileName));
    } else {
        file = NativePath(fileName);
        // a web address typed without its scheme
        if (lowerVerb == u"open" && StartsWithNoCase(fileName, "www.") && !Exists(file))
            file = L"http://" + Wide(FromUtf8(fileName));
    }
    const std::wstring wideVerb = Wide(lowerVerb);
    const std::wstring wideParameters = Wide(parameters);

    // the shell's file and address handlers are COM objects: COM on this thread from the first
    // start on, not at the player's start, which most menus make before they start anything
    struct TComThread {
        HRESULT Result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        ~TComThread() {
            if (SUCCEEDED(Result)) CoUninitialize();
        }
    };
    thread_local TComThread com;

    // the parameters go to the program as its command line, never through a command interpreter;
    // the shell's own dialogs stay shut, the menu tells the failure itself
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = wideVerb.c_str();
    info.lpFile = file.c_str();
    info.lpParameters = wideParameters.empty() ? nullptr : wideParameters.c_str();
    info.lpDirectory = dir.empty() ? nullptr : dir.c_str();
    info.nShow = showCommand;
    // the shell's library is large: loaded on the first start, not at every start of the player
    static const auto execute = [] {
        HMODULE shell = LoadLibraryW(L"shell32.dll");
        return shell ? reinterpret_cast<decltype(&ShellExecuteExW)>(
                           reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteExW")))
                     : nullptr;
    }();
    if (!execute) return seOutOfResources;
    if (execute(&info)) return seSuccess;
    const auto code = int(reinterpret_cast<intptr_t>(info.hInstApp));
    if (code >= 0 && code <= 32) return code;
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
        return seFileNotFound;
    case ERROR_PATH_NOT_FOUND:
        return sePathNotFound;
    case ERROR_ACCESS_DENIED:
        return seAccessDenied;
    case ERROR_NO_ASSOCIATION:
        return seNoAssociation;
    case ERROR_BAD_FORMAT:
        return seBadFormat;
    default:
        return seOutOfResources;
    }
}

} // namespace vl
