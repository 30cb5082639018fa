#include "objects/modules/ModuleFolders.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using Folders = std::vector<std::string>;

// The build tree is searched only by a program run from inside it: a player copied to a project
// folder or a disc must not load modules from the folders of the machine that built it.
TEST(ModuleFolders, OnlyAProgramInsideTheBuildTreeSearchesIt) {
    const std::string root = "/home/dev/velloran/build/check";
    struct Case {
        const char* name;
        std::string exe, root;
        Folders expected;
    };
    const Case cases[] = {
        {"the built program", root, root, {root, root + "/../lib/velloran", root}},
        {"a test program below it",
         root + "/tests/objects/controls",
         root + "/",
         {root + "/tests/objects/controls", root + "/tests/objects/controls/../lib/velloran",
          root + "/"}},
        {"a copied player", "/media/cdrom", root, {"/media/cdrom", "/media/cdrom/../lib/velloran"}},
        {"a sibling with the same start",
         root + "-other",
         root,
         {root + "-other", root + "-other/../lib/velloran"}},
        {"the tree's parent",
         "/home/dev/velloran/build",
         root,
         {"/home/dev/velloran/build", "/home/dev/velloran/build/../lib/velloran"}},
        {"an unknown program folder", "", root, {}},
        {"no build tree", root, "", {root, root + "/../lib/velloran"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModuleSearchFolders("", c.exe, c.root), c.expected) << c.name;
}

TEST(ModuleFolders, TheEnvironmentsFolderComesFirst) {
    EXPECT_EQ(ModuleSearchFolders("/opt/mods", "/media/cdrom", "/build"),
              (Folders{"/opt/mods", "/media/cdrom", "/media/cdrom/../lib/velloran"}));
}

} // namespace
} // namespace vl
