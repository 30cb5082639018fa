#include "gfx/Pictures.h"
#include "objects/controls/ControlFactory.h"
#include "objects/controls/QtBridge.h"
#include "objects/render/PanelBack.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace vl {
namespace {

class TRecordingHost : public IObjectEvents {
public:
    std::vector<std::string> Log;
    void ObjectClick(TAuObject&) override { Log.push_back("click"); }
    void ObjectDblClick(TAuObject&) override { Log.push_back("dblclick"); }
    void ObjectMouseEnter(TAuObject&) override { Log.push_back("enter"); }
    void ObjectMouseLeave(TAuObject&) override { Log.push_back("leave"); }
    void ObjectMouseDown(TAuObject&, QPoint) override { Log.push_back("down"); }
    void ObjectMouseMove(TAuObject&, QPoint, bool) override {}
    void ObjectMouseUp(TAuObject&) override { Log.push_back("up"); }
    void ObjectFadeOver(TAuObject& o) override {
        Log.push_back("fadeover");
        ControlOf(o)->ApplyPending();
    }
    void PopupItemClick(TAuObject&, const TMenuItemData&) override {}
};

std::unique_ptr<TAuObject> NewObject(TObjectType kind, int left = 5, int top = 6, int width = 120,
                                     int height = 90) {
    return test::PlainObject(kind, u"", left, top, width, height);
}

QColor PixelAt(QWidget& w, int x, int y) { return w.grab().toImage().pixelColor(x, y); }

TEST(Controls, EveryKindShowsItsCommonFieldsAndHidesOnlyInThePlayer) {
    QWidget parent;
    for (int kind = 0; kind < kObjectTypeCount; ++kind) {
        for (bool design : {false, true}) {
            SCOPED_TRACE(std::string(ObjectKindInfo(kind).TypeName) + (design ? " design" : ""));
            auto o = NewObject(TObjectType(kind));
            o->Hint = u"A hint";
            o->Cursor = -21;
            o->Enable = false;
            o->Visible = false;
            TAuControl* c = CreateObjectControl(*o, nullptr, {design}, &parent);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(&c->AuObject(), o.get());
            EXPECT_EQ(ControlOf(*o), c);
            EXPECT_EQ(c->toolTip(), "A hint");
            EXPECT_EQ(c->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_EQ(c->geometry(), QRect(5, 6, 120, 90));
            // the design view shows and enables what the player hides and disables
            EXPECT_EQ(c->isHidden(), !design);
            EXPECT_EQ(c->isEnabled(), design);
        }
    }
}

TEST(Controls, ReleasingTheObjectReleasesItsControlAndTheOtherWayRound) {
    QWidget parent;
    auto o = NewObject(otShape);
    QPointer<TAuControl> c = CreateObjectControl(*o, nullptr, {}, &parent);
    o.reset();
    EXPECT_TRUE(c.isNull());

    auto kept = NewObject(otShape);
    {
        QWidget other;
        CreateObjectControl(*kept, nullptr, {}, &other);
    }
    EXPECT_EQ(ControlOf(*kept), nullptr); // no dangling control after its parent went
}

TEST(Controls, PaintedKindsLetTheirParentShowThroughTransparentPixels) {
    QWidget parent;
    parent.resize(200, 200);
    parent.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::red);
    parent.setPalette(pal);
    auto shape = NewObject(otShape, 10, 10, 100, 100);
    std::get<TShapeRecord>(shape->KindRecord).Shape = 2; // ellipse
    CreateObjectControl(*shape, nullptr, {}, &parent)->show();
    EXPECT_EQ(PixelAt(parent, 60, 60), QColor(255, 255, 0)); // the yellow fill
    EXPECT_EQ(PixelAt(parent, 11, 11), QColor(255, 0, 0));   // outside the ellipse
}

TEST(Controls, TheDesignFrameShowsOnlyInTheDesignView) {
    QWidget parent;
    parent.resize(100, 100);
    parent.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::white);
    parent.setPalette(pal);
    auto spacer = NewObject(otBevel, 0, 0, 50, 50);
    std::get<TBevelRecord>(spacer->KindRecord).Shape = bevel::bsSpacer;
    TAuControl* c = CreateObjectControl(*spacer, nullptr, {false}, &parent);
    EXPECT_EQ(PixelAt(parent, 0, 0), QColor(Qt::white));
    auto designed = NewObject(otBevel, 0, 0, 50, 50);
    std::get<TBevelRecord>(designed->KindRecord).Shape = bevel::bsSpacer;
    c = CreateObjectControl(*designed, nullptr, {true}, &parent);
    c->raise();
    EXPECT_EQ(PixelAt(parent, 0, 0), QColor(0x80, 0x80, 0x80));
}

