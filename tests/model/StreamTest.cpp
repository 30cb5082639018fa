#include "model/Stream.h"

#include "model/Messages.h"
#include "model/Project.h"
#include "support/Bytes.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace vl {
namespace {

using test::Bytes;
using test::TRecordingMessages;
using test::TTempDir;

Bytes Pattern(size_t size) {
    Bytes bytes(size);
    uint32_t x = 12345;
    for (auto& b : bytes) {
        x = x * 1103515245 + 12345;
        b = uint8_t(x >> 16);
    }
    return bytes;
}

// The file reader serves the same bytes at the same positions as a memory stream, whatever mix
// of small reads, reads across its blocks, large direct reads and seeks back and forth.
TEST(FileReader, ReadsAsMemoryDoesAcrossBlocksAndSeeks) {
    TTempDir dir;
    const Bytes bytes = Pattern(700'000);
    test::WriteWholeFile(dir / "f", bytes);
    TFileReader file;
    ASSERT_TRUE(file.Open(dir / "f"));
    TMemoryStream memory(bytes);
    EXPECT_EQ(file.Size(), memory.Size());

    struct TStep {
        int64_t seek; // -1: read on from where the last step stopped
        size_t count;
    };
    const TStep steps[] = {
        {-1, 4},      {-1, 1},      {-1, 16'000},  {-1, 2'000},   // over the first block's end
        {10, 3},      {16'380, 9},  {-1, 300'000}, {-1, 5},       // back, across, large direct
        {650'000, 7}, {20'000, 4},  {-1, 262'144}, {-1, 262'144}, // far on, back, whole blocks
        {699'996, 4}, {0, 700'000}, {700'000, 0},
    };
    for (const auto& [seek, count] : steps) {
        if (seek >= 0) {
            file.Seek(seek);
            memory.Seek(seek);
        }
        Bytes a(count), b(count);
        file.ReadBuffer(a.data(), count);
        memory.ReadBuffer(b.data(), count);
        ASSERT_EQ(a, b) << "at " << memory.Position();
        ASSERT_EQ(file.Position(), memory.Position());
        ASSERT_EQ(file.Remaining(), memory.Remaining());
    }
    // fields read one by one cross the block ends too
    file.Seek(16'000);
    memory.Seek(16'000);
    for (int i = 0; i < 100'000; ++i)
        ASSERT_EQ(file.ReadInt32(), memory.ReadInt32()) << i;
}

TEST(FileReader, EndsLimitsAndFoldersFailCleanly) {
    TTempDir dir;
    test::WriteWholeFile(dir / "f", Pattern(40'000));
    TFileReader file;
    ASSERT_TRUE(file.Open(dir / "f"));
    uint8_t buffer[16];
    file.Seek(39'990);
    EXPECT_THROW(file.ReadBuffer(buffer, 16), EStreamError);
    EXPECT_THROW(file.Seek(40'001), EStreamError);
    EXPECT_THROW(file.Seek(-1), EStreamError);

    // a part of the file as a stream of its own: nothing reads past its end
    file.Seek(1'000);
    file.LimitTo(1'010);
    EXPECT_EQ(file.Size(), 1'010);
    EXPECT_THROW(file.CheckCount(3, 4), EStreamError);
    EXPECT_NO_THROW(file.CheckCount(2, 4));
    file.ReadBuffer(buffer, 8);
    EXPECT_THROW(file.ReadInt32(), EStreamError);
    EXPECT_THROW(file.Seek(1'011), EStreamError);
    EXPECT_THROW(file.LimitTo(2'000), EStreamError);

    EXPECT_FALSE(file.Open(dir.Path()));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_FALSE(file.Open(dir / "missing"));
    EXPECT_EQ(errno, ENOENT);
    uint8_t one = 0;
    EXPECT_THROW(file.WriteBuffer(&one, 1), EStreamError);
}

TEST(FileReader, FileThatShrinksUnderTheReaderGivesAReadError) {
    TTempDir dir;
    test::WriteWholeFile(dir / "f", Pattern(600'000));
    TFileReader file;
    ASSERT_TRUE(file.Open(dir / "f"));
    file.ReadInt32();
    std::filesystem::resize_file(dir / "f", 20'000);
    Bytes rest(500'000);
    EXPECT_THROW(file.ReadBuffer(rest.data(), rest.size()), EStreamError);
    file.Seek(30'000);
    EXPECT_THROW(file.ReadInt32(), EStreamError);
}

// The designer reads a body long after it opened the project; the file may have been cut
// short meanwhile.
TEST(FileReader, BodyOfAProjectCutShortAfterItsOpenIsReportedOnce) {
    TTempDir dir;
    TAutoRunProject p;
    test::BuildSampleProject(p);
    ASSERT_TRUE(p.WriteProjectFile(dir / "a.vlrprj", ""));
    ASSERT_TRUE(p.ReadProjectFile(dir / "a.vlrprj"));
    auto& last = *p.Forms.back();
    std::filesystem::resize_file(dir / "a.vlrprj", uintmax_t(last.Position) + 10);
    TRecordingMessages messages;
    TFormState form;
    EXPECT_FALSE(p.LoadFormBody(last, form, false, {dir / "a.vlrprj", false}));
    EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST(MemoryReader, ReadsWithinItsBytesOnly) {
    const Bytes bytes = Pattern(10);
    TMemoryReader s(bytes.data(), bytes.size());
    EXPECT_EQ(s.ReadByte(), bytes[0]);
    s.Seek(6);
    EXPECT_EQ(s.ReadUInt32(), uint32_t(bytes[6] | bytes[7] << 8 | bytes[8] << 16 | bytes[9] << 24));
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_THROW(s.ReadByte(), EStreamError);
    EXPECT_THROW(s.Seek(11), EStreamError);
    s.Seek(8);
    EXPECT_THROW(s.ReadInt32(), EStreamError);
    EXPECT_THROW(s.CheckCount(1, 3), EStreamError);
    EXPECT_THROW(s.WriteByte(1), EStreamError);

    TMemoryReader empty(nullptr, 0);
    EXPECT_EQ(empty.Size(), 0);
    EXPECT_THROW(empty.ReadByte(), EStreamError);
}

} // namespace
} // namespace vl
