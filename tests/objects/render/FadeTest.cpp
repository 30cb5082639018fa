#include "objects/render/Fade.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

struct Recorder {
    TFadeMachine fade;
    std::vector<int> shown;
    int fadeOvers = 0;
    Recorder() {
        fade.Show = [this](int v) { shown.push_back(v); };
        fade.OnFadeOver = [this] { ++fadeOvers; };
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) fade.Tick();
    }
};

TEST(FadeMachine, StepsUpToTheTargetAndStopsThere) {
    Recorder r;
    r.fade.Param.FadeInStep = 30;
    r.fade.SetFade(false);
    r.fade.SetAlpha(0);
    r.fade.SetFade(true);
    r.shown.clear();
    r.fade.SetAlpha(100);
    r.Ticks(6);
    EXPECT_EQ(r.shown, (std::vector<int>{30, 60, 90, 100}));
    EXPECT_EQ(r.fadeOvers, 0);
}

TEST(FadeMachine, SetAlphaClampsAndWithoutFadeShowsAtOnce) {
    Recorder r;
    r.fade.SetAlpha(250);
    EXPECT_EQ(r.fade.Alpha(), 100);
    r.fade.SetAlpha(-5);
    EXPECT_EQ(r.fade.Alpha(), 0);
    r.fade.SetFade(false);
    r.shown.clear();
    r.fade.SetAlpha(40);
    EXPECT_EQ(r.shown, std::vector<int>{40});
    EXPECT_EQ(r.fade.Displayed(), 40);
    r.Ticks(5);
    EXPECT_EQ(r.fadeOvers, 0);
}

TEST(FadeMachine, CirculateGoesOutAndBackFiringFadeOverAtTheTurn) {
    Recorder r;
    r.fade.Param.FadeOutStep = 50;
    r.fade.Param.FadeInStep = 50;
    r.fade.Settle(); // NormalAlpha 100, at rest
    r.shown.clear();
    r.fade.DoFadeCirculate(false);
    r.Ticks(2);
    EXPECT_EQ(r.shown, (std::vector<int>{50, 0}));
    EXPECT_EQ(r.fadeOvers, 0);
    r.fade.Tick(); // arrived: turn back
    EXPECT_EQ(r.fadeOvers, 1);
    r.Ticks(3);
    EXPECT_EQ(r.shown, (std::vector<int>{50, 0, 50, 100}));
    EXPECT_EQ(r.fadeOvers, 1);
}

TEST(FadeMachine, SwitchingFadeOffEndsTheAnimation) {
    Recorder r;
    r.fade.Settle();
    r.fade.DoFadeCirculate(false);
    r.fade.Tick();
    r.fade.SetFade(false);
    EXPECT_EQ(r.fade.Displayed(), 100);
    EXPECT_EQ(r.shown.back(), 100);
}

TEST(PendingChange, ParkedBehindAFadeUnlessInvisible) {
    Recorder r;
    r.fade.Settle();
    TPendingChange pending;
    EXPECT_TRUE(pending.ParkText(r.fade, u"New"));
    EXPECT_TRUE(pending.ShowText);
    EXPECT_EQ(pending.ShowTextString, u"New");
    r.Ticks(10);
    EXPECT_EQ(r.fade.Displayed(), 0);
    r.fade.Tick();
    EXPECT_EQ(r.fadeOvers, 1);

    Recorder hidden;
    hidden.fade.Param.NormalAlpha = 0;
    hidden.fade.Settle();
    TPendingChange now;
    EXPECT_FALSE(now.ParkText(hidden.fade, u"New")); // applied at once
    EXPECT_FALSE(now.ShowText);
    Recorder still;
    still.fade.SetFade(false);
    EXPECT_FALSE(now.ParkFile(still.fade, u"\\a.png"));
}

TEST(AlphaBlend, ScalesOnlyTheAlpha) {
    Bitmap32 source(2, 1, Argb(200, 10, 20, 30));
    source.SetPixel(1, 0, Argb(255, 1, 2, 3));
    Bitmap32 shown;
    ApplyAlphaBlend(source, 50, shown);
    EXPECT_EQ(shown.Pixel(0, 0), Argb(100, 10, 20, 30));
    EXPECT_EQ(shown.Pixel(1, 0), Argb(127, 1, 2, 3));
    ApplyAlphaBlend(source, 150, shown);
    EXPECT_EQ(shown, source);
}

} // namespace
} // namespace vl

namespace vl {
namespace {

TEST(FadeMachineRest, OnlyAMoveWakesTheTimerAndTheCycleEndsAtRest) {
    TFadeMachine fade;
    int moves = 0;
    fade.OnMove = [&] { ++moves; };
    fade.Settle();
    EXPECT_TRUE(fade.AtRest());
    EXPECT_EQ(moves, 0);
    fade.DoFadeCirculate(false);
    EXPECT_EQ(moves, 1);
    EXPECT_FALSE(fade.AtRest());
    int ticks = 0;
    while (!fade.AtRest() && ticks < 100) {
        fade.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 21); // ten down, the turn, ten up
    fade.SetAlpha(40);
    EXPECT_EQ(moves, 2);
    fade.SetFade(false); // no animation: nothing to wake for
    fade.SetAlpha(70);
    EXPECT_EQ(moves, 2);
    EXPECT_TRUE(fade.AtRest());
}

} // namespace
} // namespace vl
