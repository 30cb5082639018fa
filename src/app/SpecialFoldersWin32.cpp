#include "app/SpecialFolders.h"
#include "model/Utf16.h"

#include <algorithm>
#include <cstdlib>
// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

namespace vl {

namespace {

const KNOWNFOLDERID* KnownFolderOf(TSpecialFolder folder) {
    switch (folder) {
    case sfDesktop:
        return &FOLDERID_Desktop;
    case sfPrograms:
        return &FOLDERID_Programs;
    case sfPersonal:
    case sfMyDocuments:
        return &FOLDERID_Documents;
    case sfFavorites:
        return &FOLDERID_Favorites;
    case sfStartup:
        return &FOLDERID_Startup;
    case sfRecent:
        return &FOLDERID_Recent;
    case sfSendTo:
        return &FOLDERID_SendTo;
    case sfStartMenu:
        return &FOLDERID_StartMenu;
    case sfMyMusic:
        return &FOLDERID_Music;
    case sfMyVideo:
        return &FOLDERID_Videos;
    case sfDesktopDirectory:
        return &FOLDERID_Desktop;
    case sfNethood:
        return &FOLDERID_NetHood;
    case sfFonts:
        return &FOLDERID_Fonts;
    case sfTemplates:
        return &FOLDERID_Templates;
    case sfCommonStartMenu:
        return &FOLDERID_CommonStartMenu;
    case sfCommonPrograms:
        return &FOLDERID_CommonPrograms;
    case sfCommonStartup:
        return &FOLDERID_CommonStartup;
    case sfCommonDesktopDirectory:
        return &FOLDERID_PublicDesktop;
    case sfAppData:
        return &FOLDERID_RoamingAppData;
    case sfPrinthood:
        return &FOLDERID_PrintHood;
    case sfLocalAppData:
        return &FOLDERID_LocalAppData;
    case sfCommonFavorites:
        return &FOLDERID_Favorites;
    case sfInternetCache:
        return &FOLDERID_InternetCache;
    case sfCookies:
        return &FOLDERID_Cookies;
    case sfHistory:
        return &FOLDERID_History;
    case sfCommonAppData:
        return &FOLDERID_ProgramData;
    case sfWindows:
        return &FOLDERID_Windows;
    case sfSystem:
        return &FOLDERID_System;
    case sfProgramFiles:
        return &FOLDERID_ProgramFiles;
    case sfMyPictures:
        return &FOLDERID_Pictures;
    case sfProfile:
        return &FOLDERID_Profile;
    case sfSystemX86:
        return &FOLDERID_SystemX86;
    case sfProgramFilesX86:
        return &FOLDERID_ProgramFilesX86;
    case sfProgramFilesCommon:
        return &FOLDERID_ProgramFilesCommon;
    case sfProgramFilesCommonX86:
        return &FOLDERID_ProgramFilesCommonX86;
    case sfCommonTemplates:
        return &FOLDERID_CommonTemplates;
    case sfCommonDocuments:
        return &FOLDERID_PublicDocuments;
    case sfCommonAdminTools:
        return &FOLDERID_CommonAdminTools;
    case sfAdminTools:
        return &FOLDERID_AdminTools;
    case sfCommonMusic:
        return &FOLDERID_PublicMusic;
    case sfCommonPictures:
        return &FOLDERID_PublicPictures;
    case sfCommonVideo:
        return &FOLDERID_PublicVideos;
    case sfResources:
        return &FOLDERID_ResourceDir;
    case sfResourcesLocalized:
        return &FOLDERID_LocalizedResourcesDir;
    case sfCommonOEMLinks:
        return &FOLDERID_CommonOEMLinks;
    case sfCDBurnArea:
        return &FOLDERID_CDBurning;
    default:
        return nullptr; // virtual folders: no path
    }
}

} // namespace

TEnvLookup SystemEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        std::wstring key(name.begin(), name.end());
        DWORD n = GetEnvironmentVariableW(key.c_str(), nullptr, 0);
        if (n <= 1) return std::nullopt;
        std::wstring value(n, L'\0');
        n = GetEnvironmentVariableW(key.c_str(), value.data(), n);
        value.resize(n);
        if (value.empty()) return std::nullopt;
        return ToUtf8(std::u16string(value.begin(), value.end()));
    };
}

std::string SpecialFolderPath(TSpecialFolder folder) {
    return SpecialFolderPath(folder, SystemEnvironment());
}

// The shell knows the folders itself; the environment is not asked.
std::string SpecialFolderPath(TSpecialFolder folder, const TEnvLookup&) {
    const KNOWNFOLDERID* id = KnownFolderOf(folder);
    if (!id) return {};
    PWSTR wide = nullptr;
    std::string path;
    // the shell's library is large: loaded when a folder is first asked for, not at every start
    static const auto known = [] {
        HMODULE shell = LoadLibraryW(L"shell32.dll");
        return shell ? reinterpret_cast<decltype(&SHGetKnownFolderPath)>(
                           reinterpret_cast<void*>(GetProcAddress(shell, "SHGetKnownFolderPath")))
                     : nullptr;
    }();
    if (known && SUCCEEDED(known(*id, KF_FLAG_DONT_VERIFY, nullptr, &wide)) && wide) {
        std::wstring_view view(wide);
        path = ToUtf8(std::u16string(view.begin(), view.end()));
        std::replace(path.begin(), path.end(), '\\', '/');
        while (path.size() > 3 && path.back() == '/')
            path.pop_back();
    }
    CoTaskMemFree(wide);
    return path;
}

} // namespace vl
