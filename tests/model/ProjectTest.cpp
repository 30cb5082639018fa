#include "model/Project.h"

#include "support/Bytes.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {
namespace {

using test::B;
using test::Bytes;
using test::ReadWholeFile;
using test::TRecordingMessages;
using test::TTempDir;
using test::WriteWholeFile;

std::string DataFile(const char* name) {
    const char* dir = std::getenv("VELLORAN_TEST_DATA");
    return std::string(dir ? dir : "tests/data") + "/" + name;
}

// Replaces the one-second retry wait for the test's lifetime and counts the waits.
struct TNoWait {
    int Waits = 0;
    TNoWait() {
        SetRetryWait([this](int ms) {
            EXPECT_EQ(ms, 1000);
            ++Waits;
        });
    }
    ~TNoWait() { SetRetryWait({}); }
};

std::vector<std::u16string> FormNames(const TAutoRunProject& p) {
    std::vector<std::u16string> names;
    p.ListFormNames(names);
    return names;
}

TEST(Project, NewProjectDefaults) {
    TAutoRunProject p;
    p.ResetProject(true);
    EXPECT_EQ(p.AppTitle, u"Velloran");
    EXPECT_EQ(p.AppOutputFileName, u"autorun");
    EXPECT_EQ(p.SecurityUserAuthList, u"IzxuyIfd,AueCjio3");
    EXPECT_EQ(p.SplashScreenTime, 3000);
    EXPECT_TRUE(p.ProjectChanged);
    ASSERT_EQ(p.Forms.size(), 1u);
    EXPECT_EQ(p.Forms[0]->FormName, u"Form1");
    EXPECT_TRUE(p.Forms[0]->FormInfoData);
    TFormState form;
    ASSERT_TRUE(p.LoadFormBody(*p.Forms[0], form, false, {}));
    EXPECT_EQ(form.Caption, u"Form1");
    p.ResetProject(false);
    EXPECT_TRUE(p.Forms.empty());
    EXPECT_FALSE(p.ProjectChanged);
}

TEST(Project, FixturesAreWhatTheGeneratorMakes) {
    for (const auto& fixture : test::MakeFixtures())
        EXPECT_EQ(ReadWholeFile(DataFile(fixture.FileName)), fixture.Bytes)
            << fixture.FileName << " is stale: run make_fixtures tests/data";
}

TEST(Project, ReadsTheSampleFixtureAndDecodesEveryBody) {
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(DataFile("sample.vlrprj")));
    EXPECT_EQ(p.AppTitle, u"Sample Menu \u00e9");
    EXPECT_EQ(p.SecurityType, stUser);
    EXPECT_EQ(FormNames(p), (std::vector<std::u16string>{u"Form1", u"Form2", u"Splash"}));
    EXPECT_FALSE(p.ProjectChanged);
    for (auto& entry : p.Forms) {
        EXPECT_FALSE(entry->FormInfoData); // bodies stay encoded
        EXPECT_GT(entry->ObjectInfo->Objects.size(), 20u);
        TFormState form;
        ASSERT_TRUE(p.LoadFormBody(*entry, form, false, {DataFile("sample.vlrprj"), false}));
        TObjectInfo rebuilt;
        BuildInfoTree(form.PanelObject, rebuilt);
        TMemoryStream a, b;
        WriteObjectInfo(a, rebuilt);
        WriteObjectInfo(b, *entry->ObjectInfo);
        EXPECT_EQ(a.Bytes(), b.Bytes());
    }
}

TEST(Project, SavingTwiceWithoutEditsGivesTheSameBytes) {
    TTempDir dir;
    TAutoRunProject p;
    test::BuildSampleProject(p);
    ASSERT_TRUE(p.WriteProjectFile(dir / "a.vlrprj", ""));
    p.ReleaseFormBodies(); // from now on every body is copied from the file
    ASSERT_TRUE(p.WriteProjectFile(dir / "b.vlrprj", dir / "a.vlrprj"));
    EXPECT_EQ(ReadWholeFile(dir / "a.vlrprj"), ReadWholeFile(dir / "b.vlrprj"));

    TAutoRunProject q;
    ASSERT_TRUE(q.ReadProjectFile(dir / "b.vlrprj"));
    ASSERT_TRUE(q.WriteProjectFile(dir / "c.vlrprj", dir / "b.vlrprj"));
    EXPECT_EQ(ReadWholeFile(dir / "b.vlrprj"), ReadWholeFile(dir / "c.vlrprj"));
}

