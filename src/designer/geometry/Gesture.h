#pragma once

#include "designer/geometry/DesignView.h"
#include "designer/geometry/ObjectPlacement.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vl {

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

using TShiftState = uint8_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

// No creation tool is down: presses select and drag.
constexpr int kSelectTool = -1;

struct TPressOutcome {
    TAddOutcome Added; // the press went to the creation tool
    // A selected tab notebook pressed on its body: the tab under the point becomes its page.
    TAuObject* NotebookPressed = nullptr;
};

struct TMoveOutcome {
    std::vector<TAuObject*> Changed; // moved or resized by this step
    bool BandChanged = false;        // the rubber band is to be drawn anew
    int16_t Cursor = 0;              // while no button is down
};

// The mouse on the design surface, one gesture at a time: a press selects, starts a rubber band
// or grabs the selection (body or handle); moves drag it or stretch the band; the release settles
// the selection. Objects are changed in place; the outcomes say what to repaint.
class TSurfaceGesture {
public:
    // What the gesture in progress does.
    enum : int32_t { mgHover = -1, mgBand = 0, mgTransient = 1, mgDrag = 2 };

    // The caller commits a pending property edit first and does not press when that fails.
    // tool is the kind of the creation button that is down, or kSelectTool.
    TPressOutcome Press(const TDesignView& view, TMouseButton button, TShiftState shift,
                        TPoint point, const TGridSettings& grid, int tool = kSelectTool);
    TMoveOutcome Move(const TDesignView& view, TPoint point, const TGridSettings& grid);
    // False when the release only ended a press that created an object.
    bool Release(const TDesignView& view, TMouseButton button, TShiftState shift, TPoint point);

    // Back to hovering, as after the surface shows another form.
    void Reset();

    bool CancelLeftMouseUp = false;
    int32_t MouseDownGraphic = mgHover;
    bool GraphicMoved = false;
    int32_t MouseDownLocate = -1; // a THandleCode
    int32_t MouseDownGraphic_Lastx = 0, MouseDownGraphic_Lasty = 0;
    int32_t MouseDownGraphicX = 0, MouseDownGraphicY = 0;
    std::optional<TRect> GraphicLastSelectRect; // the band shown, if any

private:
    void SettleBand(const TDesignView& view, bool ctrl);
    void SettleClick(const TDesignView& view, TPoint point, bool ctrl);
};

} // namespace vl
