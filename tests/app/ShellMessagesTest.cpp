#include "app/ShellMessages.h"

#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

TEST(ShellMessages, TextOfEachResult) {
    const struct {
        int Result;
        std::u16string Text;
    } cases[] = {
        {0, u"The operating system is out of memory or resources."},
        {2, u"The specified file was not found."},
        {3, u"The specified path was not found."},
        {5, u"The operating system denied access to the specified file."},
        {8, u"There was not enough memory to complete the operation."},
        {11, u"The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
        {26, u"A sharing violation occurred."},
        {27, u"The filename association is incomplete or invalid."},
        {28, u"The DDE transaction could not be completed because the request timed out."},
        {29, u"The DDE transaction failed."},
        {30, u"The DDE transaction could not be completed because other DDE transactions were "
             u"being processed."},
        {31, u"There is no application associated with the given filename extension."},
        {32, u"The specified dynamic-link library was not found."},
        {1, u"Operation Error"},
        {4, u"Operation Error"},
        {25, u"Operation Error"},
        {-1, u"Operation Error"},
        {33, u""},
        {42, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellExecuteErrorText(c.Result), c.Text) << c.Result;
}

TEST(ShellMessages, FailureShownOnceAsError) {
    test::TRecordingMessages messages;
    ShowShellExecuteError(messages, seNoAssociation);
    ShowShellExecuteError(messages, 33);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text,
              "There is no application associated with the given filename extension.");
    EXPECT_EQ(messages.Messages[0].Caption, "Error");
    EXPECT_EQ(messages.Messages[0].Icon, TMsgIcon::Error);
    EXPECT_EQ(messages.Messages[0].Buttons, TMsgButtons::Ok);
}

} // namespace
} // namespace vl
