/*
 * Declares the stored record of each object kind, the enumerations and name tables its fields use,
 * and the TKindRecord variant that holds one such record per object. Each record's Fields template
 * is the single ordered field list that a visitor walks, so writing, reading and dumping stay in
 * step. WriteSite and ReadSite give the codes its writer and reader use, with scNone for kinds
 * that have no codes of their own. Member initialisers are the values a new object starts with,
 * and MakeKindRecord or ResetKindRecord picks the alternative from the object kind.
 */
#pragma once

#include "model/FadeParam.h"
#include "model/Font.h"
#include "model/ObjectKinds.h"
#include "model/Picture.h"
#include "model/SiteCodes.h"
#include "model/TextEffect.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vl {

// The stored part of each object kind. Every record lists its fields once, in stream order, in
// Fields(); the writer, the reader and the dump all walk that one list, so a field can never be
// written in one order and read in another.
//
// A visitor offers: Bool, Byte, Enum (byte with names), Set (byte of flags with names), Int16,
// Int32, Color, Int16AsInt32 / ByteAsInt32 / Int8AsInt32 (an int32 carrying the narrower value),
// Int32Copy (a second stored copy of a listed field, the one that wins on reading), String,
// Font, Picture, FadeParam, Effect, Blob (int32 size + bytes), Reserved (zero bytes, dropped on
// reading), ReservedString (an empty string, dropped on reading), Nested (a sub-record with its
// own version) and Group (sub-fields without one). Objects, forms and projects add Kind (an
// object kind byte), Actions (an action list), Menu (int32 count + menu items), PopupMenu (the
// same, absent when empty) and Records (int32 count + sub-records with their own version).
//
// A field may carry attributes as a last argument; only the reader acts on them.

using TEnumNames = std::span<const char* const>;

// Attribute values are bit flags; faNone marks a field with no attribute, and the writer treats
// every field alike whatever it carries.
enum TFieldAttr : uint8_t {
    faNone = 0,
    faKeptOnPageSwitch = 1, // a form loaded as a page switch reads past it and keeps its own
};

// Each table's length equals its enumeration's value count, so any stored byte in that range has a
// name at its own index.
extern const char* const kAlignmentNames[3];       // TAlignment
extern const char* const kTextLayoutNames[3];      // TTextLayout
extern const char* const kPictureStyleNames[5];    // TPictureStyle
extern const char* const kGradientStyleNames[9];   // TGradientStyle
extern const char* const kPanelBackBorderNames[7]; // TPanelBackBorder
extern const char* const kPanelBackBorderStyleNames[3];
extern const char* const kBorderStyleNames[2]; // TBorderStyle
extern const char* const kResizeStyleNames[4];
extern const char* const kButtonStyleNames[5];
extern const char* const kImageLayoutNames[6];
extern const char* const kBevelStyleNames[2];
extern const char* const kBevelShapeNames[7];
extern const char* const kScrollStyleNames[4];

// These enumerations are one byte wide, matching the uint8_t members that hold them and the Enum
// fields that store them as a single byte.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
enum TPictureStyle : uint8_t { psNormal, psCenter, psStretch, psTile, psAutoSize };
enum TGradientStyle : uint8_t {
    gsNone,
    gsTopBottom,
    gsBottomTop,
    gsLeftRight,
    gsRightLeft,
    gsMiddleTopBottom,
    gsMiddleLeftRight,
    gsTopBottomMiddle,
    gsLeftRightMiddle
};
enum TPanelBackBorder : uint8_t {
    pbbNone,
    pbbBox,
    pbbFrame,
    pbbLeftLine,
    pbbTopLine,
    pbbRightLine,
    pbbBottomLine
};
enum TPanelBackBorderStyle : uint8_t { pbbsFlat, pbbsLowered, pbbsRaised };
enum TImageLayout : uint8_t { ilLeft, ilTop, ilRight, ilBottom, ilCenter, ilCenterStretch };
// Values of enumerations whose names other enumerations share are kept as plain constants.
namespace border { constexpr uint8_t bsNone = 0, bsSingle = 1; }
namespace resize { constexpr uint8_t rsNone = 0, rsLine = 1, rsUpdate = 2, rsPattern = 3; }
namespace buttonstyle {
// Values run from bsNormal at 0 to bsTransparent at 4, the same order as kButtonStyleNames.
constexpr uint8_t bsNormal = 0, bsNormalFlat = 1, bsThemes = 2, bsThemesFlat = 3, bsTransparent = 4;
}
namespace bevel {
// Style and shape reuse the same small numbers in separate lists; Style indexes kBevelStyleNames
// and Shape indexes kBevelShapeNames.
constexpr uint8_t bsLowered = 0, bsRaised = 1;
constexpr uint8_t bsBox = 0, bsFrame = 1, bsTopLine = 2, bsBottomLine = 3, bsLeftLine = 4,
                  bsRightLine = 5, bsSpacer = 6;
} // namespace bevel
namespace scroll { constexpr uint8_t ssNone = 0, ssHorizontal = 1, ssVertical = 2, ssBoth = 3; }