TEST(Project, EveryFixtureDecodedAndEncodedAgainGivesItsBytes) {
    TTempDir dir;
    for (const char* name : {"sample.vlrprj", "new.vlrprj", "empty.vlrprj"}) {
        const std::string file = DataFile(name);
        TAutoRunProject p;
        ASSERT_TRUE(p.ReadProjectFile(file)) << name;
        // every body goes through the form reader and writer, none is copied
        for (auto& entry : p.Forms) {
            TFormState form;
            ASSERT_TRUE(p.LoadFormBody(*entry, form, false, {file, false})) << name;
            ASSERT_TRUE(p.StoreFormBody(form, *entry)) << name;
        }
        ASSERT_TRUE(p.WriteProjectFile(dir / "out.vlrprj", "")) << name;
        EXPECT_EQ(ReadWholeFile(dir / "out.vlrprj"), ReadWholeFile(file)) << name;
    }
}

TEST(Project, EditedFormComesFromMemoryOthersAreCopied) {
    TTempDir dir;
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(DataFile("sample.vlrprj")));
    Bytes source = ReadWholeFile(DataFile("sample.vlrprj"));
    Bytes untouched(source.begin() + p.Forms[2]->Position,
                    source.begin() + p.Forms[2]->Position + p.Forms[2]->Length);

    TFormState form;
    ASSERT_TRUE(p.LoadFormBody(*p.Forms[1], form, false, {DataFile("sample.vlrprj"), false}));
    form.Caption = u"Edited";
    ASSERT_TRUE(p.StoreFormBody(form, *p.Forms[1]));
    ASSERT_TRUE(p.WriteProjectFile(dir / "out.vlrprj", DataFile("sample.vlrprj")));

    Bytes out = ReadWholeFile(dir / "out.vlrprj");
    EXPECT_EQ(Bytes(out.begin() + p.Forms[2]->Position,
                    out.begin() + p.Forms[2]->Position + p.Forms[2]->Length),
              untouched);
    TAutoRunProject q;
    ASSERT_TRUE(q.ReadProjectFile(dir / "out.vlrprj"));
    TFormState reread;
    ASSERT_TRUE(q.LoadFormBody(*q.Forms[1], reread, false, {dir / "out.vlrprj", false}));
    EXPECT_EQ(reread.Caption, u"Edited");
}

TEST(Project, NoFormsWritesCountZeroAndNothingAfter) {
    TTempDir dir;
    TAutoRunProject p;
    ASSERT_TRUE(p.WriteProjectFile(dir / "e.vlrprj", ""));
    Bytes bytes = ReadWholeFile(dir / "e.vlrprj");
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), B({0, 0, 0, 0}));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), B({0x6B, 0x85, 0xDF, 0x05, 0, 0, 0, 0}));
    TAutoRunProject q;
    ASSERT_TRUE(q.ReadProjectFile(dir / "e.vlrprj"));
    EXPECT_TRUE(q.Forms.empty());
}

TEST(Project, MoveFormEntryAndFindFormIndex) {
    TAutoRunProject p;
    for (const char16_t* name : {u"A", u"B", u"C", u"D"})
        p.Forms.emplace_back(std::make_unique<TFormData>())->FormName = name;
    p.MoveFormEntry(0, 2);
    EXPECT_EQ(FormNames(p), (std::vector<std::u16string>{u"B", u"C", u"A", u"D"}));
    p.MoveFormEntry(3, 1);
    EXPECT_EQ(FormNames(p), (std::vector<std::u16string>{u"B", u"D", u"C", u"A"}));
    p.MoveFormEntry(1, 4);
    p.MoveFormEntry(-1, 0);
    EXPECT_EQ(FormNames(p), (std::vector<std::u16string>{u"B", u"D", u"C", u"A"}));
    EXPECT_EQ(p.FindFormIndex(u"C"), 2);
    EXPECT_EQ(p.FindFormIndex(u"c"), -1);
    EXPECT_EQ(p.FindFormIndex(u""), -1);
}

