/*
 * Makes a widget stand in for one TAuObject. ApplyCommon copies the object's common fields onto
 * the widget, and StoreBounds copies the geometry back. RealignChildren and RestackChildren place
 * and order the controls of its child objects. Mouse events reach HandleMouse from two places: the
 * control's own through event(), and those of inner widgets through eventFilter(). HandleMouse
 * wraps Report in BeginHandling and EndHandling on the host, and Report keeps FInside and
 * FLeftDown so that each enter, leave and click is reported once. TControlHandle ties the object
 * to its widget through a QPointer, and ControlOf finds the widget from the object.
 */
#include "objects/controls/ObjectControl.h"

#include "objects/controls/AlignLayout.h"
#include "objects/controls/QtBridge.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace vl {

TAuControl::TAuControl(TAuObject& object, IObjectEvents* events, const TControlView& view,
                       QWidget* parent)
    : QWidget(parent), FObject(&object), FEvents(events), FView(view) {
    // Each side is at least 1, and ApplyCommon clamps the record's size to this minimum.
    setMinimumSize(1, 1);
    // Move events arrive even with no button held, for hover and ObjectMouseMove.
    setMouseTracking(true);
}

TAuControl::~TAuControl() = default;

void TAuControl::ApplyCommon() {
    const TAuObject& o = *FObject;
    setToolTip(ToQString(o.Hint));
    if (HasOwnCursor(o.Cursor)) setCursor(ToQCursor(o.Cursor));
    else unsetCursor();
    // In the design view every object stays enabled and visible whatever its fields say. Below, a
    // Width of 0 becomes 1 (or a kind's larger minimum, 40 for the balloon) and 20000 becomes
    // kMaxControlSide.
    setEnabled(o.Enable || DesignView());
    // a damaged size must not ask for gigabytes of image on every paint
    setGeometry(o.Left, o.Top, std::clamp(o.Width, minimumWidth(), kMaxControlSide),
                std::clamp(o.Height, minimumHeight(), kMaxControlSide));
    setVisible(o.Visible || DesignView());
}

void TAuControl::StoreBounds(TAuObject& object) const {
    // Positions are relative to the parent widget, the same frame in which ApplyCommon reads Left
    // and Top.
    object.Left = x();
    object.Top = y();
    object.Width = width();
    object.Height = height();
}

void TAuControl::RealignChildren() {
    QWidget* area = ChildArea();
    // controls and items stay index-parallel: AlignItems rewrites items[i].Bounds, and the result
    // goes back to controls[i].
    std::vector<TAuControl*> controls;
    std::vector<TAlignItem> items;
    for (const auto& child : FObject->Objects) {
        TAuControl* control = ControlOf(*child);
        // Only shown controls lying directly on this area take part; the others keep their
        // geometry.
        if (!control || control->parentWidget() != area || control->isHidden()) continue;
        // Objects aligned alNone or alCustom keep the position they have.
        if (child->Align == alNone || child->Align == alCustom) continue;
        QRect g = control->geometry();
        controls.push_back(control);
        // TRect holds edges, not sizes: a 100-wide control at x 10 gives Left 10 and Right 110.
        items.push_back({child->Align, {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}});
    }
    if (items.empty()) return;
    // The items are laid out within the area's whole client rectangle, in the order of
    // FObject->Objects.
    AlignItems({0, 0, area->width(), area->height()}, items);
    for (size_t i = 0; i < controls.size(); ++i) {
        const TRect& r = items[i].Bounds;
        controls[i]->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    }
}

void TAuControl::RestackChildren() {
    // Raising in object order puts the windowed kinds above every windowless sibling, and among
    // themselves a later object lies above an earlier one.
    for (const auto& child : FObject->Objects)
        if (TAuControl* control = ControlOf(*child);
            control && ObjectKindInfo(child->ObjectType).Windowed)
            control->raise();
}

void TAuControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A kind whose ChildArea is another widget is not realigned here.
    if (ChildArea() == this) RealignChildren();
}

void TAuControl::ForwardMouseOf(QWidget* inner) {
    // Tracking lets buttonless moves reach the filter, and the filter sees the inner widget's
    // events before the inner widget does.
    inner->setMouseTracking(true);
    // reported once, here, not again when the inner widget passes it on to this control
    inner->setAttribute(Qt::WA_NoMousePropagation);
    inner->installEventFilter(this);
}

namespace {
bool IsEnterLeave(QEvent::Type type) { return type == QEvent::Enter || type == QEvent::Leave; }
} // namespace

// Only forwarded inner widgets come through here; the control's own events come through event().
bool TAuControl::eventFilter(QObject* watched, QEvent* event) {
    // a disabled object reports only the pointer coming and going
    if (watched != this && (isEnabled() || IsEnterLeave(event->type())) && HandleMouse(event))
        return false; // the inner widget still reacts
    return QWidget::eventFilter(watched, event);
}

