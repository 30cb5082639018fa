#include "objects/aatext/TextLabels.h"

#include "support/Environment.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace vl {
namespace {

TEST(TagNames, UpperCaseKeepsEveryPosition) {
    struct Case {
        std::u16string in, out;
    };
    const Case cases[] = {
        {u"Title1 <b>", u"TITLE1 <B>"},
        {u"\u00fcberschrift \u00ff \u00f7", u"\u00dcBERSCHRIFT \u0178 \u00f7"},
        {u"\u0105\u0142\u017c\u017e", u"\u0104\u0141\u017b\u017d"}, // ą ł ż ž
        {u"\u03b1\u03c2\u03ac", u"\u0391\u03a3\u0386"},             // α ς ά
        {u"\u0436\u0451", u"\u0416\u0401"},                         // ж ё
        {u"\u4e2d\u6587", u"\u4e2d\u6587"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TagUpperCase(k.in), k.out);
    EXPECT_TRUE(SameTagName(u"title1", u"TITLE1"));
    EXPECT_FALSE(SameTagName(u"title", u"title1"));
}

TEST(FontLabels, AddItemSetsTheFontAndShadowAndRefusesATakenName) {
    TFontLabels fonts;
    int changes = 0;
    fonts.SetOnChanged([&] { ++changes; });
    TFontLabel* item =
        fonts.AddItem(u"Title1", u"Arial", 20, 0x0000FF, fsBold | fsItalic, true, -3, 4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(item->Name(), u"Title1");
    EXPECT_EQ(item->Font().Name, u"Arial");
    EXPECT_EQ(item->Font().Size, 20);
    EXPECT_EQ(item->Font().Color, 0x0000FFu);
    EXPECT_EQ(item->Font().Style, fsBold | fsItalic);
    EXPECT_TRUE(item->Effect().Shadow().Enabled());
    EXPECT_EQ(item->Effect().Shadow().OffsetX(), -3);
    EXPECT_EQ(item->Effect().Shadow().OffsetY(), 4);
    EXPECT_EQ(fonts.AddItem(u"TITLE1", u"Tahoma", 8, 0, 0, false, 0, 0), nullptr);
    EXPECT_EQ(fonts.Count(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(fonts.IndexOf(u"title1"), 0);
    EXPECT_EQ(fonts.IndexOf(u"Title2"), -1);
}

TEST(FontLabels, ItemChangesReachTheCollection) {
    TFontLabels fonts;
    TFontLabel* item = fonts.AddItem(u"a", u"Arial", 10, 0, 0, false, 0, 0);
    int changes = 0;
    fonts.SetOnChanged([&] { ++changes; });
    TFont font = item->Font();
    font.Size = 30;
    item->SetFont(font);
    item->SetFont(font);
    item->Effect().SetAlpha(50);
    item->Effect().Gradual().SetEnabled(true);
    item->SetName(u"b");
    EXPECT_EQ(changes, 4);
    fonts.Delete(0);
    EXPECT_EQ(changes, 5);
    fonts.Clear(); // nothing left: no change
    EXPECT_EQ(changes, 5);
}

// The rename rule, the same for both collections.
template <class TCollection> void CheckRenameRule(TCollection& labels) {
    auto& first = labels.Add();
    auto& second = labels.Add();
    first.SetName(u"Title");
    second.SetName(u"Body");
    EXPECT_THROW(second.SetName(u"tITLE"), EDuplicateString);
    EXPECT_EQ(second.Name(), u"Body") << "the old name stays";
    try {
        second.SetName(u"Title");
    } catch (const EAAError& e) {
        EXPECT_STREQ(e.what(), "Duplicate string!");
    }
    second.SetName(u"BODY"); // its own name in another case
    EXPECT_EQ(second.Name(), u"BODY");
    first.SetName(u"");
    second.SetName(u""); // empty names never clash
    EXPECT_EQ(second.Name(), u"");
    second.SetName(u"Title"); // free again
    EXPECT_EQ(second.Name(), u"Title");
}

TEST(FontLabels, RenamingToATakenNameFails) {
    TFontLabels fonts;
    CheckRenameRule(fonts);
}

TEST(UserLabels, RenamingToATakenNameFails) {
    TUserLabels labels(u"", u"");
    CheckRenameRule(labels);
}

TEST(FontLabels, CheckTakesTheFirstTagOfEachNameInAnyCase) {
    struct Case {
        const char* name;
        std::u16string in, out;
        int size;    // of the font after the check; 8 when untouched
        int alpha;   // of the effect
        bool shadow; // of the effect
    };
    const Case cases[] = {
        {"exact", u"<Title1>Big", u"Big", 20, 100, true},
        {"other case", u"A <title1>big one", u"A big one", 20, 100, true},
        {"first occurrence only", u"<TITLE1>x<Title1>", u"x<Title1>", 20, 100, true},
        {"unknown tag stays", u"<Title9>plain", u"<Title9>plain", 8, 100, false},
        {"not a tag", u"Title1 <Title1", u"Title1 <Title1", 8, 100, false},
        {"later item wins", u"<Small><Title1>both", u"both", 6, 30, false},
        {"later item wins whatever the order in the line", u"<Title1><Small>both", u"both", 6, 30,
         false},
    };
    TFontLabels fonts;
    fonts.AddItem(u"Title1", u"Arial", 20, 0x0000FF, fsBold, true, 2, 2);
    fonts.AddItem(u"Small", u"Verdana", 6, 0x00FF00, 0, false, 0, 0);
    fonts.Items(1).Effect().SetAlpha(30);
    for (const Case& k : cases) {
        std::u16string text = k.in;
        TFont font;
        TAAEffect effect;
        fonts.Check(text, &font, &effect);
        EXPECT_EQ(text, k.out) << k.name;
        EXPECT_EQ(font.Size, k.size) << k.name;
        EXPECT_EQ(effect.Alpha(), k.alpha) << k.name;
        EXPECT_EQ(effect.Shadow().Enabled(), k.shadow) << k.name;
    }
}

TEST(FontLabels, CheckWithoutFontOrEffectOnlyDeletesTheTag) {
    TFontLabels fonts;
    fonts.AddItem(u"T", u"Arial", 20, 0, 0, false, 0, 0);
    std::u16string text = u"a<t>b";
    fonts.Check(text, nullptr, nullptr);
    EXPECT_EQ(text, u"ab");
}

TEST(UserLabels, StylesAndTheirTexts) {
    TUserLabels labels(u"Ada Lovelace", u"Analytical Engines");
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2; // March
    when.tm_mday = 7;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_sec = 9;
    labels.SetClock([&] { return when; });
    labels.SetTimeLocale("C");
    SetApplicationTitle(u"Menu Title");
    struct Case {
        TLabelStyle style;
        std::u16string text;
    };
    const Case cases[] = {
        {lsLeftJustify, u""},
        {lsCenter, u""},
        {lsRightJustify, u""},
        {lsRegOwner, u"Ada Lovelace"},
        {lsRegOrganization, u"Analytical Engines"},
        {lsAppTitle, u"Menu Title"},
        {lsDate, u"03/07/24"}, // the C locale's %m/%d/%y
        {lsTime, u"14:05:09"}, // and %H:%M:%S
        {lsCustom, u"typed"},
    };
    for (const Case& k : cases) {
        TUserLabel* label =
            labels.AddItem(u"L" + std::u16string(1, char16_t(u'0' + k.style)), u"typed", k.style);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), k.text) << int(k.style);
        EXPECT_EQ(label->TextStored(), k.style == lsCustom);
    }
    SetApplicationTitle(u"");
}

TEST(UserLabels, TextIsSettableOnlyWithTheCustomStyle) {
    TUserLabels labels(u"", u"");
    TUserLabel& label = labels.Add();
    label.SetStyle(lsAppTitle);
    label.SetText(u"ignored");
    label.SetStyle(lsCustom);
    EXPECT_EQ(label.Text(), u"");
    label.SetText(u"kept");
    EXPECT_EQ(label.Text(), u"kept");
}

TEST(UserLabels, OnGetTextMayReplaceTheText) {
    TUserLabels labels(u"Owner", u"");
    TUserLabel* label = labels.AddItem(u"who", u"", lsRegOwner);
    label->SetOnGetText(
        [](TUserLabel& sender, std::u16string& text) { text = sender.Name() + u"=" + text; });
    EXPECT_EQ(label->Text(), u"who=Owner");
}

TEST(UserLabels, CheckAlignsOrInsertsAtTheTag) {
    TUserLabels labels(u"Ada", u"");
    labels.AddItem(u"Center", u"", lsCenter);
    labels.AddItem(u"Right", u"", lsRightJustify);
    labels.AddItem(u"Left", u"", lsLeftJustify);
    labels.AddItem(u"Owner", u"", lsRegOwner);
    labels.AddItem(u"Sig", u"-- <owner>", lsCustom);
    struct Case {
        const char* name;
        std::u16string in, out;
        TAlignment align;
    };
    const Case cases[] = {
        {"centre", u"<center>Hello", u"Hello", taCenter},
        {"right then left: the later item wins", u"<Right>x<LEFT>", u"x", taLeftJustify},
        {"insert", u"By <Owner>.", u"By Ada.", taRightJustify},
        {"first occurrence only", u"<owner>/<owner>", u"Ada/<owner>", taRightJustify},
        {"unknown tag stays", u"<Nobody>", u"<Nobody>", taRightJustify},
        // an inserted text is searched by the items after it, not before
        {"inserted tag", u"<Sig>", u"-- <owner>", taRightJustify},
    };
    for (const Case& k : cases) {
        std::u16string text = k.in;
        TAlignment align = taRightJustify;
        labels.Check(text, align);
        EXPECT_EQ(text, k.out) << k.name;
        EXPECT_EQ(align, k.align) << k.name;
    }
}

TEST(UserLabels, ChangesReachTheCollection) {
    TUserLabels labels(u"", u"");
    int changes = 0;
    labels.SetOnChanged([&] { ++changes; });
    TUserLabel* label = labels.AddItem(u"a", u"x", lsCustom);
    EXPECT_EQ(labels.AddItem(u"A", u"y", lsCustom), nullptr);
    label->SetText(u"y");
    label->SetStyle(lsDate);
    label->SetStyle(lsDate);
    label->SetStyle(TLabelStyle(40));
    EXPECT_EQ(label->Style(), lsCustom);
    EXPECT_EQ(changes, 4);
}

TEST(UserLabels, OwnerNameFromTheAccount) {
    struct Case {
        std::string gecos, login;
        std::u16string owner;
    };
    const Case cases[] = {
        {"Ada Lovelace,Room 1,555,", "ada", u"Ada Lovelace"},
        {"", "ada", u"ada"},
        {",,,", "ada", u"ada"},
        {"  ", "ada", u"ada"},
        {"& Byron", "ada", u"Ada Byron"},
        {"J\xc3\xbcrgen", "j", u"J\u00fcrgen"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(OwnerFromPasswd(k.gecos, k.login), k.owner) << k.gecos;
    EXPECT_FALSE(RegisteredOwnerName().empty()) << "at least the login name";
}

TEST(UserLabels, OrganizationComesFromTheEnvironment) {
    const char* saved = std::getenv("ORGANIZATION");
    std::string keep = saved ? saved : "";
    test::SetEnvironment("ORGANIZATION", "Example Works");
    EXPECT_EQ(RegisteredOrganizationName(), u"Example Works");
    EXPECT_EQ(TUserLabels().RegOrganization(), u"Example Works");
    test::ClearEnvironment("ORGANIZATION");
    EXPECT_EQ(RegisteredOrganizationName(), u"");
    if (saved) test::SetEnvironment("ORGANIZATION", keep.c_str());
}

TEST(UserLabels, DateAndTimeOfAnUnknownLocaleFallBackToC) {
    std::tm when{};
    when.tm_year = 99;
    when.tm_mon = 11;
    when.tm_mday = 31;
    when.tm_hour = 23;
    when.tm_min = 59;
    when.tm_sec = 58;
    EXPECT_EQ(LocaleDateText(when, "xx_NOWHERE.UTF-8"), u"12/31/99");
    EXPECT_EQ(LocaleTimeText(when, "xx_NOWHERE.UTF-8"), u"23:59:58");
    // the user's own locale gives some text as well
    EXPECT_FALSE(LocaleDateText(when, "").empty());
}

} // namespace
} // namespace vl
