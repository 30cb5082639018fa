// Writes the demo menu under a folder: autorun.vlrprj with a splash form, the main form (menu
// bar, status bar and objects of most kinds, fading in and out), two pages it switches to (the
// products, and sound and slides), a modal about page and an exit form; the slide show's
// pictures in slides/ and a chime in media/, all drawn and synthesised here. It then reads the
// project back and decodes every form, and fails when anything does not read or a form's
// objects leave its client area.
// Run: make_demo examples/demo
#include "Drawing.h"
#include "gfx/Canvas.h"
#include "gfx/Colors.h"
#include "gfx/Pictures.h"
#include "model/AuObject.h"
#include "model/FormStream.h"
#include "model/Project.h"
#include "player/ActionEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

using namespace vl;
using namespace vl::art;

// ---- pictures, drawn here so that the demo needs no outside files

Bitmap32 TabIcon(bool round) {
    Bitmap32 b(16, 16);
    if (round) {
        Disc(b, 8, 8, 7.5, Argb(255, 30, 140, 60));
        Disc(b, 8, 8, 3.5, Argb(255, 220, 255, 220));
    } else {
        Fill(b, Argb(255, 230, 120, 20), 0, 0, 16, 16,
             [](double x, double y) { return std::abs(x - 8) + std::abs(y - 8) < 7.5; });
        Disc(b, 8, 8, 2.5, Argb(255, 255, 240, 200));
    }
    return b;
}

// Three slides of the same size, each its own palette and figure.
Bitmap32 Slide(int index) {
    const int w = 320, h = 200;
    if (index == 0) { // sunrise over the sea
        Bitmap32 b = Vertical(w, h, Argb(255, 60, 30, 110), Argb(255, 250, 150, 60));
        Disc(b, w / 2.0, h * 0.68, 52, Argb(255, 255, 210, 80));
        Disc(b, w / 2.0, h * 0.68, 70, Argb(50, 255, 230, 150));
        Box(b, 0, h * 0.68, w, h, Argb(255, 30, 50, 110));
        for (int i = 0; i < 6; ++i)
            Box(b, w / 2.0 - 46 + i * 6, h * 0.72 + i * 8, w / 2.0 + 46 - i * 6,
                h * 0.72 + i * 8 + 3, Argb(200, 255, 200, 90));
        return b;
    }
    if (index == 1) { // bubbles
        Bitmap32 b = Vertical(w, h, Argb(255, 20, 120, 140), Argb(255, 10, 40, 70));
        uint32_t state = 12345; // a fixed sequence, so every run writes the same file
        auto next = [&](int range) {
            state = state * 1103515245u + 12345u;
            return int((state >> 16) % unsigned(range));
        };
        for (int i = 0; i < 28; ++i) {
            double x = next(w), y = next(h), r = 6 + next(26);
            Disc(b, x, y, r, Argb(uint8_t(70 + next(90)), 160, 230, 255));
        }
        return b;
    }
    Bitmap32 b(w, h, Argb(255, 25, 25, 45)); // rings
    const uint32_t colors[] = {Argb(255, 230, 60, 90), Argb(255, 250, 190, 40),
                               Argb(255, 60, 190, 120), Argb(255, 70, 140, 240)};
    for (int i = 9; i >= 0; --i)
        Disc(b, w * 0.35, h * 0.55, 14.0 + i * 14, colors[i % 4]);
    Disc(b, w * 0.82, h * 0.25, 24, Argb(255, 250, 250, 250));
    return b;
}

// ---- sound, synthesised here too

// A rising C major arpeggio, each note a decaying bell tone: 16-bit mono PCM in a WAV file.
std::vector<uint8_t> Chime() {
    const int rate = 16000;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    const int noteSamples = rate * 2 / 5, total = noteSamples * 3 + rate;
    std::vector<double> mix(size_t(total), 0.0);
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < rate && n * noteSamples + i < total; ++i) {
            const double t = double(i) / rate, envelope = std::exp(-4.0 * t);
            mix[size_t(n * noteSamples + i)] +=
                envelope *
                (std::sin(2 * M_PI * notes[n] * t) + 0.3 * std::sin(4 * M_PI * notes[n] * t));
        }
    std::vector<uint8_t> wav;
    auto put = [&](uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            wav.push_back(uint8_t(value >> (8 * b)));
    };
    auto tag = [&](const char* text) { wav.insert(wav.end(), text, text + 4); };
    const uint32_t dataBytes = uint32_t(total) * 2;
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (double v : mix)
        put(uint16_t(int16_t(std::lround(std::clamp(v * 9000, -32767.0, 32767.0)))), 2);
    return wav;
}

