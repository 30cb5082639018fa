/*
 * Tests the menu and status bar editors and the byte encoding of their list values. Both editors
 * follow Load, edit, then Close. Load copies the stored items into editable nodes or rows.
 * Close(true, ...) writes them back and returns true only when something changed; Close(false,
 * ...) leaves the stored list as it was. Shortcut text and the value encoders are checked for
 * round trips and for refusing bad input.
 */
#include "designer/actions/MenuEdit.h"

#include "designer/actions/EditorLists.h"
#include "designer/actions/StatusBarEdit.h"
#include "model/Utf16.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

std::unique_ptr<TMenuItemData> Item(std::u16string caption, std::u16string hint = {}) {
    auto item = std::make_unique<TMenuItemData>();
    item->Caption = std::move(caption);
    item->Hint = std::move(hint);
    return item;
}

std::vector<std::u16string> Captions(const TMenuNodes& nodes) {
    std::vector<std::u16string> list;
    for (const auto& n : nodes)
        list.push_back(n->Caption);
    return list;
}

// Load strips the & from captions and splits the hint into Name and ClickActions. An edit made
// through a Node pointer is not noticed on its own, so MarkChanged must come before Close will
// write. The written captions stay without &, and the hint is encoded again from the name and
// actions.
TEST(MenuEdit, LoadsNamesAndActionsFromTheHintAndWritesThemBack) {
    TAuActions click;
    click.Add().Command = ctExit;
    std::u16string hint;
    ASSERT_TRUE(EncodeActionText(u"mnuQuit", click, hint));
    TMenuItems menu;
    menu.push_back(Item(u"&File"));
    menu[0]->Items.push_back(Item(u"&Quit", hint));
    menu[0]->Items[0]->ShortCut = TextToShortCut(u"Ctrl+Q");
    menu[0]->Items[0]->Checked = true;

    TMenuEdit edit;
    edit.Load(menu);
    EXPECT_EQ(Captions(edit.Roots()), std::vector<std::u16string>{u"File"});
    TMenuNode* quit = edit.Node({0, 0});
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->Caption, u"Quit");
    EXPECT_EQ(quit->Name, u"mnuQuit");
    ASSERT_EQ(quit->ClickActions.Count(), 1u);
    EXPECT_FALSE(edit.Close(true, menu)); // no change
    EXPECT_EQ(menu[0]->Caption, u"&File");

    edit.Load(menu);
    edit.Node({0})->Caption = u"Datei";
    edit.MarkChanged();
    EXPECT_TRUE(edit.Close(true, menu));
    EXPECT_EQ(menu[0]->Caption, u"Datei");
    const TMenuItemData& written = *menu[0]->Items[0];
    EXPECT_EQ(written.Caption, u"Quit");
    EXPECT_TRUE(written.Checked);
    EXPECT_EQ(ShortCutToText(written.ShortCut), u"Ctrl+Q");
    EXPECT_EQ(VisibleActionText(written.Hint), u"mnuQuit");
    TAuActions back;
    ASSERT_TRUE(DecodeActionText(written.Hint, back));
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(back.Actions[0].Command, ctExit);
}

// When the text after the name fails to decode, the node still gets the name and starts with no
// actions.
TEST(MenuEdit, AHintThatDoesNotDecodeLoadsWithoutActions) {
    test::TRecordingMessages messages;
    TMenuItems menu;
    menu.push_back(Item(u"Open", u"mnuOpen\x0001\x0005\x0007"));
    TMenuEdit edit;
    edit.Load(menu);
    EXPECT_EQ(edit.Node({0})->Name, u"mnuOpen");
    EXPECT_TRUE(edit.Node({0})->ClickActions.Empty());
}

