#pragma once

#include "model/AuObject.h"
#include "model/ObjectStream.h"

#include <memory>
#include <string>
#include <vector>

namespace vl {

enum TFormPositionType : uint8_t { fptScreen, fptWorkArea, fptDesktop };
enum TFormPosition : uint8_t {
    fpDesigned,
    fpCenter,
    fpLeftCenter,
    fpTopCenter,
    fpRightCenter,
    fpBottomCenter,
    fpLeft,
    fpTop,
    fpRight,
    fpBottom,
    fpLeftTopCorner,
    fpTopRightCorner,
    fpRightBottomCorner,
    fpBottomLeftCorner
};
extern const char* const kFormPositionTypeNames[3];
extern const char* const kFormPositionNames[14];
extern const char* const kFormBorderStyleNames[6];
extern const char* const kFormStyleNames[4];
extern const char* const kWindowStateNames[3];

// Border icons, one bit each.
enum TBorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };

struct TStatusPanelData {
    uint8_t Alignment = 0; // TAlignment
    std::u16string Text;
    int32_t Width = 50;
};

struct TFormState;

// The window that shows a form while it is live. It is the one truth of the window's size then,
// and stores it into the state whenever the state is written, the way object controls store
// their bounds (see IObjectControl), so no writer can take a stale size.
class IFormWindow {
public:
    virtual ~IFormWindow() = default;
    virtual void StoreState(TFormState& form) = 0;
};

// The stored state of a run form: what its body (the form stream) carries.
struct TFormState {
    std::u16string Caption;
    uint8_t BorderIcons = biSystemMenu | biMinimize | biMaximize;
    uint8_t BorderStyle = 2; // sizeable
    uint8_t FormPositionType = fptScreen;
    int32_t FormPositionMargin = 0;
    uint8_t FormPosition = fpCenter;
    uint8_t FormWindowState = 0; // normal
    uint8_t FormStyle = 0;       // normal
    bool TransparentColor = false;
    TColor TransparentColorValue = 0;
    int32_t FormAlpha = 100;
    bool FormFade = true;
    int32_t FormFadeInStep = 10;
    int32_t FormFadeOutStep = 10;
    TPicture Icon;
    TAuActions OnShowActions;
    TAuActions OnCloseActions;
    std::vector<std::unique_ptr<TMenuItemData>> MenuItems;
    int32_t StatusBarHeight = 19;
    TFont StatusBarFont;
    std::vector<TStatusPanelData> StatusPanels;
    int32_t FormPositionX = 0;
    int32_t FormPositionY = 0;
    int32_t Width = 696; // the whole window
    int32_t Height = 480;
    TAuObject PanelObject; // the background panel, root of the object tree
    bool DataChanged = false;
    IFormWindow* Window = nullptr; // not owned; set while a window shows the form

    TFormState() { InitForm(u""); }
    // Back to the state of a new, empty form with the given caption.
    void InitForm(std::u16string_view caption);
};

bool WriteFormStream(TStream& stream, TFormState& form);
// A normal load replaces everything; a page switch (isGotoPage) keeps the window's border, style,
// size, position, fading, close actions and menu bar, and reads past the stored ones.
bool ReadFormStream(TStream& stream, TFormState& form, bool isGotoPage, IObjectHost* host = nullptr);

} // namespace vl