// Fonts that start bold (fade button, shape, balloon, slide show) or bold and white (note).
TFont BoldFont();

// Background of a panel: picture, caption, gradient and border drawing. TPanelRecord stores it as
// a Nested field, so it carries its own version in the stream.
struct TPanelBackRecord {
    static constexpr int WriteSite = scWritePanelBack, ReadSite = scReadPanelBack;
    TPicture Picture;
    // A new panel shows the caption "Panel" centred inside a raised box; InitForm clears the
    // caption and removes the border for a form's root panel.
    std::u16string Caption = u"Panel";
    uint8_t Alignment = taCenter;
    uint8_t Layout = tlCenter;
    uint8_t BackImageStyle = psStretch;
    uint8_t GradientStyle = gsNone;
    TColor GradientColor = 0;
    uint8_t Border = pbbBox;
    uint8_t BorderStyle = pbbsRaised;
    TColor HighlightColor = clBtnHighlight;
    TColor ShadowColor = clBtnShadow;

    template <class V> void Fields(V& v) {
        v.Picture("Picture", Picture);
        v.String("Caption", Caption);
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.Enum("Layout", Layout, kTextLayoutNames);
        v.Enum("BackImageStyle", BackImageStyle, kPictureStyleNames);
        v.Enum("GradientStyle", GradientStyle, kGradientStyleNames);
        v.Color("GradientColor", GradientColor);
        v.Enum("Border", Border, kPanelBackBorderNames);
        v.Enum("BorderStyle", BorderStyle, kPanelBackBorderStyleNames);
        v.Color("HighlightColor", HighlightColor);
        v.Color("ShadowColor", ShadowColor);
    }
    // Defaulted equality compares every member in declaration order, so TPicture and TColor must
    // be comparable for this to compile.
    bool operator==(const TPanelBackRecord&) const = default;
};

// Alternative 0 of TKindRecord, and the record InitForm gives a form's root panel.
struct TPanelRecord {
    static constexpr int WriteSite = scWritePanel, ReadSite = scReadPanel;
    TPanelBackRecord Background;
    TColor Color = clBtnFace;
    uint8_t BorderStyle = border::bsNone;
    TFont Font;

    template <class V> void Fields(V& v) {
        // The nested background comes first in the stream, ahead of the panel's own colour, border
        // style and font.
        v.Nested("Background", Background);
        v.Color("Color", Color);
        v.Enum("BorderStyle", BorderStyle, kBorderStyleNames);
        v.Font("Font", Font);
    }
    bool operator==(const TPanelRecord&) const = default;
};

// Tab notebook record: tab font, colour, icon size and the page shown first.
struct TTabNotebookRecord {
    static constexpr int WriteSite = scWriteTabNotebook, ReadSite = scReadTabNotebook;
    TFont TabFont;
    TColor Color = clBtnFace;
    int32_t IconWidth = 16;
    int32_t IconHeight = 16;
    // A page index; 0 selects the first sheet when nothing else is chosen.
    int32_t DefaultActivePageIndex = 0;
    bool TabStop = true;