// ---- objects, actions and menus

TAuObject& Add(TAuObject& parent, TObjectType kind, std::u16string name, int x, int y, int w,
               int h) {
    TAuObject& o = CreateAuObject(parent, kind, x, y, {});
    o.ObjectName = std::move(name);
    o.Width = w;
    o.Height = h;
    return o;
}

template <class R> R& Record(TAuObject& o) {
    return std::get<R>(o.KindRecord);
}

TAuAction& Action(TAuActions& list, TCommandType command, std::u16string p1 = {},
                  std::u16string p2 = {}, int optionInt = 0) {
    TAuAction& a = list.Add();
    a.Command = command;
    a.Param1 = std::move(p1);
    a.Param2 = std::move(p2);
    a.OptionInt = optionInt;
    return a;
}

TFont Font(int size, TColor color, uint8_t style = 0, const char16_t* name = u"Tahoma") {
    TFont f;
    f.Name = name;
    f.Size = size;
    f.Color = color;
    f.Style = style;
    return f;
}

void Background(TFormState& form, uint8_t style, TColor from, TColor to) {
    auto& panel = Record<TPanelRecord>(form.PanelObject);
    panel.Color = from;
    panel.Background.GradientStyle = style;
    panel.Background.GradientColor = to;
}

std::unique_ptr<TMenuItemData> MenuItem(const char16_t* caption, const char16_t* hint,
                                        TCommandType command, std::u16string page,
                                        uint16_t shortCut) {
    auto item = std::make_unique<TMenuItemData>();
    item->Caption = caption;
    item->ShortCut = shortCut;
    TAuActions list;
    Action(list, command, std::move(page));
    EncodeActionText(hint, list, item->Hint);
    return item;
}

// The same menu bar on both pages, so that the main form looks alike whichever page it shows.
void FileMenu(TFormState& f) {
    auto file = std::make_unique<TMenuItemData>();
    file->Caption = u"&File";
    file->Items.push_back(
        MenuItem(u"&About...", u"About this demo", ctShowPageModal, u"About", 0x70)); // F1
    auto separator = std::make_unique<TMenuItemData>();
    separator->Caption = u"-";
    file->Items.push_back(std::move(separator));
    file->Items.push_back(MenuItem(u"E&xit", u"Leave the menu", ctExit, {}, 0x4000 | 'Q'));
    f.MenuItems.push_back(std::move(file));
}

TFadeParam HoverFade() {
    TFadeParam p;
    p.NormalAlpha = 35;
    p.MouseAlphaEnabled = true;
    p.MouseOverAlpha = 90;
    p.MouseDownAlpha = 60;
    p.FadeTarget = p.FadeAlpha = p.NormalAlpha;
    return p;
}

// The window fades in when it opens and out when it closes.
void WindowFade(TFormState& f, int inStep, int outStep) {
    f.FormFade = true;
    f.FormAlpha = 100;
    f.FormFadeInStep = inStep;
    f.FormFadeOutStep = outStep;
}

TAuObject& FadeButton(TAuObject& parent, std::u16string name, int x, int y, const char16_t* caption,
                      Bitmap32 icon) {
    TAuObject& b = Add(parent, otFadeButton, std::move(name), x, y, 200, 48);
    auto& r = Record<TFadeButtonRecord>(b);
    r.Caption = caption;
    r.Picture = Png(icon);
    r.Font = Font(12, clWhite, fsBold);
    r.Margin = 10;
    r.Space = 12;
    r.BackColor = MakeColor(40, 110, 200);
    r.BorderColor = MakeColor(200, 230, 255);
    r.FadeParam = HoverFade();
    b.Cursor = -21; // hand point
    return b;
}

constexpr int kMainWidth = 720, kMainHeight = 520;

