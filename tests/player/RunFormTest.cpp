/*
 * Tests for the running form window, driven the way the player drives it. Each test builds forms
 * into the shared project through the fixture's AddForm, which stores each form body and returns
 * its index. It then loads a form into a TAutoRunForm bound to a TRunSession and drives it with Qt
 * events or direct calls. The recording shell collects the first parameter of each visit-website
 * action, so results are read from Shell.Files. Page switches and closes land only after the
 * current event, so those tests wait in the event loop with WaitFor.
 */
#include "player/RunForm.h"

#include "app/AppState.h"
#include "model/Project.h"
#include "objects/controls/QtBridge.h"
#include "player/FormPlacement.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace vl {
namespace {

// ShellExecute stores only the file name and reports success. A test's expected list is therefore
// the Param1 texts of the visit-website actions, in the order they ran.
class TRecordingShell : public IShell {
public:
    std::vector<std::string> Files;
    bool ShellExecute(std::u16string_view, const std::string& fileName, std::u16string_view,
                      const std::string&, int) override {
        Files.push_back(fileName);
        return true;
    }
};

// Both calls do nothing, so a session can be built without any audio playing.
class TSilentSound : public ISoundService {
public:
    void PlaySound(int, const std::string&, bool) override {}
    void StopSound(int) override {}
};

// The default empty param1 suits commands that take no parameter, such as ctExit and ctClosePage.
void AddAction(TAuActions& list, TCommandType command, std::u16string param1 = {}) {
    TAuAction& a = list.Add();
    a.Command = command;
    a.Param1 = std::move(param1);
}

// Returns a reference to the child just added, so callers can attach event actions or set record
// fields on it.
TAuObject& AddObject(TAuObject& parent, TObjectType kind, std::u16string name, int left, int top,
                     int width, int height) {
    return parent.AddChild(test::PlainObject(kind, std::move(name), left, top, width, height));
}

// Runs the event loop until done or about two seconds have passed.
template <class F> bool WaitFor(F done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000) QTest::qWait(5);
    // Calls done() once more instead of returning true, so a timeout yields false and the caller's
    // assertion fails.
    return done();
}

// Project() and AppState() return the same objects in every test, so the fixture resets both
// before and after each test.
class RunForm : public ::testing::Test {
protected:
    void SetUp() override {
        Project().ResetProject(false);
        AppState() = TAppState{};
        // An empty fade wait lets every fade-in step run at once instead of pausing between steps.
        TAutoRunForm::SetFadeWait([](int) {});
    }
    void TearDown() override {
        // Both hooks are cleared here because the observers that tests set capture their locals by
        // reference.
        TAutoRunForm::SetFadeWait({});
        TAutoRunForm::SetFadeObserver({});
        Project().ResetProject(false);
        AppState() = TAppState{};
    }
    // Turns fading off, lets build fill the form, then stores its body in a new project entry. For
    // example, the first call returns 0 and the second returns 1.
    int AddForm(const std::u16string& name, const std::function<void(TFormState&)>& build) {
        TFormState form;
        form.InitForm(name);
        form.FormFade = false;
        build(form);
        auto& entry = *Project().Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = name;
        // EXPECT rather than ASSERT, because this helper returns a value and a fatal assertion
        // cannot be used in it.
        EXPECT_TRUE(Project().StoreFormBody(form, entry));
        return int(Project().Forms.size()) - 1;
    }

    TRecordingShell Shell;
    TSilentSound Sound;
    test::TRecordingMessages Messages;
    // Declared after Shell, Sound and Messages, so those members are constructed before the
    // session that takes them.
    TRunSession Session{Project(), AppState(), Shell, Sound, Messages};
};

