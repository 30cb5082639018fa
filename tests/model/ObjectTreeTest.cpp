/*
 * Checks the in-memory object tree: the defaults of a new TAuObject, lookup by " - "-joined path
 * names, the lists of text and image names, moving children, naming new siblings, creating snapped
 * objects, the order in which controls are released, and the TObjectInfo summary tree with its
 * stream form and TShortName names. Add and Names build and list direct children. SampleForm
 * builds a fixed tree that has Button1 under two panels, so a lookup has to use the full path to
 * tell them apart.
 */
#include "model/AuObject.h"
#include "support/Bytes.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::B;
using test::Bytes;
using test::TRecordingMessages;

// The child is moved into the parent. The returned reference points at the stored child that the
// parent now owns, so callers can add to it.
TAuObject& Add(TAuObject& parent, std::u16string name, TObjectType kind) {
    auto child = std::make_unique<TAuObject>();
    child->ObjectName = std::move(name);
    child->ObjectType = kind;
    return parent.AddChild(std::move(child));
}

// Names of the direct children, in their current order.
std::vector<std::u16string> Names(const TAuObject& parent) {
    std::vector<std::u16string> names;
    for (const auto& child : parent.Objects) names.push_back(child->ObjectName);
    return names;
}

// PagePanel
//   Panel1: Button1, Image1
//   Panel2: Button1, Shape1
//   Label1
struct SampleForm {
    TAuObject root;
    SampleForm() {
        root.ObjectName = u"PagePanel";
        TAuObject& p1 = Add(root, u"Panel1", otPanel);
        Add(p1, u"Button1", otStandardButton);
        Add(p1, u"Image1", otImage);
        TAuObject& p2 = Add(root, u"Panel2", otPanel);
        Add(p2, u"Button1", otStandardButton);
        Add(p2, u"Shape1", otShape);
        Add(root, u"Label1", otSimpleText);
    }
};

// A new object is an enabled, visible, unlocked 100 by 100 panel at 0,0 with no name, children,
// menu, control or actions.
TEST(AuObject, NewRecordDefaults) {
    TAuObject o;
    EXPECT_EQ(o.ObjectName, u"");
    EXPECT_EQ(o.ObjectType, otPanel);
    EXPECT_TRUE(o.Enable && o.Visible);
    EXPECT_FALSE(o.Locked || o.MoveHandle || o.Selected);
    EXPECT_EQ(o.Align, alNone);
    EXPECT_EQ(o.Cursor, 0);
    EXPECT_EQ(o.Left, 0);
    EXPECT_EQ(o.Top, 0);
    EXPECT_EQ(o.Width, 100);
    EXPECT_EQ(o.Height, 100);
    EXPECT_FALSE(o.PopupMenu || o.ObjectControl);
    EXPECT_TRUE(o.Objects.empty() && o.OnClickActions.Empty() && o.OnMouseUpActions.Empty());
}

// Paths start below the root, and names are matched case-sensitively.
TEST(AuObject, PathNamesFindEachDuplicateNameCaseSensitively) {
    SampleForm f;
    TAuObject* a = GetAuObjectFromName(f.root, u"Panel1 - Button1");
    TAuObject* b = GetAuObjectFromName(f.root, u"Panel2 - Button1");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, f.root.Objects[0]->Objects[0].get());
    EXPECT_EQ(b, f.root.Objects[1]->Objects[0].get());
    EXPECT_EQ(GetAuObjectFromName(f.root, u"panel1 - button1"), nullptr);
    // Button1 exists only under the panels, so its bare name matches nothing at the top level. The
    // root's own name is not a path either.
    EXPECT_EQ(GetAuObjectFromName(f.root, u"Button1"), nullptr);
    EXPECT_EQ(GetAuObjectFromName(f.root, u"PagePanel"), nullptr);
    EXPECT_EQ(GetAuObjectFromName(f.root, u"Label1"), f.root.Objects[2].get());
    EXPECT_EQ(FindParent(f.root, *b), f.root.Objects[1].get());
}

TEST(AuObject, TextAndImageNamesDepthFirstThenStatusPanels) {
    SampleForm f;
    std::vector<std::u16string> text;
    // The walk is depth-first with each parent before its children. Image1 is not a text name, but
    // Shape1 is. Passing 2 adds two StatusBar panel names, numbered from 0, after the tree.
    GetTextNames(f.root, 2, text);
    EXPECT_EQ(text, (std::vector<std::u16string>{u"Panel1", u"Panel1 - Button1", u"Panel2",
                                                  u"Panel2 - Button1", u"Panel2 - Shape1", u"Label1",
                                                  u"StatusBar - Panel[0]", u"StatusBar - Panel[1]"}));
    std::vector<std::u16string> images;
    // Image names take in the image and the shape but no panel or button.
    GetImageNames(f.root, images);
    EXPECT_EQ(images, (std::vector<std::u16string>{u"Panel1 - Image1", u"Panel2 - Shape1"}));
}