// ---- the forms

void Splash(TFormState& f) {
    f.InitForm(u"Velloran demo");
    f.BorderStyle = 0;
    f.BorderIcons = 0;
    f.FormPosition = fpCenter;
    f.Width = 480;
    f.Height = 270;
    WindowFade(f, 8, 8);
    Background(f, gsMiddleTopBottom, MakeColor(20, 30, 70), MakeColor(40, 140, 170));

    TAuObject& title = Add(f.PanelObject, otLabel, u"Title", 20, 50, 440, 90);
    auto& l = Record<TLabelRecord>(title);
    l.Caption = u"Velloran";
    l.Alignment = taCenter;
    l.Font = Font(44, clWhite, fsBold);
    l.Effect = DefaultLabelEffect(l.Font);
    l.Effect.Texture.Enabled = false;
    l.Effect.Gradual.Enabled = true;
    l.Effect.Gradual.Style = gsTopToBottom;
    l.Effect.Gradual.StartColor = clWhite;
    l.Effect.Gradual.EndColor = MakeColor(255, 210, 120);
    l.Effect.Shadow.Enabled = true;
    l.Effect.Shadow.Color = clBlack;
    l.Effect.Shadow.OffsetX = l.Effect.Shadow.OffsetY = 4;
    l.Effect.Shadow.Blur = 60;
    l.Effect.Shadow.Alpha = 80;

    TAuObject& sub = Add(f.PanelObject, otSimpleText, u"Subtitle", 20, 140, 440, 20);
    auto& s = Record<TSimpleTextRecord>(sub);
    s.Caption = u"autorun menus for discs and sticks";
    s.Alignment = taCenter;
    s.Font = Font(11, MakeColor(220, 235, 255));

    TAuObject& note = Add(f.PanelObject, otNote, u"Loading", 264, 196, 196, 56);
    auto& n = Record<TNoteRecord>(note);
    n.Caption = u"Loading the demo menu\u2026";
    n.Graphic = 12; // none
    n.Margin = 14;
    n.BackColor = MakeColor(230, 90, 40);
}

