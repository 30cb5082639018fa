/*
 * Tests the disc engine through its "stdio:" pseudo-drive, so no hardware is needed. The first
 * test builds an image with WriteIsoImage, burns it to a plain file and compares the two byte for
 * byte, collecting log lines and progress through TPublishCallbacks. The second test checks that
 * each kind of failure raises exactly one message, with the text the dialogs show, which
 * TRecordingMessages captures. The third test checks the megabyte text MegaBytes produces.
 */
#include "publish/Disc.h"

#include "publish/IsoImage.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::ReadWholeFile;
using test::TTempDir;

// The pseudo-drive writes into a plain file what a real one would put on the disc.
TEST(DiscEngine, AnImageBurntToAFileDriveReadsBackAsTheSameImage) {
    TTempDir dir;
    dir.WriteFile("Demo/Menu.exe", std::string(300000, 'M'));
    dir.WriteFile("Demo/media/chime.wav", "RIFF");
    const std::string image = dir / "menu.iso";
    test::TRecordingMessages messages;
    // The empty callbacks show that an image can be built with no log, progress or cancel hooks
    // set.
    ASSERT_EQ(WriteIsoImage({dir / "Demo", dir / "Demo/autorun.vlrprj", "Menu", image}, {}),
              TPublishResult::Done);

    std::unique_ptr<IDiscEngine> engine = MakeDiscEngine();
    std::vector<std::string> lines;
    uint64_t done = 0, total = 0;
    TPublishCallbacks callbacks;
    callbacks.Log = [&](TLogIcon, const std::string& text) { lines.push_back(text); };
    callbacks.Progress = [&](uint64_t d, uint64_t t) { done = d, total = t; };
    const std::string disc = dir / "disc.img";
    // The last log line is streamed into the failure message, so a failed burn says why without a
    // rerun.
    ASSERT_EQ(engine->WriteImage("stdio:" + disc, image, callbacks), TPublishResult::Done)
        << (lines.empty() ? "" : lines.back());
    // A successful burn reports through the log only and raises no message.
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(ReadWholeFile(disc), ReadWholeFile(image));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Write completed!");
    // Progress may stop short of its total but must never pass it.
    EXPECT_LE(done, total);

    // On a file drive, eject and close tray do nothing, yet still succeed without a message.
    EXPECT_TRUE(engine->Eject("stdio:" + disc));
    EXPECT_TRUE(engine->CloseTray("stdio:" + disc));
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(DiscEngine, WhatCannotBeWrittenIsReportedWithTheDialogsTexts) {
    TTempDir dir;
    dir.WriteFile("image.iso", std::string(4096, 'I'));
    std::unique_ptr<IDiscEngine> engine = MakeDiscEngine();
    struct Case {
        std::string drive, image, text;
    };
    // A missing image is a source error that carries the system's text. A drive file inside a
    // missing folder counts as no device, the same as a device path that does not exist.
    const Case cases[] = {
        {"stdio:" + (dir / "disc.img"), dir / "missing.iso",
         "Source File Error: No such file or directory"},
        {"stdio:" + (dir / "missing/disc.img"), dir / "image.iso",
         "There is no compatible device!"},
        {"/dev/no-such-drive", dir / "image.iso", "There is no compatible device!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drive + " " + c.image);
        test::TRecordingMessages messages;
        // Empty callbacks, so the failure has to reach the user as a message rather than a log
        // line.
        EXPECT_EQ(engine->WriteImage(c.drive, c.image, {}), TPublishResult::Failed);
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Text, c.text);
    }
    // a file is no rewritable disc
    test::TRecordingMessages messages;
    EXPECT_FALSE(engine->Blank("stdio:" + (dir / "image.iso"), {}));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text, "The current media is not re-writable!");
}

TEST(DiscEngine, SizesShowInMegaBytesWithTwoDecimals) {
    EXPECT_EQ(MegaBytes(0), "0.00 MB");
    // 700 × 1048576 bytes print as exactly 700.00, so MB here means 1048576 bytes.
    EXPECT_EQ(MegaBytes(1048576 * 700.0), "700.00 MB");
    // 1536 × 1024 = 1.5 × 1048576 bytes, which prints as 1.50.
    EXPECT_EQ(MegaBytes(1536 * 1024), "1.50 MB");
}

} // namespace
} // namespace vl
