#include "support/Samples.h"

#include "model/Stream.h"
#include "support/TempDir.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace vl::test {

namespace {

std::u16string Text(const char16_t* base, int variant) {
    std::string n = std::to_string(variant);
    return std::u16string(base) + std::u16string(n.begin(), n.end());
}

TFont SampleFont(int variant) {
    TFont f;
    f.Name = Text(u"Sans ", variant);
    f.Color = 0x123456 + variant;
    f.Size = 9 + variant % 20;
    f.Charset = uint8_t(2 + variant % 200);
    f.Style = uint8_t(1 + variant % 15);
    return f;
}

TFadeParam SampleFade(int variant) {
    TFadeParam p;
    p.NormalAlpha = 41 + variant % 50;
    p.MouseAlphaEnabled = !p.MouseAlphaEnabled;
    p.MouseOverAlpha = 61 + variant % 30;
    p.MouseDownAlpha = 21 + variant % 20;
    p.Fade = false;
    p.FadeInStep = 3 + variant % 5;
    p.FadeOutStep = 4 + variant % 5;
    return p;
}

// Gives every visited field a value that differs from the one it had.
class TFieldMutator {
public:
    explicit TFieldMutator(int variant) : Variant(variant) {}
    void Bool(const char*, bool& v) { v = !v; }
    void Byte(const char*, uint8_t& v) { v = uint8_t(v + 1 + Next() % 100); }
    void Enum(const char*, uint8_t& v, std::span<const char* const> names) {
        v = uint8_t((v + 1 + Next() % (names.size() - 1)) % names.size());
    }
    void Int16(const char*, int16_t& v) { v = int16_t(v - 1 - Next() % 20); }
    void Int32(const char*, int32_t& v) { v = v + 7 + Next(); }
    void Color(const char*, int32_t& v) { v = (v == 0x102030 ? 0x302010 : 0x102030) + Next(); }
    void Int16AsInt32(const char*, int16_t& v) { v = int16_t(-5 - Next() % 50); }
    void String(const char*, std::u16string& v) { v = Text(u"Text \u00e9\u4e2d ", Next()); }
    void Font(const char*, TFont& v) { v = SampleFont(Next()); }
    void Picture(const char*, TPicture& v) { v = SamplePicture(kPicturePng, Next()); }
    void FadeParam(const char*, TFadeParam& v) { v = SampleFade(Next()); }
    void Effect(const char*, TAAEffectData& e) {
        int s = Next();
        e.Alpha = uint8_t(50 + s % 40);
        e.Angle = int16_t(-45 - s % 200);
        e.Blur = uint8_t(10 + s % 50);
        e.HorzMirror = !e.HorzMirror;
        e.Noise = uint8_t(30 + s % 100);
        e.Outline = !e.Outline;
        e.Spray = uint8_t(5 + s % 40);
        e.VertMirror = !e.VertMirror;
        e.Gradual.Enabled = !e.Gradual.Enabled;
        e.Gradual.EndColor = 0x00AA00 + s;
        e.Gradual.StartColor = 0x0000AA + s;
        e.Gradual.Style = gsCenterToTB;
        e.Shadow.Alpha = uint8_t(20 + s % 40);
        e.Shadow.Blur = uint8_t(30 + s % 40);
        e.Shadow.Color = 0x111111 + s;
        e.Shadow.Enabled = !e.Shadow.Enabled;
        e.Shadow.OffsetX = int8_t(-3 - s % 10);
        e.Shadow.OffsetY = int8_t(5 + s % 10);
        e.Texture.Enabled = !e.Texture.Enabled;
        e.Texture.Mode = tmCenter;
        e.Texture.Picture = SamplePicture(kPictureJpeg, s);
    }
    void Blob(const char*, std::vector<uint8_t>& v) {
        std::string rtf = "{\\rtf1\\ansi sample " + std::to_string(Next()) + "}";
        v.assign(rtf.begin(), rtf.end());
    }
    void Reserved(int) {}
    template <class R> void Nested(const char*, R& record) { record.Fields(*this); }

private:
    int Next() { return Variant + Counter++; }
    int Variant;
    int Counter = 0;
};

} // namespace

