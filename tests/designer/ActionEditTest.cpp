#include "designer/actions/ActionEdit.h"

#include "model/ClipboardBlock.h"
#include "model/Utf16.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

// A list of n OpenRunFile actions named "a0", "a1", ...; the second carries a nested list.
TAuActions Sample(int n) {
    TAuActions list;
    for (int i = 0; i < n; ++i) {
        TAuAction& a = list.Add();
        InitAction(a);
        a.Param1 = u"a" + std::u16string(1, char16_t(u'0' + i));
        if (i == 1) a.Actions1.Add().Param1 = u"nested";
    }
    return list;
}

std::vector<std::u16string> Names(TActionListEdit& edit) {
    std::vector<std::u16string> names;
    for (size_t i = 0; i < edit.Count(); ++i)
        names.push_back(edit.At(i).Param1);
    return names;
}

TEST(ActionCommands, NamesIconsAndTheReverseLookUp) {
    for (int c = 0; c < kCommandCount; ++c) {
        EXPECT_EQ(GetCommandType(GetCommandName(c)), c);
        EXPECT_GE(GetActionImageIndex(c), 0);
    }
    EXPECT_EQ(GetCommandName(ctBrowse), u"BrowseCD");
    EXPECT_EQ(GetCommandName(ctGoToPage), u"GotoForm");
    EXPECT_EQ(GetCommandName(kCommandCount), u"");
    EXPECT_EQ(GetActionImageIndex(-1), -1);
    EXPECT_EQ(GetCommandType(u"gotoform"), ctOpenRunFile); // case counts
}

TEST(ActionCommands, AProjectListOffersNoFormCommands) {
    const auto project = OfferedCommands(true), other = OfferedCommands(false);
    EXPECT_EQ(project.size(), 13u);
    EXPECT_EQ(other.size(), 17u);
    for (TCommandType c : {ctGoToPage, ctClosePage, ctSetObjectText, ctSetObjectImage}) {
        EXPECT_EQ(std::count(project.begin(), project.end(), c), 0) << int(c);
        EXPECT_EQ(std::count(other.begin(), other.end(), c), 1) << int(c);
    }
    EXPECT_TRUE(std::equal(project.begin(), project.end(), other.begin()));
}

