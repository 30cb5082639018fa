// A program for the Windows player's end-to-end check: writes the arguments it was started with,
// one a line, to record.txt beside itself, so the check sees what reached it and how.
#include <cstdio>
#include <string>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 1;
    std::wstring path(self, n);
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"record.txt";
    std::FILE* out = _wfopen(path.c_str(), L"w");
    if (!out) return 1;
    // UTF-8, whatever the system's code page
    for (int i = 1; i < argc; ++i) {
        char utf8[4096];
        const int n =
            WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, utf8, sizeof utf8, nullptr, nullptr);
        std::fprintf(out, "%s\n", n > 0 ? utf8 : "?");
    }
    std::fclose(out);
    return 0;
}
