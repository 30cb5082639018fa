// Writes the small menu the end-to-end checks build and run: make_player_fixture FOLDER
//   Main: a borderless 400 × 300 window at the screen's top-left corner, background 0x336699,
//   a red shape at (20, 20, 100 × 60), a green shape "Go" at (150, 20, 100 × 60) that runs
//   \record.sh with the parameter "go" and switches to Second, an "Exit" button at
//   (280, 250, 100 × 30).
//   Second: the same window content on a green background with the Exit button.
#include "model/FormStream.h"
#include "model/Project.h"

#include <cstdio>
#include <string>

namespace {

using namespace vl;

TAuObject& Add(TAuObject& parent, TObjectType kind, const char16_t* name, int l, int t, int w,
               int h) {
    auto o = std::make_unique<TAuObject>();
    o->ObjectName = name;
    o->ObjectType = kind;
    o->KindRecord = MakeKindRecord(kind);
    o->Left = l;
    o->Top = t;
    o->Width = w;
    o->Height = h;
    return parent.AddChild(std::move(o));
}

TAuObject& Block(TAuObject& parent, const char16_t* name, int l, TColor color) {
    TAuObject& o = Add(parent, otShape, name, l, 20, 100, 60);
    auto& s = std::get<TShapeRecord>(o.KindRecord);
    s.Color = color;
    s.BorderWidth = 0;
    s.Round = 0;
    return o;
}

void ExitButton(TAuObject& root) {
    TAuObject& exit = Add(root, otStandardButton, u"Exit", 280, 250, 100, 30);
    std::get<TStandardButtonRecord>(exit.KindRecord).Caption = u"Exit";
    exit.OnClickActions.Add().Command = ctExit;
}

void Page(TFormState& f, const char16_t* caption, TColor background) {
    f.InitForm(caption);
    f.BorderStyle = 0;
    f.Width = 400;
    f.Height = 300;
    f.FormPosition = fpLeftTopCorner;
    f.FormFade = false;
    std::get<TPanelRecord>(f.PanelObject.KindRecord).Color = background;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_player_fixture FOLDER\n");
        return 2;
    }
    TAutoRunProject project;
    project.AppTitle = u"E2E menu";
    project.AppOutputFileName = u"e2e";

    TFormState main;
    Page(main, u"E2E main", 0x336699);
    Block(main.PanelObject, u"Red", 20, 0x0000FF);
    TAuObject& go = Block(main.PanelObject, u"Go", 150, 0x00FF00);
    TAuAction& run = go.OnClickActions.Add();
    run.Command = ctOpenRunFile;
    run.Param1 = u"\\record.sh";
    run.Param2 = u"go";
    TAuAction& page = go.OnClickActions.Add();
    page.Command = ctGoToPage;
    page.Param1 = u"Second";
    ExitButton(main.PanelObject);

    TFormState second;
    Page(second, u"E2E second", 0x00AA00);
    ExitButton(second.PanelObject);

    for (auto [name, form] : {std::pair{u"Main", &main}, std::pair{u"Second", &second}}) {
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = name;
        if (!project.StoreFormBody(*form, entry)) return 1;
    }
    std::string file = std::string(argv[1]) + "/autorun.vlrprj";
    return project.WriteProjectFile(file, "") ? 0 : 1;
}
