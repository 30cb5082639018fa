// The object kinds' rows. To give a kind its table: write a Make<Kind>Table() below that lists
// its rows after NameRow() with the builders of RowBuilders.h (one line a property: label, the
// field as the dump names it, a lens to the stored value, vocabulary or limits, effects), sets the
// groups it appends and names the stored fields no row edits in NotShown; then return it from
// MakeKindTable(). The tests over the tables then check every row and every stored field of the
// kind.

#include "designer/props/RowBuilders.h"

#include <array>
#include <memory>

namespace vl {
namespace rows {
namespace {

// The groups most windowed kinds append after their own rows. Kinds that differ (label, text, tab
// sheet, browser, plug-in and fade kinds) assign their own list instead.
const std::vector<TRowGroup> kStandardGroups{rgAlign, rgCursor, rgLocation, rgAction};

// A font's colour inside the kind record.
template <class R> TLens<TColor> FontColor(TFont R::*font) {
    // Kind() lenses take member pointers, and the colour sits one level inside a TFont member, so
    // it is reached here with ->* and then .Color. The record is looked up on every call, and a
    // null KindRec result makes the lens yield null instead of a pointer.
    return [font](const TPropTarget& t) -> TColor* {
        R* r = KindRec<R>(t.Object);
        return r ? &(r->*font).Color : nullptr;
    };
}

// One pick row edits two stored fields, BorderStyle and Background.Border, so both are named in
// Fields for the table tests. Example: picking "Box" stores BorderStyle=bsNone and
// Background.Border=pbbBox, and Get then returns pbbBox.
TRowDef PanelBorderRow() {
    // "Standard" is the container's own border; the others are painted by the background
    TRowDef row = Row(u"Border", rsPick, vsPick, "Background.Border", efSurface);
    row.Fields.push_back("BorderStyle");
    // -1 can never come from a uint8_t background border (0 to 255 once widened), so Get cannot
    // mistake a stored border for "Standard".
    constexpr int32_t kStandard = -1;
    row.Picks = {
        {u"None", pbbNone},           {u"Standard", kStandard},      {u"Box", pbbBox},
        {u"Frame", pbbFrame},         {u"LeftLine", pbbLeftLine},    {u"TopLine", pbbTopLine},
        {u"RightLine", pbbRightLine}, {u"BottomLine", pbbBottomLine}};
    row.Get = [](const TPropTarget& t, TPropValue& v) {
        TPanelRecord* r = KindRec<TPanelRecord>(t.Object);
        if (!r) return false;
        // A single-line BorderStyle wins over whatever Background.Border holds, so "Standard"
        // shows even if the background border was left set.
        v = r->BorderStyle == border::bsSingle ? kStandard : int32_t(r->Background.Border);
        return true;
    };
    row.Set = [](const TPropTarget& t, const TPropValue& v) {
        TPanelRecord* r = KindRec<TPanelRecord>(t.Object);
        if (!r) return;
        const int32_t border = std::get<int32_t>(v);
        // Picking "Standard" resets the background border to pbbNone, so the two borders are never
        // both set by this row. Any other pick clears BorderStyle and narrows the value into the
        // uint8_t field.
        r->BorderStyle = border == kStandard ? border::bsSingle : border::bsNone;
        r->Background.Border = border == kStandard ? uint8_t(pbbNone) : Narrow<uint8_t>(border);
    };
    return row;
}

TRowTable MakePanelTable() {
    using R = TPanelRecord;
    using B = TPanelBackRecord;
    // s is the effects value given to the rows whose change alters the surface; the font, colour
    // and picture rows here pass none.
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    // Caption and the other background rows reach through two member pointers: Background in the
    // panel record, then the field in TPanelBackRecord.
    t.Rows.push_back(Text(u"Caption", "Background.Caption", Kind(&R::Background, &B::Caption), s));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Pick(u"Alignment", "Background.Alignment", Kind(&R::Background, &B::Alignment),
                          kAlignmentPicks, s));
    t.Rows.push_back(
        Pick(u"Layout", "Background.Layout", Kind(&R::Background, &B::Layout), kLayoutPicks, s));
    t.Rows.push_back(Color(u"BackColor", "Color", Kind(&R::Color)));
    t.Rows.push_back(Pick(u"GradientStyle", "Background.GradientStyle",
                          Kind(&R::Background, &B::GradientStyle), kGradientStylePicks, s));
    t.Rows.push_back(Color(u"GradientColor", "Background.GradientColor",
                           Kind(&R::Background, &B::GradientColor)));
    t.Rows.push_back(
        Picture(u"BackImage", "Background.Picture", Kind(&R::Background, &B::Picture)));
    t.Rows.push_back(Pick(u"BackImageStyle", "Background.BackImageStyle",
                          Kind(&R::Background, &B::BackImageStyle), kPictureStylePicks, s));
    t.Rows.push_back(PanelBorderRow());
    // This row edits Background.BorderStyle, which is a different field from the BorderStyle that
    // the Border row above edits.
    t.Rows.push_back(
        Pick(u"BorderStyle", "Background.BorderStyle", Kind(&R::Background, &B::BorderStyle),
             {{u"Flat", pbbsFlat}, {u"Lowered", pbbsLowered}, {u"Raised", pbbsRaised}}, s));
    // The label and the dump name differ: "BorderColor" stores into Background.HighlightColor.
    t.Rows.push_back(Color(u"BorderColor", "Background.HighlightColor",
                           Kind(&R::Background, &B::HighlightColor)));
    t.Rows.push_back(
        Color(u"ShadowColor", "Background.ShadowColor", Kind(&R::Background, &B::ShadowColor)));
    t.Groups = kStandardGroups;
    // MoveHandle is left out here. The label, simple text, image and shape tables instead edit it
    // with a WindowTitleBar row and do not list it.
    t.NotShown = {"MoveHandle"};
    return t;
}

TRowTable MakeStandardButtonTable() {
    using R = TStandardButtonRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Text(u"Caption", "Caption", Kind(&R::Caption), s));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Bool(u"Default", "Default", Kind(&R::Default), s));
    t.Rows.push_back(Bool(u"Cancel", "Cancel", Kind(&R::Cancel)));
    t.Rows.push_back(Bool(u"TabStop", "TabStop", Kind(&R::TabStop)));
    t.Rows.push_back(Bool(u"WordWrap", "WordWrap", Kind(&R::WordWrap), s));
    t.Groups = kStandardGroups;
    t.NotShown = {"MoveHandle"};
    return t;
}