TEST_F(RunForm, FadesInToItsAlphaInSteps) {
    struct Case {
        int Alpha, Step;
    };
    // Two fades in steps of 10, one to full alpha and one to 40, and one case with step 0.
    for (Case c : {Case{100, 10}, Case{40, 10}, Case{100, 0}}) {
        // Packs both numbers into one trace value, for example alpha 100 with step 10 gives
        // 100010.
        SCOPED_TRACE(c.Alpha * 1000 + c.Step);
        std::vector<int> shown;
        TAutoRunForm::SetFadeObserver([&](int a) { shown.push_back(a); });
        TAutoRunForm form(Session);
        form.Form().FormFade = true;
        form.Form().FormAlpha = c.Alpha;
        form.Form().FormFadeInStep = c.Step;
        form.DoFadeIn();
        // The observer first sees 0, because the fade starts fully transparent; after that come
        // exactly the steps FormFadeInAlphas lists.
        std::vector<int> expected = {0};
        for (int a : FormFadeInAlphas(c.Alpha, c.Step)) expected.push_back(a);
        EXPECT_EQ(shown, expected);
        // The percentage alpha is scaled to 0..255 with integer division: 100 gives 255 and 40
        // gives 102.
        EXPECT_EQ(form.AlphaValue(), c.Alpha * 255 / 100);
    }
}

// The stored 416x339 is the whole window. The client area comes out as 400x300, so this border
// adds 16 by 39.
TEST_F(RunForm, PlacesItselfOnTheScreenAndKeepsStoredSizesAsWholeWindows) {
    AddForm(u"A", [](TFormState& f) {
        f.Width = 416;
        f.Height = 339;
        f.FormPosition = fpRightBottomCorner;
        f.FormPositionMargin = 7;
    });
    TAutoRunForm form(Session);
    ASSERT_TRUE(form.LoadProjectForm(0, false));
    EXPECT_EQ(form.size(), QSize(400, 300));
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The corner position subtracts the whole window and the margin from the screen edge. On a
    // 1920-wide screen the left edge is 1920-416-7 = 1497.
    EXPECT_EQ(form.pos(), QPoint(screen.right() + 1 - 416 - 7, screen.bottom() + 1 - 339 - 7));
}

TEST_F(RunForm, AStoredSizeIsHeldWithinTheWorkAreaAndAboveAMinimum) {
    struct Case {
        int Width, Height;
    };
    for (Case c :
         {Case{20000, 20000}, Case{INT_MAX, INT_MAX}, Case{-500, -500}, Case{INT_MIN, 0}}) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        // Clears the forms of the previous case, so indexes 0 and 1 refer to this case's two
        // forms.
        Project().ResetProject(false);
        // Border 0 and border 2 give different frame extents, so the limit is checked both with
        // and without a frame.
        for (uint8_t border : {uint8_t(0), uint8_t(2)})
            AddForm(u"A", [&](TFormState& f) {
                f.BorderStyle = border;
                f.Width = c.Width;
                f.Height = c.Height;
            });
        for (int index : {0, 1}) {
            TAutoRunForm form(Session);
            form.LoadProjectForm(index, false);
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            // Adds the frame back to the client size, because the work-area limit applies to the
            // whole window.
            const QSize whole = form.size() + TAutoRunForm::FrameExtent(form.Form().BorderStyle);
            EXPECT_LE(whole.width(), area.width());
            EXPECT_LE(whole.height(), area.height());
            EXPECT_GE(form.width(), kMinFormWidth);
            EXPECT_GE(form.height(), kMinFormHeight);
        }
    }
}

TEST_F(RunForm, ARenderedFormIsHeldToItsOwnArea) {
    AddForm(u"A", [](TFormState& f) {
        f.BorderStyle = 0;
        f.Width = f.Height = 20000;
    });
    TAutoRunForm form(Session);
    // Set before loading, so the 20000x20000 borderless form is cut to exactly this 1200x900 area.
    form.HoldArea = QRect(0, 0, 1200, 900);
    form.LoadProjectForm(0, false);
    EXPECT_EQ(form.size(), QSize(1200, 900));
}

