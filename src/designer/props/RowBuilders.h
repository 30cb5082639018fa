#pragma once

// Helpers the row tables are written with: a lens finds the stored value a row edits in the
// target, a builder makes the row of a style around it. Internal to the tables.

#include "designer/actions/EditorLists.h"
#include "designer/props/PropRows.h"
#include "model/AuObject.h"
#include "model/FormStream.h"
#include "model/Project.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace vl::rows {

template <class T> using TLens = std::function<T*(const TPropTarget&)>;

// The object the object groups edit: the selection, or a form's root panel.
inline TAuObject* Subject(const TPropTarget& t) {
    if (t.Object) return t.Object;
    return t.Form ? &t.Form->PanelObject : nullptr;
}

template <class R> R* KindRec(TAuObject* object) {
    return object ? std::get_if<R>(&object->KindRecord) : nullptr;
}

// A field of the selected object's kind record.
template <class R, class T> TLens<T> Kind(T R::*m) {
    return [m](const TPropTarget& t) -> T* {
        R* r = KindRec<R>(t.Object);
        return r ? &(r->*m) : nullptr;
    };
}
// A field of a sub-record of the kind record (a font's colour, the background panel's caption).
template <class R, class S, class T> TLens<T> Kind(S R::*s, T S::*m) {
    return [s, m](const TPropTarget& t) -> T* {
        R* r = KindRec<R>(t.Object);
        return r ? &(r->*s.*m) : nullptr;
    };
}
// A field every object has, of the selection or of a form's root panel.
template <class T> TLens<T> Obj(T TAuObject::*m) {
    return [m](const TPropTarget& t) -> T* {
        TAuObject* o = Subject(t);
        return o ? &(o->*m) : nullptr;
    };
}
// A field of the selected object only.
template <class T> TLens<T> Selected(T TAuObject::*m) {
    return [m](const TPropTarget& t) -> T* { return t.Object ? &(t.Object->*m) : nullptr; };
}
template <class T> TLens<T> Frm(T TFormState::*m) {
    return [m](const TPropTarget& t) -> T* { return t.IsForm() ? &(t.Form->*m) : nullptr; };
}
template <class S, class T> TLens<T> Frm(S TFormState::*s, T S::*m) {
    return [s, m](const TPropTarget& t) -> T* { return t.IsForm() ? &(t.Form->*s.*m) : nullptr; };
}
template <class T> TLens<T> Prj(T TAutoRunProject::*m) {
    return [m](const TPropTarget& t) -> T* { return t.IsProject() ? &(t.Project->*m) : nullptr; };
}

// The kind record's fade parameters or text effect, for the kinds that have them.
TFadeParam* FadeOf(const TPropTarget& t);
TAAEffectData* EffectOf(const TPropTarget& t);
template <class T> TLens<T> Fade(T TFadeParam::*m) {
    return [m](const TPropTarget& t) -> T* {
        TFadeParam* f = FadeOf(t);
        return f ? &(f->*m) : nullptr;
    };
}
template <class T> TLens<T> Effect(T TAAEffectData::*m) {
    return [m](const TPropTarget& t) -> T* {
        TAAEffectData* e = EffectOf(t);
        return e ? &(e->*m) : nullptr;
    };
}
template <class S, class T> TLens<T> Effect(S TAAEffectData::*s, T S::*m) {
    return [s, m](const TPropTarget& t) -> T* {
        TAAEffectData* e = EffectOf(t);
        return e ? &(e->*s.*m) : nullptr;
    };
}

// Keeps a number inside what the stored type holds.
template <class T> T Narrow(int64_t v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v != 0;
    } else {
        using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                              std::type_identity<T>>::type;
        v = std::clamp<int64_t>(v, std::numeric_limits<U>::min(), std::numeric_limits<U>::max());
        return static_cast<T>(static_cast<U>(v));
    }
}

template <class T> void BindInt(TRowDef& row, TLens<T> lens) {
    row.Get = [lens](const TPropTarget& t, TPropValue& v) {
        T* p = lens(t);
        if (!p) return false;
        v = static_cast<int32_t>(*p);
        return true;
    };
    row.Set = [lens](const TPropTarget& t, const TPropValue& v) {
        if (T* p = lens(t)) *p = Narrow<T>(std::get<int32_t>(v));
    };
}
template <class T> void BindValue(TRowDef& row, TLens<T> lens) {
    row.Get = [lens](const TPropTarget& t, TPropValue& v) {
        T* p = lens(t);
        if (!p) return false;
        v = *p;
        return true;
    };
    row.Set = [lens](const TPropTarget& t, const TPropValue& v) {
        if (T* p = lens(t)) *p = std::get<T>(v);
    };
}

inline TRowDef Row(std::u16string label, TRowStyle style, TValueShow show, const char* field,
                   uint16_t effects) {
    TRowDef row;
    row.Label = std::move(label);
    row.Style = style;
    row.Show = show;
    if (field) row.Fields.push_back(field);
    row.Effects = effects;
    return row;
}

