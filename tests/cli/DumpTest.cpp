#include "cli/Dump.h"

#include "cli/CommandLine.h"
#include "cli/JsonWriter.h"
#include "model/Project.h"
#include "model/Utf16.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vl {
namespace {

std::string DataFile(const char* name) {
    const char* dir = std::getenv("VELLORAN_TEST_DATA");
    return std::string(dir ? dir : "tests/data") + "/" + name;
}

int RunVelloran(std::vector<std::string> args, std::string& out, std::string& err) {
    args.insert(args.begin(), "velloran");
    return RunCommand(args, out, err);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Writes a record version that does not exist where a form's body starts.
void BreakBodyAt(const std::string& path, int64_t position) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(position);
    f.write("\x05\0\0\0", 4);
}

// The streamed dump with bodies, its pieces joined; status as DumpFile gives it.
int DumpStreamed(const std::string& path, std::string& streamed) {
    return DumpFile(path, true, [&](std::string_view piece) {
        streamed += piece;
        return true;
    });
}

TEST(Dump, ProjectFileWithoutBodiesListsFieldsFormsAndTrees) {
    std::string out, err;
    ASSERT_EQ(RunVelloran({"dump", DataFile("sample.vlrprj")}, out, err), 0) << err;
    EXPECT_TRUE(Has(out, "\"AppTitle\": \"Sample Menu \xc3\xa9\""));
    EXPECT_TRUE(Has(out, "\"SecurityType\": \"stUser\""));
    EXPECT_TRUE(Has(out, "\"Command\": \"ctGoToPage\""));
    EXPECT_TRUE(Has(out, "\"FormName\": \"Splash\""));
    EXPECT_TRUE(Has(out, "\"ObjectType\": \"otPDFReader\""));
    EXPECT_FALSE(Has(out, "\"Body\""));
    EXPECT_EQ(out.back(), '\n');
}

TEST(Dump, BodiesCarryEveryFormAndKindField) {
    std::string out, err;
    ASSERT_EQ(RunVelloran({"dump", DataFile("sample.vlrprj"), "--bodies"}, out, err), 0) << err;
    for (const char* part :
         {"\"Body\"", "\"FormPosition\": \"fpRightBottomCorner\"", "\"PanelObject\"",
          "\"Record\"", "\"RowPitch\"", "\"Background\"", "\"FadeParam\"", "\"Gradual\"",
          "\"MenuItems\"", "\"Hint\": \"Leave the menu\"", "\"Command\": \"ctExit\"",
          "\"StatusPanels\"", "\"kind\": \"TPngImage\"", "\"Content\""})
        EXPECT_TRUE(Has(out, part)) << part;
}

TEST(Dump, PlayerFileIsRecognisedByItsBlock) {
    test::TTempDir dir;
    test::WriteWholeFile(dir / "menu.exe", std::vector<uint8_t>(100, 0xCC));
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(DataFile("sample.vlrprj")));
    ASSERT_TRUE(p.AppendPlayerData(dir / "menu.exe", DataFile("sample.vlrprj")));
    std::string out, err;
    ASSERT_EQ(RunVelloran({"dump", dir / "menu.exe", "--bodies"}, out, err), 0) << err;
    EXPECT_TRUE(Has(out, "\"FileKind\": \"player\""));
    EXPECT_TRUE(Has(out, "\"ObjectType\": \"otFadeButton\""));
    EXPECT_TRUE(Has(out, "\"Body\""));
}

