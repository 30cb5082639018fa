#include "model/Utf16.h"
#include "objects/aatext/SystemValues.h"

#include <algorithm>
#include <cstdlib>
#include <windows.h>

namespace vl::sys {

namespace {

std::u16string FromWide(const wchar_t* text) {
    std::u16string out;
    for (; text && *text; ++text)
        out += char16_t(*text);
    return out;
}

std::u16string CurrentVersionValue(const wchar_t* name) {
    wchar_t value[256] = {};
    DWORD size = sizeof value - sizeof(wchar_t); // room for the end a stored value may lack
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", name,
                     RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    return FromWide(value);
}

// "de_DE.UTF-8" or "de_DE@euro" as Windows names it, "de-DE"; empty for "C", "POSIX" and names
// that are not valid locales.
std::wstring WindowsLocaleName(const std::string& name) {
    std::wstring wide;
    for (char c : name.substr(0, name.find_first_of(".@"))) {
        if (static_cast<unsigned char>(c) >= 0x80) return {};
        wide += c == '_' ? L'-' : wchar_t(c);
    }
    if (wide == L"C" || wide == L"POSIX" || !IsValidLocaleName(wide.c_str())) return {};
    return wide;
}

} // namespace

std::u16string OwnerName() {
    std::u16string owner = CurrentVersionValue(L"RegisteredOwner");
    if (!owner.empty()) return owner;
    wchar_t user[257] = {};
    DWORD size = 257;
    return GetUserNameW(user, &size) ? FromWide(user) : std::u16string();
}

std::u16string OrganizationName() {
    std::u16string organization = CurrentVersionValue(L"RegisteredOrganization");
    if (!organization.empty()) return organization;
    const char* variable = std::getenv("ORGANIZATION");
    return FromUtf8(variable ? variable : "");
}

std::u16string LocaleText(const std::tm& time, const std::string& locale, bool date) {
    SYSTEMTIME at{};
    at.wYear = WORD(std::clamp(time.tm_year + 1900, 1601, 30827));
    at.wMonth = WORD(std::clamp(time.tm_mon + 1, 1, 12));
    at.wDay = WORD(std::clamp(time.tm_mday, 1, 31));
    at.wHour = WORD(std::clamp(time.tm_hour, 0, 23));
    at.wMinute = WORD(std::clamp(time.tm_min, 0, 59));
    at.wSecond = WORD(std::clamp(time.tm_sec, 0, 59));
    at.wDayOfWeek = WORD(std::clamp(time.tm_wday, 0, 6));
    const std::wstring name = WindowsLocaleName(locale);
    if (!locale.empty() && name.empty()) {
        // the "C" locale's formats, as on Linux
        char text[64];
        size_t length = std::strftime(text, sizeof text, date ? "%m/%d/%y" : "%H:%M:%S", &time);
        return FromUtf8(std::string_view(text, length));
    }
    const wchar_t* which = locale.empty() ? LOCALE_NAME_USER_DEFAULT : name.c_str();
    wchar_t buffer[256] = {};
    int length = date ? GetDateFormatEx(which, DATE_SHORTDATE, &at, nullptr, buffer, 256, nullptr)
                      : GetTimeFormatEx(which, 0, &at, nullptr, buffer, 256);
    return length > 0 ? FromWide(buffer) : std::u16string();
}

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_s(&local, &time);
    return local;
}

} // namespace vl::sys