TEST(Controls, TheDesignViewDrawsTheClassicGroupBox) {
    QWidget parent;
    parent.resize(200, 200);
    auto box = NewObject(otGroupBox, 0, 0, 120, 90);
    std::get<TGroupBoxRecord>(box->KindRecord).Color = 0x0000FF;
    CreateObjectControl(*box, nullptr, {true}, &parent);
    EXPECT_EQ(PixelAt(parent, 60, 50), QColor(255, 0, 0)); // filled with its colour
    EXPECT_EQ(PixelAt(parent, 0, 50), QColor(0x80, 0x80, 0x80)); // the 3-D frame: shadow,
    EXPECT_EQ(PixelAt(parent, 1, 50), QColor(0xFF, 0xFF, 0xFF)); // then highlight
}

TEST(Controls, ATextChangeOnAFadingLabelWaitsForTheFadeOut) {
    QWidget parent;
    TRecordingHost host;
    auto label = NewObject(otLabel);
    TAuControl* c = CreateObjectControl(*label, &host, {}, &parent);
    auto& record = std::get<TLabelRecord>(label->KindRecord);
    c->SetObjectText(u"Changed");
    EXPECT_EQ(record.Caption, u"New Label");
    for (int i = 0; i < 10; ++i) c->Fade()->Tick();
    EXPECT_EQ(c->Fade()->Displayed(), 0);
    c->Fade()->Tick(); // the turn
    EXPECT_EQ(record.Caption, u"Changed");
    EXPECT_EQ(host.Log, std::vector<std::string>{"fadeover"});
    for (int i = 0; i < 10; ++i) c->Fade()->Tick();
    EXPECT_EQ(c->Fade()->Displayed(), 100);

    // without fading the change shows at once
    auto still = NewObject(otShape);
    std::get<TShapeRecord>(still->KindRecord).FadeParam.Fade = false;
    TAuControl* s = CreateObjectControl(*still, &host, {}, &parent);
    s->SetObjectText(u"Now");
    EXPECT_EQ(std::get<TShapeRecord>(still->KindRecord).Caption, u"Now");
}

TEST(Controls, ObjectsSettleAtTheirNormalAlphaWithoutAFade) {
    QWidget parent;
    auto button = NewObject(otFadeButton);
    TAuControl* c = CreateObjectControl(*button, nullptr, {}, &parent);
    EXPECT_EQ(c->Fade()->Displayed(), 10);
    EXPECT_EQ(c->Fade()->Param.FadeTarget, 10);
}

