#include "gfx/FontMatch.h"
#include "model/Utf16.h"

#include <fontconfig/fontconfig.h>
#include <memory>
#include <mutex>

namespace vl {

namespace {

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

class TFontconfig {
public:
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

    bool FTriedInit = false;
    bool FInitialised = false;
};

} // namespace

TFontFace MatchFace(std::u16string_view name, bool bold, bool italic, char32_t ch) {
    // the lookup's cache calls this under its own lock
    static TFontconfig fontconfig;
    return fontconfig.Match(name, bold, italic, ch);
}

} // namespace vl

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