void Main(TFormState& f) {
    f.InitForm(u"Velloran demo");
    f.Width = kMainWidth;
    f.Height = kMainHeight;
    f.Icon = Png(Badge(32, Argb(255, 40, 110, 200), TGlyph::Arrow));
    WindowFade(f, 6, 10);
    Background(f, gsTopBottom, MakeColor(18, 40, 80), MakeColor(60, 150, 170));
    TAuObject& root = f.PanelObject;

    TAuObject& title = Add(root, otLabel, u"Title", 16, 6, 460, 42);
    auto& l = Record<TLabelRecord>(title);
    l.Caption = u"Welcome to the demo menu";
    l.Font = Font(22, clWhite, fsBold);
    l.Effect = DefaultLabelEffect(l.Font);
    l.Effect.Texture.Enabled = false;
    l.Effect.Gradual.Enabled = true;
    l.Effect.Gradual.Style = gsLeftToRight;
    l.Effect.Gradual.StartColor = clWhite;
    l.Effect.Gradual.EndColor = MakeColor(150, 220, 255);
    l.Effect.Shadow.Color = clBlack;

    TAuObject& intro = Add(root, otSimpleText, u"Intro", 18, 48, 460, 18);
    auto& it = Record<TSimpleTextRecord>(intro);
    it.Caption = u"Hover the buttons, open the tabs, watch the slides and listen.";
    it.Font = Font(9, MakeColor(210, 230, 255));

    TAuObject& balloon = Add(root, otBalloon, u"SlidesTip", 496, 2, 192, 66);
    auto& bl = Record<TBalloonRecord>(balloon);
    bl.Caption = u"Slides from the\r\nproject's slides folder";
    bl.Arrow = 7; // bottom right, at the slide show
    bl.Color = MakeColor(255, 236, 150);

    TAuObject& line = Add(root, otBevel, u"Separator", 16, 72, 672, 2);
    Record<TBevelRecord>(line).Shape = bevel::bsTopLine;

    // left column: where to go
    TAuObject& products = FadeButton(root, u"ProductsButton", 16, 86, u"Products",
                                     Badge(32, Argb(255, 40, 160, 90), TGlyph::Arrow));
    Action(products.OnClickActions, ctGoToPage, u"Products");
    products.Hint = u"Switch to the products page";
    TAuObject& about = FadeButton(root, u"AboutButton", 16, 142, u"About",
                                  Badge(32, Argb(255, 230, 130, 30), TGlyph::Info));
    Action(about.OnClickActions, ctShowPageModal, u"About");
    about.Hint = u"Open the about box";
    TAuObject& media = FadeButton(root, u"MediaButton", 16, 198, u"Media",
                                  Badge(32, Argb(255, 150, 70, 190), TGlyph::Arrow));
    Action(media.OnClickActions, ctGoToPage, u"Media");
    media.Hint = u"Switch to the page with a chime and the slides";

    TAuObject& hello = Add(root, otImageButton, u"HelloButton", 16, 254, 200, 40);
    auto& ib = Record<TImageButtonRecord>(hello);
    ib.Caption = u"Say hello";
    ib.Font = Font(10, clBlack, fsBold);
    ib.FontOver = Font(10, MakeColor(0, 80, 200), fsBold);
    ib.Image = Png(Badge(24, Argb(255, 70, 120, 200), TGlyph::Info));
    ib.ImageOver = Png(Badge(24, Argb(255, 240, 140, 30), TGlyph::Info));
    hello.Hint = ib.Hint = u"Shows a message box";
    hello.Cursor = ib.Cursor = -21;
    Action(hello.OnClickActions, ctShowMessage, u"Hello from the Velloran demo!", {}, 1);

    TAuObject& shape = Add(root, otShape, u"Badge", 16, 302, 200, 76);
    auto& sh = Record<TShapeRecord>(shape);
    sh.Shape = 1; // round rectangle
    sh.Round = 40;
    sh.Gradient = 1;
    sh.Color = MakeColor(255, 250, 230);
    sh.GradientColor = MakeColor(250, 200, 110);
    sh.BorderColor = MakeColor(200, 120, 30);
    sh.BorderWidth = 3;
    sh.Caption = u"Autorun menus for\r\nCD, DVD and USB";
    sh.Font = Font(11, MakeColor(110, 50, 0), fsBold);

    TAuObject& exit = Add(root, otStandardButton, u"ExitButton", 16, 388, 200, 30);
    Record<TStandardButtonRecord>(exit).Caption = u"E&xit";
    Action(exit.OnClickActions, ctExit);

    // middle column: pictures and text
    TAuObject& image = Add(root, otImage, u"Landscape", 232, 86, 232, 110);
    Record<TImageRecord>(image).Picture = Png(Landscape(232, 110));

    TAuObject& text = Add(root, otText, u"Features", 232, 204, 232, 88);
    auto& t = Record<TTextRecord>(text);
    t.Text = u"Every object here is drawn by the player:\r\n"
             u"gradients, shapes, balloons,\r\n"
             u"anti-aliased text with shadows\r\n"
             u"and buttons that fade in.";
    t.Font = Font(9, clWhite);
    t.Effect = DefaultLabelEffect(t.Font);
    t.Effect.Texture.Enabled = false;
    t.Effect.Shadow.Color = clBlack;
    t.Effect.Shadow.Blur = 40;

    TAuObject& group = Add(root, otGroupBox, u"NotesBox", 232, 300, 232, 128);
    auto& g = Record<TGroupBoxRecord>(group);
    g.Caption = u"Notes";
    g.Font = Font(8, clWhite, fsBold);
    g.Color = MakeColor(40, 100, 140);
    TAuObject& memo = Add(group, otMemo, u"NotesMemo", 10, 20, 212, 98);
    Record<TMemoRecord>(memo).Text =
        u"A memo inside a group box.\r\nIt scrolls when the text is long.\r\n\r\n"
        u"Line 4\r\nLine 5\r\nLine 6\r\nLine 7\r\nLine 8";

    // right column: moving and rich content
    TAuObject& slides = Add(root, otSlideShow, u"Slides", 480, 86, 208, 130);
    auto& ss = Record<TSlideShowRecord>(slides);
    ss.Folder = u"\\slides";
    ss.Interval = 2500;

    TAuObject& tabs = Add(root, otTabNotebook, u"Tabs", 480, 224, 208, 96);
    auto& nb = Record<TTabNotebookRecord>(tabs);
    nb.IconWidth = nb.IconHeight = 16;
    const char16_t* sheetNames[] = {u"WelcomeSheet", u"ColoursSheet"};
    const char16_t* sheetCaptions[] = {u"Welcome", u"Colours"};
    for (int i = 0; i < 2; ++i) {
        TAuObject& sheet = Add(tabs, otTabSheet, sheetNames[i], 4, 24, 200, 68);
        auto& sr = Record<TTabSheetRecord>(sheet);
        sr.Caption = sheetCaptions[i];
        sr.Icon = Png(TabIcon(i == 0));
    }
    const char16_t* tabLines[] = {u"Each tab keeps its own objects.", u"Try the Colours tab."};
    for (int i = 0; i < 2; ++i) {
        TAuObject& line = Add(*tabs.Objects[0], otSimpleText, i == 0 ? u"TabText1" : u"TabText2", 8,
                              10 + i * 22, 184, 18);
        auto& lt = Record<TSimpleTextRecord>(line);
        lt.Caption = tabLines[i];
        lt.Font = Font(8, clBlack, i == 1 ? fsItalic : 0);
    }
    const TColor dots[] = {MakeColor(230, 60, 90), MakeColor(250, 190, 40),
                           MakeColor(60, 190, 120)};
    for (int i = 0; i < 3; ++i) {
        std::string n = "Dot" + std::to_string(i + 1);
        TAuObject& dot = Add(*tabs.Objects[1], otShape, std::u16string(n.begin(), n.end()),
                             16 + i * 60, 10, 44, 44);
        auto& d = Record<TShapeRecord>(dot);
        d.Shape = 2; // ellipse
        d.Color = dots[i];
        d.BorderWidth = 2;
        d.BorderColor = clWhite;
        d.Caption.clear();
    }

    TAuObject& rich = Add(root, otRichText, u"RichNotes", 480, 328, 208, 100);
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}"
        "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green90\\blue180;}"
        "\\pard\\qc\\b\\fs24\\cf2 Rich text\\cf0\\b0\\par"
        "\\pard\\fs16 Words in \\b bold\\b0 , in \\i italic\\i0  and in \\cf1 red\\cf0 ; "
        "a euro sign \\u8364?, a Greek \\u946? and a heart \\u9829?.\\par"
        "\\pard\\qc\\i centred and slanted\\i0\\par}";
    Record<TRichTextRecord>(rich).Content.assign(rtf.begin(), rtf.end());

    FileMenu(f);
    f.StatusPanels.push_back({0, u"Ready", 200});
    f.StatusPanels.push_back({0, u"Velloran demo \u2013 main page", 300});

    for (auto* parent : {&root, &group, &tabs})
        ReSetObjectsOrder(*parent);
}

