#include "cli/Dump.h"

#include "model/ErrorReporter.h"
#include "model/ObjectKinds.h"
#include "model/RecordStream.h"
#include "model/SiteCodes.h"
#include "model/Stream.h"
#include "model/Utf16.h"

#include <span>

namespace vl {

namespace {

void Enum(TJsonWriter& json, std::string_view key, int value, std::span<const char* const> names) {
    if (value >= 0 && size_t(value) < names.size())
        json.Utf8(key, names[size_t(value)]);
    else
        json.Number(key, value); // a value the enumeration does not know stays visible as is
}

void NamedOrNumber(TJsonWriter& json, std::string_view key, int value, const char* name) {
    if (name && *name)
        json.Utf8(key, name);
    else
        json.Number(key, value);
}

void Set(TJsonWriter& json, std::string_view key, unsigned bits,
         std::span<const char* const> names) {
    json.BeginArray(key);
    for (size_t i = 0; i < 8; ++i) {
        if (!(bits & (1u << i))) continue;
        if (i < names.size())
            json.Utf8({}, names[i]);
        else
            json.Number({}, int64_t(i));
    }
    json.EndArray();
}

const char* const kBorderIconNames[] = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
const char* const kAlignNames[] = {"alNone",  "alTop",    "alBottom", "alLeft",
                                   "alRight", "alClient", "alCustom"};

// Walks a record's field list into JSON: one key per field, an object per sub-record.
class TFieldDumper {
public:
    explicit TFieldDumper(TJsonWriter& json) : J(json) {}
    void Bool(const char* n, bool v) { J.Bool(n, v); }
    void Byte(const char* n, uint8_t v) { J.Number(n, v); }
    void Enum(const char* n, uint8_t v, std::span<const char* const> names) {
        vl::Enum(J, n, v, names);
    }
    void Set(const char* n, uint8_t v, std::span<const char* const> names) {
        vl::Set(J, n, v, names);
    }
    void Int16(const char* n, int16_t v) { J.Number(n, v); }
    void Int32(const char* n, int32_t v) { J.Number(n, v); }
    void Int32Copy(const char*, int32_t) {}
    void Color(const char* n, int32_t v) { J.Number(n, v); }
    void Int16AsInt32(const char* n, int16_t v) { J.Number(n, v); }
    void ByteAsInt32(const char* n, uint8_t v) { J.Number(n, v); }
    void Int8AsInt32(const char* n, int8_t v) { J.Number(n, v); }
    void String(const char* n, const std::u16string& v) { J.String(n, v); }
    void Font(const char* n, const TFont& v) { Group(n, v); }
    void Picture(const char* n, const TPicture& v) { DumpPicture(J, n, v); }
    void FadeParam(const char* n, const TFadeParam& v) { Group(n, v); }
    void Effect(const char* n, const TAAEffectData& v) { Group(n, v); }
    void Blob(const char* n, const std::vector<uint8_t>& v) {
        J.BeginObject(n);
        J.Number("bytes", int64_t(v.size()));
        J.EndObject();
    }
    void Reserved(int) {}
    template <class R> void Nested(const char* n, const R& record) { Group(n, record); }
    template <class R> void Group(std::string_view n, const R& group) {
        J.BeginObject(n);
        VisitFields(group, *this);
        J.EndObject();
    }

private:
    TJsonWriter& J;
};

void DumpMenuItem(TJsonWriter& json, const TMenuItemData& item) {
    json.BeginObject();
    json.String("Caption", item.Caption);
    json.String("Hint", VisibleActionText(item.Hint));
    TAuActions actions;
    if (item.Hint.find(u'\x0001') != std::u16string::npos && DecodeActionText(item.Hint, actions))
        DumpActions(json, "Actions", actions);
    json.Number("ShortCut", item.ShortCut);
    json.Bool("RadioItem", item.RadioItem);
    json.Number("GroupIndex", item.GroupIndex);
    json.Bool("Enabled", item.Enabled);
    json.Bool("Default", item.Default);
    json.Bool("Checked", item.Checked);
    json.Bool("AutoCheck", item.AutoCheck);
    json.Bool("Visible", item.Visible);
    DumpPicture(json, "Bitmap", item.Bitmap);
    json.BeginArray("Items");
    for (const auto& child : item.Items)
        DumpMenuItem(json, *child);
    json.EndArray();
    json.EndObject();
}

void DumpMenu(TJsonWriter& json, std::string_view key,
              const std::vector<std::unique_ptr<TMenuItemData>>& items) {
    json.BeginArray(key);
    for (const auto& item : items)
        DumpMenuItem(json, *item);
    json.EndArray();
}

} // namespace

void DumpFont(TJsonWriter& json, std::string_view key, const TFont& font) {
    TFieldDumper(json).Group(key, font);
}

void DumpPicture(TJsonWriter& json, std::string_view key, const TPicture& picture) {
    json.BeginObject(key);
    json.String("kind", picture.Empty() ? u"" : picture.Kind);
    json.Number("bytes", picture.Empty() ? 0 : int64_t(picture.Data.size()));
    json.EndObject();
}

void DumpActions(TJsonWriter& json, std::string_view key, const TAuActions& list) {
    json.BeginArray(key);
    for (const auto& a : list.Actions) {
        json.BeginObject();
        NamedOrNumber(json, "Command", a->Command, CommandTypeName(a->Command));
        json.String("Param1", a->Param1);
        json.String("Param2", a->Param2);
        json.String("Param3", a->Param3);
        json.Bool("OptionBool", a->OptionBool);
        json.Number("OptionInt", a->OptionInt);
        if (a->Picture)
            DumpPicture(json, "Picture", *a->Picture);
        else
            json.Null("Picture");
        if (a->Font)
            DumpFont(json, "Font", *a->Font);
        else
            json.Null("Font");
        DumpActions(json, "Actions1", a->Actions1);
        DumpActions(json, "Actions2", a->Actions2);
        json.EndObject();
    }
    json.EndArray();
}

void DumpKindRecord(TJsonWriter& json, std::string_view key, const TKindRecord& record) {
    json.BeginObject(key);
    TFieldDumper dumper(json);
    std::visit([&](const auto& r) { VisitFields(r, dumper); }, record);
    json.EndObject();
}

void DumpObject(TJsonWriter& json, std::string_view key, TAuObject& o) {
    json.BeginObject(key);
    json.String("ObjectName", o.ObjectName);
    json.String("Hint", o.Hint);
    NamedOrNumber(json, "ObjectType", o.ObjectType, ObjectKindInfo(o.ObjectType).TypeName);
    json.Bool("Enable", o.Enable);
    json.Bool("Visible", o.Visible);
    Enum(json, "Align", o.Align, kAlignNames);
    json.Bool("Locked", o.Locked);
    json.Bool("MoveHandle", o.MoveHandle);
    json.Number("Cursor", o.Cursor);
    json.Number("Left", o.Left);
    json.Number("Top", o.Top);
    json.Number("Width", o.Width);
    json.Number("Height", o.Height);
    DumpActions(json, "OnClickActions", o.OnClickActions);
    DumpActions(json, "OnDblClickActions", o.OnDblClickActions);
    DumpActions(json, "OnEnterActions", o.OnEnterActions);
    DumpActions(json, "OnLeaveActions", o.OnLeaveActions);
    DumpActions(json, "OnMouseDownActions", o.OnMouseDownActions);
    DumpActions(json, "OnMouseUpActions", o.OnMouseUpActions);
    if (o.PopupMenu)
        DumpMenu(json, "PopupMenu", o.PopupMenu->Items);
    else
        json.Null("PopupMenu");
    DumpKindRecord(json, "Record", o.KindRecord);
    json.BeginArray("Objects");
    for (auto& child : o.Objects)
        DumpObject(json, {}, *child);
    json.EndArray();
    json.EndObject();
}

void DumpObjectInfo(TJsonWriter& json, std::string_view key, const TObjectInfo& info) {
    json.BeginObject(key);
    json.String("ObjectName", info.ObjectName);
    NamedOrNumber(json, "ObjectType", info.ObjectType, ObjectKindInfo(info.ObjectType).TypeName);
    json.BeginArray("Objects");
    for (const auto& child : info.Objects)
        DumpObjectInfo(json, {}, *child);
    json.EndArray();
    json.EndObject();
}

void DumpFormState(TJsonWriter& json, std::string_view key, TFormState& f) {
    json.BeginObject(key);
    json.String("Caption", f.Caption);
    Set(json, "BorderIcons", f.BorderIcons, kBorderIconNames);
    Enum(json, "BorderStyle", f.BorderStyle, kFormBorderStyleNames);
    Enum(json, "FormPositionType", f.FormPositionType, kFormPositionTypeNames);
    json.Number("FormPositionMargin", f.FormPositionMargin);
    Enum(json, "FormPosition", f.FormPosition, kFormPositionNames);
    Enum(json, "FormWindowState", f.FormWindowState, kWindowStateNames);
    Enum(json, "FormStyle", f.FormStyle, kFormStyleNames);
    json.Bool("TransparentColor", f.TransparentColor);
    json.Number("TransparentColorValue", f.TransparentColorValue);
    json.Number("FormAlpha", f.FormAlpha);
    json.Bool("FormFade", f.FormFade);
    json.Number("FormFadeInStep", f.FormFadeInStep);
    json.Number("FormFadeOutStep", f.FormFadeOutStep);
    DumpPicture(json, "Icon", f.Icon);
    DumpActions(json, "OnShowActions", f.OnShowActions);
    DumpActions(json, "OnCloseActions", f.OnCloseActions);
    DumpMenu(json, "MenuItems", f.MenuItems);
    json.Number("StatusBarHeight", f.StatusBarHeight);
    DumpFont(json, "StatusBarFont", f.StatusBarFont);
    json.BeginArray("StatusPanels");
    for (const auto& panel : f.StatusPanels) {
        json.BeginObject();
        Enum(json, "Alignment", panel.Alignment, kAlignmentNames);
        json.String("Text", panel.Text);
        json.Number("Width", panel.Width);
        json.EndObject();
    }
    json.EndArray();
    json.Number("FormPositionX", f.FormPositionX);
    json.Number("FormPositionY", f.FormPositionY);
    json.Number("Width", f.Width);
    json.Number("Height", f.Height);
    DumpObject(json, "PanelObject", f.PanelObject);
    json.EndObject();
}

int DumpFile(const std::string& fileName, bool withBodies, std::string& out) {
    TAutoRunProject project;
    TFileStream probe;
    if (!probe.Open(fileName, TFileMode::fmOpenRead)) {
        ReportFileError(fcReadProjectFile, FromUtf8(fileName));
        return 1;
    }
    bool isProject = probe.Size() >= 4 && probe.ReadInt32() == kProjectMagic;
    probe.Close();
    bool ok = isProject ? project.ReadProjectFile(fileName, true)
                        : project.ReadPlayerFile(fileName, true);
    if (!ok) return 1;

    TJsonWriter json;
    json.BeginObject();
    json.Utf8("FileKind", isProject ? "project" : "player");
    json.String("AppTitle", project.AppTitle);
    json.String("AppOutputFileName", project.AppOutputFileName);
    Enum(json, "SecurityType", project.SecurityType, kSecurityTypeNames);
    json.String("SecurityUserAuthList", project.SecurityUserAuthList);
    json.String("SecurityUserAuthLabel", project.SecurityUserAuthLabel);
    json.String("SecurityPasswordLabel", project.SecurityPasswordLabel);
    json.String("SecurityErrorMessage", project.SecurityErrorMessage);
    json.String("SecurityTitle", project.SecurityTitle);
    json.String("SecurityOKButtonCaption", project.SecurityOKButtonCaption);
    json.String("SecurityCancelButtonCaption", project.SecurityCancelButtonCaption);
    json.String("SplashScreenName", project.SplashScreenName);
    json.Number("SplashScreenTime", project.SplashScreenTime);
    json.String("ExitFormName", project.ExitFormName);
    json.Number("ExitFormTime", project.ExitFormTime);
    json.String("FullScreenName", project.FullScreenName);
    DumpActions(json, "OnStartActions", project.OnStartActions);
    DumpActions(json, "OnExitActions", project.OnExitActions);
    json.BeginArray("Forms");
    for (auto& entry : project.Forms) {
        json.BeginObject();
        json.String("FormName", entry->FormName);
        json.Number("Position", entry->Position);
        json.Number("Length", entry->Length);
        DumpObjectInfo(json, "ObjectInfo", *entry->ObjectInfo);
        if (withBodies) {
            TFormState form;
            if (!project.LoadFormBody(*entry, form, false, {fileName, false})) return 1;
            DumpFormState(json, "Body", form);
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    out = json.Text();
    return 0;
}

} // namespace vl
