#include "app/RunMode.h"

#include "app/Paths.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

TEST(RunMode, DesignerNameInAnyCaseStartsTheDesigner) {
    for (const char* name :
         {"velloran", "Velloran.exe", "VELLORAN.EXE", "vElLoRaN", "\\Velloran.exe"})
        EXPECT_EQ(ChooseRunMode(name), TRunMode::Designer) << name;
}

TEST(RunMode, AnyOtherNameStartsThePlayer) {
    for (const char* name : {"menu.exe", "velloran2", "velloran.exe.bak", "", "Velloran.ex"})
        EXPECT_EQ(ChooseRunMode(name), TRunMode::Player) << name;
}

TEST(RunMode, PathParts) {
    const struct {
        const char* Path;
        const char* Folder;
        const char* Name;
    } cases[] = {
        {"/opt/velloran/bin/velloran", "/opt/velloran/bin", "velloran"},
        {"/velloran", "/", "velloran"},
        {"velloran", "", "velloran"},
        {"/media/cdrom/", "/media/cdrom", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOf(c.Path), c.Folder) << c.Path;
        EXPECT_EQ(FileNameOf(c.Path), c.Name) << c.Path;
    }
    EXPECT_EQ(JoinPath("/opt/bin", "Velloran.ini"), "/opt/bin/Velloran.ini");
    EXPECT_EQ(JoinPath("/", "Velloran.ini"), "/Velloran.ini");
    EXPECT_EQ(JoinPath("", "Velloran.ini"), "Velloran.ini");
}

} // namespace
} // namespace vl
