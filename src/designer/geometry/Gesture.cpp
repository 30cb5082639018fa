/*
 * Runs one mouse gesture on the design surface as a small state machine kept in TSurfaceGesture's
 * fields. Press picks the mode from hit tests. A creation tool's press adds an object and marks
 * its release to be swallowed; a handle or a selected body starts a drag; an unselected object is
 * selected alone and dragged; anything else starts a rubber band. Move then drags the selection in
 * grid steps, stretches the band or reports the hover cursor. Release turns a band or a click into
 * the new selection, and Reset returns to hovering.
 */
#include "designer/geometry/Gesture.h"

#include "designer/geometry/Constraints.h"
#include "designer/geometry/Handles.h"
#include "designer/geometry/HitTest.h"
#include "designer/geometry/Placement.h"
#include "designer/geometry/Selection.h"

namespace vl {

namespace {

// The selection always lies within one container.
void KeepSiblingsOf(const TDesignView& view, const TAuObject& kept) {
    // ForEachObject hands over each object with its direct parent. Every object under another
    // parent is unselected, which drops selections in other containers and those nested inside the
    // kept object's siblings.
    const TAuObject* parent = ParentOf(view, kept);
    ForEachObject(*view.Root, [&](TAuObject& object, TAuObject& objectParent) {
        if (&objectParent != parent) object.Selected = false;
    });
}

} // namespace

TPressOutcome TSurfaceGesture::Press(const TDesignView& view, TMouseButton button,
                                     TShiftState shift, TPoint point, const TGridSettings& grid,
                                     int tool) {
    TPressOutcome outcome;
    // Cleared on every press, so only the release that follows a creation press is swallowed.
    CancelLeftMouseUp = false;
    if (button == mbLeft && tool != kSelectTool) {
        outcome.Added = DoAddAuObject(view, tool, point, grid);
        CancelLeftMouseUp = true;
        return outcome;
    }
    // Every other press starts as a band with no handle, and the tests below may turn it into a
    // drag. With Ctrl held nothing is tested, so a Ctrl press always bands or toggles on release.
    GraphicMoved = false;
    MouseDownGraphic = mgBand;
    MouseDownLocate = hcNone;
    const bool ctrl = shift & ssCtrl;
    if (!ctrl && view.Root) {
        // A handle of a selected object wins over everything above it.
        TObjectHit grabbed = FirstHit(view, point, true);
        if (grabbed.Object) {
            MouseDownLocate = grabbed.Code;
            if (grabbed.Code != hcBody) {
                // This is the anchor Move measures deltas from. MouseDownLocate keeps the handle,
                // so the drag resizes through it rather than moving.
                MouseDownGraphic_Lastx = point.X, MouseDownGraphic_Lasty = point.Y;
                MouseDownGraphic = mgDrag;
            } else if (grabbed.Object->ObjectType == otTabNotebook) {
                outcome.NotebookPressed = grabbed.Object;
            }
        }
        if (MouseDownGraphic != mgDrag) {
            // A body hit on a selected object in the first pass does not decide the press. The
            // search repeats over all objects, because an unselected object earlier in search
            // order may take it.
            MouseDownLocate = hcNone;
            TObjectHit hit = FirstHit(view, point);
            if (hit.Object) {
                MouseDownLocate = hit.Code;
                MouseDownGraphic_Lastx = point.X, MouseDownGraphic_Lasty = point.Y;
                MouseDownGraphic = hit.Object->Selected ? mgDrag : mgTransient;
            }
            // A press on an unselected object selects it alone and starts moving it.
            if (MouseDownGraphic == mgTransient) {
                // Example: A and B are selected and C is pressed. A and B are cleared, C alone is
                // selected, and the press drags C's body.
                UnselectAuObjects(*view.Root);
                hit.Object->Selected = true;
                MouseDownGraphic = mgDrag;
                MouseDownLocate = hcBody;
            }
        }
    }
    // Band anchor: NormalRect stretches the band from this corner in Move.
    MouseDownGraphicX = point.X, MouseDownGraphicY = point.Y;
    return outcome;
}

TMoveOutcome TSurfaceGesture::Move(const TDesignView& view, TPoint point,
                                   const TGridSettings& grid) {
    TMoveOutcome outcome;
    // Press never leaves mgTransient set, so this branch is the drag. Deltas are taken in 64 bits
    // and saturated, so extreme points cannot overflow int.
    if (MouseDownGraphic > mgBand) {
        const TPoint delta{SaturateInt(int64_t(point.X) - MouseDownGraphic_Lastx),
                           SaturateInt(int64_t(point.Y) - MouseDownGraphic_Lasty)};
        if (std::optional<TPoint> step = DragStep(delta, grid)) {
            GraphicMoved = true;
            outcome.Changed = DragSelection(view, MouseDownLocate, *step, grid);
            // What snapping held back counts toward the next step.
            MouseDownGraphic_Lastx = SaturateInt(int64_t(MouseDownGraphic_Lastx) + step->X);
            MouseDownGraphic_Lasty = SaturateInt(int64_t(MouseDownGraphic_Lasty) + step->Y);
        }
    } else if (MouseDownGraphic == mgBand) {
        GraphicMoved = true;
        GraphicLastSelectRect = NormalRect({MouseDownGraphicX, MouseDownGraphicY}, point);
        outcome.BandChanged = true;
    } else {
        outcome.Cursor = HoverCursor(view, point);
    }
    return outcome;
}

bool TSurfaceGesture::Release(const TDesignView& view, TMouseButton button, TShiftState shift,
                              TPoint point) {
    // Only the left release is swallowed, and the gesture state is not reset, since the creation
    // press never set it.
    if (CancelLeftMouseUp && button == mbLeft) {
        CancelLeftMouseUp = false;
        return false;
    }
    // Drags already changed objects during Move, so only a band press is settled here.
    // GraphicMoved tells a stretched band from a plain click.
    if (MouseDownGraphic != mgDrag && MouseDownGraphic != mgHover && view.Root) {
        const bool ctrl = shift & ssCtrl;
        if (GraphicMoved)
            SettleBand(view, ctrl);
        else
            SettleClick(view, point, ctrl);
    }
    Reset();
    return true;
}

void TSurfaceGesture::SettleBand(const TDesignView& view, bool ctrl) {
    // Without a band, the empty rectangle touches nothing and every object on the form is
    // unselected.
    const TRect band = GraphicLastSelectRect.value_or(TRect{});
    // Only objects directly on the form take part.
    for (const auto& object : view.Root->Objects) {
        // The root lies at (0, 0), so its children's Left and Top are already surface coordinates.
        const TRect bounds = BoundsAt({object->Left, object->Top}, object->Width, object->Height);
        // Outside the band an object is unselected even with Ctrl, so Ctrl toggles only the
        // objects the band touches.
        if (!RectsTouch(bounds, band))
            object->Selected = false;
        else
            object->Selected = ctrl ? !object->Selected : true;
    }
    // All of the root's children share the root as parent, so keeping the front one's siblings
    // drops any selection nested deeper.
    if (!view.Root->Objects.empty()) KeepSiblingsOf(view, *view.Root->Objects.front());
}

void TSurfaceGesture::SettleClick(const TDesignView& view, TPoint point, bool ctrl) {
    TObjectHit hit = FirstHit(view, point);
    // Without Ctrl, a click on empty surface clears the whole selection.
    if (!ctrl)
        ForEachObject(*view.Root, [&](TAuObject& object) {
            if (&object != hit.Object) object.Selected = false;
        });
    if (!hit.Object) return;
    hit.Object->Selected = ctrl ? !hit.Object->Selected : true;
    KeepSiblingsOf(view, *hit.Object);
}

void TSurfaceGesture::Reset() {
    MouseDownGraphic = mgHover;
    GraphicMoved = false;
    GraphicLastSelectRect.reset();
}

} // namespace vl