TRowTable MakeLabelTable() {
    using R = TLabelRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Text(u"Caption", "Caption", Kind(&R::Caption), s));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Pick(u"Alignment", "Alignment", Kind(&R::Alignment), kAlignmentPicks, s));
    t.Rows.push_back(Pick(u"Layout", "Layout", Kind(&R::Layout), kLayoutPicks, s));
    // The row shown as "Margin" stores into the label's Border field and refuses values below 0.
    t.Rows.push_back(Number(u"Margin", "Border", Kind(&R::Border), TIntLimits::AtLeast(0), s));
    // MoveHandle is a TAuObject member rather than a kind-record field, so this lens is built with
    // Selected instead of Kind.
    t.Rows.push_back(Bool(u"WindowTitleBar", "MoveHandle", Selected(&TAuObject::MoveHandle)));
    // The label puts the font-effect and alpha groups ahead of the standard four.
    t.Groups = {rgFontEffect, rgAlpha, rgAlign, rgCursor, rgLocation, rgAction};
    // the label always sizes and paints itself; the gradient starts at the font colour
    t.NotShown = {"AutoSize", "Transparent", "Effect.Gradual.StartColor"};
    return t;
}

// A text edited in the text editor: the cell only says whether there is one.
TRowDef TextDialog(std::u16string label, const char* field, TLens<std::u16string> lens,
                   std::u16string some = u"[Text]") {
    // Starts from a plain Text row with efSurface, then swaps its style, view and dialog. The cell
    // shows SomeText (default "[Text]") or "[None]" instead of the text itself.
    TRowDef row = Text(std::move(label), field, std::move(lens), efSurface);
    row.Style = rsDialog;
    row.Show = vsCount;
    row.Dialog = rdText;
    row.SomeText = std::move(some);
    row.NoneText = u"[None]";
    return row;
}

// A text row whose button fills it from a project-relative picker.
TRowDef PathRow(std::u16string label, const char* field, TLens<std::u16string> lens,
                TRowDialog dialog) {
    // Unlike TextDialog, this keeps the Text row's own style and view and passes no effects; only
    // the picker kind is attached.
    TRowDef row = Text(std::move(label), field, std::move(lens));
    row.Dialog = dialog;
    return row;
}

TRowDef TitleBarRow() {
    // The same row the label table builds inline, shared by the simple text, image and shape
    // tables.
    return Bool(u"WindowTitleBar", "MoveHandle", Selected(&TAuObject::MoveHandle));
}

// The single-line border most windowed kinds store as a border style.
template <class R> TRowDef BorderRow(uint8_t R::*m, uint16_t effects = efSurface) {
    // A Bool row over a uint8_t border-style member, using efSurface unless the caller passes
    // other effects.
    return Bool(u"Border", "BorderStyle", Kind(m), effects);
}

// Shared by the memo and rich text tables.
const std::vector<TPick> kScrollBarPicks{{u"None", scroll::ssNone},
                                         {u"Horizontal", scroll::ssHorizontal},
                                         {u"Vertical", scroll::ssVertical},
                                         {u"Both", scroll::ssBoth}};

TRowDef AddTabSheetRow() {
    // A count row over the object's own children list. Its button opens the add-tab-sheet dialog,
    // and the cell shows "[Items]".
    return Count(u"AddTabSheet", "Objects", rdAddTabSheet, Selected(&TAuObject::Objects),
                 u"[Items]");
}