void Products(TFormState& f) {
    f.InitForm(u"Velloran demo \u2013 Products");
    f.Width = kMainWidth;
    f.Height = kMainHeight;
    Background(f, gsLeftRight, MakeColor(20, 70, 40), MakeColor(120, 190, 110));
    TAuObject& root = f.PanelObject;

    TAuObject& title = Add(root, otLabel, u"Title", 16, 6, 460, 42);
    auto& l = Record<TLabelRecord>(title);
    l.Caption = u"Our products";
    l.Font = Font(22, clWhite, fsBold);
    l.Effect = DefaultLabelEffect(l.Font);
    l.Effect.Texture.Enabled = false;
    l.Effect.Shadow.Color = MakeColor(0, 40, 0);

    TAuObject& text = Add(root, otText, u"Intro", 16, 56, 672, 60);
    auto& t = Record<TTextRecord>(text);
    t.Text = u"Every page of a menu is a form. This one was reached by a page switch: the window, "
             u"its menu and its size stayed, the content and the status bar changed. "
             u"Point at a product to read about it below.";
    t.Font = Font(10, clWhite);
    t.Effect = DefaultLabelEffect(t.Font);
    t.Effect.Texture.Enabled = false;
    t.Effect.Shadow.Blur = 40;

    struct TProduct {
        const char16_t* Name;
        const char16_t* About;
        int Figure;
        TColor Color;
    };
    const TProduct products[] = {
        {u"Discs", u"Discs: menus that start themselves from a CD or DVD", 2,
         MakeColor(255, 190, 60)},
        {u"Sticks", u"Sticks: the same menu from a USB drive", 3, MakeColor(60, 170, 255)},
        {u"Menus", u"Menus: pages, pictures, slides, media and links", 1, MakeColor(240, 90, 110)},
    };
    for (int i = 0; i < 3; ++i) {
        const TProduct& p = products[i];
        TAuObject& s = Add(root, otShape, p.Name, 16 + i * 228, 132, 216, 150);
        auto& r = Record<TShapeRecord>(s);
        r.Shape = p.Figure;
        r.Color = p.Color;
        r.Gradient = 1;
        r.GradientColor = clWhite;
        r.BorderColor = clWhite;
        r.BorderWidth = 3;
        r.Caption = p.Name;
        r.Font = Font(14, MakeColor(40, 40, 40), fsBold);
        r.FadeParam = HoverFade();
        r.FadeParam.NormalAlpha = r.FadeParam.FadeTarget = r.FadeParam.FadeAlpha = 75;
        r.FadeParam.MouseOverAlpha = 100;
        s.Hint = p.About;
        Action(s.OnEnterActions, ctSetObjectText, p.About, StatusPanelName(0));
        Action(s.OnLeaveActions, ctSetObjectText, u"Point at a product", StatusPanelName(0));
    }

    TAuObject& note = Add(root, otNote, u"Offer", 16, 300, 440, 110);
    auto& n = Record<TNoteRecord>(note);
    n.Caption = u"All three come with the designer and the player in one program: "
                u"build the menu, copy it to the disc, done.";
    n.Graphic = 13; // binding
    n.BackColor = MakeColor(30, 110, 60);

    TAuObject& back = FadeButton(root, u"BackButton", 488, 330, u"Back to Main",
                                 Badge(32, Argb(255, 40, 110, 200), TGlyph::Back));
    Action(back.OnClickActions, ctGoToPage, u"Main");
    back.Hint = u"Back to the main page";

    FileMenu(f);
    f.StatusPanels.push_back({0, u"Point at a product", 400});
    f.StatusPanels.push_back({0, u"Products page", 200});
}

