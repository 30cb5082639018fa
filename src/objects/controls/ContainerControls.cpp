/*
 * Builds the live widgets for the container kinds: panel, tab notebook and sheet, group box,
 * scroll box and splitter. Each container names an inner widget through ChildArea, and its
 * children are placed on that widget. Whenever that inner widget changes size, the container asks
 * the owner to realign them, either from the widget's own resizeEvent or from an event filter the
 * container installs on it. ApplyRecord pushes the kind's record onto those widgets, and
 * ChildrenLoaded is where the notebook turns sheets into pages and the scroll box sizes its
 * content. The splitter changes a sibling's geometry directly and then realigns its nearest owning
 * control.
 */
#include "gfx/Colors.h"
#include "objects/controls/ControlKinds.h"
#include "objects/controls/PaintedControl.h"
#include "objects/controls/QtBridge.h"
#include "objects/render/Frames.h"
#include "objects/render/PanelBack.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace vl {

namespace {

// ---- panel: a painted background under the children, an optional sunken frame around them

class TPanelBackView : public QWidget {
public:
    // FBudget is declared before FShare, so it is initialised first and FShare can be built from
    // it; mouse tracking lets moves without a button reach the view.
    TPanelBackView(TAuControl& owner, QWidget* parent)
        : QWidget(parent), FOwner(owner), FBudget(owner.View().Budget), FShare(FBudget.get()) {
        setMouseTracking(true);
    }
    // Dropping the cache forces the next paint to rebuild the background even when the key and
    // record still match, so a new picture shows.
    void Reload() {
        FPicture.Set(FOwner.Record<TPanelRecord>().Background.Picture, FBudget.get());
        FCache = Bitmap32();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Nothing is drawn for an empty size or when the share will not hold a bitmap of this
        // size.
        if (width() <= 0 || height() <= 0 || !FShare.Hold(width(), height())) return;
        // Every step of a fading child repaints the part under it: the form-sized background is
        // painted once and copied from then on.
        const TControlView& view = FOwner.View();
        const TPanelRecord& record = FOwner.Record<TPanelRecord>();
        TCacheKey key{size(), view.PaintGrid, view.GridX, view.GridY};
        // The cache is rebuilt when it is empty or when the size, the grid setting or any record
        // field differs from what it was painted from; a resize from 300x200 to 301x200 changes
        // the key and repaints it all.
        if (FCache.Empty() || !(key == FCacheKey) || !(record == FCachedRecord)) {
            // Cleared first, so when PaintOrSkip skips, no stale background is drawn and the next
            // paint tries again.
            FCache = Bitmap32();
            const bool painted = PaintOrSkip([&] {
                Bitmap32 image(width(), height(), 0);
                TGridStep grid{view.GridX, view.GridY};
                PaintPanelBack(image, record, FPicture.Image(), view.PaintGrid ? &grid : nullptr);
                FCache = std::move(image);
                FCacheKey = key;
                FCachedRecord = record;
            });
            if (!painted) return;
        }
        // drawn from the cache's own pixels, never copied
        QPainter(this).drawImage(0, 0, ViewAsQImage(FCache));
    }
    void resizeEvent(QResizeEvent* event) override {
        // The children sit on this view, not on the panel, so its own size change is what realigns
        // them.
        QWidget::resizeEvent(event);
        FOwner.RealignChildren();
    }

private:
    struct TCacheKey {
        QSize Size;
        bool Grid = false;
        int GridX = 0, GridY = 0;
        bool operator==(const TCacheKey&) const = default;
    };

