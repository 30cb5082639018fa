#include "objects/media/SlideShowList.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vl {
namespace {

// Paths are UTF-8 on both systems; a folder or file named outside ASCII must list like any other.
std::filesystem::path Native(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

TEST(SlideShowList, OnlyPictureFilesInAnyCase) {
    test::TTempDir dir;
    for (const std::string folder : {"plain", "Fotos \u00e4\u20ac"}) {
        const std::string path = dir.Path() + "/" + folder;
        std::filesystem::create_directory(Native(path));
        for (const char* name :
             {"A.JPG", "b.txt", "c.Png", "d.jpeg.bak", "e.Tiff", "\u00e9t\u00e9.gif"})
            std::ofstream(Native(path + "/" + name)) << "x";
        std::filesystem::create_directory(Native(path + "/folder.png"));
        auto files = ListSlideFiles(path);
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::u16string>{u"A.JPG", u"c.Png", u"e.Tiff",
                                                      u"\u00e9t\u00e9.gif"}))
            << folder;
    }
    EXPECT_TRUE(ListSlideFiles(dir.Path() + "/missing").empty());
}

TEST(SlideShowList, NavigationFollowsTheLoopRules) {
    TSlideNavigation nav;
    nav.FileList = {u"1", u"2", u"3"};
    nav.FolderPath = "/pics";
    struct Case {
        int Index;
        bool Loop;
        int First, Last, Prior, Next;
    };
    const Case cases[] = {
        {-1, false, 0, 2, 2, 0},  // nothing shown yet: prior goes to the last even without loop
        {0, false, -1, 2, -1, 1}, // at the first: no way back without loop
        {0, true, -1, 2, 2, 1},   {2, false, 0, -1, 1, -1}, // at the last: stays without loop
        {2, true, 0, -1, 1, 0},   {1, false, 0, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index * 10 + c.Loop);
        nav.Index = c.Index;
        nav.Loop = c.Loop;
        EXPECT_EQ(nav.First(), c.First);
        EXPECT_EQ(nav.Last(), c.Last);
        EXPECT_EQ(nav.Prior(), c.Prior);
        EXPECT_EQ(nav.Next(), c.Next);
    }
    nav.FolderPath.clear();
    nav.Index = -1;
    EXPECT_EQ(nav.Next(), -1);
    EXPECT_EQ(nav.PathOf(1), "/2");
}

} // namespace
} // namespace vl
