#include "gfx/FontLookup.h"

#include "model/Utf16.h"

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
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

std::string Trimmed(std::string s) {
    auto notSpace = [](char c) { return c != ' ' && c != '\t'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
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

struct TPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

struct TCharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

struct TObjectSetDeleter {
    void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};

struct TFontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

class TFontLookup {
public:
    const TFontFace& Find(std::u16string_view name, bool bold, bool italic) {
        std::lock_guard lock(FMutex);
        auto key = std::make_tuple(ToLowerAscii(ToUtf8(name)), bold, italic);
        auto it = FFaces.find(key);
        if (it != FFaces.end()) return it->second;
        return FFaces.emplace(key, Match(name, bold, italic, 0)).first->second;
    }

    const TFontFace* FindFallback(std::u16string_view name, bool bold, bool italic, char32_t ch) {
        std::lock_guard lock(FMutex);
        auto key = std::make_tuple(ToLowerAscii(ToUtf8(name)), bold, italic, ch);
        auto it = FFallbacks.find(key);
        if (it == FFallbacks.end()) {
            TFontFace face = Match(name, bold, italic, ch);
            it = FFallbacks.emplace(key, std::move(face)).first;
        }
        return it->second.FileName.empty() ? nullptr : &it->second;
    }

private:
    bool Ready() {
        if (!FTriedInit) {
            FTriedInit = true;
            FInitialised = FcInit() == FcTrue;
        }
        return FInitialised;
    }

    // With ch non-zero only faces that have that character count.
    TFontFace Match(std::u16string_view name, bool bold, bool italic, char32_t ch) {
        TFontFace result;
        if (!Ready()) return result;
        TPattern pattern(FcPatternCreate());
        if (!pattern) return result;
        std::string asked = Trimmed(ToUtf8(name));
        // Only a face of that very family counts: the system's own aliases (a metric clone here,
        // another there) would make the same project draw differently from machine to machine.
        if (!asked.empty() && Installed(asked))
            FcPatternAddString(pattern.get(), FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(asked.c_str()));
        for (const std::string& family : FontSubstitutes(name))
            FcPatternAddString(pattern.get(), FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue); // we render outlines
        if (ch != 0) {
            std::unique_ptr<FcCharSet, TCharSetDeleter> chars(FcCharSetCreate());
            if (!chars || !FcCharSetAddChar(chars.get(), ch)) return result;
            FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
        }
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult outcome = FcResultNoMatch;
        TPattern match(FcFontMatch(nullptr, pattern.get(), &outcome));
        if (!match) return result;

        FcChar8* file = nullptr;
        if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
            return result;
        if (ch != 0) {
            // the match is only the nearest; it may still lack the character
            FcCharSet* has = nullptr;
            if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch ||
                !FcCharSetHasChar(has, ch))
                return result;
        }
        result.FileName = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch)
            result.FaceIndex = index;
        FcChar8* family = nullptr;
        if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch && family)
            result.Family = reinterpret_cast<const char*>(family);
        OwnStyle(result);
        return result;
    }

    static bool Installed(const std::string& family) {
        TPattern query(FcPatternCreate());
        if (!query) return false;
        FcPatternAddString(query.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.c_str()));
        std::unique_ptr<FcObjectSet, TObjectSetDeleter> objects(FcObjectSetBuild(FC_FILE, nullptr));
        std::unique_ptr<FcFontSet, TFontSetDeleter> fonts(
            FcFontList(nullptr, query.get(), objects.get()));
        return fonts && fonts->nfont > 0;
    }

    // The matched pattern reports the weight and slant that were asked for when the face
    // lacks them (so that they get synthesised); the face's own come from the font list.
    static void OwnStyle(TFontFace& face) {
        TPattern query(FcPatternCreate());
        if (!query) return;
        FcPatternAddString(query.get(), FC_FILE,
                           reinterpret_cast<const FcChar8*>(face.FileName.c_str()));
        FcPatternAddInteger(query.get(), FC_INDEX, face.FaceIndex);
        std::unique_ptr<FcObjectSet, TObjectSetDeleter> objects(
            FcObjectSetBuild(FC_WEIGHT, FC_SLANT, nullptr));
        std::unique_ptr<FcFontSet, TFontSetDeleter> fonts(
            FcFontList(nullptr, query.get(), objects.get()));
        if (!fonts || fonts->nfont < 1) return;
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(fonts->fonts[0], FC_WEIGHT, 0, &weight) == FcResultMatch)
            face.Bold = weight >= FC_WEIGHT_DEMIBOLD;
        int slant = FC_SLANT_ROMAN;
        if (FcPatternGetInteger(fonts->fonts[0], FC_SLANT, 0, &slant) == FcResultMatch)
            face.Italic = slant != FC_SLANT_ROMAN;
    }

    std::mutex FMutex;
    bool FTriedInit = false;
    bool FInitialised = false;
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
#if defined(__SANITIZE_ADDRESS__)
#define VL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_LEAK_CHECKED 1
#endif
#endif
#ifdef VL_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libQt6Pdf.so\n"
           "leak:QScroller::grabGesture\n"
           "leak:libavutil.so\n"
           "leak:libavformat.so\n"
           "leak:libavcodec.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