void MutateRecord(TKindRecord& record, int variant) {
    TFieldMutator mutator(variant);
    std::visit([&](auto& r) { r.Fields(mutator); }, record);
}

TPicture SamplePicture(std::u16string_view kind, int variant) {
    TPicture p;
    p.Kind = kind;
    for (int i = 0; i < 16 + variant % 16; ++i) p.Data.push_back(uint8_t(variant * 31 + i));
    return p;
}

TAuActions SampleActions(int variant) {
    TAuActions list;
    TAuAction& message = list.Add();
    message.Command = ctShowMessage;
    message.Param1 = Text(u"Continue? ", variant);
    message.Param2 = u"Question";
    message.OptionInt = 4;
    message.OptionBool = true;
    message.Font = SampleFont(variant);
    TAuAction& yes = message.Actions1.Add();
    yes.Command = ctGoToPage;
    yes.Param1 = u"Form2";
    TAuAction& no = message.Actions2.Add();
    no.Command = ctOpenRunFile;
    no.Param1 = u"\\docs\\manual.pdf";
    no.Param2 = u"-x";
    no.Param3 = u"\\docs";
    TAuAction& image = list.Add();
    image.Command = ctSetObjectImage;
    image.Param1 = u"Panel1 - Image1";
    image.Picture = SamplePicture(kPictureGif, variant);
    return list;
}

std::unique_ptr<TAuObject> PlainObject(TObjectType kind, std::u16string name, int left, int top,
                                       int width, int height) {
    auto o = std::make_unique<TAuObject>();
    o->ObjectName = std::move(name);
    o->ObjectType = kind;
    o->KindRecord = MakeKindRecord(kind);
    o->Left = left;
    o->Top = top;
    o->Width = width;
    o->Height = height;
    return o;
}

std::unique_ptr<TAuObject> SampleObject(TObjectType kind, std::u16string name, int variant) {
    auto o = std::make_unique<TAuObject>();
    o->ObjectName = std::move(name);
    o->ObjectType = kind;
    o->KindRecord = MakeKindRecord(kind);
    MutateRecord(o->KindRecord, variant);
    o->Hint = Text(u"Hint ", variant);
    o->Enable = variant % 2 == 0;
    o->Visible = variant % 3 != 0;
    o->Align = TAlign(variant % 7);
    o->Locked = variant % 2 == 1;
    o->MoveHandle = variant % 5 == 0;
    o->Cursor = int16_t(-(variant % 22));
    o->Left = 10 + variant;
    o->Top = 20 + variant;
    o->Width = 50 + variant;
    o->Height = 30 + variant;
    if (variant % 2 == 0) o->OnClickActions = SampleActions(variant);
    if (variant % 3 == 0) o->OnEnterActions = SampleActions(variant + 1);
    if (variant % 4 == 0) {
        o->PopupMenu = std::make_unique<TAuPopupMenu>();
        auto item = std::make_unique<TMenuItemData>();
        item->Caption = u"&Open";
        EncodeActionText(u"Open the manual", SampleActions(variant), item->Hint);
        item->ShortCut = 0x4000 | 'O';
        item->Bitmap = SamplePicture(kPictureBitmap, variant);
        auto sub = std::make_unique<TMenuItemData>();
        sub->Caption = u"Sub";
        sub->Checked = true;
        item->Items.push_back(std::move(sub));
        o->PopupMenu->Items.push_back(std::move(item));
    }
    return o;
}