    template <class V> void Fields(V& v) {
        v.Font("TabFont", TabFont);
        v.Color("Color", Color);
        v.Int32("IconWidth", IconWidth);
        v.Int32("IconHeight", IconHeight);
        v.Int32("DefaultActivePageIndex", DefaultActivePageIndex);
        v.Bool("TabStop", TabStop);
    }
};

// Tab sheet record: only a caption, empty by default, and an icon.
struct TTabSheetRecord {
    static constexpr int WriteSite = scWriteTabSheet, ReadSite = scReadTabSheet;
    std::u16string Caption;
    TPicture Icon;

    template <class V> void Fields(V& v) {
        v.String("Caption", Caption);
        v.Picture("Icon", Icon);
    }
};

// Group box record: caption, font and colour, stored in that order.
struct TGroupBoxRecord {
    static constexpr int WriteSite = scWriteGroupBox, ReadSite = scReadGroupBox;
    std::u16string Caption;
    TFont Font;
    TColor Color = clBtnFace;

    template <class V> void Fields(V& v) {
        v.String("Caption", Caption);
        v.Font("Font", Font);
        v.Color("Color", Color);
    }
};

struct TScrollBoxRecord {
    static constexpr int WriteSite = scWriteScrollBox, ReadSite = scReadScrollBox;
    TColor Color = clBtnFace;
    // Unlike a panel, which starts with bsNone, a scroll box starts with a single border.
    uint8_t BorderStyle = border::bsSingle;
    TFont Font;

    template <class V> void Fields(V& v) {
        v.Color("Color", Color);
        v.Enum("BorderStyle", BorderStyle, kBorderStyleNames);
        v.Font("Font", Font);
    }
};

// Splitter record; MinSize starts at 1 and the resize style at rsUpdate, value 2.
struct TSplitterRecord {
    static constexpr int WriteSite = scWriteSplitter, ReadSite = scReadSplitter;
    bool AutoSnap = true;
    bool Beveled = false;
    TColor Color = clBtnFace;
    int32_t MinSize = 1;
    uint8_t ResizeStyle = resize::rsUpdate;

    template <class V> void Fields(V& v) {
        v.Bool("AutoSnap", AutoSnap);
        v.Bool("Beveled", Beveled);
        v.Color("Color", Color);
        v.Int32("MinSize", MinSize);
        v.Enum("ResizeStyle", ResizeStyle, kResizeStyleNames);
    }
};

// Standard button record; a new button is neither Cancel nor Default, and takes the focus with
// Tab.
struct TStandardButtonRecord {
    static constexpr int WriteSite = scWriteStandardButton, ReadSite = scReadStandardButton;
    std::u16string Caption;
    TFont Font;
    bool Cancel = false;
    bool Default = false;
    bool TabStop = true;
    bool WordWrap = false;

    template <class V> void Fields(V& v) {
        v.String("Caption", Caption);
        v.Font("Font", Font);
        v.Bool("Cancel", Cancel);
        v.Bool("Default", Default);
        v.Bool("TabStop", TabStop);
        v.Bool("WordWrap", WordWrap);
    }
};

struct TImageButtonRecord {
    static constexpr int WriteSite = scWriteImageButton, ReadSite = scReadImageButton;
    std::u16string Caption = u"New ImageButton";
    TFont Font;
    // Built by an immediately invoked lambda so the member starts from TFont's own defaults with
    // only the colour changed to blue.
    TFont FontOver = [] {
        TFont f;
        f.Color = clBlue;
        return f;
    }();
    TPicture Image;
    TPicture ImageOver;
    // Copies of the object's hint and cursor; the common record's values win after reading.
    std::u16string Hint;
    // The cursor is 16 bits wide here and stored through Int16, the same width on both sides.
    int16_t Cursor = 0;
    uint8_t ButtonStyle = buttonstyle::bsThemes;
    int32_t Margin = 10;
    uint8_t Layout = ilLeft;
    int32_t Space = 5;
    bool Slide = true;

