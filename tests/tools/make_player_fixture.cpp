// Writes the small menu the end-to-end checks build and run:
// make_player_fixture FOLDER [--login | --web | --windows | --bad-first]
//   Main: a borderless 400 × 300 window at the screen's top-left corner, background 0x336699,
//   a red shape at (20, 20, 100 × 60), a green shape "Go" at (150, 20, 100 × 60) that runs
//   \record.sh with the parameter "go" and switches to Second, an "Exit" button at
//   (280, 250, 100 × 30), an empty image "Picture" at (20, 100, 60 × 60) and a yellow shape
//   "Cmds" at (150, 100, 100 × 60) that shows the message "Hello" and then puts a blue picture
//   into "Picture".
//   Second: the same window on a green background with the Exit button, a PDF reader showing
//   doc.pdf (a red upper half) at (20, 100, 160 × 140) and a media player playing tone.wav at
//   (200, 100, 180 × 120).
//   --login: the menu asks for a user name and password; "user,secret" is the one accepted.
//   --web: Second also shows page.html (magenta, a heading) in a web browser over the media
//   player, for looking at the web module by hand.
//   --windows: a full-screen backdrop "E2E backdrop" (0x404040) behind the menu, and Main fades
//   in and out in steps of 10 %.
//   --bad-first: Main's body is damaged.
//   --win32: for the Windows player: "Go" runs \record.exe with the parameters "go" and
//   "two words" instead of the shell script, and Main has a status bar panel "Ready", a memo
//   "Notes" at (20, 190, 120 × 40) and its Exit button is the cancel button; Second has a white
//   scroll box at (20, 20, 120 × 70) with a blue shape at (0, 100, 100 × 40) in it, and a white
//   panel at (150, 20, 120 × 70) with a red shape 40 wide aligned left and a black splitter
//   6 wide aligned left against it, a label "WWW" at (280, 20, 100 × 70) that fades in while the
//   pointer is over it, and a slide show at (150, 245, 100 × 50) of a red and a blue
//   picture in slides/ that fades between them.
#include "gfx/Pictures.h"
#include "model/FormStream.h"
#include "model/Project.h"
#include "support/MediaSamples.h"
#include "support/Samples.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace vl;

TAuObject& Add(TAuObject& parent, TObjectType kind, const char16_t* name, int l, int t, int w,
               int h) {
    return parent.AddChild(test::PlainObject(kind, name, l, t, w, h));
}

TAuObject& Block(TAuObject& parent, const char16_t* name, int l, TColor color) {
    TAuObject& o = Add(parent, otShape, name, l, 20, 100, 60);
    auto& s = std::get<TShapeRecord>(o.KindRecord);
    s.Color = color;
    s.BorderWidth = 0;
    s.Round = 0;
    return o;
}

void ExitButton(TAuObject& root) {
    TAuObject& exit = Add(root, otStandardButton, u"Exit", 280, 250, 100, 30);
    std::get<TStandardButtonRecord>(exit.KindRecord).Caption = u"Exit";
    exit.OnClickActions.Add().Command = ctExit;
}

void Page(TFormState& f, const char16_t* caption, TColor background) {
    f.InitForm(caption);
    f.BorderStyle = 0;
    f.Width = 400;
    f.Height = 300;
    f.FormPosition = fpLeftTopCorner;
    f.FormFade = false;
    std::get<TPanelRecord>(f.PanelObject.KindRecord).Color = background;
}

} // namespace