TEST(Dump, BadFilesExitOneWithTheirMessage) {
    test::TTempDir dir;
    test::WriteWholeFile(dir / "junk", std::vector<uint8_t>(64, 7));
    test::TRecordingMessages messages;
    std::string out, err;
    EXPECT_EQ(RunVelloran({"dump", dir / "junk"}, out, err), 1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid file format."});
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(RunVelloran({"dump"}, out, err), 2);
    EXPECT_EQ(RunVelloran({"frobnicate"}, out, err), 2);
    EXPECT_TRUE(Has(err, "unknown command"));
}

// A large dump goes out in pieces as it is made; together they are the collected text.
TEST(Dump, StreamsInPiecesThatMakeUpTheCollectedText) {
    std::string whole;
    ASSERT_EQ(DumpFile(DataFile("sample.vlrprj"), true, whole), 0);
    std::string joined;
    size_t pieces = 0, largest = 0;
    ASSERT_EQ(DumpFile(DataFile("sample.vlrprj"), true,
                       [&](std::string_view piece) {
                           joined += piece;
                           ++pieces;
                           largest = std::max(largest, piece.size());
                           return true;
                       }),
              0);
    EXPECT_EQ(joined, whole);
    EXPECT_GT(pieces, 3u);
    EXPECT_LT(largest, whole.size() / 2);
}

TEST(Dump, FailedOutputOrBodyStopsTheDump) {
    int calls = 0;
    EXPECT_EQ(
        DumpFile(DataFile("sample.vlrprj"), true, [&](std::string_view) { return ++calls < 2; }),
        1);
    EXPECT_EQ(calls, 2);

    // the last form's body is broken: the collected form gives nothing, the streamed one stops
    // after the forms before it
    test::TTempDir dir;
    TAutoRunProject p;
    ASSERT_TRUE(p.ReadProjectFile(DataFile("sample.vlrprj")));
    ASSERT_TRUE(p.WriteProjectFile(dir / "a.vlrprj", DataFile("sample.vlrprj")));
    BreakBodyAt(dir / "a.vlrprj", p.Forms.back()->Position);
    test::TRecordingMessages messages;
    std::string out, err;
    EXPECT_EQ(RunVelloran({"dump", dir / "a.vlrprj", "--bodies"}, out, err), 1);
    EXPECT_TRUE(out.empty());
    std::string streamed;
    EXPECT_EQ(DumpStreamed(dir / "a.vlrprj", streamed), 1);
    EXPECT_EQ(messages.Messages.size(), 2u);
    EXPECT_TRUE(Has(streamed, "\"FormName\": \"Form2\""));
}

// Bodies are made on other threads and taken in turn: each form's body, exactly as made alone,
// follows its own form, for an odd number of forms too. A broken body stops the dump with its one
// message, though the other thread may have met the broken one after it, and nothing of the forms
// after it comes out.
TEST(Dump, BodiesOfManyFormsComeOutInOrderAndStopAtTheFirstBrokenOne) {
    test::TTempDir dir;
    TAutoRunProject p;
    constexpr int kForms = 7;
    for (int f = 0; f < kForms; ++f) {
        auto& entry = *p.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = u"Page" + std::u16string(1, char16_t(u'A' + f));
        TFormState form;
        test::BuildSampleForm(form, f * 3);
        ASSERT_TRUE(p.StoreFormBody(form, entry));
    }
    ASSERT_TRUE(p.WriteProjectFile(dir / "a.vlrprj", ""));

    std::string out, err;
    ASSERT_EQ(RunVelloran({"dump", dir / "a.vlrprj", "--bodies"}, out, err), 0) << err;
    TAutoRunProject read;
    ASSERT_TRUE(read.ReadProjectFile(dir / "a.vlrprj"));
    size_t at = 0;
    for (int f = 0; f < kForms; ++f) {
        TFormState form;
        ASSERT_TRUE(
            read.LoadFormBody(*read.Forms[size_t(f)], form, false, {dir / "a.vlrprj", false}));
        TJsonWriter alone;
        alone.StartFragment(3); // the file's object, its form list, the form's object
        DumpFormState(alone, "Body", form);
        const size_t name = out.find("\"FormName\": \"Page" + std::string(1, char('A' + f)), at);
        ASSERT_NE(name, std::string::npos) << f;
        at = out.find(alone.Pending(), name);
        ASSERT_NE(at, std::string::npos) << f;
        EXPECT_LT(at, out.find("\"FormName\"", name + 1)) << f;
    }

    for (int broken : {3, 4, 5})
        BreakBodyAt(dir / "a.vlrprj", read.Forms[size_t(broken)]->Position);
    test::TRecordingMessages messages;
    std::string streamed;
    EXPECT_EQ(DumpStreamed(dir / "a.vlrprj", streamed), 1);
    EXPECT_EQ(messages.Messages.size(), 1u);
    EXPECT_FALSE(Has(streamed, "PageE"));
}

// Bytes that need escaping at every place of texts of every length up to past the writer's word
// steps (short keys are tested and copied in overlapping words, UTF-16 in blocks of four), in
// values and keys; everything else, UTF-8 and other UTF-16 included, goes out as it is.
TEST(JsonWriter, EscapesOnlyQuotesBackslashesAndControlBytesWhereverTheyAre) {
    const std::string plain = "abcdefghijklmnopqrstu\x7f\xc3\xa9xyzABCDEFGHIJKLMN";
    const std::u16string plain16 = u"abcdefg\u00e9hijklmnop\u4e2dqrstuvw\U0001F600xyz0123456789";
    const struct {
        char byte;
        const char* escaped;
    } specials[] = {{'"', "\\\""}, {'\\', "\\\\"},      {'\n', "\\n"},       {'\r', "\\r"},
                    {'\t', "\\t"}, {'\x01', "\\u0001"}, {'\x1f', "\\u001f"}, {'\0', "\\u0000"}};
    for (size_t length = 0; length <= plain.size(); ++length)
        for (size_t at = 0; at <= length; ++at)
            for (const auto& special : specials) {
                const std::string before = plain.substr(0, at),
                                  after = plain.substr(at, length - at);
                const std::string text = before + special.byte + after;
                const std::string expected = before + special.escaped + after;
                TJsonWriter json;
                json.BeginObject();
                json.Utf8(text, text);
                json.Utf8("k" + before + after, before + after);
                json.EndObject();
                EXPECT_EQ(json.Text(), "{\n  \"" + expected + "\": \"" + expected + "\",\n  \"k" +
                                           before + after + "\": \"" + before + after + "\"\n}\n")
                    << "length " << length << " at " << at << " byte " << int(special.byte);
            }
    for (size_t length = 0; length <= plain16.size(); ++length)
        for (size_t at = 0; at <= length; ++at)
            for (const auto& special : specials) {
                const std::u16string before = plain16.substr(0, at),
                                     after = plain16.substr(at, length - at);
                TJsonWriter json;
                json.BeginArray();
                json.String({}, before + char16_t(special.byte) + after);
                json.String({}, before + after);
                json.EndArray();
                EXPECT_EQ(json.Text(), "[\n  \"" + ToUtf8(before) + special.escaped +
                                           ToUtf8(after) + "\",\n  \"" + ToUtf8(before + after) +
                                           "\"\n]")
                    << "length " << length << " at " << at << " byte " << int(special.byte);
            }
}

TEST(JsonWriter, DeepNestingIndentsTwoSpacesALevel) {
    TJsonWriter json;
    json.BeginObject();
    std::string expected = "{";
    for (int level = 1; level <= 11; ++level) {
        json.BeginArray(level == 1 ? "a" : "");
        expected += "\n" + std::string(size_t(level) * 2, ' ') + (level == 1 ? "\"a\": [" : "[");
    }
    json.Number({}, 7);
    expected += "\n" + std::string(24, ' ') + "7";
    for (int level = 11; level >= 1; --level) {
        json.EndArray();
        expected += "\n" + std::string(size_t(level) * 2, ' ') + "]";
    }
    json.EndObject();
    expected += "\n}\n";
    EXPECT_EQ(json.Text(), expected);
}

TEST(CommandLine, VersionAndHelp) {
    std::string out, err;
    EXPECT_EQ(RunVelloran({"--version"}, out, err), 0);
    EXPECT_EQ(out.rfind("velloran ", 0), 0u);
    out.clear();
    EXPECT_EQ(RunVelloran({"--help"}, out, err), 0);
    EXPECT_TRUE(Has(out, "dump FILE"));
}

TEST(CommandLine, OneArgumentThatIsNoCommandOpensTheDesigner) {
    struct TCase {
        std::vector<std::string> Args;
        bool Headless;
    };
    const TCase cases[] = {
        {{"velloran"}, false},
        {{"velloran", "examples/demo"}, false},
        {{"velloran", "/tmp/menu/autorun.vlrprj"}, false},
        {{"velloran", "--help"}, true},
        {{"velloran", "-h"}, true},
        {{"velloran", "build"}, true},
        {{"velloran", "dump"}, true},
        {{"velloran", "publish"}, true},
        {{"velloran", "render"}, true},
        // two words are a command line, never a project: the command reports what is wrong
        {{"velloran", "frobnicate", "x"}, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsHeadlessCommand(c.Args), c.Headless) << c.Args.back();
    // every command the help lists runs as a command, never opens a project of its name
    std::string help, err;
    ASSERT_EQ(RunVelloran({"--help"}, help, err), 0);
    const size_t commands = help.find("Commands:\n");
    ASSERT_NE(commands, std::string::npos);
    std::istringstream lines(help.substr(commands));
    int listed = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || !std::islower(line[2])) continue;
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        EXPECT_TRUE(IsHeadlessCommand({"velloran", name})) << name;
        ++listed;
    }
    EXPECT_GE(listed, 4);
}

} // namespace
} // namespace vl