    // Caption, the two fonts and the two pictures come first; Hint and Cursor sit in the middle of
    // the stored order, between the pictures and the style.
    template <class V> void Fields(V& v) {
        v.String("Caption", Caption);
        v.Font("Font", Font);
        v.Font("FontOver", FontOver);
        v.Picture("Image", Image);
        v.Picture("ImageOver", ImageOver);
        v.String("Hint", Hint);
        v.Int16("Cursor", Cursor);
        v.Enum("ButtonStyle", ButtonStyle, kButtonStyleNames);
        v.Int32("Margin", Margin);
        v.Enum("Layout", Layout, kImageLayoutNames);
        v.Int32("Space", Space);
        v.Bool("Slide", Slide);
    }
};

// Simple text record; Transparent starts true, so Color has no visible effect until it is switched
// off.
struct TSimpleTextRecord {
    static constexpr int WriteSite = scWriteSimpleText, ReadSite = scReadSimpleText;
    std::u16string Caption;
    TFont Font;
    uint8_t Alignment = taLeftJustify;
    uint8_t Layout = tlTop;
    TColor Color = clBtnFace;
    bool Transparent = true;

    template <class V> void Fields(V& v) {
        v.String("Caption", Caption);
        v.Font("Font", Font);
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.Enum("Layout", Layout, kTextLayoutNames);
        v.Color("Color", Color);
        v.Bool("Transparent", Transparent);
    }
};

// Image record; all four layout switches start false, so a new image is drawn at its natural size.
struct TImageRecord {
    static constexpr int WriteSite = scWriteImage, ReadSite = scReadImage;
    TPicture Picture;
    bool AutoSize = false;
    bool Center = false;
    bool Stretch = false;
    bool Transparent = false;

    template <class V> void Fields(V& v) {
        v.Picture("Picture", Picture);
        v.Bool("AutoSize", AutoSize);
        v.Bool("Center", Center);
        v.Bool("Stretch", Stretch);
        v.Bool("Transparent", Transparent);
    }
};

// Bevel record; Style and Shape are separate bytes indexed into their own name tables.
struct TBevelRecord {
    static constexpr int WriteSite = scWriteBevel, ReadSite = scReadBevel;
    uint8_t Style = bevel::bsLowered;
    uint8_t Shape = bevel::bsBox;
    TColor HighlightColor = clBtnHighlight;
    TColor ShadowColor = clBtnShadow;

    template <class V> void Fields(V& v) {
        v.Enum("Style", Style, kBevelStyleNames);
        v.Enum("Shape", Shape, kBevelShapeNames);
        v.Color("HighlightColor", HighlightColor);
        v.Color("ShadowColor", ShadowColor);
    }
};

struct TFadeButtonRecord {
    static constexpr int WriteSite = scWriteFadeButton, ReadSite = scReadFadeButton;
    std::u16string Caption;
    // Starts bold through BoldFont, with TFont's default colour.
    TFont Font = BoldFont();
    TPicture Picture;
    int32_t Margin = 5;
    uint8_t Layout = ilLeft;
    int32_t Space = 5;
    TColor BackColor = 0xFFC080;
    TColor BorderColor = 0xFFEEDD;
    // Starts from TFadeParam's defaults, then sets normal alpha 10, mouse-over 50 and mouse-down
    // 30; the fade target and current alpha both equal the normal alpha, 10.
    TFadeParam FadeParam = [] {
        TFadeParam p;
        p.NormalAlpha = 10;
        p.MouseAlphaEnabled = true;
        p.MouseOverAlpha = 50;
        p.MouseDownAlpha = 30;
        p.FadeTarget = p.FadeAlpha = 10;
        return p;
    }();

    template <class V> void Fields(V& v) {
        v.String("Caption", Caption);
        v.Font("Font", Font);
        v.Picture("Picture", Picture);
        v.Int32("Margin", Margin);
        v.Enum("Layout", Layout, kImageLayoutNames);
        v.Int32("Space", Space);
        v.Color("BackColor", BackColor);
        v.Color("BorderColor", BorderColor);
        v.FadeParam("FadeParam", FadeParam);
    }
};