int main(int argc, char** argv) {
    const std::string option = argc == 3 ? argv[2] : "";
    const bool login = option == "--login", web = option == "--web";
    const bool windows = option == "--windows", badFirst = option == "--bad-first";
    const bool win32 = option == "--win32";
    if (argc != 2 && !login && !web && !windows && !badFirst && !win32) {
        std::fprintf(stderr, "usage: make_player_fixture FOLDER [--login | --web | --windows | "
                             "--bad-first | --win32]\n");
        return 2;
    }
    const std::string folder = argv[1];
    TAutoRunProject project;
    project.AppTitle = u"E2E menu";
    project.AppOutputFileName = u"e2e";
    if (login) {
        project.SecurityType = stUser;
        project.SecurityUserAuthList = u"user,secret";
    }

    TFormState main;
    Page(main, u"E2E main", 0x336699);
    Block(main.PanelObject, u"Red", 20, 0x0000FF);
    TAuObject& go = Block(main.PanelObject, u"Go", 150, 0x00FF00);
    TAuAction& run = go.OnClickActions.Add();
    run.Command = ctOpenRunFile;
    run.Param1 = win32 ? u"\\record.exe" : u"\\record.sh";
    run.Param2 = win32 ? u"go \"two words\"" : u"go";
    TAuAction& page = go.OnClickActions.Add();
    page.Command = ctGoToPage;
    page.Param1 = u"Second";
    ExitButton(main.PanelObject);
    if (win32) {
        main.StatusPanels.push_back({0, u"Ready", 100});
        // Escape in a control of the form presses its cancel button
        TAuObject& exit = *main.PanelObject.Objects.back();
        std::get<TStandardButtonRecord>(exit.KindRecord).Cancel = true;
        std::get<TMemoRecord>(Add(main.PanelObject, otMemo, u"Notes", 20, 190, 120, 40).KindRecord)
            .Text = u"Notes";
    }
    TAuObject& picture = Add(main.PanelObject, otImage, u"Picture", 20, 100, 60, 60);
    std::get<TImageRecord>(picture.KindRecord).Stretch = true;
    TAuObject& cmds = Block(main.PanelObject, u"Cmds", 150, 0x00FFFF);
    cmds.Top = 100;
    TAuAction& hello = cmds.OnClickActions.Add();
    hello.Command = ctShowMessage;
    hello.Param1 = u"Hello";
    hello.OptionInt = 1;
    TAuAction& image = cmds.OnClickActions.Add();
    image.Command = ctSetObjectImage;
    image.Param2 = u"Picture";
    image.Picture.emplace();
    image.Picture->Kind = kPicturePng;
    EncodePng(Bitmap32(4, 4, 0xFF0000FF), image.Picture->Data);

    TFormState second;
    Page(second, u"E2E second", 0x00AA00);
    ExitButton(second.PanelObject);
    TAuObject& pdf = Add(second.PanelObject, otPDFReader, u"Pdf", 20, 100, 160, 140);
    std::get<TPDFReaderRecord>(pdf.KindRecord).FileName = u"\\doc.pdf";
    TAuObject& media = Add(second.PanelObject, otMediaPlayer, u"Media", 200, 100, 180, 120);
    std::get<TMediaPlayerRecord>(media.KindRecord).MediaFile = u"\\tone.wav";
    if (win32) {
        // a white scroll box whose blue shape lies below what it shows
        TAuObject& box = Add(second.PanelObject, otScrollBox, u"Box", 20, 20, 120, 70);
        std::get<TScrollBoxRecord>(box.KindRecord).Color = 0xFFFFFF;
        std::get<TShapeRecord>(Add(box, otShape, u"Below", 0, 100, 100, 40).KindRecord).Color =
            0xFF0000;
        // a white panel: a red shape aligned left, 40 wide, and a black splitter against it
        TAuObject& panel = Add(second.PanelObject, otPanel, u"Split", 150, 20, 120, 70);
        std::get<TPanelRecord>(panel.KindRecord).Color = 0xFFFFFF;
        TAuObject& left = Add(panel, otShape, u"Left", 0, 0, 40, 70);
        left.Align = alLeft;
        std::get<TShapeRecord>(left.KindRecord).Color = 0x0000FF;
        std::get<TShapeRecord>(left.KindRecord).BorderWidth = 0;
        TAuObject& splitter = Add(panel, otSplitter, u"Splitter", 40, 0, 6, 70);
        splitter.Align = alLeft;
        std::get<TSplitterRecord>(splitter.KindRecord).Color = 0;
        // a label that shows only while the pointer is over it
        TAuObject& label = Add(second.PanelObject, otLabel, u"Hover", 280, 20, 100, 70);
        auto& text = std::get<TLabelRecord>(label.KindRecord);
        text.Caption = u"WWW";
        text.Font.Size = 28;
        text.FadeParam.NormalAlpha = 0;
        text.FadeParam.MouseAlphaEnabled = true;
        text.FadeParam.MouseOverAlpha = 100;
        // a slide show of a red and a blue picture that fades slowly between them
        TAuObject& slides = Add(second.PanelObject, otSlideShow, u"Slides", 150, 245, 100, 50);
        auto& show = std::get<TSlideShowRecord>(slides.KindRecord);
        show.Folder = u"\\slides";
        show.Interval = 2500;
        show.FadeParam.FadeInStep = show.FadeParam.FadeOutStep = 4;
        std::filesystem::create_directory(folder + "/slides");
        for (auto [name, color] :
             {std::pair{"/slides/1.png", 0xFFFF0000u}, std::pair{"/slides/2.png", 0xFF0000FFu}}) {
            std::vector<uint8_t> png;
            if (!EncodePng(Bitmap32(8, 8, color), png) || !test::WriteWholeFile(folder + name, png))
                return 1;
        }
    }
    if (!test::WriteWholeFile(folder + "/doc.pdf", test::MakeRedPagePdf()) ||
        !test::WriteWholeFile(folder + "/tone.wav", test::MakeToneWav(400)))
        return 1;
    if (web) {
        TAuObject& browser = Add(second.PanelObject, otWebBrowser, u"Web", 200, 20, 180, 70);
        auto& r = std::get<TWebBrowserRecord>(browser.KindRecord);
        r.BrowserType = 1;
        r.URL = u"\\page.html";
        const std::string html = "<html><body style='background:#ff00ff'><h3>Velloran</h3>"
                                 "</body></html>";
        if (!test::WriteWholeFile(folder + "/page.html", {html.begin(), html.end()})) return 1;
    }

    if (windows) {
        main.FormFade = true;
        main.FormAlpha = 100;
        main.FormFadeInStep = main.FormFadeOutStep = 10;
    }
    TFormState backdrop;
    Page(backdrop, u"E2E backdrop", 0x404040);
    if (windows) project.FullScreenName = u"Backdrop";

    for (auto [name, form] : {std::pair{u"Main", &main}, std::pair{u"Second", &second},
                              std::pair{u"Backdrop", &backdrop}}) {
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = name;
        if (!project.StoreFormBody(*form, entry)) return 1;
    }
    if (badFirst) {
        // the header reads, what follows it does not
        auto& body = project.Forms[0]->FormInfoData;
        std::vector<uint8_t> bytes = body->TakeBytes();
        bytes.resize(std::min<size_t>(bytes.size(), 40));
        body = std::make_unique<TMemoryStream>(std::move(bytes));
    }
    std::string file = folder + "/autorun.vlrprj";
    return project.WriteProjectFile(file, "") ? 0 : 1;
}
