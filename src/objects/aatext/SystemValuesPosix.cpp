#include "model/Utf16.h"
#include "objects/aatext/SystemValues.h"
#include "objects/aatext/TextLabels.h"

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vl::sys {

namespace {

// Multibyte text of the current thread's locale to UTF-16; a byte that does not decode becomes
// U+FFFD.
std::u16string DecodeMultibyte(const char* text, size_t length) {
    std::u16string out;
    std::mbstate_t state{};
    size_t i = 0;
    while (i < length) {
        wchar_t wc = 0;
        size_t n = std::mbrtowc(&wc, text + i, length - i, &state);
        if (n == size_t(-1) || n == size_t(-2)) {
            out += char16_t(0xFFFD);
            state = {};
            ++i;
            continue;
        }
        if (n == 0) n = 1; // an embedded NUL
        i += n;
        AppendCodePoint(char32_t(wc), out);
    }
    return out;
}

} // namespace

std::u16string OwnerName() {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return OwnerFromPasswd(entry.pw_gecos ? entry.pw_gecos : "",
                               entry.pw_name ? entry.pw_name : "");
    const char* user = std::getenv("USER");
    if (!user) user = std::getenv("LOGNAME");
    return FromUtf8(user ? user : "");
}

std::u16string OrganizationName() {
    const char* organization = std::getenv("ORGANIZATION");
    return FromUtf8(organization ? organization : "");
}

std::u16string LocaleText(const std::tm& time, const std::string& name, bool date) {
    locale_t locale = newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name.c_str(), locale_t(0));
    if (!locale) locale = newlocale(LC_CTYPE_MASK | LC_TIME_MASK, "C", locale_t(0));
    if (!locale) return {};
    // the thread's locale only for these calls: the process's stays as it was
    locale_t previous = uselocale(locale);
    char buffer[256];
    size_t length = std::strftime(buffer, sizeof buffer, nl_langinfo(date ? D_FMT : T_FMT), &time);
    std::u16string text = DecodeMultibyte(buffer, length);
    uselocale(previous);
    freelocale(locale);
    return text;
}

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

} // namespace vl::sys