// The effect a new label or text starts with.
TAAEffectData DefaultLabelEffect(const TFont& font);

// Label record; the stored order differs from a text record's, opening with alignment rather than
// the caption.
struct TLabelRecord {
    static constexpr int WriteSite = scWriteLabel, ReadSite = scReadLabel;
    uint8_t Alignment = taLeftJustify;
    bool AutoSize = false;
    uint8_t Layout = tlCenter;
    bool Transparent = true;
    int32_t Border = 0;
    std::u16string Caption = u"New Label";
    TFont Font;
    // Effect is built from Font, declared just above; members are constructed in declaration
    // order, so moving Effect above Font would read an unconstructed font.
    TAAEffectData Effect = DefaultLabelEffect(Font);
    TFadeParam FadeParam;

    template <class V> void Fields(V& v) {
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.Bool("AutoSize", AutoSize);
        v.Enum("Layout", Layout, kTextLayoutNames);
        v.Bool("Transparent", Transparent);
        v.Int32("Border", Border);
        v.String("Caption", Caption);
        v.Font("Font", Font);
        v.Effect("Effect", Effect);
        v.FadeParam("FadeParam", FadeParam);
    }
};

// Text record; unlike a label it has a Color and a RowPitch, and starts with "New Text".
struct TTextRecord {
    static constexpr int WriteSite = scWriteText, ReadSite = scReadText;
    std::u16string Text = u"New Text"; // lines joined with CR LF
    uint8_t Alignment = taLeftJustify;
    bool AutoSize = false;
    bool Transparent = true;
    TColor Color = clBtnFace;
    TFont Font;
    int16_t RowPitch = 0; // stored sign-extended; only the low 16 bits are read
    int32_t Border = 0;
    // The same ordering rule as the label: Font must stay declared before Effect.
    TAAEffectData Effect = DefaultLabelEffect(Font);
    TFadeParam FadeParam;

    template <class V> void Fields(V& v) {
        v.String("Text", Text);
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.Bool("AutoSize", AutoSize);
        // One reserved byte sits between AutoSize and Transparent; it is written as zero and
        // dropped on reading, so the fields after it keep their stored positions.
        v.Reserved(1);
        v.Bool("Transparent", Transparent);
        v.Color("Color", Color);
        v.Font("Font", Font);
        // RowPitch travels as an int32: -3 is written as 0xFFFFFFFD, and reading keeps the low 16
        // bits, 0xFFFD, which is -3 again.
        v.Int16AsInt32("RowPitch", RowPitch);
        v.Int32("Border", Border);
        v.Effect("Effect", Effect);
        v.FadeParam("FadeParam", FadeParam);
    }
};

// Shape record; Gradient and Shape are stored as plain int32 values with no name tables.
struct TShapeRecord {
    static constexpr int WriteSite = scWriteShape, ReadSite = scReadShape;
    TColor Color = 0x00FFFF;
    int32_t Gradient = 0;
    TColor GradientColor = 0;
    int32_t Round = 30;
    int32_t Shape = 0;
    int32_t BorderWidth = 4;
    TColor BorderColor = 0x02C5FD;
    std::u16string Caption;
    // Bold from BoldFont, like the fade button, balloon and note.
    TFont Font = BoldFont();
    uint8_t Alignment = taCenter;
    uint8_t Layout = tlCenter;
    int32_t Margin = 10;
    TFadeParam FadeParam;
    TPicture Picture;

    template <class V> void Fields(V& v) {
        v.Color("Color", Color);
        v.Int32("Gradient", Gradient);
        v.Color("GradientColor", GradientColor);
        v.Int32("Round", Round);
        v.Int32("Shape", Shape);
        v.Int32("BorderWidth", BorderWidth);
        v.Color("BorderColor", BorderColor);
        v.String("Caption", Caption);
        v.Font("Font", Font);
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.Enum("Layout", Layout, kTextLayoutNames);
        v.Int32("Margin", Margin);
        v.FadeParam("FadeParam", FadeParam);
        v.Picture("Picture", Picture);
    }
};