// Names count up per sibling list, so a root's first child is MenuItem1 again, and its caption
// copies the name. Renaming the first root frees MenuItem1, and the next root takes it. AddSub on
// a path with no node returns an empty path.
TEST(MenuEdit, NewNamesAreUniqueAmongSiblings) {
    TMenuEdit edit;
    TMenuItems menu;
    edit.Load(menu);
    EXPECT_EQ(edit.AddRoot(), TMenuPath{0});
    EXPECT_EQ(edit.AddRoot(), TMenuPath{1});
    EXPECT_EQ(edit.AddSub({0}), (TMenuPath{0, 0}));
    EXPECT_EQ(edit.Node({0})->Name, u"MenuItem1");
    EXPECT_EQ(edit.Node({1})->Name, u"MenuItem2");
    EXPECT_EQ(edit.Node({0, 0})->Name, u"MenuItem1");
    EXPECT_EQ(edit.Node({0, 0})->Caption, u"MenuItem1");
    // a gap is filled first
    edit.Node({0})->Name = u"menuitem3";
    EXPECT_EQ(edit.Node(edit.AddRoot())->Name, u"MenuItem1");
    EXPECT_TRUE(edit.AddSub({9}).empty());
}

// The target is read at its place before the move, and the result is the moved node's new path.
// For example, A moved before C gives B, A, C, with A at {1}. A move onto itself or into its own
// subtree returns an empty path and leaves Changed false.
TEST(MenuEdit, DraggingMovesASubtreeBeforeTheTarget) {
    struct TCase {
        TMenuPath Dragged, Target;
        std::vector<std::u16string> Roots; // afterwards
        TMenuPath Result;
    };
    // A (A1, A2), B, C
    const TCase cases[] = {
        {{0}, {2}, {u"B", u"A", u"C"}, {1}},
        {{2}, {0}, {u"C", u"A", u"B"}, {0}},
        {{0, 1}, {1}, {u"A", u"A2", u"B", u"C"}, {1}},
        {{2}, {0, 0}, {u"A", u"B"}, {0, 0}},
        {{0}, {0}, {u"A", u"B", u"C"}, {}},    // onto itself
        {{0}, {0, 1}, {u"A", u"B", u"C"}, {}}, // into its own subtree
    };
    for (const TCase& c : cases) {
        TMenuItems menu;
        for (const char16_t* name : {u"A", u"B", u"C"})
            menu.push_back(Item(name));
        menu[0]->Items.push_back(Item(u"A1"));
        menu[0]->Items.push_back(Item(u"A2"));
        TMenuEdit edit;
        edit.Load(menu);
        EXPECT_EQ(edit.MoveBefore(c.Dragged, c.Target), c.Result);
        EXPECT_EQ(Captions(edit.Roots()), c.Roots);
        EXPECT_EQ(edit.Changed(), !c.Result.empty());
        if (c.Target == TMenuPath{0, 0}) {
            EXPECT_EQ(Captions(edit.Node({0})->Children),
                      (std::vector<std::u16string>{u"C", u"A1", u"A2"}));
        }
    }
}

// With the only root gone, a second Delete at {0} finds nothing. Cancelling returns false and
// keeps both levels of the menu.
TEST(MenuEdit, CancelAfterDeletingLeavesTheMenu) {
    TMenuItems menu;
    menu.push_back(Item(u"A"));
    menu[0]->Items.push_back(Item(u"A1"));
    TMenuEdit edit;
    edit.Load(menu);
    EXPECT_TRUE(edit.Delete({0}));
    EXPECT_FALSE(edit.Delete({0}));
    EXPECT_FALSE(edit.Close(false, menu));
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0]->Items.size(), 1u);
}

TEST(ShortCuts, EveryListedNameConvertsBackToItself) {
    const auto& names = ShortCutNames();
    // Each listed name parses to a nonzero value that prints back as the same name. Parsing
    // ignores case and the order of modifiers. Malformed text, such as a repeated modifier, gives
    // 0.
    EXPECT_EQ(names.size(), 26u + 26u + 48u + 8u);
    for (const std::u16string& name : names) {
        const uint16_t value = TextToShortCut(name);
        EXPECT_NE(value, 0) << ToUtf8(name);
        EXPECT_EQ(ShortCutToText(value), name);
    }
    EXPECT_EQ(TextToShortCut(u"ctrl+alt+x"), TextToShortCut(u"Ctrl+Alt+X"));
    EXPECT_EQ(TextToShortCut(u"Alt+Ctrl+X"), TextToShortCut(u"Ctrl+Alt+X"));
    for (const char16_t* bad : {u"", u"Ctrl+", u"Hyper+A", u"F99", u"Ctrl+Ctrl"})
        EXPECT_EQ(TextToShortCut(bad), 0) << ToUtf8(bad);
    EXPECT_EQ(ShortCutToText(0), u"");
    EXPECT_EQ(ShortCutToText(0x4000 | 0x07), u""); // no name for the key
}