TRowDef DefaultTabSheetRow() {
    // the list holds the notebook's children by name; the stored value is the child's index
    TRowDef row = Row(u"DefaultTabSheet", rsPick, vsPick, "DefaultActivePageIndex", efNone);
    // The names are collected from the target's children on each call, so added or renamed tab
    // sheets appear. With no object the list is empty.
    row.ListPicks = [](const TPropTarget& t) {
        std::vector<std::u16string> names;
        if (t.Object)
            for (const auto& child : t.Object->Objects)
                names.push_back(child->ObjectName);
        return names;
    };
    row.Get = [](const TPropTarget& t, TPropValue& v) {
        TTabNotebookRecord* r = KindRec<TTabNotebookRecord>(t.Object);
        if (!r) return false;
        const auto& children = t.Object->Objects;
        const int32_t index = r->DefaultActivePageIndex;
        // An index below 0 or past the last child shows an empty name and still succeeds. Example:
        // index 3 with two children gives "".
        v = index >= 0 && size_t(index) < children.size() ? children[size_t(index)]->ObjectName
                                                          : std::u16string();
        return true;
    };
    row.Set = [](const TPropTarget& t, const TPropValue& v) {
        TTabNotebookRecord* r = KindRec<TTabNotebookRecord>(t.Object);
        if (!r) return;
        const auto& name = std::get<std::u16string>(v);
        const auto& children = t.Object->Objects;
        // The first child whose name matches wins when names repeat. A name no child has leaves
        // the stored index unchanged. The INT32_MAX bound keeps the int32_t cast in range.
        for (size_t i = 0; i < children.size() && i < size_t(INT32_MAX); ++i)
            if (children[i]->ObjectName == name) {
                r->DefaultActivePageIndex = int32_t(i);
                return;
            }
    };
    return row;
}

// The notebook's font rows edit TabFont. Both icon sizes refuse values below 1.
TRowTable MakeTabNotebookTable() {
    using R = TTabNotebookRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(AddTabSheetRow());
    t.Rows.push_back(Font(u"Font", "TabFont", Kind(&R::TabFont)));
    t.Rows.push_back(Color(u"FontColor", "TabFont.Color", FontColor(&R::TabFont)));
    t.Rows.push_back(
        Number(u"IconWidth", "IconWidth", Kind(&R::IconWidth), TIntLimits::AtLeast(1), efSurface));
    t.Rows.push_back(
        Number(u"IconHeight", "IconHeight", Kind(&R::IconHeight), TIntLimits::AtLeast(1), efSurface));
    t.Rows.push_back(DefaultTabSheetRow());
    t.Rows.push_back(Bool(u"TabStop", "TabStop", Kind(&R::TabStop)));
    t.Rows.push_back(Color(u"BackColor", "Color", Kind(&R::Color)));
    t.Groups = kStandardGroups;
    t.NotShown = {"MoveHandle"};
    return t;
}

// A tab sheet gets only the cursor and action groups. Its caption and icon change the surface.
TRowTable MakeTabSheetTable() {
    using R = TTabSheetRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Text(u"Caption", "Caption", Kind(&R::Caption), efSurface));
    t.Rows.push_back(Picture(u"Icon", "Icon", Kind(&R::Icon), efSurface));
    t.Groups = {rgCursor, rgAction};
    // a tab sheet fills its notebook's page
    t.NotShown = {"Align", "Enable", "Visible", "Locked", "MoveHandle",
                  "Left",  "Top",    "Width",   "Height"};
    return t;
}

TRowTable MakeGroupBoxTable() {
    using R = TGroupBoxRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Text(u"Caption", "Caption", Kind(&R::Caption), efSurface));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Color(u"BackColor", "Color", Kind(&R::Color)));
    t.Groups = kStandardGroups;
    t.NotShown = {"MoveHandle"};
    return t;
}

TRowTable MakeScrollBoxTable() {
    using R = TScrollBoxRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Color(u"BackColor", "Color", Kind(&R::Color)));
    // The scroll box stores its single-line border as a border style, edited through BorderRow.
    t.Rows.push_back(BorderRow(&R::BorderStyle));
    t.Groups = kStandardGroups;
    t.NotShown = {"MoveHandle"};
    return t;
}

TRowTable MakeSplitterTable() {
    using R = TSplitterRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    TRowDef resize = Pick(u"ResizeStyle", "ResizeStyle", Kind(&R::ResizeStyle),
                          {{u"Line", resize::rsLine},
                           {u"Pattern", resize::rsPattern},
                           {u"Update", resize::rsUpdate}});
    // rsNone is kept out of the three Picks and listed in ShownOnly instead.
    resize.ShownOnly = {{u"None", resize::rsNone}};
    t.Rows.push_back(std::move(resize));
    t.Rows.push_back(Bool(u"Beveled", "Beveled", Kind(&R::Beveled), efSurface));
    // The splitter's colour row uses the vsPlainColor view, unlike the other colour rows here.
    t.Rows.push_back(Color(u"Color", "Color", Kind(&R::Color), efSurface, vsPlainColor));
    t.Groups = kStandardGroups;
    // snapping and the smallest size keep the values a new splitter gets
    t.NotShown = {"AutoSnap", "MinSize", "MoveHandle"};
    return t;
}

// Stretch must stay the last entry: the fade button table slices it off with end() - 1 and takes
// it with back().
const std::vector<TPick> kImageLayoutPicks{{u"Left", ilLeft},     {u"Top", ilTop},
                                           {u"Right", ilRight},   {u"Bottom", ilBottom},
                                           {u"Center", ilCenter}, {u"Stretch", ilCenterStretch}};