// Balloon record; Font is the first stored field here, ahead of the caption.
struct TBalloonRecord {
    static constexpr int WriteSite = scWriteBalloon, ReadSite = scReadBalloon;
    TFont Font = BoldFont();
    std::u16string Caption = u"New Balloon";
    uint8_t Alignment = taCenter;
    uint8_t Layout = tlCenter;
    int32_t Margin = 12;
    int32_t Arrow = 7;
    TColor BorderColor = 0;
    TColor Color = 0x02C5FD;
    TFadeParam FadeParam;

    template <class V> void Fields(V& v) {
        v.Font("Font", Font);
        v.String("Caption", Caption);
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.Enum("Layout", Layout, kTextLayoutNames);
        v.Int32("Margin", Margin);
        v.Int32("Arrow", Arrow);
        v.Color("BorderColor", BorderColor);
        v.Color("Color", Color);
        v.FadeParam("FadeParam", FadeParam);
    }
};

struct TNoteRecord {
    static constexpr int WriteSite = scWriteNote, ReadSite = scReadNote;
    // Bold from BoldFont, then the colour set to white; the lambda runs once per new record.
    TFont Font = [] {
        TFont f = BoldFont();
        f.Color = clWhite;
        return f;
    }();
    std::u16string Caption;
    uint8_t Alignment = taLeftJustify;
    int32_t Margin = 20;
    int32_t Graphic = 13;
    int32_t Round = 3;
    TColor BackColor = 0xFF3E00;
    bool Flat = false;
    bool Shadow = true;
    TFadeParam FadeParam;

    template <class V> void Fields(V& v) {
        v.Font("Font", Font);
        v.String("Caption", Caption);
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.Int32("Margin", Margin);
        v.Int32("Graphic", Graphic);
        v.Int32("Round", Round);
        v.Color("BackColor", BackColor);
        v.Bool("Flat", Flat);
        v.Bool("Shadow", Shadow);
        v.FadeParam("FadeParam", FadeParam);
    }
};

// Slide show record; scNone for both sites, as for the other kinds that have no site codes of
// their own.
struct TSlideShowRecord {
    static constexpr int WriteSite = scNone, ReadSite = scNone;
    std::u16string Folder; // project-relative
    int32_t Interval = 2000;
    bool Play = true;
    bool Loop = true;
    TFadeParam FadeParam;

    template <class V> void Fields(V& v) {
        v.String("Folder", Folder);
        v.Int32("Interval", Interval);
        v.Bool("Play", Play);
        v.Bool("Loop", Loop);
        v.FadeParam("FadeParam", FadeParam);
    }
};

struct TMemoRecord {
    static constexpr int WriteSite = scWriteMemo, ReadSite = scReadMemo;
    std::u16string Text; // lines joined with CR LF
    TFont Font;
    uint8_t Alignment = taLeftJustify;
    bool WordWrap = true;
    // A new memo shows a vertical scroll bar only.
    uint8_t ScrollBars = scroll::ssVertical;
    TColor Color = MakeSystemColor(5); // window background
    uint8_t BorderStyle = border::bsSingle;
    bool TabStop = false;

    template <class V> void Fields(V& v) {
        v.String("Text", Text);
        v.Font("Font", Font);
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.Bool("WordWrap", WordWrap);
        v.Enum("ScrollBars", ScrollBars, kScrollStyleNames);
        v.Color("Color", Color);
        v.Enum("BorderStyle", BorderStyle, kBorderStyleNames);
        v.Bool("TabStop", TabStop);
    }
};

// Rich text record; the content bytes come first in the stream, ahead of the font and the flags.
struct TRichTextRecord {
    static constexpr int WriteSite = scWriteRichText, ReadSite = scReadRichText;
    std::vector<uint8_t> Content; // the document as rich text, or plain text when saved so
    TFont Font;
    uint8_t Alignment = taLeftJustify;
    bool WordWrap = true;
    bool PlainText = false;
    uint8_t ScrollBars = scroll::ssVertical;
    TColor Color = MakeSystemColor(5);
    uint8_t BorderStyle = border::bsSingle;
    bool TabStop = false;

