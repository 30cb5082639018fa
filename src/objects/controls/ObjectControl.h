#pragma once

// The live control of an object: a widget that shows one TAuObject, follows its common fields
// and reports the mouse to the form that hosts it.

#include "app/ShellService.h"
#include "gfx/PaintBudget.h"
#include "model/AuObject.h"
#include "objects/render/Fade.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace vl {

// The hosting form's handlers; they run the object's action lists.
class IObjectEvents {
public:
    virtual ~IObjectEvents() = default;
    virtual void ObjectClick(TAuObject& object) = 0;
    virtual void ObjectDblClick(TAuObject& object) = 0;
    virtual void ObjectMouseEnter(TAuObject& object) = 0;
    virtual void ObjectMouseLeave(TAuObject& object) = 0;
    // Left button only; global is the pointer in screen coordinates.
    virtual void ObjectMouseDown(TAuObject& object, QPoint global) = 0;
    virtual void ObjectMouseMove(TAuObject& object, QPoint global, bool leftDown) = 0;
    virtual void ObjectMouseUp(TAuObject& object) = 0;
    // A fade-out has ended: parked changes are applied now.
    virtual void ObjectFadeOver(TAuObject& object) = 0;
    virtual void PopupItemClick(TAuObject& object, const TMenuItemData& item) = 0;
    // Around every report: while one runs, whatever the actions release (a page switch, a
    // close) waits, since the control and its object are still in use on the stack.
    virtual void BeginHandling() {}
    virtual void EndHandling() {}
};

// How controls show themselves: the design view shows hidden objects, design frames and keeps
// media idle; the player and previews show the run look.
struct TControlView {
    bool DesignView = false;
    // The designer's grid dots on the root panel.
    bool PaintGrid = false;
    int GridX = 8, GridY = 8;
    // Where the controls' own links open (the fallback labels of the outside controls); the
    // form's service. Without one they open nothing.
    IShell* Shell = nullptr;
    // The form's budget for the images of its painted objects, shared by its controls so that it
    // lives as long as the last of them. Without one nothing is refused.
    std::shared_ptr<TPaintBudget> Budget{};
};

// No control is larger than this on either side.
constexpr int kMaxControlSide = 8192;

class TAuControl : public QWidget {
public:
    TAuControl(TAuObject& object, IObjectEvents* events, const TControlView& view,
               QWidget* parent);
    ~TAuControl() override;

    TAuObject& AuObject() const { return *FObject; }
    // The kind record the control shows; R must be its kind's.
    template <class R> R& Record() const { return std::get<R>(FObject->KindRecord); }
    IObjectEvents* Events() const { return FEvents; }
    const TControlView& View() const { return FView; }
    bool DesignView() const { return FView.DesignView; }
    // The designer's grid changed: dots on or off, or another step.
    void SetGrid(bool paint, int x, int y) {
        FView.PaintGrid = paint;
        FView.GridX = x;
        FView.GridY = y;
        update();
    }
    IShell* Shell() const { return FView.Shell; }

    // Where the controls of child objects go.
    virtual QWidget* ChildArea() { return this; }
    // The kind's post-read work: applies the stored record to the widget.
    virtual void ApplyRecord() {}
    // The kind's live values back into the record (the designer saves them).
    virtual void StoreRecord() {}
    // All children were read (the tab notebook builds its pages here).
    virtual void ChildrenLoaded() {}

    // Hint, cursor, enabled, visibility and bounds from the common fields.
    void ApplyCommon();
    // Places the child controls by their alignment.
    void RealignChildren();
    // Windowed kinds lie above windowless siblings.
    void RestackChildren();

    // The fade state of the fading kinds; nullptr for the others.
    virtual TFadeMachine* Fade() { return nullptr; }
    virtual TPendingChange* Pending() { return nullptr; }
    // The set-text and set-image commands; a fading kind parks the change behind a fade-out.
    virtual void SetObjectText(std::u16string_view) {}
    virtual void SetObjectImage(const TPicture*) {}
    // The parked changes of a finished fade-out.
    virtual void ApplyPending() {}
    // After the form's fade-in: media start (media kinds).
    virtual void StartAfterShow() {}

    // Bounds in the record follow the widget (alignment and splitters move it).
    void StoreBounds(TAuObject& object) const;

    // The host's hovered mark.
    bool IsMouseOver = false;
    // Reports the enter or leave that a modal window kept from this control, by where the
    // pointer is now.
    void RecheckMouse();

protected:
    // Reports the mouse of an inner widget (the visible surface of a standard kind) as this
    // control's own.
    void ForwardMouseOf(QWidget* inner);
    // Standard kinds with their own click signal report clicks themselves.
    void SetClickBySignal(bool value) { FClickBySignal = value; }
    // The web browser reports no mouse at all.
    void SetReportsMouse(bool value) { FReportsMouse = value; }
    void ReportClick();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    virtual void MouseEntered();
    virtual void MouseLeft();

private:
    bool HandleMouse(QEvent* event);
    bool Report(QEvent* event);

    TAuObject* FObject;
    IObjectEvents* FEvents;
    TControlView FView;
    bool FLeftDown = false;
    bool FClickBySignal = false;
    bool FReportsMouse = true;
    bool FInside = false;
};

// The object's handle on its control: the object owns it, Qt owns the widget's place among its
// siblings, and whichever goes first does not leave the other dangling.
class TControlHandle : public IObjectControl {
public:
    explicit TControlHandle(TAuControl* control) : FControl(control) {}
    ~TControlHandle() override;
    void StoreState(TAuObject& object) override;
    TAuControl* Control() const { return FControl.data(); }

private:
    QPointer<TAuControl> FControl;
};

// The live control of an object, or nullptr when it has none.
TAuControl* ControlOf(const TAuObject& object);

} // namespace vl