bool TAuControl::event(QEvent* event) {
    // The widget's own handling first: the host's handler may run actions that end with this
    // control gone, so nothing of it is touched afterwards.
    const QEvent::Type type = event->type();
    // These are the mouse and context-menu events that Report knows; every other event goes
    // straight to QWidget.
    const bool mouse = type == QEvent::Enter || type == QEvent::Leave ||
                       type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::ContextMenu;
    if (!mouse) return QWidget::event(event);
    // A disabled control passes presses, moves and the menu to Qt unreported, but still tracks the
    // pointer coming and going.
    if (!isEnabled() && !IsEnterLeave(type)) return QWidget::event(event);
    // The kind's own mouse handlers (the image button's pressed look) run before the host sees the
    // event. The context menu waits, since Report may show a menu of its own instead.
    if (type != QEvent::ContextMenu) QWidget::event(event);
    // When unreported, a context menu gets the default handling now; the other events were already
    // handled above.
    if (!HandleMouse(event)) return type == QEvent::ContextMenu ? QWidget::event(event) : true;
    event->accept();
    return true;
}

void TAuControl::ReportClick() {
    if (!FEvents) return;
    // The pointer is kept locally because ObjectClick may run actions that delete this control,
    // after which FEvents could not be read.
    IObjectEvents* events = FEvents;
    events->BeginHandling();
    events->ObjectClick(*FObject);
    events->EndHandling();
}

void TAuControl::MouseEntered() {
    if (FEvents) FEvents->ObjectMouseEnter(*FObject);
}

void TAuControl::MouseLeft() {
    if (FEvents) FEvents->ObjectMouseLeave(*FObject);
}

void TAuControl::RecheckMouse() {
    if (!FEvents || !FReportsMouse) return;
    // A hidden control counts as outside.
    const bool inside = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    if (inside == FInside) return;
    FInside = inside;
    IObjectEvents* events = FEvents;
    events->BeginHandling();
    // Goes through the virtual hooks, so a kind such as the image button updates its hover look as
    // well.
    if (inside)
        MouseEntered();
    else
        MouseLeft();
    events->EndHandling();
}

bool TAuControl::HandleMouse(QEvent* event) {
    // Returning false leaves the event to Qt as if this control had not reported it.
    if (!FEvents || !FReportsMouse) return false;
    IObjectEvents* events = FEvents;
    events->BeginHandling();
    const bool handled = Report(event);
    events->EndHandling();
    return handled;
}

bool TAuControl::Report(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        // FInside keeps a second Enter, from an inner widget and from the control itself, from
        // reporting again.
        if (!FInside) {
            FInside = true;
            MouseEntered();
        }
        return true;
    case QEvent::Leave:
        // leaving for an inner widget is not leaving the object
        if (FInside && !rect().contains(mapFromGlobal(QCursor::pos()))) {
            FInside = false;
            MouseLeft();
        }
        return true;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Other buttons go unreported and are not accepted.
        if (e->button() != Qt::LeftButton) return false;
        FLeftDown = true;
        FEvents->ObjectMouseDown(*FObject, e->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // leftDown tells a drag from a plain hover move.
        FEvents->ObjectMouseMove(*FObject, e->globalPosition().toPoint(),
                                 e->buttons() & Qt::LeftButton);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        const bool wasDown = FLeftDown;
        FLeftDown = false;
        // ObjectMouseUp may run actions that delete this control; the QPointer then turns null and
        // the click is dropped.
        QPointer<TAuControl> alive(this);
        FEvents->ObjectMouseUp(*FObject);
        // A click needs three things: the press started here, the kind does not report clicks
        // itself, and the release lands inside. Pressing, dragging out and releasing gives no
        // click.
        if (alive && wasDown && !FClickBySignal &&
            rect().contains(mapFromGlobal(e->globalPosition().toPoint())))
            ReportClick();
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // the second press: a double click, then the press itself, and no click on its release
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        FLeftDown = false;
        FEvents->ObjectDblClick(*FObject);
        FEvents->ObjectMouseDown(*FObject, e->globalPosition().toPoint());
        return true;
    }
    case QEvent::ContextMenu: {
        // With no menu, or an empty one, returning false lets QWidget::event give the default
        // context-menu handling.
        if (!FObject->PopupMenu || FObject->PopupMenu->Items.empty()) return false;
        auto* e = static_cast<QContextMenuEvent*>(event);
        QMenu menu;
        // The item handler captures the object and the host, not this control.
        TAuObject* object = FObject;
        IObjectEvents* events = FEvents;
        FillMenu(menu, FObject->PopupMenu->Items,
                 [object, events](const TMenuItemData& item) { events->PopupItemClick(*object, item); });
        menu.exec(e->globalPos());
        return true;
    }
    default:
        return false;
    }
}

// If Qt deleted the widget first, the QPointer is null and this delete does nothing; otherwise the
// handle takes the widget with it.
TControlHandle::~TControlHandle() { delete FControl.data(); }

void TControlHandle::StoreState(TAuObject& object) {
    // With no control left, the record keeps what it has.
    if (!FControl) return;
    FControl->StoreBounds(object);
    FControl->StoreRecord();
}

TAuControl* ControlOf(const TAuObject& object) {
    // An object whose control is another IObjectControl, or that has none, yields nullptr.
    auto* handle = dynamic_cast<TControlHandle*>(object.ObjectControl.get());
    return handle ? handle->Control() : nullptr;
}

} // namespace vl
