#pragma once

// The starter template library that ships with the program: object templates in four groups and
// six form templates that share one palette and type scale, with previews drawn by the player's
// own renderer. make_templates writes it beside the program; the tests read it back.

#include "gfx/Bitmap32.h"
#include "model/AuObject.h"
#include "model/FormStream.h"

#include <memory>
#include <string>
#include <vector>

namespace vl::starter {

struct TStarterFile {
    std::string Path; // below the library's root: "Objects/<group>/<name>" or "Forms/<name>"
    std::vector<uint8_t> Bytes;
};

// Draws previews the way the player shows objects and forms, as stills: a slide show shows what
// lies under it until its first slide. Needs a QApplication.
class TPreviewRenderer {
public:
    TPreviewRenderer();
    ~TPreviewRenderer();
    TPreviewRenderer(const TPreviewRenderer&) = delete;
    TPreviewRenderer& operator=(const TPreviewRenderer&) = delete;

    // The object alone on a small page, light or dark as its text needs, fitted into an icon;
    // empty when it does not draw.
    Bitmap32 ObjectIcon(std::unique_ptr<TAuObject> object);
    // The whole form with its menu and status bar, fitted into a preview; empty likewise.
    Bitmap32 FormPreview(TFormState& form);

private:
    struct TState;
    std::unique_ptr<TState> F;
};

// Every file of the library, in a fixed order; empty (with a message on stderr) when a template
// does not encode.
std::vector<TStarterFile> BuildLibrary(TPreviewRenderer& renderer);

// The pages the form templates' buttons lead to: a project made from them names its forms so.
inline constexpr const char16_t* kPageNames[] = {u"Main", u"Products", u"Gallery", u"About"};

} // namespace vl::starter
