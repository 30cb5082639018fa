// Writes a project of hostile forms, each a stored number that once cost gigabytes, minutes or
// an overflow: make_hostile FOLDER, then `velloran render FOLDER --form NAME -o out.png` each.
//   HugeForm       a window of 20000 × 20000
//   MaxForm        a window of INT_MAX × INT_MAX
//   NegativeForm   a window of −500 × −500
//   BorderLabel    an auto-sized label with a border of 10^6
//   TwelveShapes   twelve shapes of 8192 × 8192
//   EightPictures  eight images, each a picture at the decoders' cap
//   LongLabel      an auto-sized 300-character label in a 1500-point font
//   Overflow       margins, borders, offsets and positions at the ends of int
#include "gfx/Pictures.h"
#include "model/AuObject.h"
#include "model/FormStream.h"
#include "model/Project.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace vl;

namespace {

template <class R>
R& Add(TFormState& form, TObjectType kind, std::u16string name, int left, int top, int width,
       int height) {
    auto object = std::make_unique<TAuObject>();
    object->ObjectType = kind;
    object->ObjectName = std::move(name);
    object->KindRecord = MakeKindRecord(kind);
    object->Left = left;
    object->Top = top;
    object->Width = width;
    object->Height = height;
    return std::get<R>(form.PanelObject.AddChild(std::move(object)).KindRecord);
}

std::u16string Numbered(const char16_t* base, int n) {
    std::string digits = std::to_string(n);
    return base + std::u16string(digits.begin(), digits.end());
}

void HugeForm(TFormState& form) {
    form.Width = form.Height = 20000;
}

void MaxForm(TFormState& form) {
    form.Width = form.Height = INT_MAX;
}

void NegativeForm(TFormState& form) {
    form.Width = form.Height = -500;
}

void BorderLabel(TFormState& form) {
    auto& label = Add<TLabelRecord>(form, otLabel, u"Label1", 10, 10, 200, 40);
    label.AutoSize = true;
    label.Border = 1000000;
}

void TwelveShapes(TFormState& form) {
    for (int i = 0; i < 12; ++i) {
        auto& shape =
            Add<TShapeRecord>(form, otShape, Numbered(u"Shape", i + 1), 10 * i, 10 * i, 8192, 8192);
        shape.Caption = u"Shape";
    }
}

void EightPictures(TFormState& form) {
    // 8192 × 8192 × 4 bytes is exactly the decoders' cap; one colour keeps the file small
    Bitmap32 image(8192, 8192, Argb(255, 40, 120, 200));
    TPicture picture;
    picture.Kind = kPicturePng;
    if (!EncodePng(image, picture.Data)) std::fprintf(stderr, "make_hostile: no PNG\n");
    for (int i = 0; i < 8; ++i) {
        auto& record =
            Add<TImageRecord>(form, otImage, Numbered(u"Image", i + 1), 20 * i, 20 * i, 300, 200);
        record.Picture = picture;
        record.Stretch = true;
    }
}

void LongLabel(TFormState& form) {
    auto& label = Add<TLabelRecord>(form, otLabel, u"Label1", 0, 0, 640, 400);
    label.Caption.assign(300, u'W');
    label.Font.Size = 1500;
    label.AutoSize = true;
}

void Overflow(TFormState& form) {
    form.FormPosition = fpBottom;
    form.FormPositionMargin = INT_MAX;
    form.FormPositionX = INT_MIN;
    form.FormPositionY = INT_MAX;
    form.StatusBarHeight = INT_MAX;
    form.StatusPanels.push_back({0, u"panel", INT_MAX});
    form.StatusPanels.push_back({0, u"last", 10});
    auto& shape = Add<TShapeRecord>(form, otShape, u"Shape1", INT_MAX - 5, INT_MIN + 5, 200, 100);
    shape.Margin = INT_MIN;
    shape.BorderWidth = INT_MAX;
    shape.Round = INT_MAX;
    shape.Caption = u"caption";
    auto& inside = Add<TShapeRecord>(form, otShape, u"Shape2", 10, 10, 200, 100);
    inside.Margin = INT_MAX;
    inside.BorderWidth = INT_MIN;
    inside.Shape = 1;
    inside.Round = INT_MIN;
    inside.Caption = u"caption";
    auto& balloon = Add<TBalloonRecord>(form, otBalloon, u"Balloon1", 220, 10, 200, 100);
    balloon.Margin = INT_MIN;
    auto& note = Add<TNoteRecord>(form, otNote, u"Note1", 10, 120, 200, 100);
    note.Margin = INT_MAX;
    note.Round = INT_MAX;
    note.Caption = u"note";
    auto& fade = Add<TFadeButtonRecord>(form, otFadeButton, u"FadeButton1", 220, 120, 200, 40);
    fade.Margin = INT_MIN;
    fade.Space = INT_MAX;
    fade.Caption = u"fade";
    auto& button = Add<TImageButtonRecord>(form, otImageButton, u"ImageButton1", 220, 170, 200, 40);
    button.Margin = INT_MAX;
    button.Space = INT_MIN;
    auto& label = Add<TLabelRecord>(form, otLabel, u"Label1", 10, 230, 200, 40);
    label.Border = INT_MAX;
    label.Effect.Shadow.OffsetX = INT8_MAX;
    auto& text = Add<TTextRecord>(form, otText, u"Text1", 220, 230, 200, 60);
    text.Border = INT_MAX;
    text.AutoSize = true;
    auto& notebook =
        Add<TTabNotebookRecord>(form, otTabNotebook, u"TabNotebook1", 430, 10, 150, 100);
    notebook.IconWidth = notebook.IconHeight = INT_MAX;
    auto& splitter = Add<TSplitterRecord>(form, otSplitter, u"Splitter1", 0, 0, 3, 100);
    splitter.MinSize = INT_MAX;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_hostile FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    struct Form {
        const char16_t* name;
        void (*build)(TFormState&);
    };
    const Form forms[] = {{u"HugeForm", HugeForm},         {u"MaxForm", MaxForm},
                          {u"NegativeForm", NegativeForm}, {u"BorderLabel", BorderLabel},
                          {u"TwelveShapes", TwelveShapes}, {u"EightPictures", EightPictures},
                          {u"LongLabel", LongLabel},       {u"Overflow", Overflow}};
    TAutoRunProject project;
    project.AppTitle = u"Hostile sizes";
    project.AppOutputFileName = u"hostile";
    for (const Form& f : forms) {
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = f.name;
        TFormState form;
        f.build(form);
        if (!project.StoreFormBody(form, entry)) return 1;
    }
    const std::string file = (folder / "autorun.vlrprj").string();
    if (!project.WriteProjectFile(file, "")) return 1;
    std::printf("%s\n", file.c_str());
    return 0;
}