// Objects past the form's budget for painted images stay unpainted; the background always paints.
TEST_F(RunForm, ObjectsPastThePaintBudgetStayUnpainted) {
    AddForm(u"A", [](TFormState& f) {
        f.BorderStyle = 0;
        f.Width = 300;
        f.Height = 100;
        // Colours put red in the low byte, as the pixel checks show: the shapes' 0x0000FF paints
        // as pure red and the panel's 0x00FF00 as green.
        std::get<TPanelRecord>(f.PanelObject.KindRecord).Color = 0x00FF00;
        for (int i = 0; i < 3; ++i) {
            auto& shape = AddObject(f.PanelObject, otShape, u"Shape" + std::u16string(1, u'1' + i),
                                    100 * i, 0, 100, 100);
            auto& r = std::get<TShapeRecord>(shape.KindRecord);
            r.Color = 0x0000FF;
            r.BorderWidth = 0;
        }
    });
    TControlView view;
    // 2*100*100 = 20000 pixels covers the first two 100x100 shapes. The third, at x 200..300,
    // exceeds the budget, so point (250,50) shows the green panel.
    view.Budget = std::make_shared<TPaintBudget>(2 * 100 * 100);
    TAutoRunForm form(Session, view);
    form.LoadProjectForm(0, false);
    const QImage image = form.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(250, 50), QColor(0, 255, 0));
    // Even after the skipped shape, the budget's count never passes its limit.
    EXPECT_LE(form.View().Budget->Used(), form.View().Budget->Limit());
}

TEST_F(RunForm, StoringALiveFormTakesItsWindowAndObjectsAsTheyAreNow) {
    AddForm(u"A", [](TFormState& f) {
        f.Width = 416;
        f.Height = 339;
        AddObject(f.PanelObject, otShape, u"Shape1", 10, 20, 30, 40);
    });
    TAutoRunForm form(Session);
    ASSERT_TRUE(form.LoadProjectForm(0, false));
    // The window and the control are changed directly, with nothing written back to the form
    // record.
    form.resize(500, 250);
    ControlOf(*form.PanelObject().Objects[0])->setGeometry(60, 70, 80, 90);

    // the one commit the designer uses, with no save step of the window's own before it
    TFormData& entry = *Project().Forms[0];
    ASSERT_TRUE(Project().StoreFormBody(form.Form(), entry));
    TFormState stored;
    // Rewinds the stream that StoreFormBody just wrote, before reading it back.
    entry.FormInfoData->Seek(0);
    ASSERT_TRUE(ReadFormStream(*entry.FormInfoData, stored, false));
    // The 500x250 client area is stored as a whole window, adding the 16x39 frame: 516x289.
    EXPECT_EQ(QSize(stored.Width, stored.Height), QSize(516, 289));
    const TAuObject& shape = *stored.PanelObject.Objects[0];
    EXPECT_EQ(QRect(shape.Left, shape.Top, shape.Width, shape.Height), QRect(60, 70, 80, 90));
}

TEST_F(RunForm, ClosesOnceWhenTwoRequestsCome) {
    AddForm(u"A", [](TFormState& f) { AddAction(f.OnCloseActions, ctVisitWebsite, u"closed"); });
    TAutoRunForm form(Session);
    form.LoadProjectForm(0, false);
    form.show();
    // A close timer and a direct close overlap, and a third close follows after 50 ms.
    form.StartCloseTimer();
    form.close();
    QTest::qWait(50);
    form.close();
    // The on-close actions ran exactly once for all three requests.
    EXPECT_EQ(Shell.Files, std::vector<std::string>{"closed"});
    EXPECT_TRUE(form.CloseEvented);
}

