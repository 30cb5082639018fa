#include "FakeDevice.h"
#include "objects/media/SoundChannels.h"
#include "support/TempDir.h"

#include <fstream>

#include <gtest/gtest.h>

namespace vl {
namespace {

class SoundChannels : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.wav", "b.ogg"}) std::ofstream(Dir.Path() + "/" + name) << "x";
    }
    std::string File(const char* name) { return Dir.Path() + "/" + name; }
    TSoundChannels Make() {
        return TSoundChannels([this] {
            auto d = std::make_unique<test::TFakeDevice>(&Log);
            Devices.push_back(d.get());
            return d;
        });
    }
    test::TTempDir Dir;
    std::vector<std::string> Log;
    std::vector<test::TFakeDevice*> Devices;
};

TEST_F(SoundChannels, AMissingFilePlaysNothing) {
    TSoundChannels sound = Make();
    sound.PlaySound(kSoundPlayer, File("missing.wav"), false);
    sound.PlaySound(kSoundPlayer, "", false);
    sound.PlaySound(7, File("a.wav"), false); // no such channel
    EXPECT_TRUE(Log.empty());
    sound.StopSound(kMusicPlayer); // stopping an idle channel does nothing
    EXPECT_TRUE(Log.empty());
}

TEST_F(SoundChannels, ANewPieceReplacesTheChannelsLoopingMusic) {
    TSoundChannels sound = Make();
    sound.PlaySound(kMusicPlayer, File("a.wav"), true);
    Devices[0]->ReachEnd();
    sound.Tick();
    EXPECT_TRUE(Devices[0]->Playing()); // the loop restarts it
    sound.PlaySound(kMusicPlayer, File("b.ogg"), false);
    EXPECT_EQ(Log, (std::vector<std::string>{"open " + File("a.wav"), "play", "rewind", "play",
                                              "close", "open " + File("b.ogg"), "play"}));
    Devices[0]->ReachEnd();
    sound.Tick();
    EXPECT_FALSE(Devices[0]->Playing()); // the new piece does not loop
}

TEST_F(SoundChannels, TheTwoChannelsAreIndependentAndStopEndsTheLoop) {
    TSoundChannels sound = Make();
    sound.PlaySound(kSoundPlayer, File("a.wav"), true);
    sound.PlaySound(kMusicPlayer, File("b.ogg"), true);
    ASSERT_EQ(Devices.size(), 2u);
    sound.StopSound(kSoundPlayer);
    EXPECT_FALSE(Devices[0]->Playing());
    EXPECT_TRUE(Devices[1]->Playing());
    sound.Tick();
    EXPECT_FALSE(Devices[0]->Playing());
}

} // namespace
} // namespace vl