TRowTable MakeImageButtonTable() {
    using R = TImageButtonRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Text(u"Caption", "Caption", Kind(&R::Caption), s));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Picture(u"Image", "Image", Kind(&R::Image)));
    t.Rows.push_back(Font(u"MouseOverFont", "FontOver", Kind(&R::FontOver)));
    t.Rows.push_back(Color(u"MouseOverFontColor", "FontOver.Color", FontColor(&R::FontOver)));
    t.Rows.push_back(Picture(u"MouseOverImage", "ImageOver", Kind(&R::ImageOver)));
    t.Rows.push_back(Pick(u"ButtonStyle", "ButtonStyle", Kind(&R::ButtonStyle),
                          {{u"Normal", buttonstyle::bsNormal},
                           {u"NormalFlat", buttonstyle::bsNormalFlat},
                           {u"Themes", buttonstyle::bsThemes},
                           {u"ThemesFlat", buttonstyle::bsThemesFlat},
                           {u"Transparent", buttonstyle::bsTransparent}},
                          s));
    t.Rows.push_back(Number(u"Margin", "Margin", Kind(&R::Margin), TIntLimits::AtLeast(0), s));
    // Spacing is given empty limits, so any number, negative included, is stored as typed.
    t.Rows.push_back(Number(u"Spacing", "Space", Kind(&R::Space), {}, s));
    t.Rows.push_back(Pick(u"ImageLayout", "Layout", Kind(&R::Layout), kImageLayoutPicks, s));
    t.Rows.push_back(Bool(u"DownSlide", "Slide", Kind(&R::Slide)));
    t.Groups = kStandardGroups;
    // the record's Hint and Cursor are copies the cursor group's rows keep (written from the
    // object's own values)
    t.NotShown = {"MoveHandle"};
    return t;
}

TRowTable MakeSimpleTextTable() {
    using R = TSimpleTextRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Text(u"Caption", "Caption", Kind(&R::Caption), s));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Pick(u"Alignment", "Alignment", Kind(&R::Alignment), kAlignmentPicks, s));
    t.Rows.push_back(Pick(u"Layout", "Layout", Kind(&R::Layout), kLayoutPicks, s));
    t.Rows.push_back(Color(u"BackColor", "Color", Kind(&R::Color)));
    t.Rows.push_back(Bool(u"Transparent", "Transparent", Kind(&R::Transparent), s));
    // The simple text table sets no NotShown, since MoveHandle has this row.
    t.Rows.push_back(TitleBarRow());
    t.Groups = kStandardGroups;
    return t;
}

TRowDef ImageStyleRow() {
    // one entry over three flags: stretching wins over centring, centring over sizing
    enum : int32_t { kNormal, kCenter, kStretch, kAutoSize };
    // Stretch is the row's main field, and Center and AutoSize are added so the tests count all
    // three flags as edited here.
    TRowDef row = Row(u"ImageStyle", rsPick, vsPick, "Stretch", efSurface);
    row.Fields.push_back("Center");
    row.Fields.push_back("AutoSize");
    row.Picks = {{u"Normal", kNormal},
                 {u"Center", kCenter},
                 {u"Stretch", kStretch},
                 {u"AutoSize", kAutoSize}};
    row.Get = [](const TPropTarget& t, TPropValue& v) {
        TImageRecord* r = KindRec<TImageRecord>(t.Object);
        if (!r) return false;
        // Example: Stretch=false, Center=true, AutoSize=true reads as Center.
        v = r->Stretch ? kStretch : r->Center ? kCenter : r->AutoSize ? kAutoSize : kNormal;
        return true;
    };
    row.Set = [](const TPropTarget& t, const TPropValue& v) {
        TImageRecord* r = KindRec<TImageRecord>(t.Object);
        if (!r) return;
        const int32_t style = std::get<int32_t>(v);
        r->Stretch = style == kStretch;
        // Picking Center or Stretch leaves AutoSize as it was. Example: from Center with AutoSize
        // set, picking Stretch stores Stretch=true, Center=false, AutoSize=true.
        r->Center = style == kCenter;
        // "Normal" also ends sizing to the picture, or the cell could never show it again
        if (style == kAutoSize)
            r->AutoSize = true;
        else if (style == kNormal)
            r->AutoSize = false;
    };
    return row;
}

TRowTable MakeImageTable() {
    using R = TImageRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Picture(u"Image", "Picture", Kind(&R::Picture)));
    t.Rows.push_back(ImageStyleRow());
    t.Rows.push_back(Bool(u"Transparent", "Transparent", Kind(&R::Transparent), efSurface));
    t.Rows.push_back(TitleBarRow());
    t.Groups = kStandardGroups;
    return t;
}

