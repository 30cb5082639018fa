/*
 * Tests where templates are looked for and how they are listed. TemplateRoots orders three kinds
 * of root: the user's data folder, the Templates folder beside the program, and the installed
 * share folder. Listing merges the roots, and a name in an earlier root hides the same name in a
 * later one. Links, hidden files, files where groups are expected and the group name ".." are all
 * left out.
 */
#include "designer/edit/TemplatePlaces.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vl {
namespace {

// An absolute XDG value is used as given. A null one falls back to .local/share under the home
// folder. A relative XDG value with no home gives no user root, so only the two roots beside the
// program remain.
TEST(TemplatePlaces, TheUsersRootComesFirstThenBesideTheProgramThenTheInstalledOne) {
    struct Case {
        const char* Xdg;
        const char* Home;
        std::vector<std::string> Roots;
    };
    const Case cases[] = {
        {"/x/data",
         "/home/a",
         {"/x/data/velloran/templates", "/opt/v/bin/Templates", "/opt/v/share/velloran/templates"}},
        {nullptr,
         "/home/a",
         {"/home/a/.local/share/velloran/templates", "/opt/v/bin/Templates",
          "/opt/v/share/velloran/templates"}},
        {"relative", nullptr, {"/opt/v/bin/Templates", "/opt/v/share/velloran/templates"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemplateRoots("/opt/v/bin", c.Xdg, c.Home), c.Roots) << (c.Xdg ? c.Xdg : "-");
}

TEST(TemplatePlaces, EarlierRootsHideTheSameNameAndLinksAreNotListed) {
    test::TTempDir user, shipped;
    user.WriteFile("Objects/Buttons/Button001", "mine");
    shipped.WriteFile("Objects/Buttons/Button001", "shipped");
    shipped.WriteFile("Objects/Buttons/Button002", "shipped");
    shipped.WriteFile("Objects/Shapes/Shape001", "shipped");
    shipped.WriteFile("Objects/stray.txt", "not a group");
    shipped.WriteFile("Forms/001", "shipped");
    shipped.WriteFile("Forms/.hidden", "shipped");
    std::filesystem::create_directories(user / "Forms");
    // The user root holds only links under Forms and Objects: one to a file outside, and one to
    // shipped's Shapes folder. Neither may appear in any listing.
    std::filesystem::create_symlink("/etc/passwd", user / "Forms/002");
    std::filesystem::create_symlink(shipped / "Objects/Shapes", user / "Objects/Linked");
    const std::vector<std::string> roots{user.Path(), shipped.Path(), "/nonexistent"};

    // Groups are the subfolders of Objects across all roots, merged without repeats. stray.txt is
    // a file and Linked is a link, so neither counts. The missing third root is skipped.
    EXPECT_EQ(ObjectTemplateGroups(roots), (std::vector<std::string>{"Buttons", "Shapes"}));
    const auto buttons = ListTemplates(roots, false, "Buttons");
    ASSERT_EQ(buttons.size(), 2u);
    // The user's Button001 hides the shipped one, while Button002 still comes from the shipped
    // root.
    EXPECT_EQ(buttons[0].Path, user / "Objects/Buttons/Button001");
    EXPECT_EQ(buttons[1].Path, shipped / "Objects/Buttons/Button002");
    // .hidden and the linked 002 are both skipped, so only the shipped 001 remains. Its caption is
    // its file name.
    const auto forms = ListTemplates(roots, true);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].Caption, "001");
    // ".." is refused as a group, so listing cannot leave the Objects folder.
    EXPECT_TRUE(ListTemplates(roots, false, "..").empty());
    // New templates are always written under the first root.
    EXPECT_EQ(AuthoringFolder(roots, false, "Buttons"), user / "Objects/Buttons");
    EXPECT_EQ(AuthoringFolder(roots, true), user / "Forms");
}

} // namespace
} // namespace vl
