// Writes a menu whose first form holds 200 objects of the painted and standard kinds, for timing
// the player's start-up: make_startup_menu FOLDER
// With --fade-buttons the form holds 20 fade buttons in 4 rows of 5 instead, over a gradient, for
// the CPU the player spends while the pointer sweeps over them.
#include "model/FormStream.h"
#include "model/Project.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    using namespace vl;
    const bool fadeButtons = argc == 3 && std::string(argv[2]) == "--fade-buttons";
    if (argc != 2 && !fadeButtons) {
        std::fprintf(stderr, "usage: make_startup_menu FOLDER [--fade-buttons]\n");
        return 2;
    }
    // the kinds a busy menu page is made of, in turn
    const TObjectType kinds[] = {otShape,      otLabel,    otFadeButton, otSimpleText,
                                 otImageButton, otBalloon, otText,       otStandardButton,
                                 otNote,       otBevel};
    TFormState form;
    form.InitForm(u"Start-up");
    form.Width = 1016;
    form.Height = 759;
    form.FormFade = false;
    auto& panel = std::get<TPanelRecord>(form.PanelObject.KindRecord);
    panel.Background.GradientStyle = gsTopBottom;
    panel.Background.GradientColor = 0x804020;
    for (int i = 0; fadeButtons && i < 20; ++i) {
        auto o = std::make_unique<TAuObject>();
        o->ObjectType = otFadeButton;
        o->ObjectName = u"Button" + std::u16string(1, char16_t(u'A' + i));
        o->KindRecord = MakeKindRecord(o->ObjectType);
        o->Left = 20 + (i % 5) * 190;
        o->Top = 100 + (i / 5) * 120;
        o->Width = 150;
        o->Height = 60;
        SetCaptionToName(*o);
        form.PanelObject.AddChild(std::move(o));
    }
    for (int i = 0; !fadeButtons && i < 200; ++i) {
        auto o = std::make_unique<TAuObject>();
        o->ObjectType = kinds[i % 10];
        o->ObjectName = u"Object" + std::u16string(1, char16_t(u'A' + i / 26 % 26)) +
                        std::u16string(1, char16_t(u'a' + i % 26));
        o->KindRecord = MakeKindRecord(o->ObjectType);
        o->Left = 10 + (i % 10) * 98;
        o->Top = 10 + (i / 10) * 34;
        o->Width = 94;
        o->Height = 30;
        SetCaptionToName(*o);
        form.PanelObject.AddChild(std::move(o));
    }
    TAutoRunProject project;
    project.AppTitle = u"Start-up";
    project.AppOutputFileName = u"startup";
    auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
    entry.FormName = u"Main";
    if (!project.StoreFormBody(form, entry)) return 1;
    return project.WriteProjectFile(std::string(argv[1]) + "/autorun.vlrprj", "") ? 0 : 1;
}