TEST(Project, BadProjectFilesGiveTheirMessages) {
    TTempDir dir;
    Bytes good = ReadWholeFile(DataFile("new.vlrprj"));
    Bytes badMagic = good;
    badMagic[0] = 0;
    Bytes newer = good;
    newer[4] = 1;
    Bytes truncated(good.begin(), good.begin() + long(good.size() / 2));
    struct Case {
        const char* name;
        Bytes bytes;
        std::string message;
    };
    const Case cases[] = {
        {"magic", badMagic, "Invalid file format."},
        {"version", newer,
         "The file is too new to read, maybe you need install newest version of the software."},
        {"empty", {}, "Invalid file format."},
        {"truncated", truncated, "(Error Code: 0/"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(dir / "bad.vlrprj", c.bytes);
        TRecordingMessages messages;
        TAutoRunProject p;
        EXPECT_FALSE(p.ReadProjectFile(dir / "bad.vlrprj")) << c.name;
        ASSERT_EQ(messages.Messages.size(), 1u) << c.name;
        EXPECT_NE(messages.Messages[0].Text.find(c.message), std::string::npos)
            << c.name << ": " << messages.Messages[0].Text;
    }
    TRecordingMessages missing;
    TAutoRunProject p;
    EXPECT_FALSE(p.ReadProjectFile(dir / "none.vlrprj"));
    ASSERT_EQ(missing.Messages.size(), 1u);
    EXPECT_NE(missing.Messages[0].Text.find("No such file or directory (Error Code: 2/105)."),
              std::string::npos);
}

TEST(Project, FailedSaveLeavesThePreviousFileIntact) {
    TTempDir dir;
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(DataFile("sample.vlrprj")));
    WriteWholeFile(dir / "menu.vlrprj", ReadWholeFile(DataFile("sample.vlrprj")));
    Bytes before = ReadWholeFile(dir / "menu.vlrprj");
    p.Forms[1]->Length += 1000000; // the source cannot supply this body
    std::vector<int32_t> positions;
    for (auto& e : p.Forms) positions.push_back(e->Position);
    TRecordingMessages messages;
    EXPECT_FALSE(p.WriteProjectFile(dir / "menu.vlrprj", dir / "menu.vlrprj"));
    EXPECT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(ReadWholeFile(dir / "menu.vlrprj"), before);
    for (size_t i = 0; i < p.Forms.size(); ++i) EXPECT_EQ(p.Forms[i]->Position, positions[i]);
    // no temporary file is left behind
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"menu.vlrprj"});
}

TEST(Project, SavingKeepsTheModeAndWritesThroughNoLink) {
    TTempDir dir;
    const std::string file = dir / "menu.vlrprj";
    WriteWholeFile(file, ReadWholeFile(DataFile("sample.vlrprj")));
    ASSERT_EQ(chmod(file.c_str(), 0600), 0); // the login list is in it
    WriteWholeFile(dir / "victim", {1, 2, 3});
    // a link planted where a predictable temporary name would be
    ASSERT_EQ(symlink("victim", (file + ".saving-" + std::to_string(getpid())).c_str()), 0);
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(file));
    ASSERT_TRUE(p.WriteProjectFile(file, file));
    EXPECT_EQ(ReadWholeFile(dir / "victim"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadWholeFile(file), ReadWholeFile(DataFile("sample.vlrprj")));
    struct stat st {};
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // a project file that is itself a link is refused, not replaced nor written through
    ASSERT_EQ(symlink("victim", (dir / "linked.vlrprj").c_str()), 0);
    TRecordingMessages messages;
    EXPECT_FALSE(p.WriteProjectFile(dir / "linked.vlrprj", file));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].Text.find("symbolic link"), std::string::npos)
        << messages.Messages[0].Text;
    EXPECT_NE(messages.Messages[0].Text.find("/104)"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(dir / "victim"), (Bytes{1, 2, 3}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "linked.vlrprj"));
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 4u); // the project, the victim and the two links
}

TEST(Project, SavingOverTheSourceFileKeepsEveryBody) {
    TTempDir dir;
    WriteWholeFile(dir / "menu.vlrprj", ReadWholeFile(DataFile("sample.vlrprj")));
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(dir / "menu.vlrprj"));
    ASSERT_TRUE(p.WriteProjectFile(dir / "menu.vlrprj", dir / "menu.vlrprj"));
    EXPECT_EQ(ReadWholeFile(dir / "menu.vlrprj"), ReadWholeFile(DataFile("sample.vlrprj")));
}

TEST(Project, BodyWithoutMemoryOrSourceIsRefused) {
    TTempDir dir;
    TAutoRunProject p;
    p.Forms.emplace_back(std::make_unique<TFormData>())->FormName = u"Lost";
    TRecordingMessages messages;
    EXPECT_FALSE(p.WriteProjectFile(dir / "x.vlrprj", ""));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"System Error, \"OrgStream\" Error!"});
}