TEST_F(RunForm, APageSwitchKeepsTheWindowAndReplacesTheContent) {
    AddForm(u"First", [](TFormState& f) {
        f.BorderStyle = 1;
        f.Width = 516;
        f.Height = 439;
        f.MenuItems.push_back(std::make_unique<TMenuItemData>());
        f.MenuItems.back()->Caption = u"File";
        AddAction(f.OnCloseActions, ctVisitWebsite, u"first closes");
        f.StatusPanels.push_back({0, u"one", 50});
        AddObject(f.PanelObject, otShape, u"Old", 0, 0, 50, 50);
    });
    AddForm(u"Second", [](TFormState& f) {
        // The second form's border style and size are ignored by the switch, which the checks on
        // size and BorderStyle below confirm.
        f.BorderStyle = 2;
        f.Width = 900;
        f.Height = 700;
        AddAction(f.OnCloseActions, ctVisitWebsite, u"second closes");
        f.StatusPanels.push_back({0, u"a", 50});
        f.StatusPanels.push_back({0, u"b", 50});
        AddObject(f.PanelObject, otLabel, u"New", 0, 0, 50, 50);
    });
    TAutoRunForm form(Session);
    form.LoadProjectForm(0, false);
    form.show();
    form.GoToPage(1);
    // GoToPage only queues the switch, so the test waits for FormIndex to change.
    ASSERT_TRUE(WaitFor([&] { return form.FormIndex == 1; }));
    EXPECT_EQ(form.windowTitle(), "Second");
    // Still the first form's client area: 516x439 less the 16x39 frame.
    EXPECT_EQ(form.size(), QSize(500, 400));
    EXPECT_EQ(form.Form().BorderStyle, 1);
    // The one menu is still the first form's "File", because the second form has no menu items.
    EXPECT_EQ(form.menuBar()->actions().size(), 1);
    EXPECT_EQ(form.StatusPanelCount(), 2);
    ASSERT_EQ(form.PanelObject().Objects.size(), 1u);
    EXPECT_EQ(form.PanelObject().Objects[0]->ObjectName, u"New");
    EXPECT_NE(ControlOf(*form.PanelObject().Objects[0]), nullptr);
    form.close();
    // Only the first form's on-close action reaches the shell when the switched window closes.
    EXPECT_EQ(Shell.Files, std::vector<std::string>{"first closes"});
}

TEST_F(RunForm, TheStatusBarShowsOnlyWhileTheFormHasPanels) {
    AddForm(u"Plain", [](TFormState& f) { AddObject(f.PanelObject, otShape, u"S", 0, 0, 50, 50); });
    AddForm(u"Panels", [](TFormState& f) { f.StatusPanels.push_back({0, u"one", 50}); });
    TAutoRunForm form(Session);
    // Only a direct child counts, so a status bar nested deeper inside the form is not picked up.
    auto bar = [&] { return form.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly); };
    form.LoadProjectForm(0, false);
    form.show();
    // Before any panels exist, the bar is either absent or hidden.
    EXPECT_TRUE(!bar() || !bar()->isVisible());
    form.GoToPage(1);
    ASSERT_TRUE(WaitFor([&] { return form.FormIndex == 1; }));
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(form.StatusPanelCount(), 1);
    form.GoToPage(0);
    ASSERT_TRUE(WaitFor([&] { return form.FormIndex == 0; }));
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(form.StatusPanelCount(), 0);
    form.close();
}

TEST_F(RunForm, AModalFormClosesByItselfAfterItsTime) {
    int index = AddForm(u"Splash", [](TFormState&) {});
    QElapsedTimer clock;
    clock.start();
    // The modal call returns only after the form has closed, so the elapsed time measures the 300
    // ms wait.
    auto form = TAutoRunForm::ShowProjectForm(Session, index, 1, true, 300);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Closed);
    EXPECT_GE(clock.elapsed(), 250); // not at once; coarse timers may fire a little early
    EXPECT_TRUE(form->IsModal());

    // 100 ms or less never closes it: a key does
    clock.restart();
    // The key is sent at 400 ms, while the modal call is still running; it goes to any visible run
    // form, since the test holds no pointer to it yet.
    QTimer::singleShot(400, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TAutoRunForm*>(w); f && f->isVisible())
                QTest::keyClick(f, Qt::Key_A);
    });
    form = TAutoRunForm::ShowProjectForm(Session, index, 1, true, 100);
    // At least 350 ms passed, which shows the 100 ms form waited for the key instead of closing by
    // time.
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_TRUE(form->Closed);
}

