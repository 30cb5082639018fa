#pragma once

// The design surface: a look-alike of the canvas form (its caption strip, then the snapshot of
// the off-screen canvas with the selection marks over it). The mouse and the keys go to the
// gesture machine and the keyboard moves, and what they change reaches the document as commands.

#include "designer/document/DesignDocument.h"
#include "designer/geometry/Gesture.h"

#include <QImage>
#include <QMimeData>
#include <QWidget>
#include <functional>
#include <vector>

namespace vl {

class TEditForm : public QWidget {
public:
    TEditForm(TDesignDocument& document, QWidget* parent = nullptr);

    // Takes the canvas's size and caption again, then DoRefresh.
    void UpdateForm();
    // A new snapshot of the canvas and the marks over it.
    void DoRefresh();

    // The kind of the creation button that is down, or kSelectTool.
    std::function<int()> Tool;
    // An object was created: the select button goes down again.
    std::function<void()> ToolUsed;
    // Commits a pending property edit; a refusal stops the press.
    std::function<bool()> CommitEdit;
    // Drops from the template lists: whether the data is one, and the drop at a surface point.
    std::function<bool(const QMimeData& data)> AcceptsDrop;
    std::function<void(const QMimeData& data, QPoint surfacePoint)> Dropped;
    // A left click on the menu strip or on the status bar: their editors open.
    std::function<void()> MenuStripClicked, StatusBarClicked;

    TSurfaceGesture& Gesture() { return FGesture; }
    // Where the canvas's content area (surface point 0, 0) lies in this widget.
    QPoint ContentOrigin() const { return FContentOrigin; }
    const QImage& Snapshot() const { return FSnapshot; }
    // The keys of the design side: Delete, Ctrl and Shift with the arrows. True when handled.
    bool HandleKey(int qtKey, Qt::KeyboardModifiers modifiers);

    // The caption strip over the content: a bordered form's title, one line for a borderless one.
    int CaptionHeight() const { return FCaption; }
    static constexpr int kCaptionHeight = 26;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TPoint SurfacePoint(QPoint widgetPoint) const;
    // Per-object images for a drag of the selection's bodies, so that a step draws them over
    // the background taken without them instead of rendering every object again.
    bool PrepareDragImages();
    void DropDragImages();
    void PaintMarks(QPainter& painter);
    // A press on a selected notebook's tab shows that page.
    void ShowTabAt(TAuObject& notebook, TPoint point);

    TDesignDocument& FDoc;
    TSurfaceGesture FGesture;
    QImage FSnapshot;     // the canvas window: menu bar, content, status bar
    QPoint FClientOffset; // the content area inside the canvas window
    QPoint FContentOrigin;
    int FCaption = kCaptionHeight;
    std::vector<TBoundsChange> FBefore;

    struct TDragImage {
        TAuObject* Object;
        TAuObject* Parent;
        QImage Image;
    };
    bool FDragTried = false;
    QImage FDragBackground;
    std::vector<TDragImage> FDragImages;
};

} // namespace vl