void BuildSampleForm(TFormState& form, int variant) {
    form.InitForm(Text(u"Form ", variant));
    form.BorderIcons = biSystemMenu | biHelp;
    form.BorderStyle = 3;
    form.FormPositionType = fptWorkArea;
    form.FormPositionMargin = 12;
    form.FormPosition = fpRightBottomCorner;
    form.FormWindowState = 2;
    form.FormStyle = 3;
    form.TransparentColor = true;
    form.TransparentColorValue = 0xFF00FF;
    form.FormAlpha = 50;
    form.FormFade = false;
    form.FormFadeInStep = 7;
    form.FormFadeOutStep = 9;
    form.Icon = SamplePicture(kPictureIcon, variant);
    form.OnShowActions = SampleActions(variant);
    form.OnCloseActions = SampleActions(variant + 1);
    auto file = std::make_unique<TMenuItemData>();
    file->Caption = u"&File";
    auto exit = std::make_unique<TMenuItemData>();
    exit->Caption = u"E&xit";
    TAuActions exitActions;
    exitActions.Add().Command = ctExit;
    EncodeActionText(u"Leave the menu", exitActions, exit->Hint);
    exit->ShortCut = 0x8000 | 0x73;
    file->Items.push_back(std::move(exit));
    form.MenuItems.push_back(std::move(file));
    form.StatusBarHeight = 23;
    form.StatusBarFont = SampleFont(variant);
    form.StatusPanels.push_back({0, u"Ready", 120});
    form.StatusPanels.push_back({2, u"\u00a9 Velloran", 80});
    form.FormPositionX = 33;
    form.FormPositionY = 44;
    form.Width = 800;
    form.Height = 600;

    TAuObject& root = form.PanelObject;
    root.ObjectName = u"PagePanel";
    MutateRecord(root.KindRecord, variant);
    auto panel = SampleObject(otPanel, u"Panel1", variant + 10);
    panel->AddChild(SampleObject(otImage, u"Image1", variant + 11));
    panel->AddChild(SampleObject(otStandardButton, u"Button1", variant + 12));
    root.AddChild(std::move(panel));
    auto notebook = SampleObject(otTabNotebook, u"TabNotebook1", variant + 13);
    auto sheet = SampleObject(otTabSheet, u"TabSheet1", variant + 14);
    sheet->AddChild(SampleObject(otLabel, u"FadeLabel1", variant + 15));
    notebook->AddChild(std::move(sheet));
    notebook->AddChild(SampleObject(otTabSheet, u"TabSheet2", variant + 16));
    root.AddChild(std::move(notebook));
    for (int kind = 0; kind < kObjectTypeCount; ++kind) {
        if (kind == otTabSheet) continue; // only inside a notebook
        TObjectType type = TObjectType(kind);
        root.AddChild(SampleObject(type, NewSiblingName(&root, type), variant + 20 + kind));
    }
    ReSetObjectsOrder(root);
}

void BuildSampleProject(TAutoRunProject& project) {
    project.ResetProject(false);
    project.AppTitle = u"Sample Menu \u00e9";
    project.AppOutputFileName = u"menu";
    project.SecurityType = stUser;
    project.SecurityUserAuthList = u"anna,secret\r\nbob,hunter2";
    project.SplashScreenName = u"Splash";
    project.SplashScreenTime = 1500;
    project.ExitFormName = u"Form2";
    project.ExitFormTime = 900;
    project.FullScreenName = u"Backdrop";
    project.OnStartActions = SampleActions(1);
    project.OnExitActions.Add().Command = ctStopBackMusic;
    const char16_t* names[] = {u"Form1", u"Form2", u"Splash"};
    for (int i = 0; i < 3; ++i) {
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = names[i];
        TFormState form;
        BuildSampleForm(form, 100 * (i + 1));
        project.StoreFormBody(form, entry);
    }
}

std::vector<TFixture> MakeFixtures() {
    std::vector<TFixture> fixtures;
    auto save = [&](const char* name, TAutoRunProject& project) {
        TTempDir dir("velloran-fixture-");
        if (dir.Path().empty()) return;
        std::string path = dir / "p.vlrprj";
        if (project.WriteProjectFile(path, "")) fixtures.push_back({name, ReadWholeFile(path)});
    };
    TAutoRunProject sample;
    BuildSampleProject(sample);
    save("sample.vlrprj", sample);
    TAutoRunProject defaults;
    defaults.ResetProject(true);
    save("new.vlrprj", defaults);
    TAutoRunProject empty;
    save("empty.vlrprj", empty);
    return fixtures;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace vl::test