TEST(AuObject, MoveThenReorderKeepsWindowedKindsLast) {
    TAuObject parent;
    Add(parent, u"A", otImage);
    Add(parent, u"B", otStandardButton);
    Add(parent, u"C", otImage);
    // Moving A from 0 to 2 gives B, C, A. The button, a windowed kind, is then placed after the
    // images, which leaves C, A, B.
    MoveAuObject(parent, 0, 2);
    EXPECT_EQ(Names(parent), (std::vector<std::u16string>{u"C", u"A", u"B"}));
    // A move to the same index, from a negative index, or to or from index 3 in a list of three
    // leaves the order unchanged.
    for (auto [from, to] : {std::pair{1, 1}, {-1, 0}, {0, 3}, {3, 0}}) {
        MoveAuObject(parent, from, to);
        EXPECT_EQ(Names(parent), (std::vector<std::u16string>{u"C", u"A", u"B"}));
    }
}

TEST(AuObject, NewSiblingNamesTakeTheSmallestFreeNumber) {
    TAuObject parent;
    Add(parent, u"Button1", otStandardButton);
    Add(parent, u"Button3", otStandardButton);
    Add(parent, u"label1", otSimpleText);
    // Button1 and Button3 are taken, so 2 is the smallest free number.
    EXPECT_EQ(NewSiblingName(&parent, otStandardButton), u"Button2");
    // The lower-case label1 does not occupy Label1.
    EXPECT_EQ(NewSiblingName(&parent, otSimpleText), u"Label1"); // case-sensitive
    Add(parent, u"Label1", otSimpleText);
    EXPECT_EQ(NewSiblingName(&parent, otSimpleText), u"Label2");
    // The base name comes from the kind: otLabel gives FadeLabel, and an unknown kind gives
    // Unknow. With no parent, the result is UnknowObject.
    EXPECT_EQ(NewSiblingName(&parent, otLabel), u"FadeLabel1");
    EXPECT_EQ(NewSiblingName(&parent, 99), u"Unknow1");
    EXPECT_EQ(NewSiblingName(nullptr, otShape), u"UnknowObject");

    TAuObject pasted;
    pasted.ObjectName = u"Button1";
    pasted.ObjectType = otStandardButton;
    // With false, the name is kept even though a sibling already has it. With true, it is renamed
    // to the smallest free number.
    MakeNameUnique(parent, pasted, false);
    EXPECT_EQ(pasted.ObjectName, u"Button1");
    MakeNameUnique(parent, pasted, true);
    EXPECT_EQ(pasted.ObjectName, u"Button2");
}

TEST(AuObject, CreateNamesAppendsAndSnaps) {
    TAuObject parent;
    // Snapping is on, with steps of 8 across and 10 down, as the traced results below show.
    TGridSettings grid{true, 8, 10};
    TAuObject& a = CreateAuObject(parent, otShape, 13, 14, grid);
    EXPECT_EQ(a.ObjectName, u"Shape1");
    EXPECT_EQ(a.Left, 16); // (13 + 4) / 8 * 8
    EXPECT_EQ(a.Top, 10);  // (14 + 5) / 10 * 10
    grid.SnapToGrid = false;
    TAuObject& b = CreateAuObject(parent, otShape, 13, 14, grid);
    EXPECT_EQ(b.ObjectName, u"Shape2");
    EXPECT_EQ(b.Left, 13);
    EXPECT_EQ(parent.Objects.back().get(), &b);
    EXPECT_EQ(SnapToGrid(-3, 8), 0); // truncation toward zero
}

TEST(AuObject, ReleaseOrderIsChildrenLastToFirstThenControl) {
    // The counter is static because the destructor of a local class cannot use the function's
    // automatic variables.
    static std::vector<std::string> released;
    released.clear();
    struct Control : IObjectControl {
        std::string name;
        explicit Control(std::string n) : name(std::move(n)) {}
        ~Control() override { released.push_back(name); }
        void StoreState(TAuObject&) override {}
    };
    {
        TAuObject root;
        root.ObjectControl = std::make_unique<Control>("root");
        Add(root, u"a", otPanel).ObjectControl = std::make_unique<Control>("a");
        Add(root, u"b", otPanel).ObjectControl = std::make_unique<Control>("b");
    }
    // Children are released from last to first, and the parent's own control is released after
    // them.
    EXPECT_EQ(released, (std::vector<std::string>{"b", "a", "root"}));
}

TEST(ObjectInfo, BuildsWritesAndReadsTheTree) {
    SampleForm f;
    TObjectInfo info;
    // BuildInfoTree copies names and kinds into a TObjectInfo tree of the same shape.
    BuildInfoTree(f.root, info);
    ASSERT_EQ(info.Objects.size(), 3u);
    EXPECT_EQ(info.Objects[1].Objects[1].ObjectName, u"Shape1");
    EXPECT_EQ(info.Objects[1].Objects[1].ObjectType, otShape);

    TMemoryStream s;
    ASSERT_TRUE(WriteObjectInfo(s, info));
    Bytes bytes = s.Bytes();
    // root: version, "PagePanel", kind, count 3
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), B({0, 0, 0, 0, 9, 0, 0, 0}));
    s.Seek(0);
    TObjectInfo back;
    ASSERT_TRUE(ReadObjectInfo(s, back));
    TMemoryStream again;
    ASSERT_TRUE(WriteObjectInfo(again, back));
    // Reading and writing again gives byte-for-byte the same stream.
    EXPECT_EQ(again.Bytes(), bytes);
}

