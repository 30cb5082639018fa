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

const std::vector<TRowGroup> kStandardGroups{rgAlign, rgCursor, rgLocation, rgAction};

// A font's colour inside the kind record.
template <class R> TLens<TColor> FontColor(TFont R::*font) {
    return [font](const TPropTarget& t) -> TColor* {
        R* r = KindRec<R>(t.Object);
        return r ? &(r->*font).Color : nullptr;
    };
}

TRowDef PanelBorderRow() {
    // "Standard" is the container's own border; the others are painted by the background
    TRowDef row = Row(u"Border", rsPick, vsPick, "Background.Border", efSurface);
    row.Fields.push_back("BorderStyle");
    constexpr int32_t kStandard = -1;
    row.Picks = {
        {u"None", pbbNone},           {u"Standard", kStandard},      {u"Box", pbbBox},
        {u"Frame", pbbFrame},         {u"LeftLine", pbbLeftLine},    {u"TopLine", pbbTopLine},
        {u"RightLine", pbbRightLine}, {u"BottomLine", pbbBottomLine}};
    row.Get = [](const TPropTarget& t, TPropValue& v) {
        TPanelRecord* r = KindRec<TPanelRecord>(t.Object);
        if (!r) return false;
        v = r->BorderStyle == border::bsSingle ? kStandard : int32_t(r->Background.Border);
        return true;
    };
    row.Set = [](const TPropTarget& t, const TPropValue& v) {
        TPanelRecord* r = KindRec<TPanelRecord>(t.Object);
        if (!r) return;
        const int32_t border = std::get<int32_t>(v);
        r->BorderStyle = border == kStandard ? border::bsSingle : border::bsNone;
        r->Background.Border = border == kStandard ? uint8_t(pbbNone) : Narrow<uint8_t>(border);
    };
    return row;
}

TRowTable MakePanelTable() {
    using R = TPanelRecord;
    using B = TPanelBackRecord;
    const uint16_t s = efSurface;
    TRowTable t;
    t.Rows.push_back(NameRow());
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
    t.Rows.push_back(
        Pick(u"BorderStyle", "Background.BorderStyle", Kind(&R::Background, &B::BorderStyle),
             {{u"Flat", pbbsFlat}, {u"Lowered", pbbsLowered}, {u"Raised", pbbsRaised}}, s));
    t.Rows.push_back(Color(u"BorderColor", "Background.HighlightColor",
                           Kind(&R::Background, &B::HighlightColor)));
    t.Rows.push_back(
        Color(u"ShadowColor", "Background.ShadowColor", Kind(&R::Background, &B::ShadowColor)));
    t.Groups = kStandardGroups;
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
    t.Rows.push_back(Number(u"Margin", "Border", Kind(&R::Border), TIntLimits::AtLeast(0), s));
    t.Rows.push_back(Bool(u"WindowTitleBar", "MoveHandle", Selected(&TAuObject::MoveHandle)));
    t.Groups = {rgFontEffect, rgAlpha, rgAlign, rgCursor, rgLocation, rgAction};
    // the label always sizes and paints itself; the gradient starts at the font colour
    t.NotShown = {"AutoSize", "Transparent", "Effect.Gradual.StartColor"};
    return t;
}

// Kinds without a table of their own yet: the name row and the groups every kind of their sort
// gets.
TRowTable MakeDefaultTable(TObjectType kind) {
    TRowTable t;
    t.Own = false;
    t.Rows.push_back(NameRow());
    if (kind == otTabSheet)
        t.Groups = {rgCursor, rgAction};
    else if (kind == otWebBrowser || kind == otFlashPlayer || kind == otPDFReader)
        t.Groups = {rgAlign, rgLocation};
    else
        t.Groups = kStandardGroups;
    return t;
}

TRowTable MakeKindTable(TObjectType kind) {
    switch (kind) {
    case otPanel:
        return MakePanelTable();
    case otStandardButton:
        return MakeStandardButtonTable();
    case otLabel:
        return MakeLabelTable();
    default:
        return MakeDefaultTable(kind);
    }
}

} // namespace
} // namespace rows

bool KindHasTable(TObjectType kind) {
    const TRowTable* table = KindTable(kind);
    return table && table->Own;
}

const TRowTable* KindTable(TObjectType kind) {
    if (int(kind) >= kObjectTypeCount) return nullptr;
    static const auto tables = [] {
        std::array<std::unique_ptr<TRowTable>, kObjectTypeCount> all;
        for (int k = 0; k < kObjectTypeCount; ++k)
            all[size_t(k)] = std::make_unique<TRowTable>(rows::MakeKindTable(TObjectType(k)));
        return all;
    }();
    return tables[size_t(kind)].get();
}

} // namespace vl
