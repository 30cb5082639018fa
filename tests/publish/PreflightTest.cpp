/*
 * Tests RunPreflight, which reads a saved project and returns findings, each with a level, form,
 * object, what and path, together with the bytes to publish on a chosen medium. It also tests the
 * check and publish commands through RunCommand. TMenuFolder writes a real project file with the
 * model's writers and reads it back before every check, so findings come only from what was
 * stored. The cases cover every action list the player runs, how names resolve and stay inside the
 * folder, names a disc cannot hold, size against capacity, the built players, and the commands'
 * output and exit codes.
 */
#include "publish/Preflight.h"

#include "cli/CommandLine.h"
#include "model/Utf16.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vl {

// Lets gtest print a TFinding in failure messages, with the UTF-16 fields shown as UTF-8.
void PrintTo(const TFinding& f, std::ostream* os) {
    *os << "\n  {" << (f.Level == TFindingLevel::Error ? "error" : "warning") << ", "
        << ToUtf8(f.Form) << ", " << ToUtf8(f.Object) << ", " << f.What << ", " << ToUtf8(f.Path)
        << "}";
}

namespace {

namespace fs = std::filesystem;
using test::PlainObject;
using test::TTempDir;
constexpr auto kError = TFindingLevel::Error;
constexpr auto kWarning = TFindingLevel::Warning;

template <class R> R& Record(TAuObject& o) {
    // std::get throws bad_variant_access if KindRecord holds another record, so callers ask for
    // the record that matches the kind they added.
    return std::get<R>(o.KindRecord);
}

// Param1 holds the file, folder or form name. Param3 is a second path; with ctOpenRunFile below it
// is checked as a folder. The reference returned lets callers set OptionInt and nested lists.
TAuAction& AddAction(TAuActions& list, TCommandType command, std::u16string param1 = {},
                     std::u16string param3 = {}) {
    TAuAction& a = list.Add();
    a.Command = command;
    a.Param1 = std::move(param1);
    a.Param3 = std::move(param3);
    return a;
}

// A project folder "menu" with a few files and the forms Main and Second, written by the model's
// writers; fill() puts objects on Main and may change the project.
struct TMenuFolder {
    TTempDir dir;
    std::string folder = dir / "menu";
    std::string projectFile = folder + "/autorun.vlrprj";

    TMenuFolder() {
        dir.WriteFile("menu/media/chime.wav", "RIFF");
        dir.WriteFile("menu/docs/manual.pdf", "%PDF");
        dir.WriteFile("menu/slides/one.png", "PNG");
        // A file beside the project folder, the target of the references that must be reported as
        // outside it.
        dir.WriteFile("outside.wav", "RIFF");
    }

    // fill runs before the forms are stored, so the objects it adds end up in Main's body. Main is
    // stored first, which makes Forms[1] the form Second. Each call overwrites the project file.
    void Write(const std::function<void(TAutoRunProject&, TFormState&)>& fill) {
        TAutoRunProject project;
        project.ResetProject(false);
        TFormState main, second;
        main.InitForm(u"Main");
        second.InitForm(u"Second");
        fill(project, main);
        for (auto [name, form] : {std::pair{u"Main", &main}, std::pair{u"Second", &second}}) {
            auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
            entry.FormName = name;
            ASSERT_TRUE(project.StoreFormBody(*form, entry));
        }
        ASSERT_TRUE(project.WriteProjectFile(projectFile, ""));
    }