TRowTable MakeBevelTable() {
    using R = TBevelRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Pick(u"Shape", "Shape", Kind(&R::Shape),
                          {{u"Box", bevel::bsBox},
                           {u"Frame", bevel::bsFrame},
                           {u"LeftLine", bevel::bsLeftLine},
                           {u"TopLine", bevel::bsTopLine},
                           {u"RightLine", bevel::bsRightLine},
                           {u"BottomLine", bevel::bsBottomLine},
                           {u"Spacer", bevel::bsSpacer}},
                          efSurface));
    t.Rows.push_back(Pick(u"Style", "Style", Kind(&R::Style),
                          {{u"Lowered", bevel::bsLowered}, {u"Raised", bevel::bsRaised}},
                          efSurface));
    t.Groups = kStandardGroups;
    // a bevel draws with the system's light and dark edge colours
    t.NotShown = {"HighlightColor", "ShadowColor", "MoveHandle"};
    return t;
}

// The standard four groups with alpha in front, used by the fade button, shape, balloon, note and
// slide show tables.
const std::vector<TRowGroup> kFadeGroups{rgAlpha, rgAlign, rgCursor, rgLocation, rgAction};

TRowTable MakeFadeButtonTable() {
    using R = TFadeButtonRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(Text(u"Caption", "Caption", Kind(&R::Caption), s));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Picture(u"Image", "Picture", Kind(&R::Picture)));
    TRowDef layout = Pick(u"ImageLayout", "Layout", Kind(&R::Layout),
                          {kImageLayoutPicks.begin(), kImageLayoutPicks.end() - 1}, s);
    layout.ShownOnly = {kImageLayoutPicks.back()};
    t.Rows.push_back(std::move(layout));
    t.Rows.push_back(Number(u"Spacing", "Space", Kind(&R::Space), {}, s));
    t.Rows.push_back(Number(u"Margin", "Margin", Kind(&R::Margin), TIntLimits::AtLeast(0), s));
    // Unlike most kinds, the fade button stores its background as a BackColor field rather than
    // Color.
    t.Rows.push_back(Color(u"BackColor", "BackColor", Kind(&R::BackColor)));
    t.Rows.push_back(Color(u"BorderColor", "BorderColor", Kind(&R::BorderColor)));
    t.Groups = kFadeGroups;
    t.NotShown = {"MoveHandle"};
    return t;
}

TRowDef RowPitchRow() {
    // the sheet takes any number; the text lays rows out with a pitch of -100 to 150 percent
    // and the cell then shows the pitch it holds
    static constexpr int32_t kRowPitchMin = -100, kRowPitchMax = 150;
    // A Number row with no limits, so the builder's Set takes any value, and the wrapper below
    // narrows it.
    TRowDef row = Number(u"RowPitch", "RowPitch", Kind(&TTextRecord::RowPitch), {}, efSurface);
    // The builder's Set is copied out before row.Set is replaced. The new lambda captures that
    // copy by value, so it calls the original and not itself.
    auto set = row.Set;
    // Example: 200 is stored as 150 and -300 as -100, and Get then shows the clamped value.
    row.Set = [set](const TPropTarget& t, const TPropValue& v) {
        set(t, std::clamp(std::get<int32_t>(v), kRowPitchMin, kRowPitchMax));
    };
    return row;
}

TRowTable MakeTextTable() {
    using R = TTextRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    // The text edits a long text through the editor, so its cell only says "[Text]" or "[None]".
    t.Rows.push_back(TextDialog(u"Text", "Text", Kind(&R::Text)));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Pick(u"Alignment", "Alignment", Kind(&R::Alignment), kAlignmentPicks, s));
    t.Rows.push_back(RowPitchRow());
    t.Rows.push_back(Number(u"Margin", "Border", Kind(&R::Border), TIntLimits::AtLeast(0), s));
    t.Groups = {rgFontEffect, rgAlpha, rgAlign, rgCursor, rgLocation, rgAction};
    // like the label: the text sizes and paints itself, with no background of its own
    t.NotShown = {"AutoSize", "Transparent", "Color", "Effect.Gradual.StartColor", "MoveHandle"};
    return t;
}