TEST(Project, PlayerBlockAppendedToAnExecutableReadsBackWithAbsolutePositions) {
    TTempDir dir;
    Bytes executable(4096, 0x90);
    WriteWholeFile(dir / "menu.exe", executable);
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(DataFile("sample.vlrprj")));
    p.SavePositions();
    ASSERT_TRUE(p.AppendPlayerData(dir / "menu.exe", DataFile("sample.vlrprj")));
    std::vector<int32_t> playerPositions;
    for (auto& e : p.Forms) playerPositions.push_back(e->Position);
    p.RestorePositions();
    TFormState designer;
    EXPECT_TRUE(p.LoadFormBody(*p.Forms[0], designer, false, {DataFile("sample.vlrprj"), false}));

    Bytes player = ReadWholeFile(dir / "menu.exe");
    EXPECT_EQ(Bytes(player.begin(), player.begin() + 4096), executable);
    EXPECT_EQ(Bytes(player.begin() + 4096, player.begin() + 4100), B({0xD1, 0x6A, 0, 0}));
    EXPECT_EQ(Bytes(player.end() - 4, player.end()), B({0, 0x10, 0, 0})); // 4096

    TNoWait noWait;
    TAutoRunProject q;
    ASSERT_TRUE(q.ReadPlayerFile(dir / "menu.exe"));
    EXPECT_EQ(q.AppTitle, p.AppTitle);
    ASSERT_EQ(q.Forms.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(q.Forms[i]->Position, playerPositions[i]);
        EXPECT_GT(q.Forms[i]->Position, 4096);
        EXPECT_TRUE(q.Forms[i]->ObjectInfo->Objects.empty()); // the player skips the trees
        TFormState form;
        ASSERT_TRUE(q.LoadFormBody(*q.Forms[i], form, false, {dir / "menu.exe", true}));
    }
    EXPECT_EQ(noWait.Waits, 0);
}

TEST(Project, FilesWithoutAPlayerBlockAreRefused) {
    TTempDir dir;
    Bytes pointsAtJunk(100, 0);
    pointsAtJunk[96] = 8; // start offset 8 holds no marker
    Bytes pointsOutside(100, 0);
    pointsOutside[99] = 0x40;
    for (const Bytes& bytes : {Bytes(10, 1), pointsAtJunk, pointsOutside}) {
        WriteWholeFile(dir / "menu.exe", bytes);
        TRecordingMessages messages;
        TAutoRunProject p;
        EXPECT_FALSE(p.ReadPlayerFile(dir / "menu.exe"));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid file format."});
        EXPECT_EQ(messages.Messages[0].Caption, "File Format");
    }
}

TEST(Project, PlayerRetriesOpeningItsFileBeforeGivingUp) {
    TTempDir dir;
    TNoWait noWait;
    TRecordingMessages messages;
    TAutoRunProject p;
    EXPECT_FALSE(p.ReadPlayerFile(dir / "gone.exe"));
    EXPECT_EQ(noWait.Waits, 27);
    std::string expected = "No such file or directory \"" + (dir / "gone.exe") + "\" ";
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{expected});
    EXPECT_EQ(messages.Messages[0].Icon, TMsgIcon::Error);
}

TEST(Project, AppendRetriesThenReportsTheFile) {
    TTempDir dir;
    TNoWait noWait;
    TRecordingMessages messages;
    TAutoRunProject p;
    EXPECT_FALSE(p.AppendPlayerData(dir / "missing.exe", ""));
    EXPECT_EQ(noWait.Waits, 20);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].Text.find("/100)."), std::string::npos);
}

TEST(Project, BodyPositionOutsideTheFileFailsCleanly) {
    TTempDir dir;
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(DataFile("new.vlrprj")));
    for (auto [position, length] : {std::pair{1 << 30, 10}, {0, 1 << 30}, {-5, 10}, {10, -1}}) {
        p.Forms[0]->Position = position;
        p.Forms[0]->Length = length;
        TRecordingMessages messages;
        TFormState form;
        EXPECT_FALSE(p.LoadFormBody(*p.Forms[0], form, false, {DataFile("new.vlrprj"), false}));
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_NE(messages.Messages[0].Text.find("/102)."), std::string::npos);
        messages.Messages.clear();
        EXPECT_FALSE(p.WriteProjectFile(dir / "x.vlrprj", DataFile("new.vlrprj")));
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_NE(messages.Messages[0].Text.find("/5521)."), std::string::npos);
    }
}

// Where the directory places every body, as the file was written.
std::vector<std::pair<int32_t, int32_t>> BodyPlaces(const TAutoRunProject& p) {
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const auto& e : p.Forms)
        places.emplace_back(e->Position, e->Length);
    return places;
}