inline TRowDef Text(std::u16string label, const char* field, TLens<std::u16string> lens,
                    uint16_t effects = efNone) {
    TRowDef row = Row(std::move(label), rsText, vsText, field, effects);
    BindValue(row, std::move(lens));
    return row;
}
template <class T>
TRowDef Number(std::u16string label, const char* field, TLens<T> lens, TIntLimits limits = {},
               uint16_t effects = efNone) {
    TRowDef row = Row(std::move(label), rsNumber, vsNumber, field, effects);
    row.Limits = limits;
    BindInt(row, std::move(lens));
    return row;
}
template <class T>
TRowDef Pick(std::u16string label, const char* field, TLens<T> lens, std::vector<TPick> picks,
             uint16_t effects = efNone) {
    TRowDef row = Row(std::move(label), rsPick, vsPick, field, effects);
    row.Picks = std::move(picks);
    BindInt(row, std::move(lens));
    return row;
}
inline const std::vector<TPick>& BoolPicks() {
    static const std::vector<TPick> picks{{u"False", 0}, {u"True", 1}};
    return picks;
}
template <class T>
TRowDef Bool(std::u16string label, const char* field, TLens<T> lens, uint16_t effects = efNone) {
    return Pick(std::move(label), field, std::move(lens), BoolPicks(), effects);
}
inline TRowDef Color(std::u16string label, const char* field, TLens<TColor> lens,
                     uint16_t effects = efSurface, TValueShow show = vsColor) {
    TRowDef row = Row(std::move(label), rsDialog, show, field, effects);
    row.Dialog = rdColor;
    BindInt(row, std::move(lens));
    return row;
}
inline TRowDef Font(std::u16string label, const char* field, TLens<TFont> lens,
                    uint16_t effects = efSurface) {
    TRowDef row = Row(std::move(label), rsDialog, vsFont, field, effects);
    row.Dialog = rdFont;
    BindValue(row, std::move(lens));
    return row;
}
inline TRowDef Picture(std::u16string label, const char* field, TLens<TPicture> lens,
                       uint16_t effects = efSurface, TRowDialog dialog = rdPicture) {
    TRowDef row = Row(std::move(label), rsDialog, vsPicture, field, effects);
    row.Dialog = dialog;
    BindValue(row, std::move(lens));
    return row;
}
template <class L> size_t EntryCount(const L& list) {
    return list.size();
}
inline size_t EntryCount(const TAuActions& list) {
    return list.Count();
}
inline size_t EntryCount(const std::unique_ptr<TAuPopupMenu>& menu) {
    return menu ? menu->Items.size() : 0;
}

// A row that shows whether a list has entries; its editor comes with a later step.
template <class L>
TRowDef Count(std::u16string label, const char* field, TRowDialog dialog, TLens<L> lens,
              std::u16string some, std::u16string caption = {}) {
    TRowDef row = Row(std::move(label), rsDialog, vsCount, field, efNone);
    row.Dialog = dialog;
    row.SomeText = std::move(some);
    row.NoneText = u"[None]";
    row.EditorCaption = std::move(caption);
    row.Get = [lens](const TPropTarget& t, TPropValue& v) {
        L* list = lens(t);
        if (!list) return false;
        v = static_cast<int32_t>(std::min<size_t>(EntryCount(*list), INT32_MAX));
        return true;
    };
    return row;
}

// A list behind an editor of its own: the value is the list's encoding (empty for none), so the
// editor's result commits and undoes as one value.
inline TBytes ListValue(const TAuActions& list) {
    return EncodeActionsValue(list);
}
inline TBytes ListValue(const TMenuItems& items) {
    return EncodeMenuValue(items);
}
inline TBytes ListValue(const std::vector<TStatusPanelData>& panels) {
    return EncodePanelsValue(panels);
}
inline TBytes ListValue(const std::unique_ptr<TAuPopupMenu>& menu) {
    return menu ? EncodeMenuValue(menu->Items) : TBytes{};
}
inline void SetListValue(TAuActions& list, const TBytes& v) {
    DecodeActionsValue(v, list);
}
inline void SetListValue(TMenuItems& items, const TBytes& v) {
    DecodeMenuValue(v, items);
}
inline void SetListValue(std::vector<TStatusPanelData>& panels, const TBytes& v) {
    DecodePanelsValue(v, panels);
}
// A popup menu without items is no popup menu.
inline void SetListValue(std::unique_ptr<TAuPopupMenu>& menu, const TBytes& v) {
    TMenuItems items;
    if (!DecodeMenuValue(v, items)) return;
    if (items.empty()) {
        menu.reset();
        return;
    }
    if (!menu) menu = std::make_unique<TAuPopupMenu>();
    menu->Items = std::move(items);
}
template <class L>
TRowDef EditedList(std::u16string label, const char* field, TRowDialog dialog, TLens<L> lens,
                   std::u16string some, std::u16string caption = {}) {
    TRowDef row = Count(std::move(label), field, dialog, lens, std::move(some), std::move(caption));
    // the form's bars take room from its client area
    if (dialog == rdMenu || dialog == rdStatusBar) row.Effects = efSurface | efRelayout;
    row.Get = [lens](const TPropTarget& t, TPropValue& v) {
        L* list = lens(t);
        if (!list) return false;
        v = ListValue(*list);
        return true;
    };
    row.Set = [lens](const TPropTarget& t, const TPropValue& v) {
        if (L* list = lens(t)) SetListValue(*list, std::get<TBytes>(v));
    };
    return row;
}
inline TRowDef Actions(std::u16string label, const char* field, TLens<TAuActions> lens) {
    std::u16string caption = u"Actions (" + label + u")";
    return EditedList(std::move(label), field, rdActions, std::move(lens), u"[Actions]",
                      std::move(caption));
}

// Vocabularies several tables share.
extern const std::vector<TPick> kAlignmentPicks;     // Left, Right, Center
extern const std::vector<TPick> kLayoutPicks;        // Top, Bottom, Center
extern const std::vector<TPick> kGradientStylePicks; // TGradientStyle
extern const std::vector<TPick> kPictureStylePicks;  // Normal, Center, Stretch, Tile

// Every object kind's first row.
TRowDef NameRow();

} // namespace vl::rows