TRowTable MakeShapeTable() {
    using R = TShapeRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(TextDialog(u"Text", "Caption", Kind(&R::Caption)));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Pick(u"Alignment", "Alignment", Kind(&R::Alignment), kAlignmentPicks, s));
    t.Rows.push_back(Pick(u"Layout", "Layout", Kind(&R::Layout), kLayoutPicks, s));
    t.Rows.push_back(Number(u"Margin", "Margin", Kind(&R::Margin), TIntLimits::AtLeast(0), s));
    // Records rgShape with the index the Shape row is about to take: seven rows are already
    // pushed, so the group starts at index 7. Inserting rows above this line shifts that start.
    t.OwnGroups.push_back({rgShape, t.Rows.size()});
    // The picks store the numbers as listed and are not contiguous; only the listed values can be
    // picked.
    t.Rows.push_back(Pick(u"Shape", "Shape", Kind(&R::Shape),
                          {{u"None", -1},
                           {u"Rectangle", 0},
                           {u"RoundRect", 1},
                           {u"Ellipse", 2},
                           {u"Diamond", 3},
                           {u"HorizontalLine", 34},
                           {u"VerticalLine", 35}},
                          s));
    t.Rows.push_back(Color(u"PenColor", "BorderColor", Kind(&R::BorderColor)));
    t.Rows.push_back(
        Number(u"PenWidth", "BorderWidth", Kind(&R::BorderWidth), TIntLimits::AtLeast(0), s));
    t.Rows.push_back(Color(u"BrushColor", "Color", Kind(&R::Color)));
    // One list over the Gradient field covers the solid fill, the clear brush and the eight
    // gradient directions.
    t.Rows.push_back(Pick(u"BrushStyle", "Gradient", Kind(&R::Gradient),
                          {{u"Solid", 0},
                           {u"Clear", 1001},
                           {u"GradientTopBottom", 1},
                           {u"GradientBottomTop", 2},
                           {u"GradientLeftRight", 3},
                           {u"GradientRightLeft", 4},
                           {u"GradientMiddleTopBottom", 5},
                           {u"GradientTopBottomMiddle", 6},
                           {u"GradientMiddleLeftRight", 7},
                           {u"GradientLeftRightMiddle", 8}},
                          s));
    t.Rows.push_back(Color(u"GradientColor", "GradientColor", Kind(&R::GradientColor)));
    // Round refuses values below 0, like the pen width and margin.
    t.Rows.push_back(Number(u"Round", "Round", Kind(&R::Round), TIntLimits::AtLeast(0), s));
    t.Rows.push_back(Picture(u"Image", "Picture", Kind(&R::Picture)));
    t.Rows.push_back(TitleBarRow());
    t.Groups = kFadeGroups;
    return t;
}

TRowTable MakeBalloonTable() {
    using R = TBalloonRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(TextDialog(u"Text", "Caption", Kind(&R::Caption)));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Pick(u"Alignment", "Alignment", Kind(&R::Alignment), kAlignmentPicks, s));
    t.Rows.push_back(Pick(u"Layout", "Layout", Kind(&R::Layout), kLayoutPicks, s));
    t.Rows.push_back(Number(u"Margin", "Margin", Kind(&R::Margin), TIntLimits::AtLeast(0), s));
    // The arrow picks store 0 to 8 in list order.
    t.Rows.push_back(Pick(u"Arrow", "Arrow", Kind(&R::Arrow),
                          {{u"None", 0},
                           {u"LeftDown", 1},
                           {u"LeftUp", 2},
                           {u"TopLeft", 3},
                           {u"TopRight", 4},
                           {u"RightUp", 5},
                           {u"RightDown", 6},
                           {u"BottomRight", 7},
                           {u"BottomLeft", 8}},
                          s));
    t.Rows.push_back(Color(u"BackColor", "Color", Kind(&R::Color)));
    t.Rows.push_back(Color(u"BorderColor", "BorderColor", Kind(&R::BorderColor)));
    t.Groups = kFadeGroups;
    t.NotShown = {"MoveHandle"};
    return t;
}

TRowTable MakeNoteTable() {
    using R = TNoteRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(TextDialog(u"Text", "Caption", Kind(&R::Caption)));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Pick(u"Alignment", "Alignment", Kind(&R::Alignment), kAlignmentPicks, s));
    t.Rows.push_back(Number(u"Margin", "Margin", Kind(&R::Margin), TIntLimits::AtLeast(0), s));
    // The list order differs from the stored numbers; each pick stores the number beside it.
    t.Rows.push_back(Pick(u"Graphic", "Graphic", Kind(&R::Graphic),
                          {{u"None", 12},
                           {u"Bind", 13},
                           {u"Pad", 14},
                           {u"ArrowLeftBottomCorner", 0},
                           {u"ArrowLeftBottom", 1},
                           {u"ArrowLeftTop", 2},
                           {u"ArrowLeftTopCorner", 3},
                           {u"ArrowTopLeft", 4},
                           {u"ArrowTopRight", 5},
                           {u"ArrowTopRightCorner", 6},
                           {u"ArrowRightTop", 7},
                           {u"ArrowRightBottom", 8},
                           {u"ArrowRightBottmCorner", 9},
                           {u"ArrowBottomRight", 10},
                           {u"ArrowBottomLeft", 11}},
                          s));
    t.Rows.push_back(Bool(u"Flat", "Flat", Kind(&R::Flat), s));
    t.Rows.push_back(Bool(u"Shadow", "Shadow", Kind(&R::Shadow), s));
    t.Rows.push_back(Number(u"Round", "Round", Kind(&R::Round), TIntLimits::AtLeast(0), s));
    // The note stores its background as BackColor, like the fade button.
    t.Rows.push_back(Color(u"BackColor", "BackColor", Kind(&R::BackColor)));
    t.Groups = kFadeGroups;
    t.NotShown = {"MoveHandle"};
    return t;
}

TRowTable MakeSlideShowTable() {
    using R = TSlideShowRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    // The folder is typed as text or filled from the folder picker, with no surface effects.
    t.Rows.push_back(PathRow(u"Folder", "Folder", Kind(&R::Folder), rdFolder));
    t.Rows.push_back(
        Number(u"Interval (ms)", "Interval", Kind(&R::Interval), TIntLimits::AtLeast(0)));
    t.Groups = kFadeGroups;
    // a slide show always plays and loops; the player gives no way to stop it
    t.NotShown = {"Play", "Loop", "MoveHandle"};
    return t;
}

