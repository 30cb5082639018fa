#include "FakeDevice.h"
#include "objects/media/MediaPlayerLogic.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

TEST(MediaPlayerLogic, OpensAndPlaysWithTheRightButtons) {
    test::TFakeDevice device;
    device.Len = 12345;
    TMediaPlayerLogic player(device);
    EXPECT_TRUE(player.Error);
    player.Play(); // nothing open yet
    EXPECT_FALSE(device.Playing());

    player.SetFilename("/m/song.ogg");
    EXPECT_FALSE(player.Error);
    EXPECT_TRUE(player.SliderEnabled);
    EXPECT_EQ(player.SliderMax, 12345);
    EXPECT_EQ(player.SliderPage, 1234);
    player.Play();
    EXPECT_TRUE(device.Playing());
    EXPECT_FALSE(player.Enabled.Play);
    EXPECT_TRUE(player.Enabled.Pause && player.Enabled.Stop);
}

TEST(MediaPlayerLogic, RepeatsAtTheEndButNotAfterStop) {
    test::TFakeDevice device;
    TMediaPlayerLogic player(device);
    player.SetFilename("/m/clip.wav");
    player.Play();
    device.ReachEnd();
    EXPECT_TRUE(player.Enabled.Play);
    player.Tick();
    EXPECT_TRUE(device.Playing()); // started again

    player.ButtonPressed(TMediaButton::Stop);
    EXPECT_EQ(device.Pos, 0); // rewound
    player.Tick();
    EXPECT_FALSE(device.Playing());

    player.IsRepeat = false;
    player.ButtonPressed(TMediaButton::Play);
    device.ReachEnd();
    player.Tick();
    EXPECT_FALSE(device.Playing());
}

TEST(MediaPlayerLogic, MovingTheSliderStopsAtTheNewPosition) {
    test::TFakeDevice device;
    TMediaPlayerLogic player(device);
    player.SetFilename("/m/clip.wav");
    player.Play();
    player.SliderMoved(2500);
    EXPECT_EQ(device.Pos, 2500);
    EXPECT_TRUE(device.Stopped());
    EXPECT_EQ(player.LastButton, TMediaButton::Stop);
    player.Tick();
    EXPECT_FALSE(device.Playing()); // no repeat after the user stopped it
}

TEST(MediaPlayerLogic, AFileThatDoesNotOpenLeavesTheErrorState) {
    test::TFakeDevice device;
    device.OpenSucceeds = false;
    TMediaPlayerLogic player(device);
    player.SetFilename("/m/broken.avi");
    EXPECT_TRUE(player.Error);
    player.Play();
    player.Tick();
    EXPECT_FALSE(device.Playing());
    EXPECT_FALSE(player.SliderEnabled);
}

} // namespace
} // namespace vl