void About(TFormState& f) {
    f.InitForm(u"About the demo");
    f.Width = 360;
    f.Height = 240;
    f.BorderStyle = 3; // dialog
    f.BorderIcons = biSystemMenu;
    Background(f, gsTopBottom, clWhite, MakeColor(215, 225, 240));
    TAuObject& root = f.PanelObject;

    TAuObject& icon = Add(root, otImage, u"Logo", 16, 16, 32, 32);
    Record<TImageRecord>(icon).Picture = Png(Badge(32, Argb(255, 230, 130, 30), TGlyph::Info));

    TAuObject& text = Add(root, otText, u"AboutText", 60, 12, 270, 116);
    auto& t = Record<TTextRecord>(text);
    t.Text = u"Velloran demo menu\r\n"
             u"A tour of what one menu can hold: pages,\r\n"
             u"fading windows and buttons, pictures,\r\n"
             u"slides, sound and styled text.\r\n\r\n"
             u"Every picture and sound in it is drawn\r\n"
             u"by the program that built the menu.";
    t.Font = Font(9, MakeColor(20, 30, 60));
    t.Effect = DefaultLabelEffect(t.Font);
    t.Effect.Texture.Enabled = false;
    t.Effect.Shadow.Enabled = false;

    TAuObject& line = Add(root, otBevel, u"Separator", 12, 138, 320, 2);
    Record<TBevelRecord>(line).Shape = bevel::bsTopLine;

    TAuObject& ok = Add(root, otStandardButton, u"OKButton", 124, 152, 96, 28);
    auto& b = Record<TStandardButtonRecord>(ok);
    b.Caption = u"OK";
    b.Default = true;
    b.Cancel = true;
    Action(ok.OnClickActions, ctClosePage);
    ReSetObjectsOrder(root);
}