TEST_F(RunForm, AClickRunsTheObjectsActionsAndClosesAnAnyKeyForm) {
    AddForm(u"A", [](TFormState& f) {
        TAuObject& shape = AddObject(f.PanelObject, otShape, u"Shape", 10, 10, 100, 100);
        AddAction(shape.OnClickActions, ctVisitWebsite, u"clicked");
    });
    TAutoRunForm form(Session);
    form.LoadProjectForm(0, false);
    // Set after loading, so loading cannot reset it.
    form.AnyKeyClose = true;
    form.show();
    QTest::mouseClick(ControlOf(*form.PanelObject().Objects[0]), Qt::LeftButton, {}, {50, 50});
    EXPECT_EQ(Shell.Files, std::vector<std::string>{"clicked"});
    // The click's actions run at once, but the close comes later, so the test waits for Closed.
    EXPECT_TRUE(WaitFor([&] { return form.Closed; }));
}

TEST_F(RunForm, ActionsPagesAndLinksReachTheShellOfTheFormsOwnSession) {
    AddForm(u"A", [](TFormState& f) {
        TAuObject& shape = AddObject(f.PanelObject, otShape, u"Shape", 0, 0, 50, 50);
        AddAction(shape.OnClickActions, ctVisitWebsite, u"clicked");
        AddAction(shape.OnClickActions, ctShowPage, u"Page");
        AddObject(f.PanelObject, otFlashPlayer, u"Flash", 60, 0, 200, 100);
    });
    int page = AddForm(
        u"Page", [](TFormState& f) { AddAction(f.OnShowActions, ctVisitWebsite, u"page shown"); });
    // a second session beside the fixture's, as a preview would have
    TRecordingShell preview;
    // This session's shell is preview. Every expectation below is checked against it, and the
    // fixture's Shell must stay empty.
    TRunSession session{Project(), AppState(), preview, Sound, Messages};
    TAutoRunForm form(session);
    form.LoadProjectForm(0, false);
    form.show();
    QTest::mouseClick(ControlOf(*form.PanelObject().Objects[0]), Qt::LeftButton, {}, {25, 25});
    // Clicks the label inside the flash object's control, which opens a fixed page through the
    // same shell.
    QTest::mouseClick(ControlOf(*form.PanelObject().Objects[1])->findChild<QLabel*>(),
                      Qt::LeftButton);
    const std::vector<std::string> opened = {
        "clicked", "page shown", "https://www.adobe.com/products/flashplayer/end-of-life.html"};
    EXPECT_EQ(preview.Files, opened);
    EXPECT_TRUE(Shell.Files.empty());

    QPointer<TAutoRunForm> pageForm;
    // ctShowPage opened the page as a separate top-level window, so it is found by its FormIndex.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TAutoRunForm*>(w); f && f->FormIndex == page) pageForm = f;
    ASSERT_FALSE(pageForm.isNull());
    // The opened page shares the very session object of the form that opened it, compared by
    // address.
    EXPECT_EQ(&pageForm->Session(), &session);
    pageForm->close();
    // The QPointer turns null once the closed page is deleted, which happens later in the event
    // loop.
    EXPECT_TRUE(WaitFor([&] { return pageForm.isNull(); }));
}

