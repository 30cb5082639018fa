#include "app/AppState.h"
#include "gfx/Pictures.h"
#include "model/Utf16.h"
#include "objects/controls/ControlFactory.h"
#include "objects/controls/MediaControls.h"
#include "objects/modules/Modules.h"
#include "support/MediaSamples.h"
#include "support/PulseServer.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace vl {
namespace {

class TRecordingShell : public IShell {
public:
    std::vector<std::string> Calls;
    bool ShellExecute(std::u16string_view verb, const std::string& fileName, std::u16string_view,
                      const std::string&, int) override {
        Calls.push_back(ToUtf8(verb) + " " + fileName);
        return true;
    }
};

template <class F> bool WaitFor(F done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QTest::qWait(10);
    return done();
}

class MediaControls : public ::testing::Test {
protected:
    void SetUp() override {
        AppState() = TAppState{};
        AppState().ExeFolder = Dir.Path(); // the player's folder holds the media
    }
    void TearDown() override { AppState() = TAppState{}; }
    std::unique_ptr<TAuObject> Object(TObjectType kind, int width = 300, int height = 200) {
        auto o = std::make_unique<TAuObject>();
        o->ObjectType = kind;
        o->KindRecord = MakeKindRecord(kind);
        o->Width = width;
        o->Height = height;
        return o;
    }
    test::TTempDir Dir;
    QWidget Parent;
};

// Playback needs a sound device; the suite brings its own.
class MediaPlayback : public MediaControls {
protected:
    static void SetUpTestSuite() { Pulse = new test::TPulseServer; }
    static void TearDownTestSuite() {
        delete Pulse;
        Pulse = nullptr;
    }
    void SetUp() override {
        if (!Pulse->Running()) GTEST_SKIP() << "no pulseaudio to play into";
        MediaControls::SetUp();
    }
    static test::TPulseServer* Pulse;
};
test::TPulseServer* MediaPlayback::Pulse = nullptr;

TEST_F(MediaPlayback, AMediaPlayerPlaysAToneToItsEndAndStartsAgain) {
    ASSERT_TRUE(test::WriteWholeFile(Dir.Path() + "/tone.wav", test::MakeToneWav(300)));
    auto o = Object(otMediaPlayer);
    std::get<TMediaPlayerRecord>(o->KindRecord).MediaFile = u"\\tone.wav";
    TAuControl* c = CreateObjectControl(*o, nullptr, {}, &Parent);
    EXPECT_FALSE(ModuleLoaded("web"));
    c->StartAfterShow();
    const TMediaPlayerLogic* logic = MediaPlayerLogicOf(*c);
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(ModuleLoaded("multimedia"));
    ASSERT_FALSE(logic->Error);
    EXPECT_TRUE(WaitFor([&] { return logic->SliderMax > 0; }));
    int64_t highest = 0;
    bool restarted = false;
    WaitFor([&] {
        const int64_t pos = logic->SliderPosition;
        if (pos < highest && highest > 100) restarted = true;
        highest = std::max(highest, pos);
        return restarted;
    }, 6000);
    EXPECT_TRUE(restarted) << "highest position " << highest;
    EXPECT_FALSE(logic->Error);
}

TEST_F(MediaPlayback, AMediaFileThatIsNotMediaLeavesTheErrorState) {
    ASSERT_TRUE(test::WriteWholeFile(Dir.Path() + "/noise.wav", {1, 2, 3, 4, 5}));
    auto o = Object(otMediaPlayer);
    std::get<TMediaPlayerRecord>(o->KindRecord).MediaFile = u"\\noise.wav";
    TAuControl* c = CreateObjectControl(*o, nullptr, {}, &Parent);
    c->StartAfterShow();
    const TMediaPlayerLogic* logic = MediaPlayerLogicOf(*c);
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(WaitFor([&] { return logic->Error; }));
}

TEST_F(MediaControls, APdfReaderShowsPageOne) {
    ASSERT_TRUE(test::WriteWholeFile(Dir.Path() + "/doc.pdf", test::MakeRedPagePdf()));
    auto o = Object(otPDFReader, 300, 400);
    std::get<TPDFReaderRecord>(o->KindRecord).FileName = u"\\doc.pdf";
    TAuControl* c = CreateObjectControl(*o, nullptr, {}, &Parent);
    ASSERT_NE(MediaViewOf(*c), nullptr);
    Parent.resize(400, 500);
    Parent.show();
    // the upper half of the page is red
    EXPECT_TRUE(WaitFor([&] {
        QImage shot = c->grab().toImage();
        return shot.pixelColor(150, 60) == QColor(255, 0, 0);
    }));
}

TEST_F(MediaControls, NothingLoadsInTheDesignView) {
    auto pdf = Object(otPDFReader);
    std::get<TPDFReaderRecord>(pdf->KindRecord).FileName = u"\\doc.pdf";
    EXPECT_EQ(MediaViewOf(*CreateObjectControl(*pdf, nullptr, {true}, &Parent)), nullptr);
    auto web = Object(otWebBrowser);
    std::get<TWebBrowserRecord>(web->KindRecord).URL = u"https://example.org/";
    EXPECT_EQ(MediaViewOf(*CreateObjectControl(*web, nullptr, {true}, &Parent)), nullptr);
    EXPECT_FALSE(ModuleLoaded("web"));
    auto flash = Object(otFlashPlayer);
    TAuControl* f = CreateObjectControl(*flash, nullptr, {true}, &Parent);
    EXPECT_TRUE(f->findChild<QLabel*>()->isHidden());
}

TEST_F(MediaControls, AFlashPlayerAlwaysShowsItsFallbackWhoseClickOpensThroughTheGivenShell) {
    TRecordingShell shell;
    TControlView view;
    view.Shell = &shell;
    auto flash = Object(otFlashPlayer);
    TAuControl* f = CreateObjectControl(*flash, nullptr, view, &Parent);
    auto* label = f->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "Flash player is not installed.\r\nPlease click here to get it.");
    Parent.show();
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0], "open https://www.adobe.com/products/flashplayer/end-of-life.html");

    // without a shell the label opens nothing
    auto plain = Object(otFlashPlayer);
    TAuControl* p = CreateObjectControl(*plain, nullptr, {}, &Parent);
    p->show();
    QTest::mouseClick(p->findChild<QLabel*>(), Qt::LeftButton);
    EXPECT_EQ(shell.Calls.size(), 1u);
}