TEST(Controls, MouseReportsReachTheHost) {
    QWidget parent;
    parent.resize(300, 300);
    TRecordingHost host;
    auto shape = NewObject(otShape, 0, 0, 100, 100);
    TAuControl* c = CreateObjectControl(*shape, &host, {}, &parent);
    parent.show();
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(c, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(host.Log, (std::vector<std::string>{"down", "up", "click"}));

    // a push button reports its click once, by its own signal
    host.Log.clear();
    auto button = NewObject(otStandardButton, 120, 0, 80, 25);
    TAuControl* b = CreateObjectControl(*button, &host, {}, &parent);
    QTest::mouseClick(b->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(std::count(host.Log.begin(), host.Log.end(), "click"), 1);
}

TEST(Controls, ScrollBarsOfTextKindsKeepVisibleArrowsInAColouredParent) {
    // a group box with white text on a light box, as the demo's notes have
    QWidget parent;
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    pal.setColor(QPalette::WindowText, Qt::white);
    parent.setPalette(pal);
    parent.resize(200, 200);
    parent.show();
    for (TObjectType kind : {otMemo, otRichText}) {
        SCOPED_TRACE(ObjectKindInfo(kind).TypeName);
        auto o = NewObject(kind, 0, 0, 160, 120);
        if (kind == otMemo)
            std::get<TMemoRecord>(o->KindRecord).ScrollBars = scroll::ssVertical;
        else
            std::get<TRichTextRecord>(o->KindRecord).ScrollBars = scroll::ssVertical;
        TAuControl* c = CreateObjectControl(*o, nullptr, {}, &parent);
        c->ApplyRecord();
        c->show();
        auto* area = c->findChild<QAbstractScrollArea*>();
        ASSERT_NE(area, nullptr);
        QScrollBar* bar = area->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        const QImage image = bar->grab().toImage();
        // the arrow at the top stands out as a dark glyph
        int darkest = 255;
        for (int y = 0; y < std::min(image.height(), bar->width()); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        EXPECT_LT(darkest, 128);
    }
}

TEST(Controls, AWordWrappedButtonWrapsItsCaption) {
    QWidget parent;
    auto button = NewObject(otStandardButton, 0, 0, 60, 50);
    auto& r = std::get<TStandardButtonRecord>(button->KindRecord);
    r.Caption = u"Start the &tour now";
    r.WordWrap = true;
    TAuControl* c = CreateObjectControl(*button, nullptr, {}, &parent);
    auto* label = c->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->text(), "Start the tour now");
    EXPECT_TRUE(c->findChild<QPushButton*>()->text().isEmpty());
}

TEST(Controls, OnlyAutoCheckMenuItemsChangeTheirMark) {
    std::vector<std::unique_ptr<TMenuItemData>> items;
    for (bool autoCheck : {false, true}) {
        auto& item = *items.emplace_back(std::make_unique<TMenuItemData>());
        item.Caption = autoCheck ? u"Auto" : u"Fixed";
        item.Checked = true;
        item.AutoCheck = autoCheck;
    }
    QMenu menu;
    int chosen = 0;
    FillMenu(menu, items, [&](const TMenuItemData&) { ++chosen; });
    ASSERT_EQ(menu.actions().size(), 2);
    for (QAction* a : menu.actions()) a->trigger();
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_FALSE(menu.actions()[1]->isChecked());
    EXPECT_EQ(chosen, 2);
}

TEST(Controls, DraggingASplitterResizesItsNeighbour) {
    QWidget parent;
    parent.resize(300, 200);
    auto panel = NewObject(otPanel, 0, 0, 300, 200);
    TAuControl* p = CreateObjectControl(*panel, nullptr, {}, &parent);
    auto& left = panel->AddChild(NewObject(otShape, 0, 0, 50, 10));
    left.Align = alLeft;
    auto& splitter = panel->AddChild(NewObject(otSplitter, 50, 0, 5, 10));
    splitter.Align = alLeft;
    auto& rest = panel->AddChild(NewObject(otMemo, 0, 0, 10, 10));
    rest.Align = alClient;
    for (TAuObject* o : {&left, &splitter, &rest}) CreateObjectControl(*o, nullptr, {}, p->ChildArea());
    p->RealignChildren();
    parent.show();
    TAuControl* bar = ControlOf(splitter);
    ASSERT_EQ(bar->geometry(), QRect(50, 0, 5, 200));
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 50));
    QTest::mouseMove(bar, QPoint(32, 50));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(32, 50));
    EXPECT_EQ(ControlOf(left)->width(), 80);
    EXPECT_EQ(ControlOf(rest)->x(), 85);
}

TEST(Controls, ANotebookTakesItsSheetsAsPagesWithTheirIcons) {
    QWidget parent;
    auto notebook = NewObject(otTabNotebook, 0, 0, 300, 200);
    std::get<TTabNotebookRecord>(notebook->KindRecord).DefaultActivePageIndex = 1;
    TAuControl* nb = CreateObjectControl(*notebook, nullptr, {}, &parent);
    for (int i = 0; i < 2; ++i) {
        auto& sheet = notebook->AddChild(NewObject(otTabSheet));
        auto& r = std::get<TTabSheetRecord>(sheet.KindRecord);
        r.Caption = i == 0 ? u"One" : u"Two";
        if (i == 0) {
            r.Icon.Kind = kPicturePng;
            EncodePng(Bitmap32(8, 8, 0xFF0000FF), r.Icon.Data);
        }
        CreateObjectControl(sheet, nullptr, {}, nb->ChildArea());
    }
    nb->ChildrenLoaded();
    auto* tabs = nb->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "One");
    EXPECT_FALSE(tabs->tabIcon(0).isNull());
    EXPECT_TRUE(tabs->tabIcon(1).isNull());
    EXPECT_EQ(tabs->currentIndex(), 1);

    // edited records show on the tabs at once
    auto& second = std::get<TTabSheetRecord>(notebook->Objects[1]->KindRecord);
    second.Caption = u"Zwei";
    second.Icon = std::get<TTabSheetRecord>(notebook->Objects[0]->KindRecord).Icon;
    ControlOf(*notebook->Objects[1])->ApplyRecord();
    EXPECT_EQ(tabs->tabText(1), "Zwei");
    EXPECT_FALSE(tabs->tabIcon(1).isNull());
    std::get<TTabNotebookRecord>(notebook->KindRecord).IconWidth = 24;
    nb->ApplyRecord();
    EXPECT_EQ(tabs->iconSize().width(), 24);
    EXPECT_EQ(tabs->tabIcon(1).availableSizes().value(0).width(), 24);
}

