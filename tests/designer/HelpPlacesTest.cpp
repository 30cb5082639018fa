#include "designer/edit/HelpPlaces.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vl {
namespace {

using test::TTempDir;

TEST(HelpPlaces, TheGuideIsFoundBesideTheProgramOrUnderItsInstallPrefix) {
    TTempDir dir;
    const std::string build = dir / "build";
    const std::string prefix = dir / "usr";
    dir.WriteFile("build/guide/index.html", "<title>build</title>");
    dir.WriteFile("usr/share/velloran/guide/index.html", "<title>installed</title>");
    std::filesystem::create_directories(prefix + "/bin");
    // a folder or a missing file under the name is no guide
    std::filesystem::create_directories(dir / "odd/guide/index.html");
    std::filesystem::create_directories(dir / "bare/bin");

    const std::pair<std::string, std::string> cases[] = {
        {build, build + "/guide/index.html"},
        {prefix + "/bin", prefix + "/share/velloran/guide/index.html"},
        {dir / "odd", ""},
        {dir / "bare/bin", ""},
        {"", ""},
    };
    for (const auto& [exeFolder, expected] : cases)
        EXPECT_EQ(FindGuideIndex(exeFolder), expected) << exeFolder;

    // the copy beside the program wins, so that a build tree shows its own guide
    dir.WriteFile("usr/bin/guide/index.html", "<title>beside</title>");
    EXPECT_EQ(FindGuideIndex(prefix + "/bin"), prefix + "/bin/guide/index.html");
}

} // namespace
} // namespace vl