void MediaPage(TFormState& f) {
    f.InitForm(u"Velloran demo \u2013 Sound and slides");
    f.Width = kMainWidth;
    f.Height = kMainHeight;
    Background(f, gsTopBottom, MakeColor(50, 20, 70), MakeColor(150, 80, 160));
    TAuObject& root = f.PanelObject;

    TAuObject& title = Add(root, otLabel, u"Title", 16, 6, 460, 42);
    auto& l = Record<TLabelRecord>(title);
    l.Caption = u"Sound and slides";
    l.Font = Font(22, clWhite, fsBold);
    l.Effect = DefaultLabelEffect(l.Font);
    l.Effect.Texture.Enabled = false;
    l.Effect.Shadow.Color = MakeColor(30, 0, 40);

    TAuObject& text = Add(root, otText, u"Intro", 16, 56, 672, 40);
    auto& t = Record<TTextRecord>(text);
    t.Text = u"The media player plays the chime in the project's media folder once the page is "
             u"shown; its bar plays it again. The slides change by themselves.";
    t.Font = Font(10, clWhite);
    t.Effect = DefaultLabelEffect(t.Font);
    t.Effect.Texture.Enabled = false;
    t.Effect.Shadow.Blur = 40;

    TAuObject& caption = Add(root, otSimpleText, u"ChimeCaption", 16, 110, 300, 18);
    auto& cc = Record<TSimpleTextRecord>(caption);
    cc.Caption = u"A chime (media\\chime.wav)";
    cc.Font = Font(10, clWhite, fsBold);
    // a sound has no picture: the player shows only its bar
    TAuObject& player = Add(root, otMediaPlayer, u"Chime", 16, 132, 300, 28);
    auto& mp = Record<TMediaPlayerRecord>(player);
    mp.MediaFile = u"\\media\\chime.wav";
    mp.IsRepeat = false;

    TAuObject& slides = Add(root, otSlideShow, u"Slides", 336, 110, 352, 220);
    auto& ss = Record<TSlideShowRecord>(slides);
    ss.Folder = u"\\slides";
    ss.Interval = 2000;

    TAuObject& back = FadeButton(root, u"BackButton", 16, 370, u"Back to Main",
                                 Badge(32, Argb(255, 40, 110, 200), TGlyph::Back));
    Action(back.OnClickActions, ctGoToPage, u"Main");
    back.Hint = u"Back to the main page";

    FileMenu(f);
    f.StatusPanels.push_back({0, u"Sound and slides", 400});
    f.StatusPanels.push_back({0, u"Velloran demo", 200});
}

// Shown once the main form has closed, until its time is up or a key or click ends it.
void Goodbye(TFormState& f) {
    f.InitForm(u"Goodbye");
    f.BorderStyle = 0;
    f.BorderIcons = 0;
    f.FormPosition = fpCenter;
    f.Width = 400;
    f.Height = 160;
    WindowFade(f, 10, 10);
    Background(f, gsMiddleTopBottom, MakeColor(20, 30, 70), MakeColor(40, 140, 170));

    TAuObject& title = Add(f.PanelObject, otLabel, u"Thanks", 20, 30, 360, 60);
    auto& l = Record<TLabelRecord>(title);
    l.Caption = u"Thanks for watching";
    l.Alignment = taCenter;
    l.Font = Font(24, clWhite, fsBold);
    l.Effect = DefaultLabelEffect(l.Font);
    l.Effect.Texture.Enabled = false;
    l.Effect.Shadow.Color = clBlack;

    TAuObject& sub = Add(f.PanelObject, otSimpleText, u"Hint", 20, 100, 360, 20);
    auto& st = Record<TSimpleTextRecord>(sub);
    st.Caption = u"Press a key or click to close";
    st.Alignment = taCenter;
    st.Font = Font(9, MakeColor(220, 235, 255));
}

// ---- the read-back check