TEST(ActionCommands, FieldsAndSettingsFollowTheCommand) {
    struct TCase {
        TCommandType Command;
        TFieldInput Row2, Row3;
        bool Row4, Check;
        const char16_t* Label2;
        const char16_t* Settings; // of an action with Param1 "p1", Param2 "p2"
    };
    const TCase cases[] = {
        {ctOpenRunFile, fiText, fiText, true, false, u"File Name:", u"p1"},
        {ctVisitWebsite, fiText, fiNone, false, false, u"Website URL:", u"p1"},
        {ctBrowse, fiText, fiNone, false, false, u"Folder Name:", u"p1"},
        {ctExit, fiNone, fiNone, false, false, u"File Name:", u""},
        {ctPlayBackMusic, fiText, fiNone, false, true, u"File Name:", u"p1"},
        {ctClosePage, fiNone, fiNone, false, false, u"File Name:", u""},
        {ctShowPageModal, fiForms, fiCloseAfter, false, true, u"Form Name:", u"p1"},
        {ctGoToPage, fiForms, fiNone, false, false, u"Form Name:", u"p1"},
        {ctSetObjectText, fiText, fiTextObjects, false, false, u"Text:", u"p2"},
        {ctSetObjectImage, fiPicture, fiImageObjects, false, false, u"Image:", u"p2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ToUtf8(GetCommandName(c.Command)));
        const TActionFields f = FieldsOf(c.Command);
        EXPECT_EQ(f.Row2, c.Row2);
        EXPECT_EQ(f.Row3, c.Row3);
        EXPECT_EQ(f.Row4, c.Row4);
        EXPECT_EQ(f.Check, c.Check);
        EXPECT_EQ(f.Label2, c.Label2);
        TAuAction a;
        a.Command = c.Command;
        a.Param1 = u"p1";
        a.Param2 = u"p2";
        EXPECT_EQ(SettingsText(a), c.Settings);
    }
    EXPECT_EQ(FieldsOf(ctPlaySound).CheckCaption, u"Loop");
    EXPECT_EQ(FieldsOf(ctShowPage).Label3, u"Close after (ms):");
}

TEST(ActionCommands, NestedListsOnlyWhereTheCommandRunsThem) {
    TAuAction a;
    a.Command = ctShowMessage;
    for (int32_t kind : {0, 1, 2, 3, 4, 9}) {
        a.OptionInt = kind;
        const bool question = kind == 3 || kind == 4;
        EXPECT_EQ(RunsNestedList(a, 0), question) << kind;
        EXPECT_EQ(RunsNestedList(a, 1), question) << kind;
    }
    EXPECT_EQ(FieldsOf(ctShowMessage).Nested.size(), 2u);
    a.Command = ctShowPageModal;
    EXPECT_TRUE(RunsNestedList(a, 0));
    EXPECT_FALSE(RunsNestedList(a, 1));
    a.Command = ctShowPage;
    EXPECT_FALSE(RunsNestedList(a, 0));
    EXPECT_TRUE(FieldsOf(ctShowPage).Nested.empty());
}

TEST(ActionCommands, CloseAfterShowsAndStores) {
    EXPECT_EQ(CloseAfterIndex(5), 0);
    EXPECT_EQ(CloseAfterIndex(-3), 0);
    EXPECT_EQ(CloseAfterIndex(1000), 3);
    EXPECT_EQ(CloseAfterIndex(300000), 18);
    EXPECT_EQ(CloseAfterIndex(2500), -1);
    int32_t value = 2500;
    ApplyCloseAfter(u"abc", value);
    EXPECT_EQ(value, 2500);
    ApplyCloseAfter(u"", value);
    EXPECT_EQ(value, 2500);
    ApplyCloseAfter(u"99999999999", value);
    EXPECT_EQ(value, 2500);
    ApplyCloseAfter(u"Never", value);
    EXPECT_EQ(value, 1);
    ApplyCloseAfter(u"7000", value);
    EXPECT_EQ(value, 7000);
}

TEST(ActionCommands, ALongTextStaysOutOfTheTextBox) {
    TAuAction a;
    a.Command = ctSetObjectText;
    a.Param1.assign(kLongTextSize - 1, u'x');
    EXPECT_EQ(Row2Text(a).size(), kLongTextSize - 1);
    a.Param1 += u'x';
    EXPECT_EQ(Row2Text(a), u"");
    a.Param2 = u"Label1";
    EXPECT_EQ(SettingsText(a), u"Label1");
}

TEST(ActionListEdit, OkWritesOnlyAfterAChange) {
    TAuActions list = Sample(3);
    TActionListEdit edit;
    edit.Open(list, false);
    edit.At(0).Param1 = u"edited without a change mark";
    EXPECT_FALSE(edit.Close(true, list));
    EXPECT_EQ(list.Actions[0].Param1, u"a0");

    edit.Open(list, false);
    EXPECT_TRUE(edit.Move(0, 2));
    EXPECT_FALSE(edit.Close(false, list)); // Cancel
    EXPECT_EQ(list.Actions[0].Param1, u"a0");

    edit.Open(list, false);
    EXPECT_TRUE(edit.Move(0, 2));
    EXPECT_TRUE(edit.Close(true, list));
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.Actions[2].Param1, u"a0");
    // the nested list rode along untouched
    ASSERT_EQ(list.Actions[0].Param1, u"a1");
    ASSERT_EQ(list.Actions[0].Actions1.Count(), 1u);
    EXPECT_EQ(list.Actions[0].Actions1.Actions[0].Param1, u"nested");
}

