#include "gfx/FontLookup.h"

#include "gfx/FontMatch.h"
#include "model/Utf16.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace vl {

namespace {

// Stored projects name the faces of the system they were made on. Where Debian ships a
// metric-compatible family we take it, so that text wraps where the author saw it wrap;
// otherwise a family of similar proportions. Keys are lower case.
struct TSubstitute {
    const char* Name;
    std::vector<std::string> Families;
};

const std::vector<TSubstitute>& SubstituteTable() {
    static const std::vector<TSubstitute> table = {
        // metric-compatible
        {"arial", {"Liberation Sans"}},
        {"arial narrow", {"Liberation Sans Narrow", "Liberation Sans"}},
        {"helvetica", {"Liberation Sans"}},
        {"times new roman", {"Liberation Serif"}},
        {"times", {"Liberation Serif"}},
        {"courier new", {"Liberation Mono"}},
        {"courier", {"Liberation Mono"}},
        // Tahoma is a narrow humanist sans with DejaVu's vertical proportions; the old dialog
        // faces resolved to it, so they follow it here too.
        {"tahoma", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        {"ms sans serif", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        {"microsoft sans serif", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        {"ms shell dlg", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        {"ms shell dlg 2", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        {"system", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        // DejaVu Sans descends from a design of Verdana's width
        {"verdana", {"DejaVu Sans"}},
        {"lucida sans unicode", {"DejaVu Sans"}},
        {"lucida sans", {"DejaVu Sans"}},
        {"trebuchet ms", {"DejaVu Sans"}},
        {"segoe ui", {"Noto Sans", "DejaVu Sans"}},
        {"calibri", {"Noto Sans", "DejaVu Sans"}},
        {"candara", {"Noto Sans", "DejaVu Sans"}},
        {"corbel", {"Noto Sans", "DejaVu Sans"}},
        {"franklin gothic medium", {"Noto Sans", "DejaVu Sans"}},
        {"century gothic", {"DejaVu Sans"}},
        {"comic sans ms", {"DejaVu Sans"}},
        {"arial black", {"DejaVu Sans"}},
        {"impact", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        // serif faces
        {"georgia", {"DejaVu Serif", "Liberation Serif"}},
        {"cambria", {"Noto Serif", "Liberation Serif"}},
        {"palatino linotype", {"Noto Serif", "Liberation Serif"}},
        {"book antiqua", {"Noto Serif", "Liberation Serif"}},
        {"garamond", {"Noto Serif", "Liberation Serif"}},
        {"ms serif", {"Liberation Serif"}},
        {"bookman old style", {"DejaVu Serif", "Liberation Serif"}},
        {"century schoolbook", {"DejaVu Serif", "Liberation Serif"}},
        // fixed pitch
        {"lucida console", {"DejaVu Sans Mono", "Liberation Mono"}},
        {"consolas", {"DejaVu Sans Mono", "Liberation Mono"}},
        {"fixedsys", {"DejaVu Sans Mono", "Liberation Mono"}},
        {"terminal", {"DejaVu Sans Mono", "Liberation Mono"}},
        {"ms gothic", {"DejaVu Sans Mono", "Liberation Mono"}},
    };
    return table;
}

constexpr const char* kGeneralFallback = "DejaVu Sans";

std::string ToLowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Old projects carry the script-suffixed aliases ("Arial CE", "Times New Roman Cyr") that the
// system mapped to the plain face.
std::string WithoutScriptSuffix(const std::string& lower) {
    static const char* const suffixes[] = {" ce",     " cyr",      " greek",    " tur",
                                           " baltic", " (hebrew)", " (arabic)", " (vietnamese)"};
    for (const char* suffix : suffixes) {
        std::string_view s(suffix);
        if (lower.size() > s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0)
            return lower.substr(0, lower.size() - s.size());
    }
    return lower;
}

const std::vector<std::string>* TableEntry(const std::string& lower) {
    for (const TSubstitute& entry : SubstituteTable())
        if (lower == entry.Name) return &entry.Families;
    return nullptr;
}

class TFontLookup {
public:
    const TFontFace& Find(std::u16string_view name, bool bold, bool italic) {
        std::lock_guard lock(FMutex);
        auto key = std::make_tuple(ToLowerAscii(ToUtf8(name)), bold, italic);
        auto it = FFaces.find(key);
        if (it != FFaces.end()) return it->second;
        return FFaces.emplace(key, MatchFace(name, bold, italic, 0)).first->second;
    }

    const TFontFace* FindFallback(std::u16string_view name, bool bold, bool italic, char32_t ch) {
        std::lock_guard lock(FMutex);
        auto key = std::make_tuple(ToLowerAscii(ToUtf8(name)), bold, italic, ch);
        auto it = FFallbacks.find(key);
        if (it == FFallbacks.end()) {
            TFontFace face = MatchFace(name, bold, italic, ch);
            it = FFallbacks.emplace(key, std::move(face)).first;
        }
        return it->second.FileName.empty() ? nullptr : &it->second;
    }

private:
    std::mutex FMutex;
    std::map<std::tuple<std::string, bool, bool>, TFontFace> FFaces;
    std::map<std::tuple<std::string, bool, bool, char32_t>, TFontFace> FFallbacks;
};

TFontLookup& Lookup() {
    static TFontLookup lookup;
    return lookup;
}

} // namespace

std::vector<std::string> FontSubstitutes(std::u16string_view name) {
    std::string lower = ToLowerAscii(Trimmed(ToUtf8(name)));
    const std::vector<std::string>* families = TableEntry(lower);
    if (!families) families = TableEntry(WithoutScriptSuffix(lower));
    std::vector<std::string> out = families ? *families : std::vector<std::string>{};
    if (std::find(out.begin(), out.end(), kGeneralFallback) == out.end())
        out.push_back(kGeneralFallback);
    return out;
}

void PrepareFontLookup() { PrepareFontMatching(); }
void AwaitFontLookup() {
    AwaitFontMatching();
}

const TFontFace& FindFontFace(std::u16string_view name, bool bold, bool italic) {
    return Lookup().Find(name, bold, italic);
}

const TFontFace* FindFallbackFace(std::u16string_view name, bool bold, bool italic, char32_t ch) {
    return Lookup().FindFallback(name, bold, italic, ch);
}

TFontPixelSize FontPixelSize(int32_t size) {
    // a zero size asks for the default: the toolkit's 8 points
    if (size == 0) return {11, false};
    // 64-bit: a damaged file may hold any int32
    int64_t points = size < 0 ? -int64_t(size) : int64_t(size);
    int64_t pixels = std::llround(double(points) * 96.0 / 72.0);
    pixels = std::clamp<int64_t>(pixels, 1, kMaxGlyphPixels);
    return {int(pixels), size < 0};
}

} // namespace vl

// Sanitizer builds: system libraries that keep a few allocations for the life of the process
// (fontconfig's configuration parser, D-Bus, the PDF view's renderer thread and scroller, FFmpeg's
// tables) would fail every program that uses them.