    template <class V> void Fields(V& v) {
        // Stored as a Blob, an int32 size then the bytes, so rich and plain content alike go out
        // as raw bytes; PlainText, stored later, says which the bytes hold.
        v.Blob("Content", Content);
        v.Font("Font", Font);
        v.Enum("Alignment", Alignment, kAlignmentNames);
        v.Bool("WordWrap", WordWrap);
        v.Bool("PlainText", PlainText);
        v.Enum("ScrollBars", ScrollBars, kScrollStyleNames);
        v.Color("Color", Color);
        v.Enum("BorderStyle", BorderStyle, kBorderStyleNames);
        v.Bool("TabStop", TabStop);
    }
};

struct TWebBrowserRecord {
    static constexpr int WriteSite = scNone, ReadSite = scNone;
    int32_t BrowserType = 0; // 0 web site, 1 file, 2 folder
    std::u16string URL;

    template <class V> void Fields(V& v) {
        v.Int32("BrowserType", BrowserType);
        v.String("URL", URL);
    }
};

// Media player record; all four switches start true, and MediaFile starts empty.
struct TMediaPlayerRecord {
    static constexpr int WriteSite = scNone, ReadSite = scNone;
    bool Active = true;
    bool ControlBar = true;
    bool Border = true;
    bool IsRepeat = true;
    std::u16string MediaFile;

    template <class V> void Fields(V& v) {
        v.Bool("Active", Active);
        v.Bool("ControlBar", ControlBar);
        v.Bool("Border", Border);
        v.Bool("IsRepeat", IsRepeat);
        v.String("MediaFile", MediaFile);
    }
};

// Flash player record: colour, border, looping, context menu and the movie file name.
struct TFlashPlayerRecord {
    static constexpr int WriteSite = scNone, ReadSite = scNone;
    TColor Color = 0xFFFFFF;
    uint8_t BorderStyle = border::bsSingle;
    bool Loop = true;
    bool ContextMenu = true;
    std::u16string MovieFile;

    template <class V> void Fields(V& v) {
        v.Color("Color", Color);
        v.Enum("BorderStyle", BorderStyle, kBorderStyleNames);
        v.Bool("Loop", Loop);
        v.Bool("ContextMenu", ContextMenu);
        v.String("MovieFile", MovieFile);
    }
};

// PDF reader record: colour, border style and the file to show.
struct TPDFReaderRecord {
    static constexpr int WriteSite = scNone, ReadSite = scNone;
    TColor Color = 0xFFFFFF;
    uint8_t BorderStyle = border::bsSingle;
    std::u16string FileName;

    template <class V> void Fields(V& v) {
        v.Color("Color", Color);
        v.Enum("BorderStyle", BorderStyle, kBorderStyleNames);
        v.String("FileName", FileName);
    }
};

// One alternative per kind, in TObjectType order, so that index() is the kind.
using TKindRecord =
    std::variant<TPanelRecord, TTabNotebookRecord, TTabSheetRecord, TGroupBoxRecord,
                 TScrollBoxRecord, TSplitterRecord, TStandardButtonRecord, TImageButtonRecord,
                 TSimpleTextRecord, TImageRecord, TBevelRecord, TFadeButtonRecord, TLabelRecord,
                 TTextRecord, TShapeRecord, TBalloonRecord, TNoteRecord, TSlideShowRecord,
                 TMemoRecord, TRichTextRecord, TWebBrowserRecord, TMediaPlayerRecord,
                 TFlashPlayerRecord, TPDFReaderRecord>;
// Adding an object kind without a record, or a record without a kind, fails to compile here; the
// order of alternatives must still match TObjectType by hand.
static_assert(std::variant_size_v<TKindRecord> == kObjectTypeCount);

// A record of the kind with the defaults of a new object; kind must be known.
TKindRecord MakeKindRecord(TObjectType kind);
// The same, made in place of what record held.
void ResetKindRecord(TKindRecord& record, TObjectType kind);

} // namespace vl