TEST(ActionListEdit, AddDeleteClearAndMoveAtTheEnds) {
    TAuActions list = Sample(3);
    TActionListEdit edit;
    edit.Open(list, false);
    EXPECT_FALSE(edit.Move(0, 0));
    EXPECT_FALSE(edit.Move(2, 3)); // Down on the last row
    EXPECT_FALSE(edit.Changed());
    const size_t added = edit.Add();
    EXPECT_EQ(added, 3u);
    EXPECT_EQ(edit.At(added).Command, ctOpenRunFile);
    EXPECT_EQ(edit.At(added).OptionInt, 1);
    EXPECT_TRUE(edit.Delete({3, 0, 0, 99}));
    EXPECT_EQ(Names(edit), (std::vector<std::u16string>{u"a1", u"a2"}));
    EXPECT_FALSE(edit.Delete({7}));
    EXPECT_TRUE(edit.Clear());
    EXPECT_FALSE(edit.Clear());
    EXPECT_TRUE(edit.Close(true, list));
    EXPECT_TRUE(list.Empty());
}

TEST(ActionListEdit, ACommandChangeStartsAFreshAction) {
    TAuActions list;
    TAuAction& a = list.Add();
    a.Param1 = u"setup.exe";
    a.Param2 = u"/s";
    a.Param3 = u"bin";
    a.OptionBool = true;
    a.OptionInt = 2500;
    a.Actions2.Add();
    TActionListEdit edit;
    edit.Open(list, false);
    edit.SetCommand(0, ctVisitWebsite);
    const TAuAction& b = edit.At(0);
    EXPECT_EQ(b.Command, ctVisitWebsite);
    EXPECT_TRUE(b.Param1.empty() && b.Param2.empty() && b.Param3.empty());
    EXPECT_FALSE(b.OptionBool);
    EXPECT_EQ(b.OptionInt, 1);
    EXPECT_TRUE(b.Actions2.Empty());
    edit.SetCommand(0, ctSetObjectImage);
    ASSERT_TRUE(edit.At(0).Picture);
    EXPECT_TRUE(edit.At(0).Picture->Empty());
    EXPECT_TRUE(edit.Changed());
}

TEST(ActionListEdit, CopiedRowsPasteIntoAnotherListInTheirOrder) {
    TAuActions five = Sample(5);
    TActionListEdit from;
    from.Open(five, false);
    const std::vector<uint8_t> block = from.Copy({3, 1, 4});
    ASSERT_FALSE(block.empty());
    EXPECT_FALSE(from.Changed());

    TAuActions other = Sample(1);
    TActionListEdit to;
    to.Open(other, true);
    EXPECT_EQ(to.Paste(block), 3u);
    EXPECT_EQ(Names(to), (std::vector<std::u16string>{u"a0", u"a1", u"a3", u"a4"}));
    EXPECT_EQ(to.At(1).Actions1.Count(), 1u);
    EXPECT_TRUE(to.Close(true, other));
    EXPECT_EQ(other.Count(), 4u);
}

TEST(ActionListEdit, ADamagedPasteKeepsTheRowsBeforeTheDamage) {
    test::TRecordingMessages messages;
    TAuActions three = Sample(3);
    TActionListEdit edit;
    edit.Open(three, false);
    std::vector<uint8_t> block = edit.Copy({0, 1, 2});
    TMemoryStream payload;
    ASSERT_TRUE(ReadClipboardBlock(block, payload));
    // cut into the third action
    std::vector<uint8_t> cut(payload.Bytes().begin(), payload.Bytes().end() - 3);
    const std::vector<uint8_t> damaged = MakeClipboardBlock(TMemoryStream(cut));

    TActionListEdit target;
    TAuActions empty;
    target.Open(empty, false);
    EXPECT_EQ(target.Paste(damaged), 2u);
    EXPECT_TRUE(target.Changed());
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{9, 0, 0, 0, 1},
          std::vector<uint8_t>{0, 0, 0, 0},
          MakeClipboardBlock(TMemoryStream({0xFF, 0xFF, 0xFF, 0x7F}))})
        EXPECT_EQ(target.Paste(bad), 0u);
    EXPECT_EQ(target.Count(), 2u);
}

} // namespace
} // namespace vl