TEST_F(RunForm, TheMouseMovesAFadingObjectsAlpha) {
    AddForm(u"A", [](TFormState& f) {
        TAuObject& button = AddObject(f.PanelObject, otFadeButton, u"Button", 10, 10, 100, 40);
        (void)button;
        TAuObject& off = AddObject(f.PanelObject, otFadeButton, u"Disabled", 10, 60, 100, 40);
        off.Enable = false;
    });
    TAutoRunForm form(Session);
    form.LoadProjectForm(0, false);
    form.show();
    TAuObject& button = *form.PanelObject().Objects[0];
    TFadeMachine& fade = *ControlOf(button)->Fade();
    // Enter, press, release and leave move the target through 50, 30, 50 and back to 10.
    form.ObjectMouseEnter(button);
    EXPECT_EQ(fade.Param.FadeTarget, 50);
    form.ObjectMouseDown(button, {});
    EXPECT_EQ(fade.Param.FadeTarget, 30);
    form.ObjectMouseUp(button);
    EXPECT_EQ(fade.Param.FadeTarget, 50);
    form.ObjectMouseLeave(button);
    EXPECT_EQ(fade.Param.FadeTarget, 10);

    TAuObject& disabled = *form.PanelObject().Objects[1];
    TFadeMachine& still = *ControlOf(disabled)->Fade();
    form.ObjectMouseEnter(disabled);
    // A disabled object ignores the pointer, so its target stays at 10.
    EXPECT_EQ(still.Param.FadeTarget, 10);
}

TEST_F(RunForm, AButtonThatOpenedAModalPageLosesItsHoverWhenThePointerLeftMeanwhile) {
    AddForm(u"Main", [](TFormState& f) {
        f.BorderStyle = 0;
        f.FormPosition = fpLeftTopCorner;
        TAuObject& button = AddObject(f.PanelObject, otFadeButton, u"Button", 10, 10, 100, 40);
        AddAction(button.OnClickActions, ctShowPageModal, u"Page");
    });
    AddForm(u"Page", [](TFormState& f) {
        f.BorderStyle = 0;
        f.Width = 200;
        f.Height = 150;
        f.FormPosition = fpRightBottomCorner;
    });
    TAutoRunForm form(Session);
    form.LoadProjectForm(0, false);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TAuObject& button = *form.PanelObject().Objects[0];
    TAuControl* control = ControlOf(button);
    // Puts the real cursor inside the button and waits until the control reports hover.
    QCursor::setPos(control->mapToGlobal(QPoint(50, 20)));
    ASSERT_TRUE(WaitFor([&] { return control->IsMouseOver; }));

    // while the page is up the pointer moves onto it, then the page closes
    QTimer::singleShot(100, [] {
        QWidget* page = QApplication::activeModalWidget();
        ASSERT_NE(page, nullptr);
        QCursor::setPos(page->geometry().center());
        QTimer::singleShot(100, page, [page] { page->close(); });
    });
    // Blocks until the modal page closes.
    form.ObjectClick(button);
    EXPECT_TRUE(WaitFor([&] { return !control->IsMouseOver; }));
    // Once the hover is gone, the fade heads back to the button's normal alpha.
    EXPECT_EQ(control->Fade()->Param.FadeTarget, control->Fade()->Param.NormalAlpha);
}

