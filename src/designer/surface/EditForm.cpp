/*
 * Shows a copy of the canvas form and routes mouse, key and drop input to the gesture machine and
 * the document. The widget keeps a grabbed image of the off-screen canvas, and FContentOrigin,
 * made of the border, the caption strip and the client area's offset, maps widget points to
 * surface points. The document's change signal either repaints over the current snapshot or grabs
 * a new one. A press first commits any pending property edit, then creates an object with the
 * current tool or starts a gesture; moves apply changed bounds and re-grab, or during a body drag
 * draw cached images; a release hands the bounds captured at the press to PushBounds and makes the
 * tree follow the new selection.
 */
#include "designer/surface/EditForm.h"

#include "designer/geometry/Handles.h"
#include "designer/geometry/HitTest.h"
#include "designer/geometry/KeyboardMoves.h"
#include "designer/geometry/Selection.h"
#include "objects/controls/QtBridge.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace vl {

namespace {

// The Meta key is not mapped.
TShiftState ShiftOf(Qt::KeyboardModifiers m) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    return s;
}

// Any button other than right or middle counts as left.
TMouseButton ButtonOf(Qt::MouseButton b) {
    return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Walks the parents up to, but not including, the root; the root's own Selected is never looked
// at.
bool HasSelectedAncestor(TAuObject& root, TAuObject& object) {
    for (TAuObject* p = FindParent(root, object); p && p != &root; p = FindParent(root, *p))
        if (p->Selected) return true;
    return false;
}

} // namespace

TEditForm::TEditForm(TDesignDocument& document, QWidget* parent) : QWidget(parent), FDoc(document) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Selection and flag changes only repaint over the current snapshot; a form switch also resets
    // the gesture, and any other change rebuilds through UpdateForm.
    FDoc.Listen([this](const TChange& change) {
        switch (change.Kind) {
        case TChange::chSelection:
        case TChange::chFlags:
            update();
            break;
        case TChange::chFormSwitched:
            FGesture.Reset();
            [[fallthrough]];
        default:
            UpdateForm();
            break;
        }
    });
}

void TEditForm::UpdateForm() {
    FGesture.Reset();
    DropDragImages();
    DoRefresh();
    // The snapshot plus a border line on each side, and the caption plus the bottom line: a
    // 400x300 snapshot with a 26 caption gives 402x327.
    const QSize size = FSnapshot.size() + QSize(2, FCaption + 1);
    if (this->size() != size) setFixedSize(size);
}

void TEditForm::DoRefresh() {
    TAutoRunForm& canvas = FDoc.Canvas();
    // a window without a border has no caption either
    FCaption = FDoc.CurrentForm() >= 0 && canvas.Form().BorderStyle == 0 ? 1 : kCaptionHeight;
    // FClientOffset is where the client area lies inside the grabbed window, below any menu bar;
    // with a caption of 26 and the client at (0, 20) the content origin is (1, 46).
    FSnapshot = canvas.grab().toImage();
    FClientOffset =
        canvas.ClientArea() ? canvas.ClientArea()->mapTo(&canvas, QPoint(0, 0)) : QPoint(0, 0);
    FContentOrigin = QPoint(1, FCaption) + FClientOffset;
    update();
}

// Surface points are relative to the client area's top-left, so a point above or left of it is
// negative.
TPoint TEditForm::SurfacePoint(QPoint p) const {
    return {p.x() - FContentOrigin.x(), p.y() - FContentOrigin.y()};
}

// ---- painting

void TEditForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, palette().window());
    // A borderless form has FCaption 1, the top border line alone, so no strip is drawn.
    if (FCaption > 1) {
        // the caption strip of the form's window
        const QRect caption(1, 1, width() - 2, FCaption - 1);
        painter.fillRect(caption, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(caption.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         FDoc.CurrentForm() >= 0 ? ToQString(FDoc.Canvas().Form().Caption)
                                                 : QString());
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(all.adjusted(0, 0, -1, -1));

    const QPoint at(1, FCaption);
    // During a body drag the background grabbed without the dragged controls is drawn, then each
    // image at its object's current point, clipped to the content and, unless its parent is the
    // view's root, to the parent's visible rectangle.
    if (!FDragImages.empty()) {
        painter.drawImage(at, FDragBackground);
        TDesignView view = FDoc.View();
        const QRect content(FContentOrigin, ControlOf(FDoc.Root()) ? ControlOf(FDoc.Root())->size()
                                                                   : FSnapshot.size());
        for (const TDragImage& d : FDragImages) {
            QRect clip = content;
            if (d.Parent && d.Parent != view.Root)
                clip &= ToQRect(GetControlAuObjectVisibleRect(view, *d.Parent))
                            .translated(FContentOrigin);
            const TPoint p = GetControlPoint(view, *d.Object);
            painter.save();
            painter.setClipRect(clip);
            painter.drawImage(FContentOrigin + QPoint(p.X, p.Y), d.Image);
            painter.restore();
        }
    } else {
        painter.drawImage(at, FSnapshot);
    }
    // Marks are drawn only while a form is current.
    if (FDoc.CurrentForm() >= 0) PaintMarks(painter);
}

void TEditForm::PaintMarks(QPainter& painter) {
    painter.save();
    painter.translate(FContentOrigin);
    // The clip runs from the content's top-left to the snapshot's bottom, so marks never cover the
    // caption or the menu strip.
    painter.setClipRect(QRect(QPoint(0, 0), FSnapshot.size() - QSize(0, FClientOffset.y())));
    const TDesignView view = FDoc.View();
    QPen dotted(Qt::black, 1, Qt::DotLine);
    for (const TSelectionMark& mark : SelectionMarks(view, FDoc.Primary())) {
        if (mark.Primary) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(dotted);
            // XOR keeps the dotted focus rectangle visible on any background; the normal mode is
            // restored before the squares are drawn.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            for (const TRect& r : mark.FocusRects())
                painter.drawRect(ToQRect(r).adjusted(0, 0, -1, -1));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        painter.setPen(QPen(ToQColor(mark.Colors.Outline), 1));
        painter.setBrush(ToQColor(mark.Colors.Fill));
        for (const TRect& r : mark.Squares)
            painter.drawRect(ToQRect(r).adjusted(0, 0, -1, -1));
    }
    // The rubber band of a selecting drag, drawn the same way in XOR.
    if (FGesture.GraphicLastSelectRect) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(dotted);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(ToQRect(*FGesture.GraphicLastSelectRect).adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

// ---- drag images

bool TEditForm::PrepareDragImages() {
    // Set first, so a refused preparation is not tried again on every move; with no images each
    // move grabs the canvas anew.
    FDragTried = true;
    TAuObject& root = FDoc.Root();
    std::vector<TAuObject*> dragged;
    for (TAuObject* o : SelectedObjects(root)) {
        // Locked objects are left out of the drag images.
        if (o->Locked) continue;
        // aligned objects move their siblings, nested selections move twice: drawn anew instead
        if (o->Align != alNone || HasSelectedAncestor(root, *o) || !ControlOf(*o)) return false;
        dragged.push_back(o);
    }
    if (dragged.empty()) return false;
    // The dragged controls are hidden only for the background grab, then shown again before their
    // own images are rendered.
    for (TAuObject* o : dragged)
        ControlOf(*o)->hide();
    FDragBackground = FDoc.Canvas().grab().toImage();
    for (TAuObject* o : dragged)
        ControlOf(*o)->show();
    for (TAuObject* o : dragged) {
        // grab() would fill the see-through parts with the window colour: render without it
        QWidget* control = ControlOf(*o);
        QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The parent is kept for the clip rectangle at paint time.
        FDragImages.push_back({o, FindParent(root, *o), std::move(image)});
    }
    return true;
}

void TEditForm::DropDragImages() {
    FDragTried = false;
    FDragImages.clear();
    FDragBackground = QImage();
}

// ---- the mouse

void TEditForm::mousePressEvent(QMouseEvent* event) {
    // A refused commit swallows the press entirely, without even taking the focus.
    if (CommitEdit && !CommitEdit()) return;
    setFocus(Qt::MouseFocusReason);
    if (FDoc.CurrentForm() < 0) return;
    const TPoint p = SurfacePoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // the window's bars above and below the content area are no objects
        const QWidget* client = FDoc.Canvas().ClientArea();
        const int y = event->position().toPoint().y();
        // Rows between the caption and the content are the menu strip, rows below the client area
        // inside the snapshot the status bar; with caption 26 and origin y 46, y 26 to 45 opens
        // the menu editor.
        if (y >= FCaption && y < FContentOrigin.y()) {
            if (MenuStripClicked) MenuStripClicked();
            return;
        }
        if (client && y >= FContentOrigin.y() + client->height() &&
            y < FCaption + FSnapshot.height()) {
            if (StatusBarClicked) StatusBarClicked();
            return;
        }
    }
    const int tool = Tool ? Tool() : kSelectTool;
    // Cleared for each press and set only when the press creates an object.
    FGesture.CancelLeftMouseUp = false;
    if (event->button() == Qt::LeftButton && tool != kSelectTool) {
        FGesture.CancelLeftMouseUp = true;
        FDoc.CreateObject(tool, p);
        if (ToolUsed) ToolUsed();
        FDoc.Emit(TChange::chSelection);
        return;
    }
    // Images from an earlier drag are dropped before a new gesture starts.
    DropDragImages();
    const TPressOutcome outcome =
        FGesture.Press(FDoc.View(), ButtonOf(event->button()), ShiftOf(event->modifiers()), p,
                       FDoc.Settings().Grid());
    if (outcome.NotebookPressed) ShowTabAt(*outcome.NotebookPressed, p);
    FBefore.clear();
    // Bounds are captured only when the press starts a drag, as the before state for PushBounds on
    // release.
    if (FGesture.MouseDownGraphic == TSurfaceGesture::mgDrag)
        FBefore = FDoc.CaptureBounds(SelectedObjects(FDoc.Root()));
    update();
}

void TEditForm::mouseMoveEvent(QMouseEvent* event) {
    if (FDoc.CurrentForm() < 0) return;
    const TPoint p = SurfacePoint(event->position().toPoint());
    const bool dragging = FGesture.MouseDownGraphic == TSurfaceGesture::mgDrag;
    // Images are prepared on the first move of a body drag only, not for a handle resize.
    if (dragging && !FDragTried && FGesture.MouseDownLocate == hcBody) PrepareDragImages();
    TMoveOutcome outcome = FGesture.Move(FDoc.View(), p, FDoc.Settings().Grid());
    // While hovering only the cursor follows the point.
    if (FGesture.MouseDownGraphic == TSurfaceGesture::mgHover) {
        setCursor(ToQCursor(outcome.Cursor));
        return;
    }
    for (TAuObject* o : outcome.Changed)
        ApplyRecordBounds(*o);
    // Without images the changed bounds need a new snapshot; with images, or when only the band
    // changed, a repaint is enough.
    if (!outcome.Changed.empty() && FDragImages.empty())
        DoRefresh();
    else if (!outcome.Changed.empty() || outcome.BandChanged)
        update();
}

void TEditForm::mouseReleaseEvent(QMouseEvent* event) {
    if (FDoc.CurrentForm() < 0) return;
    const TPoint p = SurfacePoint(event->position().toPoint());
    // Taken before Release runs, from the state the drag left.
    const bool dragged =
        FGesture.MouseDownGraphic == TSurfaceGesture::mgDrag && FGesture.GraphicMoved;
    const TDesignView view = FDoc.View();
    FGesture.Release(view, ButtonOf(event->button()), ShiftOf(event->modifiers()), p);
    DropDragImages();
    // Only a drag that moved pushes an undo step; after a plain click FBefore is just cleared.
    if (dragged) FDoc.PushBounds(std::move(FBefore));
    FBefore.clear();
    // The tree follows the form or an object as DoSelect decides; any other action leaves the
    // primary as it was.
    const TTreeFollow follow = DoSelect(view, FDoc.Primary());
    if (follow.Action == TTreeFollow::tfSelectForm)
        FDoc.SetPrimary(nullptr);
    else if (follow.Action == TTreeFollow::tfSelectObject)
        FDoc.SetPrimary(follow.Object);
    DoRefresh();
    FDoc.Emit(TChange::chSelection);
}

void TEditForm::ShowTabAt(TAuObject& notebook, TPoint point) {
    QTabWidget* pages = PagesOf(notebook);
    TAuControl* root = ControlOf(FDoc.Root());
    if (!pages || !root) return;
    QTabBar* bar = pages->tabBar();
    // The surface point is taken in the root control's coordinates and mapped into the tab bar; a
    // point on no tab gives -1 and shows nothing.
    const int tab = bar->tabAt(bar->mapFrom(root, QPoint(point.X, point.Y)));
    if (tab >= 0) FDoc.ShowPage(notebook, tab);
}

// ---- keys

bool TEditForm::HandleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (FDoc.CurrentForm() < 0) return false;
    // Delete commits a pending edit first; a refusal still returns true, so the key goes nowhere
    // else.
    if (qtKey == Qt::Key_Delete) {
        if (CommitEdit && !CommitEdit()) return true;
        FDoc.DeleteSelected();
        return true;
    }
    int vk = 0;
    switch (qtKey) {
    case Qt::Key_Left:
        vk = vkLeft;
        break;
    case Qt::Key_Up:
        vk = vkUp;
        break;
    case Qt::Key_Right:
        vk = vkRight;
        break;
    case Qt::Key_Down:
        vk = vkDown;
        break;
    default:
        return false;
    }
    // KeyMoveFor chooses a move or a resize from the shift state; no match leaves the key
    // unhandled.
    const auto move = KeyMoveFor(vk, ShiftOf(modifiers));
    if (!move) return false;
    const TDesignView view = FDoc.View();
    TAuObject* primary = FDoc.Primary();
    // The whole keyboard step runs inside one bounds edit of kind mkKeyResize or mkKeyMove.
    FDoc.EditSelectedBounds(
        [&] {
            if (move->Resize)
                ResizeSelectedObject(view, primary, move->Delta.X, move->Delta.Y);
            else
                MoveSelectedObject(view, primary, move->Delta.X, move->Delta.Y);
        },
        move->Resize ? mkKeyResize : mkKeyMove);
    return true;
}

void TEditForm::dragEnterEvent(QDragEnterEvent* event) {
    // Nothing is accepted until AcceptsDrop is set.
    if (AcceptsDrop && event->mimeData() && AcceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
}

void TEditForm::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDrop && event->mimeData() && AcceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
}

void TEditForm::dropEvent(QDropEvent* event) {
    if (!Dropped || !event->mimeData() || !AcceptsDrop || !AcceptsDrop(*event->mimeData())) return;
    event->acceptProposedAction();
    // The drop point is made a surface point by subtracting the content origin, as SurfacePoint
    // does.
    Dropped(*event->mimeData(), event->position().toPoint() - FContentOrigin);
}

void TEditForm::keyPressEvent(QKeyEvent* event) {
    // Keys HandleKey leaves go on to QWidget's default handling.
    if (!HandleKey(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

} // namespace vl
