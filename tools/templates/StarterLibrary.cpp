/*
 * Builds the starter template library as encoded files, each paired with a preview drawn by the
 * player's own renderer. Object templates are lambdas that each add one object to a parent, and
 * form templates are functions that fill a TFormState. Both kinds draw on one palette, one type
 * scale and a few shared builders. BuildLibrary makes every template twice: one copy goes to
 * TPreviewRenderer, which stores it as the only form of a scratch project and renders it through a
 * run session, and the other is encoded with the fitted picture. Objects are built before forms,
 * and any failure to render or encode empties the whole result.
 */
#include "templates/StarterLibrary.h"

#include "Drawing.h"
#include "app/AppState.h"
#include "app/ShellExecute.h"
#include "designer/edit/TemplateFiles.h"
#include "gfx/Colors.h"
#include "gfx/Pictures.h"
#include "model/Messages.h"
#include "model/Project.h"
#include "objects/controls/QtBridge.h"
#include "player/ActionEngine.h"
#include "player/FormImage.h"
#include "player/PlayerSound.h"
#include "player/RunForm.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace vl::starter {

namespace {

using namespace vl::art;

// ---- one palette and one type scale for everything in the library

const TColor kNavy = MakeColor(18, 32, 58), kOcean = MakeColor(28, 78, 128),
             kTeal = MakeColor(26, 140, 130), kSky = MakeColor(160, 212, 240),
             kAmber = MakeColor(246, 172, 72), kCoral = MakeColor(226, 92, 72),
             kCream = MakeColor(252, 247, 236), kInk = MakeColor(34, 40, 52),
             kMist = MakeColor(214, 226, 238);

// Takes bits 0–7, 8–15 and 16–23 of the TColor in that order and hands them to Argb behind an
// alpha of 255. The drawing calls here want a packed ARGB value rather than a TColor, and any bits
// above 23 are dropped.
uint32_t Opaque(TColor c) {
    return Argb(255, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Every font in the library uses one of these sizes or a small step off them: the subtitle
// template uses kBodySize + 1 = 11, the round badge kHeadingSize - 2 = 14 and the splash title
// kTitleSize + 8 = 34.
constexpr int kTitleSize = 26, kHeadingSize = 16, kButtonSize = 11, kBodySize = 10,
              kCaptionSize = 9;

// The face is always Tahoma. Style is a set of flags, so callers combine them as fsBold |
// fsUnderline, and 0 leaves plain text.
TFont Font(int size, TColor color, uint8_t style = 0) {
    TFont f;
    f.Name = u"Tahoma";
    f.Size = size;
    f.Color = color;
    f.Style = style;
    return f;
}

// KindRecord is a variant, so asking for a record other than the one the object holds throws
// std::bad_variant_access. Call this only with the record that matches the kind the object was
// created with in Add.
template <class R> R& Record(TAuObject& o) {
    return std::get<R>(o.KindRecord);
}

// CreateAuObject attaches the new object to the parent and returns a reference to it; name and
// size are set afterwards. Every builder here therefore gets an object already placed in the tree
// and only fills in its own record.
TAuObject& Add(TAuObject& parent, TObjectType kind, std::u16string name, int x, int y, int w,
               int h) {
    TAuObject& o = CreateAuObject(parent, kind, x, y, {});
    o.ObjectName = std::move(name);
    o.Width = w;
    o.Height = h;
    return o;
}

// Appends one action and returns it so a caller can set more fields. Both parameters default to
// empty, which is all that commands such as ctExit and ctClosePage are given here.
TAuAction& Action(TAuActions& list, TCommandType command, std::u16string p1 = {},
                  std::u16string p2 = {}, int optionInt = 0) {
    TAuAction& a = list.Add();
    a.Command = command;
    a.Param1 = std::move(p1);
    a.Param2 = std::move(p2);
    a.OptionInt = optionInt;
    return a;
}

// The three alphas are the resting, pointed-at and pressed levels. For example, HoverFade(40, 95,
// 70) rests at 40 and rises to 95 under the mouse.
TFadeParam HoverFade(int normal, int over, int down) {
    TFadeParam p;
    p.NormalAlpha = normal;
    p.MouseAlphaEnabled = true;
    p.MouseOverAlpha = over;
    p.MouseDownAlpha = down;
    // Current and target alpha start at the resting level, so the object first shows at rest
    // rather than in the middle of a fade.
    p.FadeTarget = p.FadeAlpha = p.NormalAlpha;
    return p;
}

// Anti-aliased text with a soft drop shadow; a gradient from top to bottom when `to` differs.
TAAEffectData TitleEffect(const TFont& font, TColor from, TColor to, TColor shadow, int blur) {
    TAAEffectData e = DefaultLabelEffect(font);
    e.Texture.Enabled = false;
    // The gradient is on only when the two colours differ, so TitleEffect(font, clWhite, clWhite,
    // ...) gives flat white text. The shadow is on only for a positive blur, and blur is cut to a
    // byte, so values must stay within 0..255.
    e.Gradual.Enabled = from != to;
    e.Gradual.Style = gsTopToBottom;
    e.Gradual.StartColor = from;
    e.Gradual.EndColor = to;
    e.Shadow.Enabled = blur > 0;
    e.Shadow.Color = shadow;
    e.Shadow.Blur = uint8_t(blur);
    e.Shadow.Alpha = 75;
    e.Shadow.OffsetX = e.Shadow.OffsetY = 2;
    return e;
}

// ---- pictures

Bitmap32 PictureCard(int w, int h) {
    Bitmap32 b = Landscape(w, h);
    // a soft vignette so the picture sits on dark and light pages alike
    Fill(b, Argb(70, 18, 32, 58), 0, 0, w, h, [&](double x, double y) {
        // The test holds only outside an ellipse whose half-axes are 0.62 of the width and height.
        // For a 200×120 card, a corner gives dx = dy = 100/124 ≈ 0.81, and 0.65 + 0.65 > 1, so it
        // is tinted. The middle of the left edge gives 0.65 + 0 and is not, so only the corners
        // darken.
        const double dx = (x - w / 2.0) / (w * 0.62), dy = (y - h / 2.0) / (h * 0.62);
        return dx * dx + dy * dy > 1;
    });
    return b;
}

// Dusk over the sea: what a slide show shows until its first slide.
Bitmap32 Dusk(int w, int h) {
    // Sky runs from navy at the top to amber at the bottom, and the sun and a faint halo sit at
    // 70% of the height. The sea box from that height down covers their lower half. The four
    // glints step down by 0.06 of the height and shrink by 0.03 of the width on each side. For
    // 240×150 the first spans x 86.4 to 153.6 at y 111, and each is max(1, 2.25) = 2.25 high, so
    // small pictures still get a line.
    Bitmap32 b = Vertical(w, h, Opaque(kNavy), Opaque(kAmber));
    Disc(b, w * 0.5, h * 0.7, h * 0.2, Argb(255, 255, 226, 150));
    Disc(b, w * 0.5, h * 0.7, h * 0.28, Argb(50, 255, 236, 190));
    Box(b, 0, h * 0.7, w, h, Opaque(kOcean));
    for (int i = 0; i < 4; ++i)
        Box(b, w * (0.36 + i * 0.03), h * (0.74 + i * 0.06), w * (0.64 - i * 0.03),
            h * (0.74 + i * 0.06) + std::max(1.0, h * 0.015), Argb(170, 255, 210, 120));
    return b;
}

// ---- object templates

using TMake = std::function<void(TAuObject& parent)>;

// Group and Name become the file path Objects/<Group>/<Name>. BuildLibrary keeps only the last
// child that Make adds to the parent, so Make must add the template's object last and at top
// level; anything it adds inside that object travels with it.
struct TObjectTemplate {
    const char* Group;
    const char* Name;
    TMake Make;
};

// Every fade button is named FadeButton1, sits at 0,0 at a size of 200×48 and carries a 32-pixel
// badge of the given colour and glyph. The returned reference lets callers rename it, move it or
// add click actions.
TAuObject& FadeButton(TAuObject& parent, const char16_t* caption, TColor back, TGlyph glyph,
                      uint32_t badge) {
    TAuObject& b = Add(parent, otFadeButton, u"FadeButton1", 0, 0, 200, 48);
    auto& r = Record<TFadeButtonRecord>(b);
    r.Caption = caption;
    r.Picture = Png(Badge(32, badge, glyph));
    r.Font = Font(kButtonSize, clWhite, fsBold);
    r.Margin = 10;
    r.Space = 12;
    r.BackColor = back;
    r.BorderColor = kMist;
    r.FadeParam = HoverFade(40, 95, 70);
    b.Cursor = -21; // hand point
    return b;
}

TAuObject& ShapeButton(TAuObject& parent, const char16_t* caption, TColor from, TColor to) {
    // Round equal to the 44-pixel height makes the ends fully rounded.
    TAuObject& s = Add(parent, otShape, u"Shape1", 0, 0, 180, 44);
    auto& r = Record<TShapeRecord>(s);
    r.Shape = 1; // round rectangle
    r.Round = 44;
    r.Gradient = gsTopBottom;
    r.Color = from;
    r.GradientColor = to;
    r.BorderWidth = 2;
    r.BorderColor = clWhite;
    r.Caption = caption;
    r.Font = Font(kButtonSize, clWhite, fsBold);
    r.FadeParam = HoverFade(80, 100, 90);
    s.Cursor = -21;
    return s;
}

// The font colour is the gradient's start colour, and the effect always has a kInk shadow with
// blur 60. Callers that want no shadow switch it off on the returned label's record.
TAuObject& Title(TAuObject& parent, const char16_t* caption, int size, TColor from, TColor to,
                 int w, int h) {
    TAuObject& t = Add(parent, otLabel, u"Label1", 0, 0, w, h);
    auto& l = Record<TLabelRecord>(t);
    l.Caption = caption;
    l.Font = Font(size, from, fsBold);
    l.Effect = TitleEffect(l.Font, from, to, kInk, 60);
    return t;
}

// Arrow picks where the pointer comes from; the codes used here are named where they are passed.
TAuObject& Balloon(TAuObject& parent, const char16_t* caption, TColor color, int arrow) {
    TAuObject& b = Add(parent, otBalloon, u"Balloon1", 0, 0, 190, 70);
    auto& r = Record<TBalloonRecord>(b);
    r.Caption = caption;
    r.Font = Font(kCaptionSize, kInk, fsBold);
    r.Color = color;
    r.BorderColor = kInk;
    r.Arrow = arrow;
    return b;
}

// The order of this list is the order in which the files are built and written. The badge colours
// are converted with Opaque once and captured by value, since Badge takes packed ARGB while the
// records take TColor.
std::vector<TObjectTemplate> ObjectTemplates() {
    const uint32_t teal = Opaque(kTeal), amber = Opaque(kAmber), coral = Opaque(kCoral),
                   ocean = Opaque(kOcean);
    std::vector<TObjectTemplate> list;
    // Buttons: fade buttons glow when pointed at; the shape buttons brighten.
    list.push_back({"Buttons", "Ocean Fade Button", [=](TAuObject& p) {
                        FadeButton(p, u"Continue", kOcean, TGlyph::Arrow, teal);
                    }});
    list.push_back({"Buttons", "Teal Fade Button", [=](TAuObject& p) {
                        FadeButton(p, u"Learn more", kTeal, TGlyph::Info, ocean);
                    }});
    list.push_back({"Buttons", "Back Button", [=](TAuObject& p) {
                        TAuObject& b = FadeButton(p, u"Back", kNavy, TGlyph::Back, ocean);
                        // A page named here must be among starter::kPageNames, or make_templates
                        // rejects the file when it reads it back.
                        Action(b.OnClickActions, ctGoToPage, u"Main");
                    }});
    list.push_back({"Buttons", "Exit Button", [=](TAuObject& p) {
                        TAuObject& b = FadeButton(p, u"Exit", kCoral, TGlyph::Back, amber);
                        Action(b.OnClickActions, ctExit);
                    }});
    list.push_back({"Buttons", "Pill Button",
                    [](TAuObject& p) { ShapeButton(p, u"Install", kTeal, kOcean); }});
    list.push_back({"Buttons", "Sunset Pill Button",
                    [](TAuObject& p) { ShapeButton(p, u"Watch", kAmber, kCoral); }});
    list.push_back({"Buttons", "Image Button", [=](TAuObject& p) {
                        TAuObject& b = Add(p, otImageButton, u"ImageButton1", 0, 0, 180, 40);
                        auto& r = Record<TImageButtonRecord>(b);
                        r.Caption = u"Read me";
                        r.Font = Font(kButtonSize, kInk, fsBold);
                        r.FontOver = Font(kButtonSize, kOcean, fsBold | fsUnderline);
                        r.Image = Png(Badge(28, ocean, TGlyph::Info));
                        r.ImageOver = Png(Badge(28, coral, TGlyph::Info));
                        r.ButtonStyle = buttonstyle::bsTransparent;
                        // Both the object's cursor and the button record's own cursor are set to
                        // the same value.
                        b.Cursor = r.Cursor = -21;
                        Action(b.OnClickActions, ctOpenRunFile, u"\\readme.txt");
                    }});

    // Labels and titles: anti-aliased text with gradients, shadows and glows.
    list.push_back({"Titles", "Page Title", [](TAuObject& p) {
                        Title(p, u"Welcome", kTitleSize, clWhite, kSky, 190, 48);
                    }});
    list.push_back({"Titles", "Sunset Title", [](TAuObject& p) {
                        Title(p, u"Highlights", kTitleSize, kAmber, kCoral, 200, 48);
                    }});
    list.push_back({"Titles", "Glowing Title", [](TAuObject& p) {
                        TAuObject& t =
                            Title(p, u"Get started", kTitleSize, clWhite, clWhite, 230, 52);
                        auto& l = Record<TLabelRecord>(t);
                        l.Effect.Shadow.Color = kAmber;
                        // Zero offset and a wide blur centre the amber shadow behind the white
                        // text, turning it into a glow. From and to are both white, so TitleEffect
                        // left the gradient off.
                        l.Effect.Shadow.OffsetX = l.Effect.Shadow.OffsetY = 0;
                        l.Effect.Shadow.Blur = 120;
                        l.Effect.Shadow.Alpha = 100;
                    }});
    list.push_back({"Titles", "Heading", [](TAuObject& p) {
                        TAuObject& t =
                            Title(p, u"Section heading", kHeadingSize, kNavy, kOcean, 190, 30);
                        // Title turned the shadow on; the heading switches it off again.
                        Record<TLabelRecord>(t).Effect.Shadow.Enabled = false;
                    }});
    list.push_back({"Titles", "Subtitle", [](TAuObject& p) {
                        TAuObject& t = Add(p, otSimpleText, u"SimpleText1", 0, 0, 200, 20);
                        auto& r = Record<TSimpleTextRecord>(t);
                        r.Caption = u"A short line under the title";
                        r.Font = Font(kBodySize + 1, kSky, fsItalic);
                    }});
    list.push_back({"Titles", "Paragraph", [](TAuObject& p) {
                        TAuObject& t = Add(p, otText, u"Text1", 0, 0, 260, 64);
                        auto& r = Record<TTextRecord>(t);
                        r.Text = u"Tell your visitors what is on this disc\r\n"
                                 u"and where to start. Keep it to a few\r\n"
                                 u"lines; the buttons do the rest.";
                        r.Font = Font(kBodySize, clWhite);
                        // Same colour at both ends, so there is no gradient. The navy shadow's
                        // offset is cut to one pixel from the two that TitleEffect sets.
                        r.Effect = TitleEffect(r.Font, clWhite, clWhite, kNavy, 40);
                        r.Effect.Shadow.OffsetX = r.Effect.Shadow.OffsetY = 1;
                    }});

    // Shapes and balloons.
    list.push_back({"Shapes", "Card", [](TAuObject& p) {
                        TAuObject& s = Add(p, otShape, u"Shape1", 0, 0, 220, 130);
                        auto& r = Record<TShapeRecord>(s);
                        r.Shape = 1;
                        r.Round = 24;
                        r.Gradient = gsTopBottom;
                        r.Color = kCream;
                        r.GradientColor = kMist;
                        r.BorderWidth = 2;
                        r.BorderColor = kSky;
                        // Cleared so the card draws no text, whatever caption a new shape record
                        // starts with.
                        r.Caption.clear();
                    }});
    list.push_back({"Shapes", "Badge", [](TAuObject& p) {
                        TAuObject& s = Add(p, otShape, u"Shape1", 0, 0, 72, 72);
                        auto& r = Record<TShapeRecord>(s);
                        r.Shape = 2; // ellipse
                        r.Gradient = gsMiddleTopBottom;
                        r.Color = kAmber;
                        r.GradientColor = kCoral;
                        r.BorderWidth = 3;
                        r.BorderColor = clWhite;
                        r.Caption = u"NEW";
                        r.Font = Font(kHeadingSize - 2, clWhite, fsBold);
                    }});
    list.push_back({"Shapes", "Ribbon", [](TAuObject& p) {
                        TAuObject& s = Add(p, otShape, u"Shape1", 0, 0, 240, 36);
                        auto& r = Record<TShapeRecord>(s);
                        r.Shape = 0;
                        r.Gradient = gsLeftRight;
                        r.Color = kTeal;
                        r.GradientColor = kOcean;
                        r.BorderWidth = 0;
                        r.Caption = u"Now on disc and stick";
                        r.Font = Font(kButtonSize, clWhite, fsBold);
                    }});
    list.push_back({"Shapes", "Info Balloon", [](TAuObject& p) {
                        Balloon(p, u"Point here to\r\nread more", kSky, 7); // bottom right
                    }});
    list.push_back({"Shapes", "Tip Balloon", [](TAuObject& p) {
                        Balloon(p, u"Tip: click a picture\r\nto enlarge it", kAmber, 3); // top left
                    }});
    list.push_back({"Shapes", "Sticky Note", [](TAuObject& p) {
                        TAuObject& n = Add(p, otNote, u"Note1", 0, 0, 200, 90);
                        auto& r = Record<TNoteRecord>(n);
                        r.Caption = u"Remember: the menu starts by itself when the disc goes in.";
                        r.Font = Font(kCaptionSize, clWhite, fsBold);
                        r.BackColor = kTeal;
                        r.Graphic = 13; // binding
                        r.Margin = 16;
                    }});
    list.push_back({"Shapes", "Divider", [](TAuObject& p) {
                        TAuObject& s = Add(p, otShape, u"Shape1", 0, 0, 280, 8);
                        auto& r = Record<TShapeRecord>(s);
                        r.Shape = 1;
                        r.Round = 8;
                        r.Gradient = gsLeftRightMiddle;
                        r.Color = kOcean;
                        r.GradientColor = kSky;
                        r.BorderWidth = 0;
                        r.Caption.clear();
                    }});

    // Media.
    list.push_back({"Media", "Picture", [](TAuObject& p) {
                        TAuObject& i = Add(p, otImage, u"Image1", 0, 0, 200, 120);
                        auto& r = Record<TImageRecord>(i);
                        r.Picture = Png(PictureCard(200, 120));
                        r.Stretch = true;
                    }});
    list.push_back({"Media", "Framed Picture", [](TAuObject& p) {
                        TAuObject& s = Add(p, otShape, u"Shape1", 0, 0, 212, 132);
                        auto& r = Record<TShapeRecord>(s);
                        r.Shape = 1;
                        r.Round = 20;
                        r.Color = clWhite;
                        r.BorderWidth = 6;
                        r.BorderColor = clWhite;
                        r.Picture = Png(PictureCard(200, 120));
                        r.Caption.clear();
                    }});
    list.push_back({"Media", "Slide Show", [](TAuObject& p) {
                        // the panel's picture shows until the first slide comes
                        TAuObject& panel = Add(p, otPanel, u"Panel1", 0, 0, 240, 150);
                        auto& back = Record<TPanelRecord>(panel);
                        back.Background.Picture = Png(Dusk(240, 150));
                        back.Background.Caption.clear();
                        back.Background.Border = pbbNone;
                        TAuObject& s = Add(panel, otSlideShow, u"SlideShow1", 0, 0, 240, 150);
                        auto& r = Record<TSlideShowRecord>(s);
                        r.Folder = u"\\slides";
                        r.Interval = 3000;
                    }});
    list.push_back({"Media", "Sound Player", [](TAuObject& p) {
                        TAuObject& m = Add(p, otMediaPlayer, u"MediaPlayer1", 0, 0, 260, 28);
                        auto& r = Record<TMediaPlayerRecord>(m);
                        r.MediaFile = u"\\media\\music.mp3";
                        r.IsRepeat = false;
                        r.Active = false;
                    }});
    list.push_back({"Media", "Video Player", [](TAuObject& p) {
                        TAuObject& m = Add(p, otMediaPlayer, u"MediaPlayer1", 0, 0, 240, 160);
                        auto& r = Record<TMediaPlayerRecord>(m);
                        r.MediaFile = u"\\media\\intro.mp4";
                        r.Active = false;
                    }});
    list.push_back({"Media", "Play Sound Button", [=](TAuObject& p) {
                        TAuObject& b = FadeButton(p, u"Play music", kOcean, TGlyph::Arrow, amber);
                        Action(b.OnClickActions, ctPlayBackMusic, u"\\media\\music.mp3");
                    }});
    return list;
}

// ---- form templates

constexpr int kPageWidth = 640, kPageHeight = 440;

// InitForm runs first, and the size and colours are set after it. Every page starts as navy
// shading down to ocean; pages that want another look overwrite these fields after calling Page.
void Page(TFormState& f, const char16_t* caption, int w, int h) {
    f.InitForm(caption);
    f.Width = w;
    f.Height = h;
    auto& panel = Record<TPanelRecord>(f.PanelObject);
    panel.Color = kNavy;
    panel.Background.GradientStyle = gsTopBottom;
    panel.Background.GradientColor = kOcean;
}

// Turns fading on at full alpha 100 with separate in and out steps; Splash uses 8 both ways and
// the exit page 10.
void Fade(TFormState& f, int inStep, int outStep) {
    f.FormFade = true;
    f.FormAlpha = 100;
    f.FormFadeInStep = inStep;
    f.FormFadeOutStep = outStep;
}

// Builds a standard Title, then gives it its own name and place, since Title always makes Label1
// at 0,0.
TAuObject& PlaceTitle(TAuObject& root, const char16_t* name, const char16_t* caption, int x, int y,
                      int w) {
    TAuObject& t = Title(root, caption, kTitleSize, clWhite, kSky, w, 48);
    t.ObjectName = name;
    t.Left = x;
    t.Top = y;
    return t;
}

// Plain text in the body size, sky blue unless a colour is given.
TAuObject& PlaceText(TAuObject& root, const char16_t* name, const char16_t* text, int x, int y,
                     int w, int h, TColor color = kSky) {
    TAuObject& t = Add(root, otSimpleText, name, x, y, w, h);
    auto& r = Record<TSimpleTextRecord>(t);
    r.Caption = text;
    r.Font = Font(kBodySize, color);
    return t;
}

TAuObject& PlaceButton(TAuObject& root, const char16_t* name, const char16_t* caption, int x, int y,
                       TColor back, TGlyph glyph, uint32_t badge) {
    TAuObject& b = FadeButton(root, caption, back, glyph, badge);
    b.ObjectName = name;
    b.Left = x;
    b.Top = y;
    return b;
}

// Appends a status panel carrying the text. Each form here calls it at most once, and the hover
// actions on these pages write to StatusPanelName(0).
void Status(TFormState& f, const char16_t* text) {
    f.StatusPanels.push_back({0, text, 400});
}

void MainMenu(TFormState& f) {
    Page(f, u"My Menu", kPageWidth, kPageHeight);
    Fade(f, 6, 10);
    TAuObject& root = f.PanelObject;
    PlaceTitle(root, u"Title", u"Welcome", 24, 16, 360);
    PlaceText(root, u"Subtitle", u"Choose where to go from here.", 26, 66, 360, 18);
    // Each row makes one button with a click action and a hover action. The exit row has an empty
    // page, and ctExit is not a page command, so it passes the page check. The About row opens
    // About modally, so About must be a known page name too.
    const struct {
        const char16_t* Name;
        const char16_t* Caption;
        TCommandType Command;
        const char16_t* Page;
        TColor Back;
        TGlyph Glyph;
        const char16_t* Hint;
    } buttons[] = {
        {u"ProductsButton", u"Products", ctGoToPage, u"Products", kOcean, TGlyph::Arrow,
         u"What is on this disc"},
        {u"GalleryButton", u"Gallery", ctGoToPage, u"Gallery", kOcean, TGlyph::Arrow,
         u"Pictures and slides"},
        {u"AboutButton", u"About", ctShowPageModal, u"About", kTeal, TGlyph::Info,
         u"Who made this"},
        {u"ExitButton", u"Exit", ctExit, u"", kCoral, TGlyph::Back, u"Leave the menu"},
    };
    // Buttons run down the left side 60 pixels apart at y 104, 164, 224 and 284. With a height of
    // 48, that leaves 12 pixels between them.
    int y = 104;
    for (const auto& b : buttons) {
        TAuObject& button = PlaceButton(root, b.Name, b.Caption, 24, y, b.Back, b.Glyph,
                                        Opaque(b.Back == kCoral ? kAmber : kTeal));
        button.Hint = b.Hint;
        Action(button.OnClickActions, b.Command, b.Page);
        // Pointing at a button writes its hint into the status panel.
        Action(button.OnEnterActions, ctSetObjectText, b.Hint, StatusPanelName(0));
        y += 60;
    }
    // The picture is 12 pixels smaller than the frame in each direction: 340 − 2×6 = 328 and 216 −
    // 2×6 = 204, matching the 6-pixel white border.
    TAuObject& frame = Add(root, otShape, u"PictureFrame", 260, 104, 340, 216);
    auto& fr = Record<TShapeRecord>(frame);
    fr.Shape = 1;
    fr.Round = 24;
    fr.Color = clWhite;
    fr.BorderWidth = 6;
    fr.BorderColor = clWhite;
    fr.Picture = Png(PictureCard(328, 204));
    fr.Caption.clear();
    TAuObject& tip = Add(root, otBalloon, u"Tip", 420, 22, 180, 64);
    auto& bl = Record<TBalloonRecord>(tip);
    bl.Caption = u"Point at a button\r\nto see where it goes";
    bl.Font = Font(kCaptionSize, kInk, fsBold);
    bl.Color = kAmber;
    bl.BorderColor = kInk;
    bl.Arrow = 8; // bottom left
    Status(f, u"Ready");
    ReSetObjectsOrder(root);
}

// A borderless 480×280 window centred on screen, with the logo, title and divider placed about its
// middle. For example, the logo sits at (480 − 72) / 2 = 204 and the divider at (480 − 160) / 2 =
// 160.
void Splash(TFormState& f) {
    Page(f, u"Splash", 480, 280);
    f.BorderStyle = 0;
    f.BorderIcons = 0;
    f.FormPosition = fpCenter;
    Fade(f, 8, 8);
    Record<TPanelRecord>(f.PanelObject).Background.GradientStyle = gsMiddleTopBottom;
    TAuObject& root = f.PanelObject;
    TAuObject& badge = Add(root, otShape, u"Logo", 204, 28, 72, 72);
    auto& b = Record<TShapeRecord>(badge);
    b.Shape = 2;
    b.Gradient = gsMiddleTopBottom;
    b.Color = kAmber;
    b.GradientColor = kCoral;
    b.BorderWidth = 3;
    b.BorderColor = clWhite;
    b.Caption = u"M";
    b.Font = Font(kTitleSize, clWhite, fsBold);
    TAuObject& title = PlaceTitle(root, u"Title", u"My Product", 20, 112, 440);
    title.Height = 56;
    auto& l = Record<TLabelRecord>(title);
    l.Alignment = taCenter;
    // The size is raised after PlaceTitle built the label, so the effect is rebuilt from the
    // 34-point font; the effect Title made came from the 26-point font.
    l.Font.Size = kTitleSize + 8;
    l.Effect = TitleEffect(l.Font, clWhite, kSky, kInk, 60);
    TAuObject& sub = PlaceText(root, u"Subtitle", u"Loading\u2026", 20, 180, 440, 20);
    Record<TSimpleTextRecord>(sub).Alignment = taCenter;
    TAuObject& line = Add(root, otShape, u"Divider", 160, 216, 160, 6);
    auto& d = Record<TShapeRecord>(line);
    d.Shape = 1;
    d.Round = 6;
    d.Gradient = gsLeftRightMiddle;
    d.Color = kOcean;
    d.GradientColor = kAmber;
    d.BorderWidth = 0;
    d.Caption.clear();
}

// A dialog-style page with only the system menu. The panel turns cream shading to mist, keeping
// Page's top-to-bottom gradient, under dark ink text and a navy heading.
void About(TFormState& f) {
    Page(f, u"About", 380, 250);
    f.BorderStyle = 3; // dialog
    f.BorderIcons = biSystemMenu;
    auto& panel = Record<TPanelRecord>(f.PanelObject);
    panel.Color = kCream;
    panel.Background.GradientColor = kMist;
    TAuObject& root = f.PanelObject;
    TAuObject& logo = Add(root, otImage, u"Logo", 20, 20, 40, 40);
    Record<TImageRecord>(logo).Picture = Png(Badge(40, Opaque(kTeal), TGlyph::Info));
    TAuObject& heading = Title(root, u"About this disc", kHeadingSize, kNavy, kOcean, 280, 30);
    heading.ObjectName = u"Heading";
    heading.Left = 72;
    heading.Top = 22;
    Record<TLabelRecord>(heading).Effect.Shadow.Enabled = false;
    TAuObject& text = Add(root, otText, u"AboutText", 72, 58, 280, 70);
    auto& t = Record<TTextRecord>(text);
    t.Text = u"Version 1.0\r\nMade with Velloran.\r\nWrite your own thanks and\r\ncontact "
             u"details here.";
    t.Font = Font(kBodySize, kInk);
    // With the same colour at both ends and blur 0, TitleEffect gives plain anti-aliased text with
    // neither gradient nor shadow.
    t.Effect = TitleEffect(t.Font, kInk, kInk, kInk, 0);
    // Centred: (380 − 96) / 2 = 142.
    TAuObject& ok = Add(root, otStandardButton, u"OKButton", 142, 160, 96, 28);
    auto& b = Record<TStandardButtonRecord>(ok);
    b.Caption = u"OK";
    // Marked both default and cancel; its only action closes the page.
    b.Default = b.Cancel = true;
    Action(ok.OnClickActions, ctClosePage);
    ReSetObjectsOrder(root);
}

void ProductPage(TFormState& f) {
    Page(f, u"Products", kPageWidth, kPageHeight);
    TAuObject& root = f.PanelObject;
    PlaceTitle(root, u"Title", u"Our products", 24, 16, 400);
    PlaceText(root, u"Subtitle", u"Point at a card to read about it; install from here.", 26, 66,
              500, 18);
    const struct {
        const char16_t* Name;
        const char16_t* Caption;
        TColor Color;
        const char16_t* About;
    } cards[] = {
        {u"StarterCard", u"Starter", kTeal, u"Starter: everything to begin with"},
        {u"PlusCard", u"Plus", kOcean, u"Plus: more pages, more media"},
        {u"ProCard", u"Pro", kCoral, u"Pro: the whole collection"},
    };
    for (int i = 0; i < 3; ++i) {
        // Cards sit at x 24, 224 and 424, each 184 wide with 16 pixels between them; the last ends
        // at 608, inside the 640-pixel page.
        TAuObject& s = Add(root, otShape, cards[i].Name, 24 + i * 200, 104, 184, 150);
        auto& r = Record<TShapeRecord>(s);
        r.Shape = 1;
        r.Round = 24;
        r.Gradient = gsTopBottom;
        r.Color = cards[i].Color;
        r.GradientColor = kNavy;
        r.BorderWidth = 2;
        r.BorderColor = kSky;
        r.Caption = cards[i].Caption;
        r.Font = Font(kHeadingSize, clWhite, fsBold);
        r.FadeParam = HoverFade(80, 100, 90);
        s.Hint = cards[i].About;
        Action(s.OnEnterActions, ctSetObjectText, cards[i].About, StatusPanelName(0));
        // Leaving puts back the same resting status text that Status sets below.
        Action(s.OnLeaveActions, ctSetObjectText, u"Point at a product", StatusPanelName(0));
    }
    TAuObject& install = ShapeButton(root, u"Install", kAmber, kCoral);
    install.ObjectName = u"InstallButton";
    install.Left = 232;
    install.Top = 276;
    install.Hint = u"Runs setup from the disc";
    Action(install.OnClickActions, ctOpenRunFile, u"\\setup.exe");
    TAuObject& back =
        PlaceButton(root, u"BackButton", u"Back", 24, 330, kNavy, TGlyph::Back, Opaque(kOcean));
    Action(back.OnClickActions, ctGoToPage, u"Main");
    Status(f, u"Point at a product");
    ReSetObjectsOrder(root);
}

void Gallery(TFormState& f) {
    Page(f, u"Gallery", kPageWidth, kPageHeight);
    TAuObject& root = f.PanelObject;
    PlaceTitle(root, u"Title", u"Gallery", 24, 16, 300);
    TAuObject& frame = Add(root, otShape, u"SlideFrame", 196, 70, 420, 270);
    frame.Hint = u"The slides appear here";
    auto& fr = Record<TShapeRecord>(frame);
    fr.Shape = 1;
    fr.Round = 20;
    fr.Color = clWhite;
    fr.BorderWidth = 0;
    fr.Caption.clear();
    // shows until the first slide comes
    fr.Picture = Png(Dusk(400, 250));
    TAuObject& slides = Add(root, otSlideShow, u"Slides", 206, 80, 400, 250);
    auto& ss = Record<TSlideShowRecord>(slides);
    ss.Folder = u"\\slides";
    ss.Interval = 3000;
    TAuObject& tip = Add(root, otBalloon, u"Tip", 24, 80, 160, 80);
    auto& bl = Record<TBalloonRecord>(tip);
    bl.Caption = u"Put your pictures\r\nin the project's\r\nslides folder";
    bl.Font = Font(kCaptionSize, kInk, fsBold);
    bl.Color = kSky;
    bl.BorderColor = kInk;
    bl.Arrow = 5; // right, at the slides
    TAuObject& back =
        PlaceButton(root, u"BackButton", u"Back", 24, 330, kNavy, TGlyph::Back, Opaque(kOcean));
    Action(back.OnClickActions, ctGoToPage, u"Main");
    Status(f, u"The slides change by themselves");
    ReSetObjectsOrder(root);
}

void ExitForm(TFormState& f) {
    Page(f, u"Goodbye", 420, 200);
    f.BorderStyle = 0;
    f.BorderIcons = 0;
    f.FormPosition = fpCenter;
    Fade(f, 10, 10);
    Record<TPanelRecord>(f.PanelObject).Background.GradientStyle = gsMiddleTopBottom;
    TAuObject& root = f.PanelObject;
    TAuObject& title = PlaceTitle(root, u"Title", u"Thanks for visiting", 20, 28, 380);
    Record<TLabelRecord>(title).Alignment = taCenter;
    TAuObject& sub = PlaceText(root, u"Subtitle", u"See you again soon.", 20, 82, 380, 18);
    Record<TSimpleTextRecord>(sub).Alignment = taCenter;
    TAuObject& close = ShapeButton(root, u"Close", kAmber, kCoral);
    close.ObjectName = u"CloseButton";
    close.Left = 120;
    close.Top = 126;
    Action(close.OnClickActions, ctExit);
}

// Name becomes the path Forms/<Name>, and Make fills a fresh TFormState. BuildLibrary calls Make
// twice per form, so it must build the same page each time.
struct TFormTemplate {
    const char* Name;
    void (*Make)(TFormState&);
};

// Listed in the order the files are written.
const TFormTemplate kForms[] = {
    {"Main Menu", MainMenu},       {"Splash", Splash},   {"About", About},
    {"Product Page", ProductPage}, {"Gallery", Gallery}, {"Exit", ExitForm},
};

// A light backdrop under dark text, a dark one under light text and everything else.
bool WantsLightBackdrop(const TAuObject& object) {
    // Only the three text kinds and image buttons are judged; every other kind returns false and
    // keeps the dark page. Luma weighs the low byte 2/8, the middle 5/8 and the high 1/8. A colour
    // with bytes 18, 32 and 58 gives (36 + 160 + 58) / 8 = 31, below 110, so it gets the light
    // backdrop.
    const TFont* font = nullptr;
    if (auto* r = std::get_if<TLabelRecord>(&object.KindRecord))
        font = &r->Font;
    else if (auto* r = std::get_if<TTextRecord>(&object.KindRecord))
        font = &r->Font;
    else if (auto* r = std::get_if<TSimpleTextRecord>(&object.KindRecord))
        font = &r->Font;
    else if (std::holds_alternative<TImageButtonRecord>(object.KindRecord))
        return true;
    if (!font) return false;
    const TColor c = font->Color;
    const int luma = (2 * (c & 0xFF) + 5 * ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 8;
    return luma < 110;
}

} // namespace

// Members are declared in the order they depend on each other. Session takes references to the
// project, app state, shell, sound and message service declared above it, so they are built before
// it and destroyed after it; Shell takes Messages the same way.
struct TPreviewRenderer::TState {
    // the scratch project's folder: relative names resolve into it, never into the caller's
    QTemporaryDir Folder;
    TAutoRunProject Project;
    TAppState App;
    TStderrMessageService Messages;
    TShell Shell{Messages};
    TPlayerSound Sound;
    TRunSession Session{Project, App, Shell, Sound, Messages};

    // Each call resets the project, adds one form entry named Preview, stores the given form into
    // it and renders form 0 through the session. If storing or rendering fails, the result is an
    // empty bitmap, which the callers pass on and BuildLibrary treats as a failure.
    Bitmap32 Render(TFormState& form) {
        Project.ResetProject(false);
        auto& entry = *Project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = u"Preview";
        QImage image;
        if (!Project.StoreFormBody(form, entry) || !RenderProjectForm(Session, 0, image)) return {};
        return FromQImage(image);
    }
};

// The project file name points into the scratch folder, and the app is put in designer mode with
// the run look.
TPreviewRenderer::TPreviewRenderer() : F(std::make_unique<TState>()) {
    const std::filesystem::path root = F->Folder.path().toStdString();
    F->App.DesignerMode = true;
    F->App.RunLook = true;
    F->App.CurrentProjectFile = (root / "autorun.vlrprj").string();
}

TPreviewRenderer::~TPreviewRenderer() = default;

// Takes the object over and places it on a borderless page with 8 pixels all round, so a 200×48
// fade button gets a 216×64 page with the button at 8,8. Image buttons and dark text get the cream
// backdrop and everything else the navy one; the drawn page is then fitted to the icon size.
Bitmap32 TPreviewRenderer::ObjectIcon(std::unique_ptr<TAuObject> object) {
    constexpr int kMargin = 8;
    TFormState form;
    Page(form, u"Preview", object->Width + 2 * kMargin, object->Height + 2 * kMargin);
    form.BorderStyle = 0;
    if (WantsLightBackdrop(*object)) {
        auto& panel = Record<TPanelRecord>(form.PanelObject);
        panel.Color = kCream;
        panel.Background.GradientColor = kMist;
    }
    object->Left = object->Top = kMargin;
    form.PanelObject.AddChild(std::move(object));
    const Bitmap32 image = F->Render(form);
    // nothing drawn stays nothing, not an empty frame
    return image.Empty() ? image : FitPreview(image, kObjectIconWidth, kObjectIconHeight);
}

// Renders the whole form at its own size and fits it to the form preview size; an empty render
// comes back empty.
Bitmap32 TPreviewRenderer::FormPreview(TFormState& form) {
    const Bitmap32 image = F->Render(form);
    return image.Empty() ? image : FitPreview(image, kFormPreviewWidth, kFormPreviewHeight);
}

// Makes every object template and then every form, each twice: one copy is drawn and the other is
// encoded with the drawing. The first template that draws nothing or fails to encode is printed,
// and the whole list comes back empty, which make_templates takes as failure.
std::vector<TStarterFile> BuildLibrary(TPreviewRenderer& renderer) {
    std::vector<TStarterFile> files;
    // Clears the shared list and returns a copy of it, so `return fail(path)` leaves BuildLibrary
    // with an empty vector.
    auto fail = [&](const std::string& path) {
        std::fprintf(stderr, "make_templates: %s does not encode\n", path.c_str());
        files.clear();
        return files;
    };
    // Runs a builder against a throwaway parent and detaches the last child it added. The scratch
    // parent, and anything else the builder left in it, go away at the end of the call.
    auto made = [](const TMake& make) {
        TAuObject scratch;
        make(scratch);
        std::unique_ptr<TAuObject> object = std::move(scratch.Objects.back());
        scratch.Objects.pop_back();
        return object;
    };
    for (const TObjectTemplate& t : ObjectTemplates()) {
        TStarterFile file{std::string("Objects/") + t.Group + "/" + t.Name, {}};
        // the icon is drawn from a twin: the page it is drawn on takes the object over
        const Bitmap32 icon = renderer.ObjectIcon(made(t.Make));
        std::unique_ptr<TAuObject> object = made(t.Make);
        if (icon.Empty() || !EncodeObjectTemplate(*object, icon, file.Bytes))
            return fail(file.Path);
        files.push_back(std::move(file));
    }
    for (const TFormTemplate& t : kForms) {
        TStarterFile file{std::string("Forms/") + t.Name, {}};
        // Two identical forms are built: the preview is drawn from the twin, so the form that is
        // encoded has not been through the renderer.
        TFormState form, twin;
        t.Make(form);
        t.Make(twin);
        const Bitmap32 preview = renderer.FormPreview(twin);
        if (preview.Empty() || !EncodeFormTemplate(form, preview, file.Bytes))
            return fail(file.Path);
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace vl::starter