TEST_F(RunForm, ATransparentColourLetsTheDesktopThrough) {
    AddForm(u"A", [](TFormState& f) {
        f.BorderStyle = 0;
        f.TransparentColor = true;
        // The transparent colour equals the panel colour, so only the shape, from 20 to 80, stays
        // in the window mask.
        f.TransparentColorValue = 0x00FF00;
        std::get<TPanelRecord>(f.PanelObject.KindRecord).Color = 0x00FF00;
        AddObject(f.PanelObject, otShape, u"Shape", 20, 20, 60, 60);
    });
    TAutoRunForm form(Session);
    form.LoadProjectForm(0, false);
    form.show();
    // The mask is applied after showing, so the test waits for it.
    ASSERT_TRUE(WaitFor([&] { return !form.mask().isEmpty(); }));
    EXPECT_FALSE(form.mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(form.mask().contains(QPoint(50, 50)));
}

TEST_F(RunForm, SetTextReachesObjectsAndStatusPanels) {
    AddForm(u"A", [](TFormState& f) {
        f.StatusPanels.push_back({0, u"one", 50});
        auto& text = AddObject(f.PanelObject, otSimpleText, u"Caption", 0, 0, 50, 20);
        (void)text;
        TAuObject& shape = AddObject(f.PanelObject, otShape, u"Shape", 0, 30, 50, 50);
        TAuAction& a = shape.OnClickActions.Add();
        a.Command = ctSetObjectText;
        a.Param1 = u"status";
        // StatusPanelName(0) names the first status panel as an action target, alongside the
        // object named "Caption".
        a.Param2 = StatusPanelName(0);
        TAuAction& b = shape.OnClickActions.Add();
        b.Command = ctSetObjectText;
        b.Param1 = u"caption";
        b.Param2 = u"Caption";
    });
    TAutoRunForm form(Session);
    form.LoadProjectForm(0, false);
    form.show();
    // Objects[1] is the shape that holds both set-text actions.
    form.ObjectClick(*form.PanelObject().Objects[1]);
    EXPECT_EQ(form.Form().StatusPanels[0].Text, u"status");
    EXPECT_EQ(std::get<TSimpleTextRecord>(form.PanelObject().Objects[0]->KindRecord).Caption,
              u"caption");
}

// Message boxes that keep the event loop running while they are up, as real ones do.
class TWaitingMessages : public IMessageService {
public:
    // Installs itself as the message service and keeps the previous one, which the destructor
    // restores.
    TWaitingMessages() { FPrevious = SetMessageService(this); }
    ~TWaitingMessages() override { SetMessageService(FPrevious); }
    TModalResult ShowMessage(std::u16string_view text, std::u16string_view, TMsgIcon,
                             TMsgButtons) override {
        Texts.emplace_back(text);
        // Runs the event loop for 60 ms while the message is up, so queued work such as a page
        // switch or a close gets a chance to run too early.
        QTest::qWait(60);
        return TModalResult::mrOk;
    }
    std::vector<std::u16string> Texts;

private:
    IMessageService* FPrevious;
};

TEST_F(RunForm, APageSwitchWaitsForTheListThatAskedForIt) {
    TWaitingMessages messages;
    TRunSession session{Project(), AppState(), Shell, Sound, messages};
    AddForm(u"First", [](TFormState& f) {
        TAuObject& panel = AddObject(f.PanelObject, otPanel, u"Panel", 0, 0, 200, 150);
        AddAction(panel.OnMouseDownActions, ctVisitWebsite, u"down");
        AddAction(panel.OnClickActions, ctGoToPage, u"Second");
        AddAction(panel.OnClickActions, ctShowMessage, u"still here");
        AddAction(panel.OnClickActions, ctVisitWebsite, u"after the message");
    });
    AddForm(u"Second", [](TFormState& f) {
        AddObject(f.PanelObject, otShape, u"New", 0, 0, 50, 50);
    });
    TAutoRunForm form(session);
    form.LoadProjectForm(0, false);
    form.show();
    QWidget* background = ControlOf(*form.PanelObject().Objects[0])->ChildArea();
    // One click on the panel's child area fires its mouse-down list and then its click list.
    QTest::mouseClick(background, Qt::LeftButton, {}, {100, 100});
    // the mouse is reported once, the list runs to its end on the old page, then the page goes
    EXPECT_EQ(Shell.Files, (std::vector<std::string>{"down", "after the message"}));
    EXPECT_EQ(messages.Texts, std::vector<std::u16string>{u"still here"});
    // The page switch, asked for first in the list, happens only after the whole list has
    // finished.
    EXPECT_TRUE(WaitFor([&] { return form.FormIndex == 1; }));
    EXPECT_EQ(form.PanelObject().Objects[0]->ObjectName, u"New");
}

TEST_F(RunForm, APageClosedByItsOwnMenuGoesOnceTheMenuIsDone) {
    TWaitingMessages messages;
    TRunSession session{Project(), AppState(), Shell, Sound, messages};
    AddForm(u"Main", [](TFormState&) {});
    int page = AddForm(u"Page", [](TFormState& f) {
        TAuActions list;
        AddAction(list, ctClosePage);
        AddAction(list, ctShowMessage, u"bye");
        auto& item = *f.MenuItems.emplace_back(std::make_unique<TMenuItemData>());
        item.Caption = u"Close";
        // A menu item's actions are kept encoded in its Hint.
        ASSERT_TRUE(EncodeActionText(u"", list, item.Hint));
    });
    // Shown without the modal flag, so the call returns nullptr and the form is found among the
    // top-level windows.
    EXPECT_EQ(TAutoRunForm::ShowProjectForm(session, page, 0, false, 0), nullptr); // modeless
    QPointer<TAutoRunForm> form;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TAutoRunForm*>(w); f && f->FormIndex == page) form = f;
    ASSERT_FALSE(form.isNull());
    form->menuBar()->actions().at(0)->trigger();
    // The message after ctClosePage still shows, because the close waits until the menu's list is
    // done.
    EXPECT_EQ(messages.Texts, std::vector<std::u16string>{u"bye"});
    EXPECT_TRUE(WaitFor([&] { return form.isNull(); })); // closed in the message, freed after
}

