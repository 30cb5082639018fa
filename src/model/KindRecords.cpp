/*
 * Defines the enumeration name tables, the bold default font, the default label effect and the
 * builders that put the default record of a given object kind into a TKindRecord. ResetKindRecord
 * and MakeKindRecord both go through one table of in-place emplacers indexed by kind, so the
 * chosen alternative is constructed directly with its member defaults.
 */
#include "model/KindRecords.h"

#include <utility>

namespace vl {

const char* const kAlignmentNames[3] = {"taLeftJustify", "taRightJustify", "taCenter"};
const char* const kTextLayoutNames[3] = {"tlTop", "tlCenter", "tlBottom"};
const char* const kPictureStyleNames[5] = {"psNormal", "psCenter", "psStretch", "psTile",
                                           "psAutoSize"};
const char* const kGradientStyleNames[9] = {
    "gsNone",           "gsTopBottom",       "gsBottomTop",       "gsLeftRight",      "gsRightLeft",
    "gsMiddleTopBottom", "gsMiddleLeftRight", "gsTopBottomMiddle", "gsLeftRightMiddle"};
const char* const kPanelBackBorderNames[7] = {"pbbNone",     "pbbBox",      "pbbFrame",
                                              "pbbLeftLine", "pbbTopLine",  "pbbRightLine",
                                              "pbbBottomLine"};
const char* const kPanelBackBorderStyleNames[3] = {"pbbsFlat", "pbbsLowered", "pbbsRaised"};
const char* const kBorderStyleNames[2] = {"bsNone", "bsSingle"};
const char* const kResizeStyleNames[4] = {"rsNone", "rsLine", "rsUpdate", "rsPattern"};
const char* const kButtonStyleNames[5] = {"bsNormal", "bsNormalFlat", "bsThemes", "bsThemesFlat",
                                          "bsTransparent"};
const char* const kImageLayoutNames[6] = {"ilLeft",   "ilTop",    "ilRight",
                                          "ilBottom", "ilCenter", "ilCenterStretch"};
const char* const kBevelStyleNames[2] = {"bsLowered", "bsRaised"};
const char* const kBevelShapeNames[7] = {"bsBox",      "bsFrame",     "bsTopLine", "bsBottomLine",
                                         "bsLeftLine", "bsRightLine", "bsSpacer"};
const char* const kScrollStyleNames[4] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};

// A default TFont with the style byte set to the bold bit alone; callers that need another colour
// change it afterwards.
TFont BoldFont() {
    TFont f;
    f.Style = fsBold;
    return f;
}

// The gradient runs from the font's colour to white, with shadow and texture switched on; record
// members that call this must declare Font before Effect so the font is already constructed.
TAAEffectData DefaultLabelEffect(const TFont& font) {
    TAAEffectData e;
    e.Gradual.StartColor = font.Color;
    e.Gradual.EndColor = clWhite;
    e.Shadow.Enabled = true;
    e.Texture.Enabled = true;
    return e;
}

namespace {
template <size_t... I>
void EmplaceByIndex(TKindRecord& record, size_t kind, std::index_sequence<I...>) {
    // one jump to the kind's constructor, in place: no default record made and thrown away first
    using TEmplace = void (*)(TKindRecord&);
    static constexpr TEmplace kEmplace[] = {[](TKindRecord& r) { r.emplace<I>(); }...};
    // A kind past the table's end falls back to entry 0, a TPanelRecord, instead of indexing
    // outside the table.
    kEmplace[kind < sizeof...(I) ? kind : 0](record);
}
} // namespace

void ResetKindRecord(TKindRecord& record, TObjectType kind) {
    // The index sequence runs from 0 to one less than the variant's size, giving the table exactly
    // one entry per alternative.
    EmplaceByIndex(record, size_t(kind),
                   std::make_index_sequence<std::variant_size_v<TKindRecord>>{});
}

TKindRecord MakeKindRecord(TObjectType kind) {
    TKindRecord record;
    ResetKindRecord(record, kind);
    return record;
}

} // namespace vl
