// The Win32 side of the file streams, the atomic writer and the INI reader: UTF-8 names reach
// the wide calls, a whole replacement leaves no stray behind, folders are refused as on Linux.
#include "app/IniFile.h"
#include "model/AtomicFile.h"
#include "model/Stream.h"
#include "support/TempDir.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace vl {
namespace {

std::string ReadWithReader(const std::string& path) {
    TFileReader reader;
    if (!reader.Open(path)) return "<" + std::to_string(errno) + ">";
    std::string text(size_t(reader.Size()), '\0');
    reader.ReadBuffer(text.data(), text.size());
    return text;
}

std::string ReadWithStream(const std::string& path) {
    TFileStream stream;
    if (!stream.Open(path, TFileMode::fmOpenRead)) return "<" + std::to_string(errno) + ">";
    std::string text(size_t(stream.Size()), '\0');
    stream.ReadBuffer(text.data(), text.size());
    return text;
}

size_t Entries(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

TEST(WindowsFiles, NamesReachTheSystemAsWritten) {
    test::TTempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    // plain, non-ASCII in two scripts, a space and a dot-led name
    for (const char* name : {"menu.vlrprj", "Men\xc3\xbc \xe2\x9c\x93.vlrprj",
                             "\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x8e.ini", ".hidden"}) {
        SCOPED_TRACE(name);
        const std::string path = dir / name;
        ASSERT_TRUE(WriteFileAtomically(path, "first"));
        ASSERT_TRUE(WriteFileAtomically(path, "second, longer"));
        EXPECT_EQ(ReadWithReader(path), "second, longer");
        EXPECT_EQ(ReadWithStream(path), "second, longer");
        std::u8string u8(name, name + std::char_traits<char>::length(name));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.Path()) / u8))
            << "the name on the disk is the UTF-8 name, not its bytes in the ANSI code page";
    }
    EXPECT_EQ(Entries(dir.Path()), 4u) << "a temporary file stayed behind";
}

TEST(WindowsFiles, FoldersAndMissingFilesFailWithTheirErrors) {
    test::TTempDir dir;
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::string Path;
        int Error;
    };
    for (const Case& c : {Case{dir / "folder", EISDIR}, Case{dir / "missing", ENOENT},
                          Case{dir / "missing/below", ENOENT}}) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(ReadWithReader(c.Path), "<" + std::to_string(c.Error) + ">");
        TFileStream stream;
        EXPECT_FALSE(stream.Open(c.Path, TFileMode::fmOpenRead));
    }
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically(dir / "folder", "x", 0666, &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST(WindowsFiles, DiscardedWritesLeaveTheOldFile) {
    test::TTempDir dir;
    const std::string path = dir / "kept.vlrprj";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    {
        TAtomicFile file(path);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("new content", 11));
        // dropped without a commit, as when a save fails halfway
    }
    EXPECT_EQ(ReadWithReader(path), "old");
    EXPECT_EQ(Entries(dir.Path()), 1u);
}

TEST(WindowsFiles, StaleTemporariesOfDeadSavesGoAndNothingElse) {
    test::TTempDir dir;
    const std::string target = dir / "menu.vlrprj";
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    struct Case {
        const char* Name;
        bool Old;
        bool Removed;
    };
    const Case cases[] = {
        {".menu.vlrprj.0123456789ab.tmp", true, true},   // a save that died long ago
        {".menu.vlrprj.abcdefghijkl.tmp", false, false}, // one that may still be writing
        {".menu.vlrprj.short.tmp", true, false},         // not a name we make
        {".other.vlrprj.0123456789ab.tmp", true, false}, // another file's
        {"menu.vlrprj", true, false},
    };
    for (const Case& c : cases) {
        dir.WriteFile(c.Name, "x");
        if (c.Old) std::filesystem::last_write_time(dir / c.Name, old);
    }
    EXPECT_EQ(RemoveStaleTemporaries(target, 600), 1);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir / c.Name), !c.Removed) << c.Name;
}

TEST(WindowsFiles, IniFilesReadOnlyRegularFilesOfSensibleSize) {
    test::TTempDir dir;
    dir.WriteFile("autorun.ini", "[Settings]\r\nTitle=Menu\r\n");
    EXPECT_EQ(TIniFile(dir / "autorun.ini").ReadString("Settings", "Title", ""), "Menu");
    EXPECT_EQ(TIniFile(dir / "missing.ini").LoadError(), 0);
    std::filesystem::create_directory(dir / "folder.ini");
    EXPECT_EQ(TIniFile(dir / "folder.ini").LoadError(), EISDIR);
    dir.WriteFile("huge.ini", std::string(size_t(kMaxIniFileSize) + 1, 'x'));
    EXPECT_EQ(TIniFile(dir / "huge.ini").LoadError(), EFBIG);
    // a device name is no file to read
    EXPECT_NE(TIniFile("NUL").LoadError(), 0);
}

} // namespace
} // namespace vl