    TAuControl& FOwner;
    // its own hold on the budget: Qt deletes this view after the owner's members are gone
    std::shared_ptr<TPaintBudget> FBudget;
    TPaintShare FShare;
    TPictureCache FPicture;
    // the painted background, held within FShare, and what it was painted from
    Bitmap32 FCache;
    TCacheKey FCacheKey;
    TPanelRecord FCachedRecord;
};

class TAuPanel : public TAuControl {
public:
    // The panel itself draws only the border; the back view fills the rest and carries the
    // children.
    TAuPanel(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TAuControl(o, e, v, p), FBack(new TPanelBackView(*this, this)) {
        ForwardMouseOf(FBack);
    }
    QWidget* ChildArea() override { return FBack; }
    void ApplyRecord() override {
        // The flag is set before PlaceBack so the back view's inset matches the new border at
        // once.
        FFramed = Record<TPanelRecord>().BorderStyle == border::bsSingle;
        PlaceBack();
        FBack->Reload();
        update();
    }
    void SetObjectText(std::u16string_view text) override {
        // Only the back view repaints; its cached record then differs from the edited one, so its
        // cache is rebuilt.
        Record<TPanelRecord>().Background.Caption = text;
        FBack->update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        PlaceBack();
    }
    void paintEvent(QPaintEvent*) override {
        // Without a border the back view covers the whole panel and nothing shows here.
        if (!FFramed) return;
        // the classic sunken frame of a bordered control
        QPainter p(this);
        // Two rings, each one pixel wide: shadow and highlight outside, dark shadow and face
        // inside, which is why PlaceBack insets by 2.
        QRect r = rect();
        p.setPen(ToQColor(clBtnShadow));
        p.drawLine(r.left(), r.bottom(), r.left(), r.top());
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.setPen(ToQColor(clBtnHighlight));
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        p.setPen(ToQColor(MakeSystemColor(21))); // dark shadow
        p.drawLine(r.left() + 1, r.bottom() - 1, r.left() + 1, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        p.setPen(ToQColor(clBtnFace));
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.bottom() - 1, r.left() + 1, r.bottom() - 1);
    }

private:
    void PlaceBack() {
        // A framed 100x50 panel puts the back view at (2,2) sized 96x46; max keeps a panel
        // narrower than 4 pixels from giving a negative size.
        int m = FFramed ? 2 : 0;
        FBack->setGeometry(m, m, std::max(0, width() - 2 * m), std::max(0, height() - 2 * m));
    }
    TPanelBackView* FBack;
    bool FFramed = false;
};

// ---- tab notebook and its sheets

class TAuTabSheet : public TAuControl {
public:
    using TAuControl::TAuControl;
    // An edited caption or icon shows on the sheet's tab at once.
    void ApplyRecord() override;
    void SetObjectText(std::u16string_view text) override {
        // The record changes even with no notebook, so the caption is there when the notebook
        // later adds the sheet as a page.
        Record<TTabSheetRecord>().Caption = text;
        if (auto* tabs = Notebook()) tabs->setTabText(tabs->indexOf(this), ToQString(text));
    }
    QTabWidget* Notebook() const {
        // A QTabWidget keeps its pages in an internal stack, so the direct parent is not the tab
        // widget; the nearest ancestor that is one is taken.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* tabs = dynamic_cast<QTabWidget*>(w)) return tabs;
        return nullptr;
    }
};

class TAuTabNotebook : public TAuControl {
public:
    TAuTabNotebook(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TAuControl(o, e, v, p), FPages(new QTabWidget(this)) {
        FPages->setDocumentMode(false);
        ForwardMouseOf(FPages->tabBar());
    }
    void ApplyRecord() override {
        const auto& r = Record<TTabNotebookRecord>();
        FPages->tabBar()->setFont(ToQFont(r.TabFont));
        // Icon sizes are clamped to 1..256 in each direction, so a record of 0x300 gives 1x256.
        FPages->setIconSize(QSize(std::clamp(r.IconWidth, 1, 256), std::clamp(r.IconHeight, 1, 256)));
        FPages->setFocusPolicy(r.TabStop ? Qt::StrongFocus : Qt::NoFocus);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ToQColor(r.Color));
        setPalette(pal);
        setAutoFillBackground(true);
        RebuildIcons(); // the icon size may have changed
    }
    // Sheets become pages in the order of the children.
    void ChildrenLoaded() override {
        while (FPages->count() > 0) FPages->removeTab(0);
        for (const auto& child : AuObject().Objects) {
            auto* sheet = dynamic_cast<TAuTabSheet*>(ControlOf(*child));
            // Children that are not sheets get no page.
            if (!sheet) continue;
            const auto& r = std::get<TTabSheetRecord>(child->KindRecord);
            int index = FPages->addTab(sheet, ToQString(r.Caption));
            // A hidden sheet keeps its tab in the design view; outside it the tab is hidden.
            if (!child->Visible && !DesignView()) FPages->setTabVisible(index, false);
            FPages->setTabToolTip(index, ToQString(child->Hint));
            sheet->show();
        }
        RebuildIcons();
        // With two or more pages, page 0 and then page 1 become current before the default
        // applies. If DefaultActivePageIndex is out of range, for example 5 with 3 pages, page 1
        // stays current.
        if (FPages->count() >= 2) {
            FPages->setCurrentIndex(0);
            FPages->setCurrentIndex(1);
        }
        int active = Record<TTabNotebookRecord>().DefaultActivePageIndex;
        if (active >= 0 && active < FPages->count()) FPages->setCurrentIndex(active);
    }
    // Each page's icon is decoded again from its sheet's record and scaled by TabIconBitmap to the
    // clamped size. A page that is not a sheet, or whose icon is empty or fails to decode, gets an
    // empty icon, which clears any earlier one.
    void RebuildIcons() {
        const auto& r = Record<TTabNotebookRecord>();
        const int w = std::clamp(r.IconWidth, 1, 256), h = std::clamp(r.IconHeight, 1, 256);
        for (int i = 0; i < FPages->count(); ++i) {
            auto* sheet = dynamic_cast<TAuTabSheet*>(FPages->widget(i));
            const TPicture* icon =
                sheet ? &std::get<TTabSheetRecord>(sheet->AuObject().KindRecord).Icon : nullptr;
            TPictureCache decoded;
            if (icon && !icon->Empty()) decoded.Set(*icon);
            if (decoded.Image())
                FPages->setTabIcon(i, QIcon(QPixmap::fromImage(
                                          ToQImage(TabIconBitmap(w, h, decoded.Image())))));
            else
                FPages->setTabIcon(i, QIcon());
        }
    }
    QWidget* ChildArea() override { return FPages; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        FPages->setGeometry(rect());
    }

private:
    QTabWidget* FPages;
};

void TAuTabSheet::ApplyRecord() {
    QTabWidget* tabs = Notebook();
    const int index = tabs ? tabs->indexOf(this) : -1;
    if (index < 0) return; // not a page yet: the notebook makes it one with its caption and icon
    tabs->setTabText(index, ToQString(Record<TTabSheetRecord>().Caption));
    // Every tab's icon is rebuilt, not only this sheet's; the notebook is the tab widget's parent
    // because FPages is made as the notebook's child.
    if (auto* notebook = dynamic_cast<TAuTabNotebook*>(tabs->parentWidget())) notebook->RebuildIcons();
}

// ---- group box

// The design view draws the classic box the designer always shows; the player the style's own.
class TGroupFrame : public QGroupBox {
public:
    TGroupFrame(TAuControl& owner, QWidget* parent) : QGroupBox(parent), FOwner(owner) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // Outside the design view the stock QGroupBox paint runs.
        if (!FOwner.DesignView()) return QGroupBox::paintEvent(event);
        // The classic box is painted afresh into a full-size image each time, with no cache.
        PaintOrSkip([this] {
            Bitmap32 image(width(), height(), 0);
            PaintGroupBoxClassic(image, FOwner.Record<TGroupBoxRecord>());
            QPainter(this).drawImage(0, 0, ViewAsQImage(image));
        });
    }

private:
    TAuControl& FOwner;
};

class TAuGroupBox : public TAuControl {
public:
    // Children go on the frame. resizeEvent fits the frame to the control, and the event filter
    // then sees the frame's resize and realigns them.
    TAuGroupBox(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TAuControl(o, e, v, p), FBox(new TGroupFrame(*this, this)) {
        ForwardMouseOf(FBox);
        FBox->installEventFilter(this);
    }
    QWidget* ChildArea() override { return FBox; }
    void ApplyRecord() override {
        const auto& r = Record<TGroupBoxRecord>();
        FBox->setTitle(ToQString(r.Caption));
        FBox->setFont(ToQFont(r.Font));
        QPalette pal = FBox->palette();
        // Window fills the box through auto-fill and WindowText colours the title with the font's
        // colour.
        pal.setColor(QPalette::Window, ToQColor(r.Color));
        pal.setColor(QPalette::WindowText, ToQColor(r.Font.Color));
        FBox->setPalette(pal);
        FBox->setAutoFillBackground(true);
    }
    void SetObjectText(std::u16string_view text) override {
        Record<TGroupBoxRecord>().Caption = text;
        FBox->setTitle(ToQString(text));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        FBox->setGeometry(rect());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FBox && event->type() == QEvent::Resize) RealignChildren();
        // The event still goes on to the base filter.
        return TAuControl::eventFilter(watched, event);
    }

private:
    QGroupBox* FBox;
};

// ---- scroll box: children on a content widget that grows to hold them all

class TAuScrollBox : public TAuControl {
public:
    TAuScrollBox(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TAuControl(o, e, v, p), FArea(new QScrollArea(this)), FContent(new QWidget) {
        FArea->setWidget(FContent);
        FArea->setWidgetResizable(false);
        ForwardMouseOf(FArea->viewport());
        ForwardMouseOf(FContent);
        FArea->viewport()->installEventFilter(this);
        FContent->installEventFilter(this);
        const auto policy = DesignView() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        FArea->setHorizontalScrollBarPolicy(policy);
        FArea->setVerticalScrollBarPolicy(policy);
    }
    // Children go on the content, so they scroll with it.
    QWidget* ChildArea() override { return FContent; }
    void ApplyRecord() override {
        const auto& r = Record<TScrollBoxRecord>();
        FArea->setFrameShape(r.BorderStyle == border::bsSingle ? QFrame::StyledPanel
                                                              : QFrame::NoFrame);
        FArea->setFrameShadow(QFrame::Sunken);
        QPalette pal = FContent->palette();
        pal.setColor(QPalette::Window, ToQColor(r.Color));
        FContent->setPalette(pal);
        FContent->setAutoFillBackground(true);
        FArea->viewport()->setPalette(pal);
        FContent->setFont(ToQFont(r.Font));
    }
    void ChildrenLoaded() override { FitContent(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        FArea->setGeometry(rect());
        FitContent();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // These events form a chain: resizeEvent sets the area's size, the viewport resizes and
        // FitContent runs, and the content's resize then realigns the aligned children inside it.
        if (watched == FArea->viewport() && event->type() == QEvent::Resize) FitContent();
        else if (watched == FContent && event->type() == QEvent::Resize) RealignChildren();
        return TAuControl::eventFilter(watched, event);
    }

private:
    void FitContent() {
        // Starting from the viewport size keeps the content at least as large as the view. With a
        // 200x100 viewport and an unaligned child at (150,20) sized 100x30, the union is 250x100,
        // so only horizontal scrolling appears.
        QRect bounds(QPoint(0, 0), FArea->viewport()->size());
        for (const auto& child : AuObject().Objects)
            if (TAuControl* c = ControlOf(*child); c && child->Align == alNone)
                bounds = bounds.united(c->geometry());
        FContent->resize(bounds.size());
    }
    QScrollArea* FArea;
    QWidget* FContent;
};

// ---- splitter: resizes the sibling it is aligned against

class TAuSplitter : public TPaintedControl {
public:
    using TPaintedControl::TPaintedControl;
    void ApplyRecord() override {
        const TAlign a = AuObject().Align;
        // Top and bottom splitters get the vertical split cursor; a cursor set on the object
        // itself wins.
        const bool vertical = a == alTop || a == alBottom;
        if (!HasOwnCursor(AuObject().Cursor))
            setCursor(vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
    }

protected:
    void PaintImage(Bitmap32& target) override {
        const auto& r = Record<TSplitterRecord>();
        // The record's colour fills the splitter; when beveled, a raised box bevel is drawn over
        // it.
        target.Fill(ColorToArgb(r.Color));
        if (r.Beveled) {
            TBevelRecord b;
            b.Style = bevel::bsRaised;
            b.Shape = bevel::bsBox;
            PaintBevel(target, b);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Drags are ignored in the design view.
        if (e->button() != Qt::LeftButton || DesignView()) return;
        FTarget = Neighbour();
        FStart = e->globalPosition().toPoint();
        // The neighbour's height for top and bottom splitters, or its width for left and right
        // ones, is kept so each move is measured from the drag's start and not added up step by
        // step.
        FStartSize = FTarget ? (Horizontal() ? FTarget->height() : FTarget->width()) : 0;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!FTarget || !(e->buttons() & Qt::LeftButton)) return;
        QPoint d = e->globalPosition().toPoint() - FStart;
        const TAlign a = AuObject().Align;
        // For right and bottom splitters the neighbour lies on the far side, so moving the pointer
        // left or up grows it. A right splitter moved 30 pixels right makes the delta -30.
        int delta = a == alLeft ? d.x() : a == alRight ? -d.x() : a == alTop ? d.y() : -d.y();
        const auto& r = Record<TSplitterRecord>();
        int size = FStartSize + delta;
        // Starting at 100 with a delta of -30 gives 70. With MinSize 80 that becomes 0 under
        // AutoSnap, otherwise 80.
        if (size < r.MinSize) size = r.AutoSnap ? 0 : r.MinSize; // snaps shut below the minimum
        if (Horizontal()) FTarget->resize(FTarget->width(), size);
        else FTarget->resize(size, FTarget->height());
        // Realigning moves the splitter and the other aligned siblings to fit the neighbour's new
        // size.
        if (auto* parent = dynamic_cast<TAuControl*>(FindOwner())) parent->RealignChildren();
    }
    void mouseReleaseEvent(QMouseEvent*) override { FTarget = nullptr; }
    bool HasDesignFrame() const override { return true; }

private:
    bool Horizontal() const {
        return AuObject().Align == alTop || AuObject().Align == alBottom;
    }
    QWidget* FindOwner() const {
        // The direct parent may be an inner child area such as a panel's back view, so the nearest
        // ancestor that is a control is taken.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (dynamic_cast<TAuControl*>(w)) return w;
        return nullptr;
    }
    // The sibling aligned on the same side whose edge touches the splitter.
    TAuControl* Neighbour() const {
        const TAlign a = AuObject().Align;
        QRect me = geometry();
        for (QObject* o : parentWidget()->children()) {
            auto* c = dynamic_cast<TAuControl*>(o);
            if (!c || c == this || c->AuObject().Align != a || c->isHidden()) continue;
            QRect g = c->geometry();
            // A left splitter at x=150 touches a left-aligned sibling whose right() is 149, for
            // example left 0 and width 150; the first match in child order wins.
            if ((a == alLeft && g.right() + 1 == me.left()) ||
                (a == alRight && g.left() == me.right() + 1) ||
                (a == alTop && g.bottom() + 1 == me.top()) ||
                (a == alBottom && g.top() == me.bottom() + 1))
                return c;
        }
        return nullptr;
    }
    QPointer<TAuControl> FTarget; // the actions of a drag may release it
    QPoint FStart;
    int FStartSize = 0;
};

} // namespace

TAuControl* CreateContainerKind(TAuObject& o, IObjectEvents* e, const TControlView& v,
                                QWidget* p) {
    switch (o.ObjectType) {
    case otPanel: return new TAuPanel(o, e, v, p);
    case otTabNotebook: return new TAuTabNotebook(o, e, v, p);
    case otTabSheet: return new TAuTabSheet(o, e, v, p);
    case otGroupBox: return new TAuGroupBox(o, e, v, p);
    case otScrollBox: return new TAuScrollBox(o, e, v, p);
    case otSplitter: return new TAuSplitter(o, e, v, p);
    default: return nullptr;
    }
}

} // namespace vl
