// Writes the starter template library under a folder: Objects/<group>/<name> and Forms/<name>,
// each with its preview drawn by the player's renderer. It then reads every file back, decodes
// it and fails when anything does not read or a button leads to a page the forms do not name.
// The build runs it into the "Templates" folder beside the program: make_templates FOLDER
#include "designer/edit/TemplateFiles.h"
#include "model/Utf16.h"
#include "templates/StarterLibrary.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace {

using namespace vl;

bool LeadsSomewhere(const TAuActions& list) {
    for (const auto& a : list.Actions)
        if ((a.Command == ctGoToPage || a.Command == ctShowPage || a.Command == ctShowPageModal) &&
            std::find(std::begin(starter::kPageNames), std::end(starter::kPageNames), a.Param1) ==
                std::end(starter::kPageNames))
            return false;
    return true;
}

bool PagesKnown(const TAuObject& object) {
    if (!LeadsSomewhere(object.OnClickActions)) return false;
    return std::all_of(object.Objects.begin(), object.Objects.end(),
                       [](const auto& child) { return PagesKnown(*child); });
}

// The file reads back, decodes whole and its picture has the size the lists show.
bool ReadsBack(const std::string& path, bool form) {
    std::vector<uint8_t> bytes;
    std::u16string error;
    Bitmap32 picture;
    if (!ReadTemplateFile(path, bytes, error) ||
        !DecodeTemplatePicture(bytes, form ? kFormTemplateMagic : kObjectTemplateMagic, picture,
                               error))
        return false;
    if (form) {
        TFormState state;
        return DecodeFormTemplate(bytes, state, error) && PagesKnown(state.PanelObject) &&
               picture.Width() == kFormPreviewWidth && picture.Height() == kFormPreviewHeight;
    }
    TAuObject object;
    return DecodeObjectTemplate(bytes, object, error) && PagesKnown(object) &&
           picture.Width() == kObjectIconWidth && picture.Height() == kObjectIconHeight;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // drawn offscreen: the build has no display
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    int qtArgc = 1;
    char name[] = "make_templates";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);

    std::vector<starter::TStarterFile> files;
    {
        starter::TPreviewRenderer renderer;
        files = starter::BuildLibrary(renderer);
    }
    if (files.empty()) return 1;

    // a template dropped from the library since the last run goes too
    std::error_code error;
    std::filesystem::remove_all(folder / "Objects", error);
    std::filesystem::remove_all(folder / "Forms", error);
    for (const auto& file : files) {
        const std::filesystem::path path = folder / file.Path;
        const bool form = file.Path.starts_with("Forms/");
        std::filesystem::create_directories(path.parent_path(), error);
        if (!WriteTemplateFile(path.string(), file.Bytes, form)) return 1;
        if (!ReadsBack(path.string(), form)) {
            std::fprintf(stderr, "make_templates: %s does not read back as written\n",
                         path.string().c_str());
            return 1;
        }
    }
    std::printf("make_templates: %zu templates in %s\n", files.size(), folder.string().c_str());
    return 0;
}