    TPreflightReport Check(TMedium medium = TMedium::Usb) const {
        TAutoRunProject project;
        EXPECT_TRUE(project.ReadProjectFile(projectFile));
        // Reads the file anew, so only what was saved is checked. No player program is given, so
        // built players are not counted in Bytes.
        return RunPreflight(project, {projectFile, medium, {}});
    }
};

TAuObject& Add(TAuObject& parent, TObjectType kind, std::u16string name) {
    // Every object gets the same position and size, and names are not checked here, so duplicates
    // can be made on purpose.
    return parent.AddChild(PlainObject(kind, std::move(name), 0, 0, 50, 20));
}

// The fixture of the command: a missing file, a dangling form name, a duplicate object name and
// a reference outside the folder, among references that are fine.
void WriteFlawedMenu(TMenuFolder& m) {
    m.Write([](TAutoRunProject& project, TFormState& main) {
        project.SplashScreenName = u"Second";
        // A file that exists, so this start action gives no finding.
        AddAction(project.OnStartActions, ctPlayBackMusic, u"\\media\\chime.wav");
        TAuObject& root = main.PanelObject;
        TAuObject& b1 = Add(root, otStandardButton, u"Button1");
        // The missing file is reported. The working folder "\docs" exists and is not.
        AddAction(b1.OnClickActions, ctOpenRunFile, u"\\docs\\missing.pdf", u"\\docs");
        AddAction(b1.OnClickActions, ctPlaySound, u"\\media\\chime.wav");
        TAuObject& b2 = Add(root, otStandardButton, u"Button2");
        AddAction(b2.OnClickActions, ctGoToPage, u"Nowhere");
        AddAction(b2.OnDblClickActions, ctShowPage, u"Second");
        Add(root, otLabel, u"Label1");
        // The same name twice on the same level is the duplicate that gets reported.
        Add(root, otLabel, u"Label1");
        TAuObject& panel = Add(root, otPanel, u"Panel1");
        Add(panel, otLabel, u"Label1"); // "Panel1 - Label1": another path, no clash
        Record<TMediaPlayerRecord>(Add(root, otMediaPlayer, u"MediaPlayer1")).MediaFile =
            u"\\..\\outside.wav";
        Record<TSlideShowRecord>(Add(root, otSlideShow, u"SlideShow1")).Folder = u"\\slides";
        Record<TPDFReaderRecord>(Add(root, otPDFReader, u"PDFReader1")).FileName =
            u"docs\\manual.pdf";
    });
}

TEST(Preflight, FindsExactlyTheFlawsOfAMenu) {
    TMenuFolder m;
    WriteFlawedMenu(m);
    // Findings appear in the order the objects were added.
    const std::vector<TFinding> expected = {
        {kError, u"Main", u"Button1", "missing file or folder", u"\\docs\\missing.pdf"},
        {kError, u"Main", u"Button2", "form not found", u"Nowhere"},
        {kError, u"Main", u"Label1", "object name used more than once", u"Label1"},
        {kError, u"Main", u"MediaPlayer1", "outside the project folder", u"\\..\\outside.wav"},
    };
    // None of these flaws depends on the medium, so all four must give the same list.
    for (TMedium medium : {TMedium::Any, TMedium::Cd, TMedium::Dvd, TMedium::Usb}) {
        SCOPED_TRACE(MediumName(medium));
        EXPECT_EQ(m.Check(medium).Findings, expected);
    }
}

TEST(Preflight, FollowsEveryListThePlayerRuns) {
    TMenuFolder m;
    m.Write([](TAutoRunProject& project, TFormState& main) {
        project.SplashScreenName = u"Splash";
        // The exit form names Second, which exists, so it has no expected finding.
        project.ExitFormName = u"Second";
        project.FullScreenName = u"Backdrop";
        AddAction(project.OnStartActions, ctBrowse, u"\\start");
        AddAction(project.OnExitActions, ctPrintDocument, u"\\exit.txt");
        AddAction(main.OnShowActions, ctPlaySound, u"\\show.wav");
        AddAction(main.OnCloseActions, ctShowPageModal, u"Gone");
        TAuActions menuList;
        AddAction(menuList, ctOpenRunFile, u"\\menu.exe", u"\\work");
        auto item = std::make_unique<TMenuItemData>();
        auto sub = std::make_unique<TMenuItemData>();
        // The action list is encoded into the sub-item's Hint, where preflight finds it. The
        // parent's plain-text hint holds no actions and gives no finding.
        ASSERT_TRUE(EncodeActionText(u"Open", menuList, sub->Hint));
        item->Items.push_back(std::move(sub));
        item->Hint = u"no actions here";
        main.MenuItems.push_back(std::move(item));

        TAuObject& panel = Add(main.PanelObject, otPanel, u"Panel1");
        TAuObject& image = Add(panel, otImage, u"Image1");
        TAuAction& question = AddAction(image.OnMouseUpActions, ctShowMessage, u"Sure?");
        // With this OptionInt the message's Actions2 list is followed, as the expected "\no.mp3"
        // finding shows.
        question.OptionInt = 4;
        AddAction(question.Actions2, ctPlayBackMusic, u"\\no.mp3");
        TAuAction& modal = AddAction(image.OnEnterActions, ctShowPageModal, u"Second");
        // An empty form name gets its own finding, "names no form", rather than "form not found".
        AddAction(modal.Actions1, ctGoToPage, u"");
        // an information box has no answers: its lists never run
        TAuAction& info = AddAction(image.OnLeaveActions, ctShowMessage, u"Hi");
        info.OptionInt = 1;
        AddAction(info.Actions1, ctPlaySound, u"\\never.wav");
        image.PopupMenu = std::make_unique<TAuPopupMenu>();
        auto popup = std::make_unique<TMenuItemData>();
        TAuActions popupList;
        AddAction(popupList, ctPlaySound, u"\\popup.wav");
        ASSERT_TRUE(EncodeActionText(u"Play", popupList, popup->Hint));
        image.PopupMenu->Items.push_back(std::move(popup));
        auto& web = Record<TWebBrowserRecord>(Add(panel, otWebBrowser, u"Web1"));
        // With BrowserType 1 the URL is checked as a file. Web2, left at its default type, holds a
        // web address that is not checked. With BrowserType 2 the URL must be a folder.
        web.BrowserType = 1;
        web.URL = u"\\pages\\index.html";
        auto& site = Record<TWebBrowserRecord>(Add(panel, otWebBrowser, u"Web2"));
        site.URL = u"https://example.org/"; // a web site, no file
        auto& folderView = Record<TWebBrowserRecord>(Add(panel, otWebBrowser, u"Web3"));
        folderView.BrowserType = 2;
        folderView.URL = u"\\docs\\manual.pdf";
        Record<TFlashPlayerRecord>(Add(panel, otFlashPlayer, u"Flash1")).MovieFile = u"\\intro.swf";
    });
    // Project-wide lists have an empty form and come first, then each form's own lists, then its
    // objects under their "Panel - Object" paths.
    const std::vector<TFinding> expected = {
        {kError, u"", u"(splash screen)", "form not found", u"Splash"},
        {kError, u"", u"(full screen)", "form not found", u"Backdrop"},
        {kError, u"", u"(start actions)", "missing folder", u"\\start"},
        {kError, u"", u"(exit actions)", "missing file", u"\\exit.txt"},
        {kError, u"Main", u"(show actions)", "missing file", u"\\show.wav"},
        {kError, u"Main", u"(close actions)", "form not found", u"Gone"},
        {kError, u"Main", u"(menu bar)", "missing file or folder", u"\\menu.exe"},
        {kError, u"Main", u"(menu bar)", "missing folder", u"\\work"},
        {kError, u"Main", u"Panel1 - Image1", "names no form", u""},
        {kError, u"Main", u"Panel1 - Image1", "missing file", u"\\no.mp3"},
        {kError, u"Main", u"Panel1 - Image1", "missing file", u"\\popup.wav"},
        {kError, u"Main", u"Panel1 - Web1", "missing file", u"\\pages\\index.html"},
        {kError, u"Main", u"Panel1 - Web3", "a file where a folder is expected",
         u"\\docs\\manual.pdf"},
        {kError, u"Main", u"Panel1 - Flash1", "missing file", u"\\intro.swf"},
    };
    EXPECT_EQ(m.Check().Findings, expected);
}

TEST(Preflight, ResolvesNamesAsThePlayerDoesAndKeepsThemInside) {
    TMenuFolder m;
    fs::create_directories(m.dir / "elsewhere");
    m.dir.WriteFile("elsewhere/x.wav", "RIFF");
    // A folder link inside the project, pointing outside it, for the "reached through a link"
    // cases.
    fs::create_directory_symlink(m.dir / "elsewhere", m.folder + "/linked");
    fs::create_symlink(m.dir / "outside.wav", m.folder + "/media/outer.wav");
    fs::create_directory_symlink(m.dir / "elsewhere", m.folder + "/media/dirlink");
    fs::create_symlink(m.dir / "nothing", m.folder + "/media/dangling.wav");

    // The action chosen sets what the name must be: ctPlaySound wants a file, ctBrowse a folder,
    // ctOpenRunFile either.
    enum { File, Folder, Either };
    struct Case {
        int want;
        std::u16string name;
        const char* what; // nullptr: fine
    };
    const Case cases[] = {
        {File, u"\\docs\\manual.pdf", nullptr},
        {File, u"docs/manual.pdf", nullptr},
        {File, u"\\docs\\.\\..\\docs\\manual.pdf", nullptr},
        {File, u"\\media\\outer.wav", nullptr}, // a link to a file is copied as the file
        {Folder, u"\\", nullptr},
        {Folder, u"\\slides\\..", nullptr},
        {Either, u"\\docs", nullptr},
        {Either, u"\\docs\\manual.pdf", nullptr},
        {File, u"\\Docs\\Manual.pdf", "missing file"}, // letter case counts, as on the player
        {File, u"\\docs\\manual.pdf\\x", "missing file"},
        {File, u"\\media\\dangling.wav", "missing file"},
        {File, std::u16string(u"\\docs\\manual.pdf\0x", 18), "missing file"},
        {Folder, u"\\gone", "missing folder"},
        {File, u"C:\\menu\\x.wav", "outside the project folder"},
        {File, u"c:x.wav", "outside the project folder"},
        {File, u"\\\\server\\share\\x.wav", "outside the project folder"},
        {File, u"\\docs\\..\\..\\outside.wav", "outside the project folder"},
        {File, u"..\\outside.wav", "outside the project folder"},
        {File, u"\\linked\\x.wav", "reached through a link, which is not published"},
        {File, u"\\linked\\..\\menu\\docs\\manual.pdf",
         "reached through a link, which is not published"},
        {Folder, u"\\media\\dirlink", "a link to a folder or special file, which is not published"},
        {File, u"\\docs", "a folder where a file is expected"},
        {File, u"\\", "a folder where a file is expected"},
        {Folder, u"\\docs\\manual.pdf", "a file where a folder is expected"},
        {File, u"\\autorun.vlrprj", "the project file, which is not published"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        // The project is rewritten for each case, so Button1 always holds just one action.
        m.Write([&](TAutoRunProject&, TFormState& main) {
            TAuObject& o = Add(main.PanelObject, otStandardButton, u"Button1");
            if (c.want == File) AddAction(o.OnClickActions, ctPlaySound, c.name);
            if (c.want == Folder) AddAction(o.OnClickActions, ctBrowse, c.name);
            if (c.want == Either) AddAction(o.OnClickActions, ctOpenRunFile, c.name);
        });
        std::vector<TFinding> found;
        // Only Button1's findings are kept. The links made above also raise warnings about the
        // project folder, which are not part of these cases.
        for (const TFinding& f : m.Check().Findings)
            if (f.Object == u"Button1") found.push_back(f);
        if (!c.what) {
            EXPECT_EQ(found, std::vector<TFinding>{});
            continue;
        }
        EXPECT_EQ(found, (std::vector<TFinding>{{kError, u"Main", u"Button1", c.what, c.name}}));
    }
}

TEST(Preflight, WarnsOfNamesADiscOrDriveCannotHold) {
    TMenuFolder m;
    m.Write([](TAutoRunProject&, TFormState&) {});
    // 65 characters is one over the limit, so it is reported; 64 fits and is not.
    const std::string longName(65, 'n'), fitting(64, 'f');
    m.dir.WriteFile("menu/docs/Readme.txt", "a");
    m.dir.WriteFile("menu/docs/README.TXT", "b");
    m.dir.WriteFile("menu/" + longName, "c");
    m.dir.WriteFile("menu/" + fitting, "d");
    // A semicolon is among the characters a disc replaces.
    m.dir.WriteFile("menu/a;1.txt", "e");
    m.dir.WriteFile("menu/\u00e9t\u00e9.txt", "f"); // Joliet holds it
    fs::create_directory_symlink(m.folder + "/docs", m.folder + "/docs-link");
    // A named pipe is neither a regular file nor a folder.
    mkfifo((m.folder + "/pipe").c_str(), 0600);

    const std::u16string project = u"(project folder)";
    const TFinding clash{kWarning, u"", project,
                         "differs only in letter case from README.TXT; one hides the other where "
                         "case does not count",
                         u"\\docs\\Readme.txt"};
    const TFinding link{kWarning, u"", project,
                        "a link to a folder or to nothing, which is not published", u"\\docs-link"};
    const TFinding pipe{kWarning, u"", project,
                        "not a regular file or folder, which is not published", u"\\pipe"};
    const TFinding tooLong{kWarning, u"", project,
                           "name longer than 64 characters, cut short on a disc",
                           u"\\" + FromUtf8(longName)};
    const TFinding replaced{kWarning, u"", project,
                            "name holds * : ; ? or \\, which a disc replaces", u"\\a;1.txt"};

    // only the names of one folder clash; a drive keeps long names and those characters
    EXPECT_EQ(m.Check(TMedium::Usb).Findings, (std::vector<TFinding>{clash, link, pipe}));
    for (TMedium medium : {TMedium::Any, TMedium::Cd}) {
        TPreflightReport report = m.Check(medium);
        // A CD and an unnamed medium add the disc-only warnings: replaced characters and over-long
        // names.
        EXPECT_EQ(report.Findings, (std::vector<TFinding>{clash, link, pipe, replaced, tooLong}));
        // Warnings never count as errors, so these projects could still be published.
        EXPECT_EQ(report.Count(kError), 0);
    }
}

TEST(Preflight, MeasuresWhatIsPublishedAgainstTheMedium) {
    TMenuFolder m;
    m.Write([](TAutoRunProject&, TFormState&) {});
    fs::remove_all(m.folder + "/media");
    fs::remove_all(m.folder + "/docs");
    fs::remove_all(m.folder + "/slides");
    m.dir.WriteFile("menu/a.bin", std::string(2049, 'a'));
    m.dir.WriteFile("menu/sub/b.bin", "b");
    // the project file is not published, so it does not count
    EXPECT_EQ(m.Check(TMedium::Usb).Bytes, 2050u);
    // a disc holds whole sectors: two for a, one for b, one for sub, and its own tables
    EXPECT_EQ(m.Check(TMedium::Dvd).Bytes, (4 + 32) * 2048u);

    // a sparse file takes no room here but 720 MB on the medium
    {
        std::FILE* big = std::fopen((m.folder + "/video.mpg").c_str(), "wb");
        ASSERT_NE(big, nullptr);
        // ftruncate gives a sparse file of 720 MiB without writing its bytes.
        ASSERT_EQ(ftruncate(fileno(big), 720LL << 20), 0);
        std::fclose(big);
    }
    TPreflightReport cd = m.Check(TMedium::Cd);
    ASSERT_EQ(cd.Findings.size(), 1u);
    EXPECT_EQ(cd.Findings[0].Object, u"(medium)");
    // The capacity of 737280000 bytes is 703.125 MiB, printed as 703.12. The 720 MiB video plus
    // the small tree's sectors is about 0.07 MB over 720.
    EXPECT_EQ(cd.Findings[0].What, "too large for a CD: 720.07 MB of 703.12 MB");
    EXPECT_EQ(cd.Capacity, 737280000u);
    // The same tree fits on a DVD and on a drive, so no finding.
    EXPECT_EQ(m.Check(TMedium::Dvd).Findings, std::vector<TFinding>{});
    EXPECT_EQ(m.Check(TMedium::Usb).Findings, std::vector<TFinding>{});
}

// Both players are counted as built: each a program and the project, replacing their old copies
// in the folder; without a Windows runtime only the Linux player is.
TEST(Preflight, CountsTheBuiltPlayersInPlaceOfTheirOldCopies) {
    TMenuFolder m;
    m.Write([](TAutoRunProject&, TFormState&) {});
    fs::remove_all(m.folder + "/media");
    fs::remove_all(m.folder + "/docs");
    fs::remove_all(m.folder + "/slides");
    m.dir.WriteFile("menu/a.bin", std::string(2049, 'a'));
    // Old copies of both players in the folder; their 7777 bytes must not be counted.
    m.dir.WriteFile("menu/autorun", std::string(7777, 'L'));
    m.dir.WriteFile("menu/autorun.exe", std::string(7777, 'W'));
    m.dir.WriteFile("bin/velloran", std::string(1000, 'x'));
    const uint64_t project = fs::file_size(m.projectFile);
    for (bool runtime : {false, true}) {
        SCOPED_TRACE(runtime ? "with a runtime" : "without a runtime");
        if (runtime) m.dir.WriteFile("bin/velloran-win64.exe", std::string(500, 'w'));
        TAutoRunProject p;
        ASSERT_TRUE(p.ReadProjectFile(m.projectFile));
        const TPreflightReport report =
            RunPreflight(p, {m.projectFile, TMedium::Usb, m.dir / "bin/velloran"});
        // Without a runtime: a.bin 2049 + player 1000 + one project copy. With a runtime, 500 and
        // a second project copy are added.
        EXPECT_EQ(report.Bytes, 2049 + 1000 + project + (runtime ? 500 + project : 0));
        EXPECT_EQ(report.Findings, std::vector<TFinding>{});
    }
}

TEST(Preflight, AFormThatCannotBeReadIsAFinding) {
    TMenuFolder m;
    m.Write([](TAutoRunProject&, TFormState&) {});
    TAutoRunProject project;
    ASSERT_TRUE(project.ReadProjectFile(m.projectFile));
    // the body's bytes now lie past the end of the file
    project.Forms[1]->Position = 1 << 30;
    test::TRecordingMessages messages;
    TPreflightReport report = RunPreflight(project, {m.projectFile, TMedium::Usb, {}});
    // The finding names the form and leaves the object and path empty.
    EXPECT_EQ(report.Findings,
              (std::vector<TFinding>{{kError, u"Second", u"", "the form cannot be read", u""}}));
}

std::string DemoFolder() {
    const char* data = std::getenv("VELLORAN_TEST_DATA");
    // The demo lies two folders above the test data, which defaults to tests/data when the
    // variable is unset.
    return std::string(data ? data : "tests/data") + "/../../examples/demo";
}

TEST(CheckCommand, PrintsOneLinePerFindingAndExitsByThem) {
    TMenuFolder m;
    WriteFlawedMenu(m);
    std::string out, err;
    // Exit code 1 means the project has errors.
    EXPECT_EQ(RunCommand({"velloran", "check", m.folder, "--medium", "usb"}, out, err), 1) << err;
    // Everything before the "check:" summary is the finding lines: one per finding, tab-separated,
    // in preflight order.
    EXPECT_EQ(out.substr(0, out.rfind("check:")),
              "error\tMain\tButton1\tmissing file or folder\t\\docs\\missing.pdf\n"
              "error\tMain\tButton2\tform not found\tNowhere\n"
              "error\tMain\tLabel1\tobject name used more than once\tLabel1\n"
              "error\tMain\tMediaPlayer1\toutside the project folder\t\\..\\outside.wav\n");
    EXPECT_NE(out.find("check: 4 errors, 0 warnings; "), std::string::npos) << out;

    out.clear();
    // The shipped demo must have no findings on a CD and exit with 0.
    EXPECT_EQ(RunCommand({"velloran", "check", DemoFolder(), "--medium", "cd"}, out, err), 0)
        << out << err;
    EXPECT_EQ(out.rfind("check: 0 errors, 0 warnings; ", 0), 0u) << out;
    // The summary names the medium it measured against.
    EXPECT_NE(out.find(" on a CD\n"), std::string::npos) << out;
}

TEST(CheckCommand, ANameWithControlCharactersStaysOnOneLine) {
    TFinding f{kWarning, u"", u"a\tb\nc", "what", u"\\x\r"};
    // Control characters become \x and two upper-case hex digits: tab 09, newline 0A, CR 0D. An
    // empty form prints as "-".
    EXPECT_EQ(FormatFinding(f), "warning\t-\ta\\x09b\\x0Ac\twhat\t\\x\\x0D");
}

TEST(CheckCommand, UsageErrorsAndUnreadableProjectsExitWithTwo) {
    TMenuFolder m;
    m.Write([](TAutoRunProject&, TFormState&) {});
    m.dir.WriteFile("broken/autorun.vlrprj", "not a project");
    test::TRecordingMessages messages;
    const std::vector<std::vector<std::string>> cases = {
        {"check"},
        {"check", m.folder, "--medium"},
        {"check", m.folder, "--medium", "floppy"},
        {"check", m.folder, "--medium", "cd", "--medium", "dvd"},
        {"check", m.folder, "--fast"},
        {"check", m.folder, m.folder},
        {"check", m.dir / "broken"},
        {"check", m.dir / "missing"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"velloran"};
        args.insert(args.end(), c.begin(), c.end());
        SCOPED_TRACE(args.back());
        std::string out, err;
        // Exit code 2 is kept for usage errors and unreadable or missing projects, with nothing on
        // stdout and an explanation on stderr.
        EXPECT_EQ(RunCommand(args, out, err), 2);
        EXPECT_EQ(out, "");
        EXPECT_NE(err, "");
    }
}

TEST(PublishCommand, StopsWithTheFindingsUnlessForced) {
    TMenuFolder m;
    WriteFlawedMenu(m);
    const std::string usb = m.dir / "usb";
    fs::create_directories(usb);
    std::string out, err;
    // Errors stop the publish with exit code 1. The findings go to stderr, together with a mention
    // of --force.
    EXPECT_EQ(RunCommand({"velloran", "publish", m.folder, "--to", usb}, out, err), 1);
    EXPECT_NE(err.find("error\tMain\tButton2\tform not found\tNowhere\n"), std::string::npos)
        << err;
    EXPECT_NE(err.find("--force"), std::string::npos) << err;
    // Nothing is copied and no player is built before the check passes.
    EXPECT_TRUE(fs::is_empty(usb));
    EXPECT_FALSE(fs::exists(m.folder + "/autorun")); // not even built

    err.clear();
    // --force publishes despite the findings.
    EXPECT_EQ(RunCommand({"velloran", "publish", m.folder, "--to", usb, "--force"}, out, err), 0)
        << err;
    EXPECT_TRUE(fs::exists(usb + "/autorun")); // the Linux player: the tests have no runtime
    EXPECT_TRUE(fs::exists(usb + "/docs/manual.pdf"));

    // an image is checked against a DVD unless the medium is named
    err.clear();
    // An unknown medium is a usage error, exit code 2, and the image is never written.
    EXPECT_EQ(RunCommand({"velloran", "publish", m.folder, "--iso", m.dir / "m.iso", "--medium",
                          "tape", "--force"},
                         out, err),
              2);
    EXPECT_FALSE(fs::exists(m.dir / "m.iso"));
}

} // namespace
} // namespace vl
