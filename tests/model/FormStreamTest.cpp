/*
 * Tests a form's stream. A sample form round-trips byte for byte, and a new form stores empty menu
 * and panel lists. Truncated input fails with exactly one recorded message. The page-switch load
 * (ReadFormStream with true) keeps the window's own fields and takes the rest from the stream.
 * TFieldBytes is handed to TFormState::Fields in place of a writer: it encodes each field alone
 * into its own stream, so that two forms can be compared field by field by name.
 */
#include "model/FormStream.h"

#include "model/RecordStream.h"
#include "support/Bytes.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vl {
namespace {

using test::Bytes;
using test::Encode;

// Encoding, reading and re-encoding yields equal bytes only if the reader takes every field the
// writer stores. Remaining() == 0 shows that nothing is left unread.
TEST(FormStream, SampleFormRoundTripsByteForByte) {
    TFormState form;
    test::BuildSampleForm(form, 3);
    Bytes first = Encode(WriteFormStream, form);
    TMemoryStream s(first);
    TFormState back;
    ASSERT_TRUE(ReadFormStream(s, back, false));
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(Encode(WriteFormStream, back), first);
    EXPECT_EQ(back.Caption, u"Form 3");
    ASSERT_EQ(back.MenuItems.size(), 1u);
    EXPECT_EQ(VisibleActionText(back.MenuItems[0]->Items[0]->Hint), u"Leave the menu");
    EXPECT_EQ(back.StatusPanels.size(), 2u);
    EXPECT_EQ(back.FormAlpha, 50);
}

TEST(FormStream, NewFormWritesZeroMenuAndPanelCounts) {
    TFormState form;
    form.InitForm(u"Form1");
    Bytes bytes = Encode(WriteFormStream, form);
    TMemoryStream s(bytes);
    TFormState back;
    // A stale panel placed there before reading shows that the reader replaces the list rather
    // than appending to it.
    back.StatusPanels.push_back({});
    ASSERT_TRUE(ReadFormStream(s, back, false));
    EXPECT_TRUE(back.MenuItems.empty());
    EXPECT_TRUE(back.StatusPanels.empty()); // the status bar is hidden without panels
    EXPECT_EQ(back.Width, 696);
    EXPECT_EQ(back.Height, 480);
    EXPECT_EQ(back.PanelObject.Align, alClient);
    auto& panel = std::get<TPanelRecord>(back.PanelObject.KindRecord);
    EXPECT_EQ(panel.Background.Border, pbbNone);
    EXPECT_EQ(panel.Background.Caption, u"");
}

TEST(FormStream, PageSwitchKeepsTheWindowAndTakesTheContent) {
    TFormState first;
    test::BuildSampleForm(first, 1);
    TFormState second;
    test::BuildSampleForm(second, 2);
    // The page is changed in window fields (menu, width, fade, alpha, border, close actions) and
    // in content, so that each check below tells which side the value came from.
    second.MenuItems.clear();
    second.Width = 320;
    second.FormFade = true;
    second.FormAlpha = 90;
    second.BorderStyle = 0;
    second.OnCloseActions.Release();
    second.StatusPanels.resize(1);
    Bytes page = Encode(WriteFormStream, second);

    // The window starts as sample 1, so its kept fields must still equal those of first.
    TFormState window;
    test::BuildSampleForm(window, 1);
    TMemoryStream s(page);
    ASSERT_TRUE(ReadFormStream(s, window, true));
    // kept
    EXPECT_EQ(window.MenuItems.size(), 1u);
    EXPECT_EQ(window.Width, first.Width);
    EXPECT_EQ(window.FormAlpha, first.FormAlpha);
    EXPECT_EQ(window.FormFade, first.FormFade);
    EXPECT_EQ(window.BorderStyle, first.BorderStyle);
    EXPECT_EQ(window.OnCloseActions.Count(), first.OnCloseActions.Count());
    EXPECT_EQ(window.TransparentColor, first.TransparentColor);
    // taken
    EXPECT_EQ(window.Caption, u"Form 2");
    EXPECT_EQ(window.StatusPanels.size(), 1u);
    EXPECT_EQ(window.OnShowActions.Actions[0].Param1, second.OnShowActions.Actions[0].Param1);
    EXPECT_EQ(window.PanelObject.Objects.size(), second.PanelObject.Objects.size());
    EXPECT_EQ(window.FormPosition, second.FormPosition);
}

// Each field of a form's list with the bytes the stream writer gives it, by name.
class TFieldBytes {
public:
    // Field name to that field's encoded bytes; a repeated name keeps only its last bytes.
    std::map<std::string, Bytes> Of;

