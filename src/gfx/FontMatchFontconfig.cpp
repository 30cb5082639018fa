#include "gfx/FontMatch.h"
#include "model/Utf16.h"

#include <fontconfig/fontconfig.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace vl {

namespace {

struct TPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

struct TCharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

// Reading fontconfig's configuration and caches takes several milliseconds; begun on a second
// thread at start-up it overlaps the window system's set-up. The first lookup waits for it.
class TPreparation {
public:
    ~TPreparation() { Finish(); }
    void Start() {
        std::lock_guard lock(FMutex);
        if (FStarted) return;
        FStarted = true;
        try {
            FThread = std::thread([] { FcInit(); });
        } catch (const std::system_error&) {
            // no thread to spare: the first lookup starts fontconfig itself
        }
    }
    void Finish() {
        std::lock_guard lock(FMutex);
        if (FThread.joinable()) FThread.join();
    }

private:
    std::mutex FMutex;
    std::thread FThread;
    bool FStarted = false;
};

TPreparation& Preparation() {
    static TPreparation preparation;
    return preparation;
}

class TFontconfig {
public:
    bool Ready() {
        if (!FTriedInit) {
            FTriedInit = true;
            Preparation().Finish();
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

    // One pass over the installed faces serves all the questions below: a listing per question
    // copied every font's pattern each time, which cost more than the match itself.
    struct TListedFace {
        std::vector<std::string> Families; // blanks taken out, as the listing compares them
        std::string File;
        int Index = 0;
        int Weight = FC_WEIGHT_REGULAR;
        int Slant = FC_SLANT_ROMAN;
    };

    static std::string WithoutBlanks(std::string_view s) {
        std::string out;
        for (char c : s)
            if (c != ' ') out += c;
        return out;
    }

    const std::vector<TListedFace>& Listed() {
        if (FListed) return *FListed;
        FListed.emplace();
        // the configuration's own sets, read in place: a listing would copy every pattern
        for (FcSetName set : {FcSetSystem, FcSetApplication}) {
            FcFontSet* fonts = FcConfigGetFonts(nullptr, set);
            for (int i = 0; fonts && i < fonts->nfont; ++i) {
                FcPattern* font = fonts->fonts[i];
                TListedFace face;
                FcChar8* text = nullptr;
                for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &text) == FcResultMatch; ++n)
                    if (text)
                        face.Families.push_back(WithoutBlanks(reinterpret_cast<const char*>(text)));
                if (FcPatternGetString(font, FC_FILE, 0, &text) == FcResultMatch && text)
                    face.File = reinterpret_cast<const char*>(text);
                FcPatternGetInteger(font, FC_INDEX, 0, &face.Index);
                FcPatternGetInteger(font, FC_WEIGHT, 0, &face.Weight);
                FcPatternGetInteger(font, FC_SLANT, 0, &face.Slant);
                FListed->push_back(std::move(face));
            }
        }
        return *FListed;
    }

    // A family is installed when a face names it, case and blanks aside, as a listing by family
    // finds it.
    bool Installed(const std::string& family) {
        const std::string asked = WithoutBlanks(family);
        const auto* key = reinterpret_cast<const FcChar8*>(asked.c_str());
        for (const TListedFace& face : Listed())
            for (const std::string& name : face.Families)
                if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(name.c_str()), key) == 0)
                    return true;
        return false;
    }

    // The matched pattern reports the weight and slant that were asked for when the face
    // lacks them (so that they get synthesised); the face's own come from the font list.
    void OwnStyle(TFontFace& face) {
        for (const TListedFace& listed : Listed()) {
            if (listed.File != face.FileName || listed.Index != face.FaceIndex) continue;
            face.Bold = listed.Weight >= FC_WEIGHT_DEMIBOLD;
            face.Italic = listed.Slant != FC_SLANT_ROMAN;
            return;
        }
    }

    bool FTriedInit = false;
    bool FInitialised = false;
    std::optional<std::vector<TListedFace>> FListed;
};

} // namespace

void PrepareFontMatching() { Preparation().Start(); }
void AwaitFontMatching() {
    Preparation().Finish();
}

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