std::string Utf8(std::u16string_view s) {
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

struct TChecker {
    const TAutoRunProject& Project;
    std::string Form;
    bool Ok = true;

    void Fail(const std::string& what) {
        std::fprintf(stderr, "make_demo: %s: %s\n", Form.c_str(), what.c_str());
        Ok = false;
    }
    void Targets(const TAuActions& list, const std::string& where) {
        for (const auto& a : list.Actions)
            if ((a.Command == ctGoToPage || a.Command == ctShowPage ||
                 a.Command == ctShowPageModal) &&
                Project.FindFormIndex(a.Param1) < 0)
                Fail(where + " opens a missing page " + Utf8(a.Param1));
    }
    void Menu(const std::vector<std::unique_ptr<TMenuItemData>>& items) {
        for (const auto& item : items) {
            TAuActions list;
            if (!item->Hint.empty() && !DecodeActionText(item->Hint, list))
                Fail("menu item " + Utf8(item->Caption) + " has no action text");
            Targets(list, "menu item " + Utf8(item->Caption));
            Menu(item->Items);
        }
    }
    // Children stay inside their parent, whose client is width × height.
    void Objects(const TAuObject& parent, int width, int height) {
        std::set<std::u16string> names;
        for (const auto& o : parent.Objects) {
            std::string name = Utf8(o->ObjectName);
            if (o->ObjectName.empty() || !names.insert(o->ObjectName).second)
                Fail("object name '" + name + "' is empty or taken");
            if (o->Left < 0 || o->Top < 0 || o->Left + o->Width > width ||
                o->Top + o->Height > height)
                Fail(name + " leaves its parent's client area");
            Targets(o->OnClickActions, name);
            Objects(*o, o->Width, o->Height);
        }
    }
};

bool CheckProject(const std::string& file) {
    TAutoRunProject project;
    if (!project.ReadProjectFile(file)) return false;
    TChecker check{project, "project"};
    if (project.Forms.empty() || project.Forms[0]->FormName != u"Main")
        check.Fail("the first form is not Main");
    if (project.FindFormIndex(project.SplashScreenName) < 0) check.Fail("no splash form");
    if (project.FindFormIndex(project.ExitFormName) < 0) check.Fail("no exit form");
    for (auto& entry : project.Forms) {
        check.Form = Utf8(entry->FormName);
        TFormState form;
        if (!project.LoadFormBody(*entry, form, false, {file, false})) {
            check.Fail("the body does not decode");
            continue;
        }
        // A framed window spends about 16 × 39 pixels on its frame and caption.
        bool framed = form.BorderStyle != 0;
        int width = form.Width - (framed ? 16 : 0);
        int height = form.Height - (framed ? 39 : 0) - (form.MenuItems.empty() ? 0 : 20) -
                     (form.StatusPanels.empty() ? 0 : form.StatusBarHeight);
        check.Objects(form.PanelObject, width, height);
        check.Menu(form.MenuItems);
    }
    return check.Ok;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder / "slides", error);
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> png;
        std::string name = "slide" + std::to_string(i + 1) + ".png";
        if (!EncodePng(Slide(i), png) || !WriteFile(folder / "slides" / name, png)) {
            std::fprintf(stderr, "make_demo: cannot write slides/%s\n", name.c_str());
            return 1;
        }
    }

    std::filesystem::create_directories(folder / "media", error);
    if (!WriteFile(folder / "media" / "chime.wav", Chime())) {
        std::fprintf(stderr, "make_demo: cannot write media/chime.wav\n");
        return 1;
    }

    TAutoRunProject project;
    project.AppTitle = u"Velloran demo";
    project.AppOutputFileName = u"demo";
    project.SplashScreenName = u"Splash";
    project.SplashScreenTime = 2500;
    project.ExitFormName = u"Exit";
    project.ExitFormTime = 2500;
    // Main first: the player opens form 0.
    void (*builders[])(TFormState&) = {Main, Products, MediaPage, About, Goodbye, Splash};
    const char16_t* names[] = {u"Main", u"Products", u"Media", u"About", u"Exit", u"Splash"};
    for (int i = 0; i < 6; ++i) {
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = names[i];
        TFormState form;
        builders[i](form);
        if (!project.StoreFormBody(form, entry)) return 1;
    }
    std::string file = (folder / "autorun.vlrprj").string();
    if (!project.WriteProjectFile(file, "")) return 1;
    if (!CheckProject(file)) {
        std::fprintf(stderr, "make_demo: %s does not read back as written\n", file.c_str());
        return 1;
    }
    std::printf("%s\n", file.c_str());
    return 0;
}