TEST_F(MediaControls, ASlideShowStepsThroughItsPicturesAndLoops) {
    ASSERT_EQ(mkdir((Dir.Path() + "/pics").c_str(), 0755), 0);
    for (const char* name : {"a.png", "b.png", "notes.txt"}) {
        std::vector<uint8_t> png;
        EncodePng(Bitmap32(4, 4, 0xFF00FF00), png);
        ASSERT_TRUE(test::WriteWholeFile(Dir.Path() + "/pics/" + name, png));
    }
    auto o = Object(otSlideShow);
    auto& r = std::get<TSlideShowRecord>(o->KindRecord);
    r.Folder = u"\\pics";
    r.Interval = 100; // far apart from the 10 ms polls, so no step is missed
    r.FadeParam.Fade = false;
    TAuControl* c = CreateObjectControl(*o, nullptr, {}, &Parent);
    const TSlideNavigation* nav = SlideNavigationOf(*c);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->FileList.size(), 2u);
    EXPECT_EQ(nav->Index, -1); // the first picture comes with the first tick
    std::vector<int> seen;
    WaitFor([&] {
        if (seen.empty() || seen.back() != nav->Index) seen.push_back(nav->Index);
        return seen.size() >= 4;
    });
    EXPECT_EQ(seen, (std::vector<int>{-1, 0, 1, 0}));
}

} // namespace
} // namespace vl