TEST(Controls, AlignedChildrenFillThePanelInOrder) {
    QWidget parent;
    auto panel = NewObject(otPanel, 0, 0, 200, 100);
    TAuControl* p = CreateObjectControl(*panel, nullptr, {}, &parent);
    auto& top = panel->AddChild(NewObject(otShape, 0, 0, 10, 20));
    top.Align = alTop;
    auto& client = panel->AddChild(NewObject(otMemo, 0, 0, 10, 10));
    client.Align = alClient;
    CreateObjectControl(top, nullptr, {}, p->ChildArea());
    CreateObjectControl(client, nullptr, {}, p->ChildArea());
    p->RealignChildren();
    EXPECT_EQ(ControlOf(top)->geometry(), QRect(0, 0, 200, 20));
    EXPECT_EQ(ControlOf(client)->geometry(), QRect(0, 20, 200, 80));
    p->RestackChildren(); // the memo is windowed: above the shape
    EXPECT_EQ(p->ChildArea()->children().last(), ControlOf(client));
}

// The panel keeps its painted background between paints; whatever changes its record, its size
// or its grid must show on the next paint.
TEST(Controls, APanelRepaintsItsBackgroundAfterEveryChange) {
    QWidget parent;
    auto panel = NewObject(otPanel, 0, 0, 160, 100);
    auto& r = std::get<TPanelRecord>(panel->KindRecord);
    r.Background.GradientStyle = gsTopBottom;
    r.Background.GradientColor = 0x804020;
    TControlView view;
    TAuControl* p = CreateObjectControl(*panel, nullptr, view, &parent);
    ASSERT_NE(p, nullptr);
    auto expectPainted = [&](const TGridStep* grid) {
        Bitmap32 expected(p->width(), p->height(), 0);
        PaintPanelBack(expected, r, nullptr, grid);
        const QImage shown = p->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, ToQImage(expected));
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"first paint", [] {}},
        {"colour", [&] { r.Color = 0x00A0FF; }},
        {"gradient", [&] { r.Background.GradientStyle = gsMiddleLeftRight; }},
        {"caption", [&] { p->SetObjectText(u"Welcome"); }},
        {"border", [&] { r.Background.Border = pbbFrame; }},
        {"size", [&] { p->resize(200, 130); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        expectPainted(nullptr);
        expectPainted(nullptr); // a second paint from what was kept
    }

    // the designer's grid belongs to the view, not the record
    TControlView grid;
    grid.PaintGrid = true;
    grid.GridX = 10;
    grid.GridY = 12;
    auto designed = NewObject(otPanel, 0, 0, 90, 70);
    std::get<TPanelRecord>(designed->KindRecord) = r;
    p = CreateObjectControl(*designed, nullptr, grid, &parent);
    ASSERT_NE(p, nullptr);
    TGridStep step{10, 12};
    expectPainted(&step);
}

// A stored picture whose bytes do not decode is reported once with the picture read site code,
// however often its object is painted or made again, and shows nothing.
TEST(Controls, APictureThatDoesNotDecodeIsReportedOnce) {
    struct Case {
        const char* name;
        TObjectType kind;
        std::function<void(TAuObject&, const TPicture&)> set;
    };
    const Case cases[] = {
        {"image", otImage,
         [](TAuObject& o, const TPicture& p) { std::get<TImageRecord>(o.KindRecord).Picture = p; }},
        {"shape", otShape,
         [](TAuObject& o, const TPicture& p) { std::get<TShapeRecord>(o.KindRecord).Picture = p; }},
        {"image button", otImageButton,
         [](TAuObject& o, const TPicture& p) {
             std::get<TImageButtonRecord>(o.KindRecord).Image = p;
         }},
        {"panel", otPanel,
         [](TAuObject& o, const TPicture& p) {
             std::get<TPanelRecord>(o.KindRecord).Background.Picture = p;
         }},
        {"label texture", otLabel,
         [](TAuObject& o, const TPicture& p) {
             auto& texture = std::get<TLabelRecord>(o.KindRecord).Effect.Texture;
             texture.Enabled = true;
             texture.Picture = p;
         }},
    };
    uint8_t garbage = 0xA0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TRecordingMessages messages;
        // bytes of its own for each case: a picture already reported stays quiet
        const TPicture picture{kPicturePng, std::vector<uint8_t>(40, garbage++)};
        auto o = NewObject(c.kind);
        c.set(*o, picture);
        for (int made = 0; made < 2; ++made) {
            QWidget parent;
            TAuControl* control = CreateObjectControl(*o, nullptr, {}, &parent);
            ASSERT_NE(control, nullptr);
            control->show();
            for (int paint = 0; paint < 3; ++paint)
                control->grab();
            control->resize(control->width() + 7, control->height() + 3);
            control->grab();
        }
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Caption, "Error");
        EXPECT_EQ(messages.Messages[0].Text, "Not a PNG file (Error Code: 0/5206).");
    }
}

} // namespace
} // namespace vl