    // Each method has the name and arguments of the TFieldWriter method it forwards to, so that
    // form.Fields(fields) can call it as it would the writer. The lambda captures by reference,
    // which is safe because Keep calls it at once.
    template <class... A> void Bool(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Bool(n, a...); });
    }
    template <class... A> void Enum(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Enum(n, a...); });
    }
    template <class... A> void Set(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Set(n, a...); });
    }
    template <class... A> void Int32(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Int32(n, a...); });
    }
    template <class... A> void Color(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Color(n, a...); });
    }
    template <class... A> void String(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.String(n, a...); });
    }
    template <class... A> void Font(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Font(n, a...); });
    }
    template <class... A> void Picture(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Picture(n, a...); });
    }
    template <class... A> void Actions(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Actions(n, a...); });
    }
    template <class... A> void Menu(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Menu(n, a...); });
    }
    template <class... A> void Records(const char* n, const A&... a) {
        Keep(n, [&](auto& w) { w.Records(n, a...); });
    }

private:
    // A new stream for each field, so that the bytes hold that field alone.
    void Keep(const char* name, const std::function<void(TFieldWriter&)>& write) {
        TMemoryStream s;
        TFieldWriter writer(s);
        write(writer);
        Of[name] = s.Bytes();
    }
};

std::map<std::string, Bytes> FieldBytes(TFormState& form) {
    TFieldBytes fields;
    form.Fields(fields);
    return fields.Of;
}

TEST(FormStream, PageSwitchReadsPastExactlyTheWindowFields) {
    // The fields a page switch must leave as the window had them; every other field must come from
    // the page.
    const std::set<std::string> kept = {
        "BorderIcons",           "BorderStyle",    "FormStyle", "TransparentColor",
        "TransparentColorValue", "FormAlpha",      "FormFade",  "FormFadeInStep",
        "FormFadeOutStep",       "OnCloseActions", "MenuItems", "FormPositionX",
        "FormPositionY",         "Width",          "Height"};
    TFormState window;
    test::BuildSampleForm(window, 1);
    TFormState page;
    test::BuildSampleForm(page, 2);
    // Every field of the page is set to differ from sample 1; the loop below asserts this, since
    // an equal field could not show which side it came from.
    page.BorderIcons = biSystemMenu;
    page.BorderStyle = 0;
    page.FormPositionType = fptDesktop;
    page.FormPositionMargin = 3;
    page.FormPosition = fpTop;
    page.FormWindowState = 0;
    page.FormStyle = 0;
    page.TransparentColor = false;
    page.TransparentColorValue = 0x00FF00;
    page.FormAlpha = 90;
    page.FormFade = true;
    page.FormFadeInStep = 2;
    page.FormFadeOutStep = 3;
    page.MenuItems.clear();
    page.StatusBarHeight = 30;
    page.StatusPanels.resize(1);
    page.FormPositionX = 5;
    page.FormPositionY = 6;
    page.Width = 320;
    page.Height = 240;
    page.PanelObject.Objects.pop_back();
    auto own = FieldBytes(window);
    auto stored = FieldBytes(page);
    for (const auto& [name, bytes] : own)
        ASSERT_NE(bytes, stored[name]) << name;

    Bytes body = Encode(WriteFormStream, page);
    TMemoryStream s(body);
    ASSERT_TRUE(ReadFormStream(s, window, true));
    // The reader still consumes the bytes of the kept fields, so the whole body is read.
    EXPECT_EQ(s.Remaining(), 0);
    for (const auto& [name, bytes] : FieldBytes(window))
        EXPECT_EQ(bytes, kept.count(name) ? own[name] : stored[name]) << name;
    // The panel's object tree is compared through its own encoding.
    EXPECT_EQ(Encode(WriteObject, window.PanelObject), Encode(WriteObject, page.PanelObject));

    // a normal load takes them all
    TMemoryStream again(body);
    // A normal load over the same window overwrites every field, so re-encoding it gives back the
    // page's bytes.
    ASSERT_TRUE(ReadFormStream(again, window, false));
    EXPECT_EQ(Encode(WriteFormStream, window), body);
}

TEST(FormStream, MenuItemWithoutImageStoresAnEmptyKind) {
    TFormState form;
    auto item = std::make_unique<TMenuItemData>();
    item->Caption = u"A";
    form.MenuItems.push_back(std::move(item));
    Bytes bytes = Encode(WriteFormStream, form);
    TMemoryStream s(bytes);
    TFormState back;
    ASSERT_TRUE(ReadFormStream(s, back, false));
    ASSERT_EQ(back.MenuItems.size(), 1u);
    EXPECT_TRUE(back.MenuItems[0]->Bitmap.Empty());
}

TEST(FormStream, TruncatedBodyFailsWithOneReport) {
    TFormState form;
    test::BuildSampleForm(form, 4);
    Bytes bytes = Encode(WriteFormStream, form);
    // Cuts inside the first bytes, at byte 40, at a third and one byte short. Each must fail, and
    // the recorder (active while in scope) must hold one message, not one per nested reader.
    for (size_t cut : {size_t(3), size_t(40), bytes.size() / 3, bytes.size() - 1}) {
        test::TRecordingMessages messages;
        TMemoryStream s(Bytes(bytes.begin(), bytes.begin() + long(cut)));
        TFormState back;
        EXPECT_FALSE(ReadFormStream(s, back, false)) << cut;
        EXPECT_EQ(messages.Messages.size(), 1u) << cut;
    }
}

} // namespace
} // namespace vl
