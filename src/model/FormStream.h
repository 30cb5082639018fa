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
extern const char* const kBorderIconNames[4];

// Border icons, one bit each.
enum TBorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };

struct TStatusPanelData {
    static constexpr int WriteSite = scWriteStatusPanel, ReadSite = scReadStatusPanel;
    static constexpr int64_t MinSize = 4 + 1 + 4 + 4; // version, alignment, empty text, width
    uint8_t Alignment = 0; // TAlignment
    std::u16string Text;
    int32_t Width = 50;

    template <class V> void Fields(V& v) {
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.String("Text", Text);
        v.Int32("Width", Width);
    }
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
    TMenuItems MenuItems;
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

    // The form's own fields in stream order (see KindRecords.h); the body ends with the root
    // panel's object record. A page switch keeps the window: its border, style, size, position,
    // fading, close actions and menu bar.
    template <class V> void Fields(V& v) {
        constexpr TFieldAttr kept = faKeptOnPageSwitch;
        v.String("Caption", Caption);
        v.Set("BorderIcons", BorderIcons, kBorderIconNames, kept);
        v.Enum("BorderStyle", BorderStyle, kFormBorderStyleNames, kept);
        v.Enum("FormPositionType", FormPositionType, kFormPositionTypeNames);
        v.Int32("FormPositionMargin", FormPositionMargin);
        v.Enum("FormPosition", FormPosition, kFormPositionNames);
        v.Enum("FormWindowState", FormWindowState, kWindowStateNames);
        v.Enum("FormStyle", FormStyle, kFormStyleNames, kept);
        v.Bool("TransparentColor", TransparentColor, kept);
        v.Color("TransparentColorValue", TransparentColorValue, kept);
        v.Int32("FormAlpha", FormAlpha, kept);
        v.Bool("FormFade", FormFade, kept);
        v.Int32("FormFadeInStep", FormFadeInStep, kept);
        v.Int32("FormFadeOutStep", FormFadeOutStep, kept);
        v.Picture("Icon", Icon);
        v.Actions("OnShowActions", OnShowActions);
        v.Actions("OnCloseActions", OnCloseActions, kept);
        v.Menu("MenuItems", MenuItems, kept);
        v.Int32("StatusBarHeight", StatusBarHeight);
        v.Font("StatusBarFont", StatusBarFont);
        v.Records("StatusPanels", StatusPanels);
        v.Int32("FormPositionX", FormPositionX, kept);
        v.Int32("FormPositionY", FormPositionY, kept);
        v.Int32("Width", Width, kept);
        v.Int32("Height", Height, kept);
    }
};

bool WriteFormStream(TStream& stream, TFormState& form);
// A normal load replaces everything; a page switch (isGotoPage) reads past the fields the form
// keeps on a page switch.
bool ReadFormStream(TStream& stream, TFormState& form, bool isGotoPage, IObjectHost* host = nullptr);

} // namespace vl
