/*
 * Builds the row definitions that the designer's property grid uses to read and write objects,
 * forms and the project. Each row pairs a label and field name with Get and Set lambdas made by
 * the row builders over a lens to one member, and some rows wrap or replace those lambdas to keep
 * linked fields in step. Shared row groups are built once into a function-local static. GroupRows
 * hands them out as spans, picking the object, form or project variant from the target. The form
 * and project tables are likewise built once on first use and list which groups they pull in.
 */
#include "app/Cursors.h"
#include "app/ProjectPaths.h"
#include "designer/props/RowBuilders.h"
#include "model/Messages.h"

namespace vl {
namespace rows {

const std::vector<TPick> kAlignmentPicks{
    {u"Left", taLeftJustify}, {u"Right", taRightJustify}, {u"Center", taCenter}};
const std::vector<TPick> kLayoutPicks{
    {u"Top", tlTop}, {u"Bottom", tlBottom}, {u"Center", tlCenter}};
// Label-to-value pairs for the form panel's gradient style pick row in FormPanelGroup.
const std::vector<TPick> kGradientStylePicks{
    {u"None", gsNone},
    {u"TopBottom", gsTopBottom},
    {u"BottomTop", gsBottomTop},
    {u"LeftRight", gsLeftRight},
    {u"RightLeft", gsRightLeft},
    {u"MiddleTopBottom", gsMiddleTopBottom},
    {u"TopBottomMiddle", gsTopBottomMiddle},
    {u"MiddleLeftRight", gsMiddleLeftRight},
    {u"LeftRightMiddle", gsLeftRightMiddle},
};
const std::vector<TPick> kPictureStylePicks{
    {u"Normal", psNormal}, {u"Center", psCenter}, {u"Stretch", psStretch}, {u"Tile", psTile}};

// Finds the fade parameters in whatever kind record the selected object holds. std::visit runs the
// lambda on the active alternative, and the requires-check picks at compile time between taking
// the address of its FadeParam member and returning null. Null means there is no object or its
// kind has no fade data, and every fade row treats that as "no value".
TFadeParam* FadeOf(const TPropTarget& t) {
    if (!t.Object) return nullptr;
    return std::visit(
        [](auto& r) -> TFadeParam* {
            if constexpr (requires { r.FadeParam; })
                return &r.FadeParam;
            else
                return nullptr;
        },
        t.Object->KindRecord);
}

// Same pattern as FadeOf, for the text effect data. Every row in FontEffectGroup, and the alpha
// row's extra write, depend on this returning null for kinds without an Effect member.
TAAEffectData* EffectOf(const TPropTarget& t) {
    if (!t.Object) return nullptr;
    return std::visit(
        [](auto& r) -> TAAEffectData* {
            if constexpr (requires { r.Effect; })
                return &r.Effect;
            else
                return nullptr;
        },
        t.Object->KindRecord);
}

// Declared outside the anonymous namespace so other tables can use it; it edits the selected
// object's name and carries the tree-caption flag.
TRowDef NameRow() {
    return Text(u"Name", "ObjectName", Selected(&TAuObject::ObjectName), efTreeCaption);
}

namespace {

// The builder's Set is wrapped, not replaced, so Align is already written when the splitter check
// reads it. Left or Right gives the HSplit cursor; every other alignment, including None and
// Client, gives VSplit. For example, setting a splitter to alTop leaves it with the VSplit cursor.
TRowDef AlignRow() {
    TRowDef row = Pick(u"Align", "Align", Obj(&TAuObject::Align),
                       {{u"None", alNone},
                        {u"Left", alLeft},
                        {u"Top", alTop},
                        {u"Right", alRight},
                        {u"Bottom", alBottom},
                        {u"Client", alClient}},
                       efSurface | efLayout);
    // Listed because the wrapped Set below may also write Cursor.
    row.Fields.push_back("Cursor"); // a splitter's
    auto set = row.Set;
    // a splitter's cursor follows the side it lies on
    row.Set = [set](const TPropTarget& t, const TPropValue& v) {
        set(t, v);
        // Subject may yield null, and only splitters get their cursor rewritten; other object
        // types keep whatever cursor they had.
        TAuObject* o = Subject(t);
        if (o && o->ObjectType == otSplitter)
            o->Cursor = o->Align == alLeft || o->Align == alRight ? CursorValue(u"HSplit")
                                                                  : CursorValue(u"VSplit");
    };
    return row;
}

// Shown only when an object is selected; GroupRows returns nothing for forms and the project.
std::vector<TRowDef> AlignGroup() {
    return {
        AlignRow(),
        Bool(u"Enabled", "Enable", Obj(&TAuObject::Enable), efSurface),
        // the surface keeps showing a hidden object
        Bool(u"Visible", "Visible", Obj(&TAuObject::Visible)),
        Bool(u"Locked", "Locked", Obj(&TAuObject::Locked), efSurface),
    };
}

std::vector<TRowDef> CursorGroup() {
    // Cursors are stored as an int16 code but shown and typed by name, so this row is assembled by
    // hand rather than by a typed builder.
    TRowDef cursor = Row(u"Cursor", rsText, vsText, "Cursor", efNone);
    auto lens = Obj(&TAuObject::Cursor);
    cursor.Get = [lens](const TPropTarget& t, TPropValue& v) {
        int16_t* c = lens(t);
        // A null lens means the target has no cursor field; returning false tells the grid there
        // is no value.
        if (!c) return false;
        v = CursorName(*c);
        return true;
    };
    cursor.Set = [lens](const TPropTarget& t, const TPropValue& v) {
        // The value must hold a u16string, since std::get throws bad_variant_access otherwise;
        // CursorValue turns the name back into its code.
        if (int16_t* c = lens(t)) *c = CursorValue(std::get<std::u16string>(v));
    };
    // The drop-down offers every cursor name CursorList fills in, whatever the target.
    cursor.ListPicks = [](const TPropTarget&) {
        std::vector<std::u16string> list;
        CursorList(list);
        return list;
    };
    std::vector<TRowDef> rows;
    rows.push_back(std::move(cursor));
    rows.push_back(Text(u"Hint", "Hint", Obj(&TAuObject::Hint)));
    rows.push_back(
        EditedList(u"PopupMenu", "PopupMenu", rdPopupMenu, Obj(&TAuObject::PopupMenu), u"[Items]"));
    return rows;
}

std::vector<TRowDef> ObjectLocation() {
    // Width and height may not go below 2. Left and Top get empty limits, so any integer is taken.
    const TIntLimits size = TIntLimits::AtLeast(2);
    return {
        Number(u"Left", "Left", Selected(&TAuObject::Left), {}, efSurface | efLayout),
        Number(u"Top", "Top", Selected(&TAuObject::Top), {}, efSurface | efLayout),
        Number(u"Width", "Width", Selected(&TAuObject::Width), size, efSurface | efLayout),
        Number(u"Height", "Height", Selected(&TAuObject::Height), size, efSurface | efLayout),
    };
}

std::vector<TRowDef> FormLocation() {
    // The form's screen position lives in FormPositionX/Y and carries no flags, unlike the size
    // rows, which mark the surface for relayout.
    const TIntLimits size = TIntLimits::AtLeast(2);
    return {
        Number(u"Left", "FormPositionX", Frm(&TFormState::FormPositionX)),
        Number(u"Top", "FormPositionY", Frm(&TFormState::FormPositionY)),
        Number(u"Width", "Width", Frm(&TFormState::Width), size, efSurface | efRelayout),
        Number(u"Height", "Height", Frm(&TFormState::Height), size, efSurface | efRelayout),
    };
}

std::vector<TRowDef> ObjectActions() {
    return {
        Actions(u"OnClick", "OnClickActions", Selected(&TAuObject::OnClickActions)),
        Actions(u"OnDoubleClick", "OnDblClickActions", Selected(&TAuObject::OnDblClickActions)),
        Actions(u"OnMouseEnter", "OnEnterActions", Selected(&TAuObject::OnEnterActions)),
        Actions(u"OnMouseLeave", "OnLeaveActions", Selected(&TAuObject::OnLeaveActions)),
    };
}

std::vector<TRowDef> FormActions() {
    return {
        Actions(u"OnShow", "OnShowActions", Frm(&TFormState::OnShowActions)),
        Actions(u"OnClose", "OnCloseActions", Frm(&TFormState::OnCloseActions)),
    };
}

std::vector<TRowDef> ProjectActions() {
    // the project's action lists set EditChanged like every other action row
    return {
        Actions(u"OnStart", "OnStartActions", Prj(&TAutoRunProject::OnStartActions)),
        Actions(u"OnExit", "OnExitActions", Prj(&TAutoRunProject::OnExitActions)),
    };
}

TRowDef NoiseRow() {
    // stored 0..255, shown and typed as a percentage; both ways round half to even
    auto roundEven = [](int num, int den) {
        const int q = num / den, r = num % den;
        // Worked through: 12750/100 gives q=127, r=50, so 2r equals den and q is odd, giving 128.
        // 12800/255 gives q=50, r=50, so 2r<den, giving 50.
        if (2 * r > den || (2 * r == den && q % 2 == 1)) return q + 1;
        return q;
    };
    TRowDef row = Row(u"Noise (%)", rsNumber, vsNumber, "Effect.Noise", efSurface);
    row.Limits = TIntLimits::Range(0, 100);
    row.Get = [roundEven](const TPropTarget& t, TPropValue& v) {
        TAAEffectData* e = EffectOf(t);
        if (!e) return false;
        // Stored 128 shows as 50%; stored 255 shows as exactly 100.
        v = int32_t(roundEven(e->Noise * 100, 255));
        return true;
    };
    row.Set = [roundEven](const TPropTarget& t, const TPropValue& v) {
        if (TAAEffectData* e = EffectOf(t))
            e->Noise =
                Narrow<uint8_t>(roundEven(std::clamp(std::get<int32_t>(v), 0, 100) * 255, 100));
    };
    return row;
}

TRowDef GradualStyleRow() {
    // One pick encodes both the on/off flag and the style: -1 means gradient off. Enabled is
    // listed as a second field because Set writes it too.
    TRowDef row = Row(u"GradientStyle", rsPick, vsPick, "Effect.Gradual.Style", efSurface);
    row.Fields.push_back("Effect.Gradual.Enabled");
    row.Picks = {{u"None", -1},
                 {u"LeftToRight", gsLeftToRight},
                 {u"RightToLeft", gsRightToLeft},
                 {u"TopToBottom", gsTopToBottom},
                 {u"BottomToTop", gsBottomToTop},
                 {u"CenterToLeftRight", gsCenterToLR},
                 {u"CenterToTopBottom", gsCenterToTB}};
    row.Get = [](const TPropTarget& t, TPropValue& v) {
        TAAEffectData* e = EffectOf(t);
        if (!e) return false;
        // When the gradient is off the row shows None whatever Style still holds.
        v = e->Gradual.Enabled ? int32_t(e->Gradual.Style) : -1;
        return true;
    };
    row.Set = [](const TPropTarget& t, const TPropValue& v) {
        TAAEffectData* e = EffectOf(t);
        if (!e) return;
        const int32_t style = std::get<int32_t>(v);
        // A negative choice turns the gradient off and leaves the old Style in place, so
        // re-enabling it starts from the chosen pick.
        e->Gradual.Enabled = style >= 0;
        // Values above gsCenterToTB fall back to it; for example, picking index 3 enables the
        // gradient with style 3.
        if (style >= 0) e->Gradual.Style = TGradualStyle(std::min(style, int32_t(gsCenterToTB)));
    };
    return row;
}

TRowDef TextureRow() {
    // The picture row also drives the texture's Enabled flag, which is why that field is listed
    // with it.
    TRowDef row = Picture(u"TextureImage", "Effect.Texture.Picture",
                          Effect(&TAAEffectData::Texture, &TAATextureData::Picture));
    row.Fields.push_back("Effect.Texture.Enabled");
    auto set = row.Set;
    // a texture is drawn exactly when there is a picture for it
    row.Set = [set](const TPropTarget& t, const TPropValue& v) {
        set(t, v);
        // The original Set runs first, so this reads the new picture. Clearing the picture turns
        // texturing off, and loading one turns it on.
        if (TAAEffectData* e = EffectOf(t)) e->Texture.Enabled = !e->Texture.Picture.Empty();
    };
    return row;
}

// Mostly plain builder rows over effect members, with percent limits 0..100. The angle allows
// -360..360, and the noise, gradient and texture rows come from the custom builders above.
std::vector<TRowDef> FontEffectGroup() {
    const TIntLimits percent = TIntLimits::Range(0, 100);
    std::vector<TRowDef> rows;
    rows.push_back(Number(u"TextAngle", "Effect.Angle", Effect(&TAAEffectData::Angle),
                          TIntLimits::Range(-360, 360), efSurface));
    rows.push_back(
        Number(u"Spray (%)", "Effect.Spray", Effect(&TAAEffectData::Spray), percent, efSurface));
    rows.push_back(
        Number(u"Blur (%)", "Effect.Blur", Effect(&TAAEffectData::Blur), percent, efSurface));
    rows.push_back(NoiseRow());
    rows.push_back(
        Bool(u"HorzMirror", "Effect.HorzMirror", Effect(&TAAEffectData::HorzMirror), efSurface));
    rows.push_back(
        Bool(u"VertMirror", "Effect.VertMirror", Effect(&TAAEffectData::VertMirror), efSurface));
    rows.push_back(Bool(u"Outline", "Effect.Outline", Effect(&TAAEffectData::Outline), efSurface));
    rows.push_back(GradualStyleRow());
    rows.push_back(Color(u"GradientColor", "Effect.Gradual.EndColor",
                         Effect(&TAAEffectData::Gradual, &TAAGradualData::EndColor)));
    rows.push_back(TextureRow());
    rows.push_back(Pick(u"TextureStyle", "Effect.Texture.Mode",
                        Effect(&TAAEffectData::Texture, &TAATextureData::Mode),
                        {{u"Tile", tmTiled},
                         {u"Stretch", tmStretched},
                         {u"Center", tmCenter},
                         {u"Normal", tmNormal}},
                        efSurface));
    rows.push_back(Bool(u"Shadow", "Effect.Shadow.Enabled",
                        Effect(&TAAEffectData::Shadow, &TAAShadowData::Enabled), efSurface));
    rows.push_back(Color(u"ShadowColor", "Effect.Shadow.Color",
                         Effect(&TAAEffectData::Shadow, &TAAShadowData::Color)));
    rows.push_back(Number(u"ShadowAlpha (%)", "Effect.Shadow.Alpha",
                          Effect(&TAAEffectData::Shadow, &TAAShadowData::Alpha), percent,
                          efSurface));
    rows.push_back(Number(u"ShadowBlur (%)", "Effect.Shadow.Blur",
                          Effect(&TAAEffectData::Shadow, &TAAShadowData::Blur), percent,
                          efSurface));
    // the engine offsets shadows by at most 20 pixels; the cell then shows the offset it holds
    for (auto [label, field, member] :
         {std::tuple{u"ShadowXOff", "Effect.Shadow.OffsetX", &TAAShadowData::OffsetX},
          std::tuple{u"ShadowYOff", "Effect.Shadow.OffsetY", &TAAShadowData::OffsetY}}) {
        // Built with empty limits, so the clamp in the wrapped Set is the only bound. Typed 35
        // stores 20, and -50 stores -20. Each row captures its own copy of the builder's Set.
        TRowDef row = Number(label, field, Effect(&TAAEffectData::Shadow, member), {}, efSurface);
        auto set = row.Set;
        row.Set = [set](const TPropTarget& t, const TPropValue& v) {
            set(t, std::clamp(std::get<int32_t>(v), -20, 20));
        };
        rows.push_back(std::move(row));
    }
    return rows;
}

TRowDef FadeAlphaRow() {
    // Get stays the builder's read of NormalAlpha, but Set is replaced outright rather than
    // wrapped, because one edit writes several fields.
    TRowDef row = Number(u"Alpha (%)", "FadeParam.NormalAlpha", Fade(&TFadeParam::NormalAlpha),
                         TIntLimits::Range(0, 100), efSurface);
    // Listed because Set also writes the text effect's Alpha when the object has one.
    row.Fields.push_back("Effect.Alpha");
    row.Set = [](const TPropTarget& t, const TPropValue& v) {
        TFadeParam* f = FadeOf(t);
        if (!f) return;
        // Clamped here as well as by the row limits, so a value that bypasses the limits still
        // stays within 0..100.
        int32_t alpha = std::clamp(std::get<int32_t>(v), 0, 100);
        // a text's effect holds the alpha first; the fade takes what it holds
        if (TAAEffectData* e = EffectOf(t)) {
            e->Alpha = Narrow<uint8_t>(alpha);
            alpha = e->Alpha;
        }
        // All three fade values get the same number, so the normal, target and current alpha agree
        // right after an edit.
        f->NormalAlpha = f->FadeTarget = f->FadeAlpha = alpha;
    };
    return row;
}

std::vector<TRowDef> FadeGroup() {
    // Step rows start at 1, so a zero fade step cannot be entered; the alpha rows allow 0..100.
    const TIntLimits percent = TIntLimits::Range(0, 100), step = TIntLimits::Range(1, 100);
    std::vector<TRowDef> rows;
    rows.push_back(FadeAlphaRow());
    rows.push_back(Bool(u"Fade", "FadeParam.Fade", Fade(&TFadeParam::Fade)));
    rows.push_back(
        Number(u"FadeInStep (%)", "FadeParam.FadeInStep", Fade(&TFadeParam::FadeInStep), step));
    rows.push_back(
        Number(u"FadeOutStep (%)", "FadeParam.FadeOutStep", Fade(&TFadeParam::FadeOutStep), step));
    rows.push_back(Bool(u"MouseAlphaEnabled", "FadeParam.MouseAlphaEnabled",
                        Fade(&TFadeParam::MouseAlphaEnabled)));
    rows.push_back(Number(u"MouseOverAlpha", "FadeParam.MouseOverAlpha",
                          Fade(&TFadeParam::MouseOverAlpha), percent));
    rows.push_back(Number(u"MouseDownAlpha", "FadeParam.MouseDownAlpha",
                          Fade(&TFadeParam::MouseDownAlpha), percent));
    return rows;
}

// The form's root panel and its background panel.
template <class T> TLens<T> RootPanel(T TPanelRecord::*m) {
    // r is null when the target is not a form or its PanelObject holds no panel record. The lens
    // then yields null and the row reports no value.
    return [m](const TPropTarget& t) -> T* {
        TPanelRecord* r = t.IsForm() ? KindRec<TPanelRecord>(&t.Form->PanelObject) : nullptr;
        return r ? &(r->*m) : nullptr;
    };
}
// Overload chosen by the member pointer's class; it reaches into the panel record's Background
// sub-record instead of the record itself.
template <class T> TLens<T> RootPanel(T TPanelBackRecord::*m) {
    return [m](const TPropTarget& t) -> T* {
        TPanelRecord* r = t.IsForm() ? KindRec<TPanelRecord>(&t.Form->PanelObject) : nullptr;
        return r ? &(r->Background.*m) : nullptr;
    };
}

std::vector<TRowDef> FormPanelGroup() {
    std::vector<TRowDef> rows;
    rows.push_back(Font(u"Font", "PanelObject.Font", RootPanel(&TPanelRecord::Font)));
    rows.push_back(
        Color(u"FontColor", "PanelObject.Font.Color", [](const TPropTarget& t) -> TColor* {
            TFont* f = RootPanel(&TPanelRecord::Font)(t);
            return f ? &f->Color : nullptr;
        }));
    rows.push_back(Color(u"BackColor", "PanelObject.Color", RootPanel(&TPanelRecord::Color)));
    rows.push_back(Pick(u"GradientStyle", "PanelObject.Background.GradientStyle",
                        RootPanel(&TPanelBackRecord::GradientStyle), kGradientStylePicks,
                        efSurface));
    rows.push_back(Color(u"GradientColor", "PanelObject.Background.GradientColor",
                         RootPanel(&TPanelBackRecord::GradientColor)));
    rows.push_back(Picture(u"BackImage", "PanelObject.Background.Picture",
                           RootPanel(&TPanelBackRecord::Picture)));
    rows.push_back(Pick(u"BackImageStyle", "PanelObject.Background.BackImageStyle",
                        RootPanel(&TPanelBackRecord::BackImageStyle), kPictureStylePicks,
                        efSurface));
    return rows;
}

// Form-level counterpart of FadeGroup, over plain form-state fields with no linked writes.
std::vector<TRowDef> FormAlphaGroup() {
    const TIntLimits step = TIntLimits::Range(1, 100);
    return {
        Number(u"Alpha (%)", "FormAlpha", Frm(&TFormState::FormAlpha), TIntLimits::Range(0, 100)),
        Bool(u"Fade", "FormFade", Frm(&TFormState::FormFade)),
        Number(u"FadeInStep (%)", "FormFadeInStep", Frm(&TFormState::FormFadeInStep), step),
        Number(u"FadeOutStep (%)", "FormFadeOutStep", Frm(&TFormState::FormFadeOutStep), step),
    };
}

std::vector<TRowDef> FormMenuBarGroup() {
    std::vector<TRowDef> rows;
    rows.push_back(
        EditedList(u"MenuBarItems", "MenuItems", rdMenu, Frm(&TFormState::MenuItems), u"[Items]"));
    rows.push_back(EditedList(u"StatusBarPanels", "StatusPanels", rdStatusBar,
                              Frm(&TFormState::StatusPanels), u"[Panels]"));
    rows.push_back(Font(u"StatusBarFont", "StatusBarFont", Frm(&TFormState::StatusBarFont)));
    rows.push_back(Color(u"StatusBarFontColor", "StatusBarFont.Color",
                         Frm(&TFormState::StatusBarFont, &TFont::Color)));
    rows.push_back(Number(u"StatusBarHeight", "StatusBarHeight", Frm(&TFormState::StatusBarHeight),
                          TIntLimits::AtLeast(1), efSurface));
    return rows;
}

std::vector<TRowDef> SecurityGroup() {
    // Every security row carries the project flag.
    const uint16_t p = efProject;
    std::vector<TRowDef> rows;
    rows.push_back(Pick(u"SecurityType", "SecurityType", Prj(&TAutoRunProject::SecurityType),
                        {{u"None", stNone},
                         {u"UserAndPassword", stUser},
                         {u"AuthenticationCode", stAuthentication}},
                        p));
    TRowDef list = Text(u"User/AuthCodeList", "SecurityUserAuthList",
                        Prj(&TAutoRunProject::SecurityUserAuthList), p);
    // The list row keeps the text builder's Get and Set but is restyled to open a text dialog.
    // SomeText and NoneText supply the cell's caption in place of the raw text.
    list.Style = rsDialog;
    list.Show = vsCount;
    list.Dialog = rdText;
    list.SomeText = u"[List]";
    list.NoneText = u"[None]";
    rows.push_back(std::move(list));
    rows.push_back(Text(u"User/AuthCodeLabel", "SecurityUserAuthLabel",
                        Prj(&TAutoRunProject::SecurityUserAuthLabel), p));
    rows.push_back(Text(u"PasswordLabel", "SecurityPasswordLabel",
                        Prj(&TAutoRunProject::SecurityPasswordLabel), p));
    rows.push_back(Text(u"SecurityErrorMessage", "SecurityErrorMessage",
                        Prj(&TAutoRunProject::SecurityErrorMessage), p));
    rows.push_back(
        Text(u"SecurityTitle", "SecurityTitle", Prj(&TAutoRunProject::SecurityTitle), p));
    rows.push_back(Text(u"OKButtonCaption", "SecurityOKButtonCaption",
                        Prj(&TAutoRunProject::SecurityOKButtonCaption), p));
    rows.push_back(Text(u"CancelButtonCaption", "SecurityCancelButtonCaption",
                        Prj(&TAutoRunProject::SecurityCancelButtonCaption), p));
    return rows;
}

// A text row for a project member that names a form; the flags mark the project and markers.
TRowDef FormNameRow(std::u16string label, const char* field,
                    std::u16string TAutoRunProject::*member) {
    TRowDef row = Text(std::move(label), field, Prj(member), efProject | efMarkers);
    // The drop-down lists the project's current form names, and is empty when the target has no
    // project.
    row.ListPicks = [](const TPropTarget& t) {
        std::vector<std::u16string> names;
        if (t.Project) t.Project->ListFormNames(names);
        return names;
    };
    return row;
}

TRowTable MakeFormTable() {
    TRowTable table;
    auto& rows = table.Rows;
    // The form name is stored on the project's form entry, not in the form state, so it needs its
    // own lens. That lens yields null unless the target is a form with an entry.
    TRowDef name =
        Row(u"FormName", rsText, vsText, "FormName", efProject | efTreeCaption | efMarkers);
    BindValue<std::u16string>(name, [](const TPropTarget& t) -> std::u16string* {
        return t.IsForm() && t.Entry ? &t.Entry->FormName : nullptr;
    });
    rows.push_back(std::move(name));
    rows.push_back(Text(u"Caption", "Caption", Frm(&TFormState::Caption), efSurface));
    rows.push_back(Picture(u"FormIcon", "Icon", Frm(&TFormState::Icon), efSurface, rdIcon));

    // Five pick indexes stand for combinations of three border-icon bits. Get and Set below map
    // between them, and the builder's lens is not used for the value.
    TRowDef icons = Pick(
        u"BorderIcons", "BorderIcons", Frm(&TFormState::BorderIcons),
        {{u"None", 0}, {u"Basic", 1}, {u"Minimize", 2}, {u"Maximize", 3}, {u"All", 4}}, efSurface);
    icons.Get = [](const TPropTarget& t, TPropValue& v) {
        if (!t.IsForm()) return false;
        const uint8_t b = t.Form->BorderIcons;
        const bool min = b & biMinimize, max = b & biMaximize;
        // Without the system menu the row shows None whatever min/max hold. Otherwise both give
        // All (4), minimize only gives 2, maximize only gives 3, and neither gives Basic (1). For
        // example, biSystemMenu|biMaximize shows as 3.
        v = int32_t(!(b & biSystemMenu) ? 0 : min && max ? 4 : min ? 2 : max ? 3 : 1);
        return true;
    };
    icons.Set = [](const TPropTarget& t, const TPropValue& v) {
        if (!t.IsForm()) return;
        static constexpr uint8_t kBits[] = {0, biSystemMenu, biSystemMenu | biMinimize,
                                            biSystemMenu | biMaximize,
                                            biSystemMenu | biMinimize | biMaximize};
        // Out-of-range indexes are clamped to 0..4 before indexing kBits.
        const int32_t i = std::clamp(std::get<int32_t>(v), 0, 4);
        uint8_t& b = t.Form->BorderIcons;
        // Only the three icon bits are replaced, and any other bits in BorderIcons are kept.
        // Picking 2 on a form showing 3 leaves biSystemMenu|biMinimize set.
        b = uint8_t((b & ~(biSystemMenu | biMinimize | biMaximize)) | kBits[i]);
    };
    rows.push_back(std::move(icons));
    rows.push_back(Pick(
        u"BorderStyle", "BorderStyle", Frm(&TFormState::BorderStyle),
        {{u"None", 0}, {u"Single", 1}, {u"Sizeable", 2}, {u"ToolWindow", 4}, {u"SizeToolWin", 5}},
        efSurface));
    rows.push_back(Pick(u"WindowState", "FormWindowState", Frm(&TFormState::FormWindowState),
                        {{u"Normal", 0}, {u"Minimized", 1}, {u"Maximized", 2}}));
    rows.push_back(
        Pick(u"PositionBy", "FormPositionType", Frm(&TFormState::FormPositionType),
             {{u"Screen", fptScreen}, {u"WorkArea", fptWorkArea}, {u"Desktop", fptDesktop}}));
    rows.push_back(
        Number(u"PositionMargin", "FormPositionMargin", Frm(&TFormState::FormPositionMargin)));
    rows.push_back(Pick(u"Position", "FormPosition", Frm(&TFormState::FormPosition),
                        {{u"Designed", fpDesigned},
                         {u"Center", fpCenter},
                         {u"LeftCenter", fpLeftCenter},
                         {u"TopCenter", fpTopCenter},
                         {u"RightCenter", fpRightCenter},
                         {u"BottomCenter", fpBottomCenter},
                         {u"Left", fpLeft},
                         {u"Top", fpTop},
                         {u"Right", fpRight},
                         {u"Bottom", fpBottom},
                         {u"LeftTopCorner", fpLeftTopCorner},
                         {u"TopRightCorner", fpTopRightCorner},
                         {u"RightBottomCorner", fpRightBottomCorner},
                         {u"BottomLeftCorner", fpBottomLeftCorner}}));
    constexpr uint8_t kStayOnTop = 3; // fsStayOnTop
    TRowDef onTop = Bool(u"StayOnTop", "FormStyle", Frm(&TFormState::FormStyle));
    // The box is checked only when FormStyle equals the stay-on-top value; any other style reads
    // as unchecked.
    onTop.Get = [](const TPropTarget& t, TPropValue& v) {
        if (!t.IsForm()) return false;
        v = int32_t(t.Form->FormStyle == kStayOnTop);
        return true;
    };
    onTop.Set = [](const TPropTarget& t, const TPropValue& v) {
        // Unchecking writes 0 to FormStyle.
        if (t.IsForm()) t.Form->FormStyle = std::get<int32_t>(v) ? kStayOnTop : 0;
    };
    rows.push_back(std::move(onTop));
    rows.push_back(
        Bool(u"Transparent", "TransparentColor", Frm(&TFormState::TransparentColor), efSurface));
    rows.push_back(Color(u"TransparentColor", "TransparentColorValue",
                         Frm(&TFormState::TransparentColorValue)));
    // GroupRows resolves each listed group to its form variant when the target is a form.
    table.Groups = {rgFormPanel, rgAlpha, rgFormMenuBar, rgCursor, rgLocation, rgAction};
    return table;
}

TRowTable MakeProjectTable() {
    TRowTable table;
    auto& rows = table.Rows;
    // Splash and exit form display times are bounded to 500..99999 ms.
    const TIntLimits time = TIntLimits::Range(500, 99999);
    rows.push_back(Text(u"ApplicationTitle", "AppTitle", Prj(&TAutoRunProject::AppTitle),
                        efProject | efTreeCaption));
    TRowDef exe = Text(u"ExeFileName", "AppOutputFileName",
                       Prj(&TAutoRunProject::AppOutputFileName), efProject);
    // Rejects text that IsValidFileName refuses, after showing an information box, by returning
    // false.
    exe.Validate = [](const TPropTarget&, std::u16string_view text) {
        if (IsValidFileName(text)) return true;
        ShowMessageBox(u"Invalid file name!", u"File Name", TMsgIcon::Information);
        return false;
    };
    auto set = exe.Set;
    // Leading and trailing spaces and tabs are stripped before the builder's Set stores the text.
    // " app.exe\t" becomes "app.exe", and an all-blank entry becomes empty.
    exe.Set = [set](const TPropTarget& t, const TPropValue& v) {
        std::u16string_view s = std::get<std::u16string>(v);
        while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
            s.remove_suffix(1);
        set(t, std::u16string(s));
    };
    rows.push_back(std::move(exe));
    rows.push_back(
        FormNameRow(u"SplashScreen", "SplashScreenName", &TAutoRunProject::SplashScreenName));
    rows.push_back(Number(u"SplashScreenTime(ms)", "SplashScreenTime",
                          Prj(&TAutoRunProject::SplashScreenTime), time, efProject));
    rows.push_back(
        FormNameRow(u"FullScreenBackground", "FullScreenName", &TAutoRunProject::FullScreenName));
    rows.push_back(FormNameRow(u"ExitForm", "ExitFormName", &TAutoRunProject::ExitFormName));
    rows.push_back(Number(u"ExitFormTime(ms)", "ExitFormTime", Prj(&TAutoRunProject::ExitFormTime),
                          time, efProject));
    table.Groups = {rgSecurity, rgAction};
    return table;
}

// Each group is built by a default member initializer when the one instance is constructed. The
// rows:: qualification is needed because inside the class the member names would otherwise hide
// the like-named builder functions.
struct TGroupTables {
    std::vector<TRowDef> Align = AlignGroup(), Cursor = CursorGroup(),
                         ObjectLocation = rows::ObjectLocation(),
                         FormLocation = rows::FormLocation(), ObjectActions = rows::ObjectActions(),
                         FormActions = rows::FormActions(), ProjectActions = rows::ProjectActions(),
                         FontEffect = FontEffectGroup(), Fade = FadeGroup(),
                         FormPanel = FormPanelGroup(), FormAlpha = FormAlphaGroup(),
                         FormMenuBar = FormMenuBarGroup(), Security = SecurityGroup();
};

// Function-local static, built on first call with the thread-safe initialization C++ guarantees.
// The spans GroupRows returns point into it and stay valid for the rest of the program.
const TGroupTables& Groups() {
    static const TGroupTables tables;
    return tables;
}

} // namespace
} // namespace rows

const TRowTable& FormTable() {
    // Built once on first use; callers get a reference to the same table every time.
    static const TRowTable table = rows::MakeFormTable();
    return table;
}

const TRowTable& ProjectTable() {
    static const TRowTable table = rows::MakeProjectTable();
    return table;
}

// Picks a group's rows for the target. A selected object takes precedence over a form, and a form
// over the project. Groups with no variant for the target yield an empty span.
std::span<const TRowDef> GroupRows(TRowGroup group, const TPropTarget& t) {
    const rows::TGroupTables& g = rows::Groups();
    const bool object = t.Object != nullptr;
    switch (group) {
    case rgAlign:
        return object ? g.Align : std::span<const TRowDef>{};
    case rgCursor:
        // Cursor rows serve both objects and forms; only a project target gets none.
        return t.IsProject() ? std::span<const TRowDef>{} : g.Cursor;
    case rgLocation:
        return object ? g.ObjectLocation : t.IsForm() ? g.FormLocation : std::span<const TRowDef>{};
    case rgAction:
        // Never empty: with no object or form the project's action lists are used.
        return object ? g.ObjectActions : t.IsForm() ? g.FormActions : g.ProjectActions;
    case rgAlpha:
        return object ? g.Fade : t.IsForm() ? g.FormAlpha : std::span<const TRowDef>{};
    case rgFormMenuBar:
        return t.IsForm() ? g.FormMenuBar : std::span<const TRowDef>{};
    case rgFormPanel:
        return t.IsForm() ? g.FormPanel : std::span<const TRowDef>{};
    case rgSecurity:
        return t.IsProject() ? g.Security : std::span<const TRowDef>{};
    case rgFontEffect:
        return object ? g.FontEffect : std::span<const TRowDef>{};
    // These groups have no rows here and fall through to the empty span below.
    case rgShape:
    case rgProjectForm:
    case kRowGroupCount:
        break;
    }
    return {};
}

std::span<const char* const> CommonNotShown() {
    // the mouse-down and mouse-up lists have no rows; the kind is fixed at creation
    static constexpr const char* kFields[] = {"ObjectType", "OnMouseDownActions",
                                              "OnMouseUpActions"};
    // The static constexpr array outlives every call, so the returned span never dangles.
    return kFields;
}

} // namespace vl