TRowTable MakeMemoTable() {
    using R = TMemoRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(TextDialog(u"Text", "Text", Kind(&R::Text)));
    t.Rows.push_back(Font(u"Font", "Font", Kind(&R::Font)));
    t.Rows.push_back(Color(u"FontColor", "Font.Color", FontColor(&R::Font)));
    t.Rows.push_back(Pick(u"Alignment", "Alignment", Kind(&R::Alignment), kAlignmentPicks, s));
    // Word wrap and scroll bars change the surface; the memo's TabStop is not offered.
    t.Rows.push_back(Bool(u"WordWrap", "WordWrap", Kind(&R::WordWrap), s));
    t.Rows.push_back(Pick(u"ScrollBars", "ScrollBars", Kind(&R::ScrollBars), kScrollBarPicks, s));
    t.Rows.push_back(Color(u"BackColor", "Color", Kind(&R::Color)));
    t.Rows.push_back(BorderRow(&R::BorderStyle));
    t.Groups = kStandardGroups;
    t.NotShown = {"TabStop", "MoveHandle"};
    return t;
}

TRowDef RichTextRow() {
    // Built from the bare Row builder as a dialog row with a count view. BindValue then ties it to
    // the record's Content.
    TRowDef row = Row(u"RichText", rsDialog, vsCount, "Content", efSurface);
    row.Dialog = rdRichText;
    row.SomeText = u"[RichText]";
    row.NoneText = u"[None]";
    BindValue(row, Kind(&TRichTextRecord::Content));
    return row;
}

TRowTable MakeRichTextTable() {
    using R = TRichTextRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(RichTextRow());
    t.Rows.push_back(Bool(u"WordWrap", "WordWrap", Kind(&R::WordWrap), s));
    t.Rows.push_back(Pick(u"ScrollBars", "ScrollBars", Kind(&R::ScrollBars), kScrollBarPicks, s));
    t.Rows.push_back(Color(u"BackColor", "Color", Kind(&R::Color)));
    t.Rows.push_back(BorderRow(&R::BorderStyle));
    t.Groups = kStandardGroups;
    // the document carries its own fonts and paragraph alignment
    t.NotShown = {"Font", "Alignment", "TabStop", "MoveHandle"};
    // the editor writes rich text; whether the player shows it plain stays as stored
    t.NotShown.push_back("PlainText");
    return t;
}

// These are the stored BrowserType values. BrowserAddressRow treats only values from
// kBrowseWebsite through kBrowseFolder as named, so they must stay consecutive.
enum : int32_t { kBrowseWebsite, kBrowseFile, kBrowseFolder };

TRowDef BrowserTypeRow() {
    TRowDef row = Pick(
        u"BrowserType", "BrowserType", Kind(&TWebBrowserRecord::BrowserType),
        {{u"Website", kBrowseWebsite}, {u"File", kBrowseFile}, {u"Folder", kBrowseFolder}}, efRows);
    // The builder's Set is copied before it is replaced and runs first, so the new type is stored
    // before the address is cleared.
    auto set = row.Set;
    // an address of one type means nothing to another
    row.Set = [set](const TPropTarget& t, const TPropValue& v) {
        set(t, v);
        // Without a web browser record only the builder's Set runs.
        if (TWebBrowserRecord* r = KindRec<TWebBrowserRecord>(t.Object)) r->URL.clear();
    };
    return row;
}

// The address row for one browser type (-1: any type without a name); the sheet shows the one
// that matches the stored type.
TRowDef BrowserAddressRow(std::u16string label, int32_t type, TRowDialog dialog) {
    TRowDef row = PathRow(std::move(label), "URL", Kind(&TWebBrowserRecord::URL), dialog);
    auto get = row.Get;
    row.Get = [get, type](const TPropTarget& t, TPropValue& v) {
        TWebBrowserRecord* r = KindRec<TWebBrowserRecord>(t.Object);
        if (!r) return false;
        const bool named = r->BrowserType >= kBrowseWebsite && r->BrowserType <= kBrowseFolder;
        // A mismatched type returns false without calling the builder's get. Example: BrowserType
        // 1 lets only the FileName row read; BrowserType 7 lets only the -1 row read.
        return (type < 0 ? !named : r->BrowserType == type) && get(t, v);
    };
    return row;
}

// All four address rows edit the same URL field, and for any stored type exactly one of them
// yields a value.
TRowTable MakeWebBrowserTable() {
    TRowTable t;
    t.Rows.push_back(NameRow());
    t.Rows.push_back(BrowserTypeRow());
    t.Rows.push_back(BrowserAddressRow(u"WebsiteURL", kBrowseWebsite, rdNone));
    t.Rows.push_back(BrowserAddressRow(u"FileName", kBrowseFile, rdFile));
    t.Rows.push_back(BrowserAddressRow(u"Folder", kBrowseFolder, rdFolder));
    // Any stored type outside 0 to 2 falls to this row, which opens no picker.
    t.Rows.push_back(BrowserAddressRow(u"URL, FileName or Folder", -1, rdNone));
    t.Groups = {rgAlign, rgLocation};
    t.NotShown = {
        "Cursor",         "Hint",           "PopupMenu", "OnClickActions", "OnDblClickActions",
        "OnEnterActions", "OnLeaveActions", "MoveHandle"};
    return t;
}