// Names are kept in the node up to a length and on the heap beyond it; both sides of the
// boundary must survive the stream, copies, moves and assignment from their own storage.
TEST(ObjectInfo, NamesOfEveryLengthSurvive) {
    // The lengths cover empty, one unit, exactly kInline, one past it, and a long heap name.
    for (size_t length :
         {size_t(0), size_t(1), TShortName::kInline, TShortName::kInline + 1, size_t(1000)}) {
        std::u16string name;
        for (size_t i = 0; i < length; ++i)
            name += char16_t(u'a' + i % 26 + (i % 3) * 0x100);
        TObjectInfo info;
        info.ObjectName = name;
        info.Objects.emplace_back().ObjectName = name + u"x";
        TMemoryStream s;
        ASSERT_TRUE(WriteObjectInfo(s, info));
        s.Seek(0);
        TObjectInfo back;
        // The target starts with a long name, so the read must replace heap storage with either
        // kind.
        back.ObjectName = u"a name that is longer than a node holds";
        ASSERT_TRUE(ReadObjectInfo(s, back)) << length;
        EXPECT_TRUE(back.ObjectName == name) << length;
        ASSERT_EQ(back.Objects.size(), 1u);
        EXPECT_TRUE(back.Objects[0].ObjectName == name + u"x") << length;

        TShortName copy(back.ObjectName);
        TShortName moved(std::move(back.ObjectName));
        // Moving leaves the source empty.
        EXPECT_TRUE(back.ObjectName.empty()) << length;
        EXPECT_TRUE(copy == name && moved == name) << length;
        copy = std::u16string_view(copy).substr(length / 2); // from its own storage
        EXPECT_TRUE(copy == std::u16string_view(name).substr(length / 2)) << length;
        // Move assignment from a name that was just reassigned from its own storage.
        moved = std::move(copy);
        EXPECT_TRUE(moved == std::u16string_view(name).substr(length / 2)) << length;
    }
}

// Each bad stream must fail with exactly one message.
TEST(ObjectInfo, BadInputFailsCleanly) {
    Bytes deep;
    for (int i = 0; i < 5000; ++i) {
        // A 13-byte level: version 0, an empty name, the panel kind and a child count of 1, so
        // 5000 of them nest 5000 deep.
        Bytes level = B({0, 0, 0, 0, 0, 0, 0, 0, otPanel, 1, 0, 0, 0});
        deep.insert(deep.end(), level.begin(), level.end());
    }
    const std::pair<const char*, Bytes> cases[] = {
        {"negative children", B({0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"absurd children", B({0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"truncated", B({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0})},
        {"deep", deep},
        {"version", B({2, 0, 0, 0})},
    };
    for (const auto& [name, bytes] : cases) {
        TRecordingMessages messages;
        TMemoryStream s(bytes);
        TObjectInfo info;
        EXPECT_FALSE(ReadObjectInfo(s, info)) << name;
        EXPECT_EQ(messages.Messages.size(), 1u) << name;
    }
}

TEST(ObjectInfo, NestedCountsMakeNoNodesAheadOfTheirBytes) {
    // Each level claims all the children the rest could hold and carries one: the next level.
    const int levels = 60;
    const size_t size = 100000;
    Bytes bytes;
    for (int level = 0; level < levels; ++level) {
        Bytes head = B({0, 0, 0, 0, 0, 0, 0, 0, otPanel});
        bytes.insert(bytes.end(), head.begin(), head.end());
        // The head of the first level is 9 bytes, so it claims (100000 - 9 - 4) / 16 = 6249
        // children.
        size_t claim = (size - bytes.size() - 4) / 16;
        // The claim is stored as a little-endian 32-bit count.
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(claim >> 8 * i));
    }
    // Filling with 0xFF makes the first node past the last level fail to read.
    bytes.resize(size, 0xFF);

    TRecordingMessages messages;
    TMemoryStream s(bytes);
    TObjectInfo info;
    EXPECT_FALSE(ReadObjectInfo(s, info));
    EXPECT_EQ(messages.Messages.size(), 1u);
    // The chain follows the first child at each level, adding up the nodes present and the room
    // reserved for them.
    size_t made = 0, room = 0;
    for (const TObjectInfo* at = &info; !at->Objects.empty(); at = &at->Objects[0]) {
        made += at->Objects.size();
        room += at->Objects.capacity();
    }
    // Each level carries one real child, so no more than one node per level may exist.
    EXPECT_LE(made, size_t(levels));
    // and all levels together reserve no more nodes than the bytes could hold once
    EXPECT_LE(room, size / 13 + levels);
}

} // namespace
} // namespace vl
