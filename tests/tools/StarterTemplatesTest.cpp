// The starter library as the build wrote it beside the program: every file reads back and draws
// again to the same preview, the generator makes the same bytes, the pages lead where they say.
#include "designer/edit/TemplateFiles.h"
#include "designer/edit/TemplatePlaces.h"
#include "model/Utf16.h"
#include "templates/StarterLibrary.h"

#include <gtest/gtest.h>

namespace vl::test {
namespace {

std::vector<std::string> Roots() {
    // only the folder beside the program: no user's or installed templates mix in
    std::vector<std::string> roots = TemplateRoots(BUILD_FOLDER, nullptr, nullptr);
    EXPECT_EQ(roots.size(), 2u);
    return {roots.at(0)};
}

std::vector<uint8_t> Read(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::u16string error;
    EXPECT_TRUE(ReadTemplateFile(path, bytes, error)) << path;
    return bytes;
}

std::vector<std::string> Captions(const std::vector<TTemplateItem>& items) {
    std::vector<std::string> captions;
    for (const auto& item : items)
        captions.push_back(item.Caption);
    return captions;
}

TEST(StarterTemplates, TheProgramsFolderListsTheFourGroupsAndTheSixForms) {
    const auto roots = Roots();
    EXPECT_EQ(ObjectTemplateGroups(roots),
              (std::vector<std::string>{"Buttons", "Media", "Shapes", "Titles"}));
    for (const std::string& group : ObjectTemplateGroups(roots))
        EXPECT_GE(ListTemplates(roots, false, group).size(), 6u) << group;
    EXPECT_EQ(Captions(ListTemplates(roots, true)),
              (std::vector<std::string>{"About", "Exit", "Gallery", "Main Menu", "Product Page",
                                        "Splash"}));
}

// Decoded and drawn again, each template writes back to the very bytes shipped: the record
// round-trips and the preview is what the renderer draws now.
TEST(StarterTemplates, EveryFileDecodesAndDrawsItsOwnPreviewAgain) {
    const auto roots = Roots();
    starter::TPreviewRenderer renderer;
    std::u16string error;
    int checked = 0;
    for (const std::string& group : ObjectTemplateGroups(roots))
        for (const TTemplateItem& item : ListTemplates(roots, false, group)) {
            SCOPED_TRACE(item.Path);
            const auto bytes = Read(item.Path);
            auto drawn = std::make_unique<TAuObject>();
            TAuObject object;
            ASSERT_TRUE(DecodeObjectTemplate(bytes, *drawn, error)) << ToUtf8(error);
            ASSERT_TRUE(DecodeObjectTemplate(bytes, object, error));
            const Bitmap32 icon = renderer.ObjectIcon(std::move(drawn));
            std::vector<uint8_t> again;
            ASSERT_TRUE(EncodeObjectTemplate(object, icon, again));
            EXPECT_TRUE(again == bytes);
            ++checked;
        }
    for (const TTemplateItem& item : ListTemplates(roots, true)) {
        SCOPED_TRACE(item.Path);
        const auto bytes = Read(item.Path);
        TFormState drawn, form;
        ASSERT_TRUE(DecodeFormTemplate(bytes, drawn, error)) << ToUtf8(error);
        ASSERT_TRUE(DecodeFormTemplate(bytes, form, error));
        std::vector<uint8_t> again;
        ASSERT_TRUE(EncodeFormTemplate(form, renderer.FormPreview(drawn), again));
        EXPECT_TRUE(again == bytes);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(StarterTemplates, TheGeneratorWritesTheSameBytesEveryRun) {
    std::vector<starter::TStarterFile> first, second;
    {
        starter::TPreviewRenderer renderer;
        first = starter::BuildLibrary(renderer);
    }
    {
        starter::TPreviewRenderer renderer;
        second = starter::BuildLibrary(renderer);
    }
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Path, second[i].Path);
        EXPECT_TRUE(first[i].Bytes == second[i].Bytes) << first[i].Path;
        // and the same as the build's own run, another process
        EXPECT_TRUE(Read(Roots().at(0) + "/" + first[i].Path) == first[i].Bytes) << first[i].Path;
    }
}

std::string Commands(const TAuActions& list) {
    std::string text;
    for (const auto& action : list.Actions)
        text += std::to_string(int(action.Command)) + ":" + ToUtf8(action.Param1) + ";";
    return text;
}

TEST(StarterTemplates, TheFormsButtonsLeadToTheOtherPagesAndEndTheMenu) {
    auto go = [](TCommandType command, const char* page = "") {
        return std::to_string(int(command)) + ":" + page + ";";
    };
    const struct {
        const char* Form;
        const char16_t* Object;
        std::string Click;
    } cases[] = {
        {"Main Menu", u"ProductsButton", go(ctGoToPage, "Products")},
        {"Main Menu", u"GalleryButton", go(ctGoToPage, "Gallery")},
        {"Main Menu", u"AboutButton", go(ctShowPageModal, "About")},
        {"Main Menu", u"ExitButton", go(ctExit)},
        {"Product Page", u"InstallButton", go(ctOpenRunFile, "\\setup.exe")},
        {"Product Page", u"BackButton", go(ctGoToPage, "Main")},
        {"Gallery", u"BackButton", go(ctGoToPage, "Main")},
        {"About", u"OKButton", go(ctClosePage)},
        {"Exit", u"CloseButton", go(ctExit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Form) + " " + ToUtf8(c.Object));
        TFormState form;
        std::u16string error;
        ASSERT_TRUE(DecodeFormTemplate(Read(Roots().at(0) + "/Forms/" + c.Form), form, error));
        const TAuObject* object = GetAuObjectFromName(form.PanelObject, c.Object);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Commands(object->OnClickActions), c.Click);
    }
}

} // namespace
} // namespace vl::test