TRowTable MakeMediaPlayerTable() {
    using R = TMediaPlayerRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    // The media file comes from the file picker, and its text can still be typed in the cell.
    t.Rows.push_back(PathRow(u"FileName", "MediaFile", Kind(&R::MediaFile), rdFile));
    t.Rows.push_back(Bool(u"Play", "Active", Kind(&R::Active)));
    t.Rows.push_back(Bool(u"Loop", "IsRepeat", Kind(&R::IsRepeat)));
    t.Rows.push_back(Bool(u"ControlBar", "ControlBar", Kind(&R::ControlBar), efSurface));
    t.Rows.push_back(Bool(u"Border", "Border", Kind(&R::Border), efSurface));
    t.Groups = kStandardGroups;
    t.NotShown = {"MoveHandle"};
    return t;
}

// The plug-in players show no cursor or action rows: their window takes the mouse.
const std::vector<const char*> kPlugInNotShown{
    "Cursor",         "Hint",           "PopupMenu", "OnClickActions", "OnDblClickActions",
    "OnEnterActions", "OnLeaveActions", "MoveHandle"};

TRowTable MakeFlashPlayerTable() {
    using R = TFlashPlayerRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    // The movie file uses the Flash picker kind.
    t.Rows.push_back(PathRow(u"FileName", "MovieFile", Kind(&R::MovieFile), rdFlashFile));
    t.Rows.push_back(Bool(u"Loop", "Loop", Kind(&R::Loop)));
    t.Rows.push_back(Bool(u"ContextMenu", "ContextMenu", Kind(&R::ContextMenu)));
    t.Rows.push_back(BorderRow(&R::BorderStyle));
    t.Groups = {rgAlign, rgLocation};
    // The plug-in list is copied, so appending Color changes only this table.
    t.NotShown = kPlugInNotShown;
    t.NotShown.push_back("Color"); // the movie paints the whole window
    return t;
}

TRowTable MakePDFReaderTable() {
    using R = TPDFReaderRecord;
    TRowTable t;
    t.Rows.push_back(NameRow());
    // The PDF file uses its own picker kind, with the same shared plug-in NotShown list extended
    // by Color.
    t.Rows.push_back(PathRow(u"FileName", "FileName", Kind(&R::FileName), rdPDFFile));
    t.Rows.push_back(BorderRow(&R::BorderStyle));
    t.Groups = {rgAlign, rgLocation};
    t.NotShown = kPlugInNotShown;
    t.NotShown.push_back("Color"); // the document paints the whole window
    return t;
}

// Each case returns its own table. A kind the switch does not name falls through to an empty table
// with no rows, groups or hidden fields.
TRowTable MakeKindTable(TObjectType kind) {
    switch (kind) {
    case otPanel:
        return MakePanelTable();
    case otTabNotebook:
        return MakeTabNotebookTable();
    case otTabSheet:
        return MakeTabSheetTable();
    case otGroupBox:
        return MakeGroupBoxTable();
    case otScrollBox:
        return MakeScrollBoxTable();
    case otSplitter:
        return MakeSplitterTable();
    case otStandardButton:
        return MakeStandardButtonTable();
    case otImageButton:
        return MakeImageButtonTable();
    case otSimpleText:
        return MakeSimpleTextTable();
    case otImage:
        return MakeImageTable();
    case otBevel:
        return MakeBevelTable();
    case otFadeButton:
        return MakeFadeButtonTable();
    case otLabel:
        return MakeLabelTable();
    case otText:
        return MakeTextTable();
    case otShape:
        return MakeShapeTable();
    case otBalloon:
        return MakeBalloonTable();
    case otNote:
        return MakeNoteTable();
    case otSlideShow:
        return MakeSlideShowTable();
    case otMemo:
        return MakeMemoTable();
    case otRichText:
        return MakeRichTextTable();
    case otWebBrowser:
        return MakeWebBrowserTable();
    case otMediaPlayer:
        return MakeMediaPlayerTable();
    case otFlashPlayer:
        return MakeFlashPlayerTable();
    case otPDFReader:
        return MakePDFReaderTable();
    }
    return {};
}

} // namespace
} // namespace rows

const TRowTable* KindTable(TObjectType kind) {
    // A kind at or past kObjectTypeCount returns null before any table is built.
    if (int(kind) >= kObjectTypeCount) return nullptr;
    // The tables are built once, on the first call with an in-range kind. The function-local
    // static is initialised once even when calls race.
    static const auto tables = [] {
        // Each table is owned by a unique_ptr in a static array, so the returned pointers stay
        // valid for the life of the program.
        std::array<std::unique_ptr<TRowTable>, kObjectTypeCount> all;
        for (int k = 0; k < kObjectTypeCount; ++k)
            all[size_t(k)] = std::make_unique<TRowTable>(rows::MakeKindTable(TObjectType(k)));
        return all;
    }();
    return tables[size_t(kind)].get();
}

} // namespace vl