// Alignment is stored as a number and shown as text: 2 reads as Center, and Right is written back
// as 1. Rows are named Panel plus their index, so the added third row is Panel2, written with
// width 100 and alignment 0.
TEST(StatusBarEdit, RowsFromPanelsAndBack) {
    std::vector<TStatusPanelData> panels(2);
    panels[0].Text = u"Ready";
    panels[1].Alignment = 2;
    panels[1].Width = 80;
    TStatusBarEdit edit;
    edit.Load(panels);
    EXPECT_FALSE(edit.Close(true, panels));

    edit.Load(panels);
    ASSERT_EQ(edit.Rows().size(), 2u);
    EXPECT_EQ(edit.Rows()[1].Name, u"Panel1");
    EXPECT_EQ(edit.Rows()[1].Alignment, u"Center");
    const size_t added = edit.Add();
    EXPECT_EQ(edit.Rows()[added].Name, u"Panel2");
    EXPECT_EQ(edit.Rows()[added].Caption, u"Panel2");
    edit.Rows()[0].Alignment = u"Right";
    EXPECT_TRUE(edit.Close(true, panels));
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[0].Alignment, 1);
    EXPECT_EQ(panels[0].Text, u"Ready");
    EXPECT_EQ(panels[1].Width, 80);
    EXPECT_EQ(panels[2].Width, 100);
    EXPECT_EQ(panels[2].Alignment, 0);

    edit.Load(panels);
    EXPECT_TRUE(edit.Clear());
    EXPECT_FALSE(edit.Clear());
    EXPECT_FALSE(edit.Close(false, panels));
    EXPECT_EQ(panels.size(), 3u);
}

// Encoding a decoded value must give the same bytes again. Input one byte short or long is refused
// and leaves each output one element long, as the earlier decode made it. An empty menu encodes to
// no bytes, and no bytes decode to an empty menu.
TEST(EditorLists, ValuesRoundTripAndRefuseDamage) {
    test::TRecordingMessages messages;
    std::vector<TStatusPanelData> panels(1);
    panels[0].Text = u"x";
    TMenuItems menu;
    menu.push_back(Item(u"A"));
    TAuActions actions;
    actions.Add().Param1 = u"a.exe";
    const TListBytes bytes[] = {EncodePanelsValue(panels), EncodeMenuValue(menu),
                                EncodeActionsValue(actions)};
    for (const TListBytes& b : bytes)
        ASSERT_FALSE(b.empty());
    std::vector<TStatusPanelData> p2;
    TMenuItems m2;
    TAuActions a2;
    EXPECT_TRUE(DecodePanelsValue(bytes[0], p2));
    EXPECT_TRUE(DecodeMenuValue(bytes[1], m2));
    EXPECT_TRUE(DecodeActionsValue(bytes[2], a2));
    EXPECT_EQ(EncodePanelsValue(p2), bytes[0]);
    EXPECT_EQ(EncodeMenuValue(m2), bytes[1]);
    EXPECT_EQ(EncodeActionsValue(a2), bytes[2]);
    // a byte short, a byte long: nothing changes
    for (int cut : {-1, 1}) {
        TListBytes p = bytes[0], m = bytes[1], a = bytes[2];
        for (TListBytes* b : {&p, &m, &a})
            cut < 0 ? b->pop_back() : b->push_back(0);
        EXPECT_FALSE(DecodePanelsValue(p, p2));
        EXPECT_FALSE(DecodeMenuValue(m, m2));
        EXPECT_FALSE(DecodeActionsValue(a, a2));
        EXPECT_EQ(p2.size(), 1u);
        EXPECT_EQ(m2.size(), 1u);
        EXPECT_EQ(a2.Count(), 1u);
    }
    EXPECT_FALSE(DecodeMenuValue({0xFF, 0xFF, 0xFF, 0x7F}, m2));
    EXPECT_TRUE(EncodeMenuValue({}).empty());
    EXPECT_TRUE(DecodeMenuValue({}, m2));
    EXPECT_TRUE(m2.empty());
}

} // namespace
} // namespace vl