TEST(Project, AFileCutShortOfItsBodiesIsRefusedOnOpen) {
    TTempDir dir;
    const Bytes whole = ReadWholeFile(DataFile("sample.vlrprj"));
    TAutoRunProject read;
    ASSERT_TRUE(read.ReadProjectFile(DataFile("sample.vlrprj")));
    const auto places = BodyPlaces(read);
    ASSERT_EQ(places.size(), 3u);
    int32_t firstBody = places[0].first, lastBody = places[0].first;
    for (auto [position, length] : places) {
        firstBody = std::min(firstBody, position);
        lastBody = std::max(lastBody, position);
    }
    // the directory and the trees are whole in every cut; only bodies go missing
    for (size_t cut : {whole.size() - 1, size_t(lastBody) + 1, size_t(firstBody)}) {
        SCOPED_TRACE(cut);
        const Bytes shortened(whole.begin(), whole.begin() + long(cut));
        WriteWholeFile(dir / "cut.vlrprj", shortened);
        for (bool trees : {true, false}) {
            TRecordingMessages messages;
            TAutoRunProject p;
            EXPECT_FALSE(p.ReadProjectFile(dir / "cut.vlrprj", trees));
            ASSERT_EQ(messages.Messages.size(), 1u);
            EXPECT_EQ(messages.Messages[0].Caption, "Error");
            EXPECT_NE(messages.Messages[0].Text.find("(Error Code: 0/5520)."), std::string::npos)
                << messages.Messages[0].Text;
        }
        EXPECT_EQ(ReadWholeFile(dir / "cut.vlrprj"), shortened);
    }
}

TEST(Project, APlayerWhoseDirectoryPointsPastItsEndIsRefused) {
    TTempDir dir;
    WriteWholeFile(dir / "menu.exe", Bytes(4096, 0x90));
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(DataFile("sample.vlrprj")));
    ASSERT_TRUE(p.AppendPlayerData(dir / "menu.exe", DataFile("sample.vlrprj")));
    const auto places = BodyPlaces(p);
    const Bytes player = ReadWholeFile(dir / "menu.exe");
    const int32_t size = int32_t(player.size());
    // each entry's position and length as stored, replaced by one that leaves the file
    auto patched = [&](size_t form, int32_t position, int32_t length) {
        Bytes stored, wanted;
        for (int32_t v : {places[form].first, places[form].second})
            for (int k = 0; k < 4; ++k)
                stored.push_back(uint8_t(uint32_t(v) >> (8 * k)));
        for (int32_t v : {position, length})
            for (int k = 0; k < 4; ++k)
                wanted.push_back(uint8_t(uint32_t(v) >> (8 * k)));
        Bytes out = player;
        auto at = std::search(out.begin(), out.end(), stored.begin(), stored.end());
        EXPECT_NE(at, out.end());
        if (at != out.end()) std::copy(wanted.begin(), wanted.end(), at);
        return out;
    };
    struct Case {
        size_t form;
        int32_t position, length;
    };
    const Case cases[] = {
        {0, places[0].first, size},  // runs past the end
        {2, size + 1, 0},            // starts past the end
        {1, -8, places[1].second},   // before the start
        {1, places[1].first, -1},    // a negative length
        {2, 0x7FFFFFF0, 0x7FFFFFF0}, // the sum overflows 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        WriteWholeFile(dir / "bad.exe", patched(c.form, c.position, c.length));
        TRecordingMessages messages;
        TAutoRunProject q;
        EXPECT_FALSE(q.ReadPlayerFile(dir / "bad.exe"));
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_NE(messages.Messages[0].Text.find("(Error Code: 0/5520)."), std::string::npos)
            << messages.Messages[0].Text;
    }
    TAutoRunProject q;
    EXPECT_TRUE(q.ReadPlayerFile(dir / "menu.exe"));
}

} // namespace
} // namespace vl

namespace vl {
namespace {

TEST(ProjectKinds, AnyFormHoldsLooksThroughEveryFormsTree) {
    TAutoRunProject project;
    test::BuildSampleProject(project);
    EXPECT_TRUE(AnyFormHolds(project, otWebBrowser)); // a sample form holds every kind
    TAutoRunProject plain;
    TFormState form;
    form.InitForm(u"Only a shape");
    auto& panel = form.PanelObject.AddChild(test::PlainObject(otPanel, u"Panel", 0, 0, 50, 50));
    panel.AddChild(test::PlainObject(otShape, u"Shape", 0, 0, 10, 10));
    auto& entry = *plain.Forms.emplace_back(std::make_unique<TFormData>());
    ASSERT_TRUE(plain.StoreFormBody(form, entry));
    EXPECT_TRUE(AnyFormHolds(plain, otShape)); // nested below a panel
    EXPECT_FALSE(AnyFormHolds(plain, otWebBrowser));
}

} // namespace
} // namespace vl