TEST_F(RunForm, ADoubleClickIsOneClickAndOneDoubleClick) {
    AddForm(u"A", [](TFormState& f) {
        TAuObject& shape = AddObject(f.PanelObject, otShape, u"Shape", 0, 0, 80, 80);
        AddAction(shape.OnClickActions, ctVisitWebsite, u"click");
        AddAction(shape.OnDblClickActions, ctVisitWebsite, u"double");
        TAuObject& off = AddObject(f.PanelObject, otShape, u"Off", 100, 0, 80, 80);
        off.Enable = false;
        AddAction(off.OnClickActions, ctVisitWebsite, u"disabled click");
    });
    TAutoRunForm form(Session);
    form.LoadProjectForm(0, false);
    form.show();
    // as the window system sends one: press, release, then the second press as a double click
    QWidget* shape = ControlOf(*form.PanelObject().Objects[0]);
    // mouseClick followed by mouseDClick gives the press, release, double-click sequence.
    QTest::mouseClick(shape, Qt::LeftButton, {}, {40, 40});
    QTest::mouseDClick(shape, Qt::LeftButton, {}, {40, 40});
    QTest::mouseClick(ControlOf(*form.PanelObject().Objects[1]), Qt::LeftButton, {}, {40, 40});
    // Counts are used because the order of the two entries is not checked.
    EXPECT_EQ(std::count(Shell.Files.begin(), Shell.Files.end(), "click"), 1);
    EXPECT_EQ(std::count(Shell.Files.begin(), Shell.Files.end(), "double"), 1);
    EXPECT_EQ(std::count(Shell.Files.begin(), Shell.Files.end(), "disabled click"), 0);
}

TEST_F(RunForm, AnExitActionClosesTheMainForm) {
    AddForm(u"A", [](TFormState& f) {
        TAuObject& shape = AddObject(f.PanelObject, otShape, u"Shape", 0, 0, 50, 50);
        AddAction(shape.OnClickActions, ctExit);
        AddAction(shape.OnClickActions, ctVisitWebsite, u"never");
    });
    auto form = std::make_unique<TAutoRunForm>(Session);
    // ctExit acts on the main form, so this form is registered as main before loading.
    TAutoRunForm::SetMainForm(form.get());
    form->LoadProjectForm(0, false);
    form->show();
    form->ObjectClick(*form->PanelObject().Objects[0]);
    // The exit request is set at once, and the action after ctExit never runs.
    EXPECT_TRUE(AppState().ExitRequest);
    EXPECT_TRUE(WaitFor([&] { return form->Closed; }));
    EXPECT_TRUE(Shell.Files.empty());
    // Unregisters the form before the unique_ptr deletes it, so no later test sees it as the main
    // form.
    TAutoRunForm::SetMainForm(nullptr);
}

} // namespace
} // namespace vl
