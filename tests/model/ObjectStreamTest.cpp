/*
 * Checks the binary object stream: the exact layout of the common record, round trips of a full
 * sample tree, how reading replaces an existing object's menu and children, the messages shown on
 * bad input, and the order in which ReadObject calls an IObjectHost. TRecordingHost writes each
 * host call as a line of text, so a whole sequence of calls can be compared as one list.
 */
#include "model/ObjectStream.h"
#include "support/Bytes.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::B;
using test::Bytes;
using test::Encode;
using test::TRecordingMessages;

// Records what the hosting form is asked to do.
struct TRecordingHost : IObjectHost {
    // One line per host call, in the order the calls arrived.
    std::vector<std::string> Calls;
    // When FailOn is set, CreateObjectControl returns false for the object named FailName and true
    // for every other object.
    bool FailOn = false;
    std::u16string FailName;
    bool CreateObjectControl(TAuObject& object, TAuObject* parent) override {
        Calls.push_back("create " + ToUtf8(object.ObjectName) + " in " +
                        (parent ? ToUtf8(parent->ObjectName) : std::string("form")));
        return !(FailOn && object.ObjectName == FailName);
    }
    // A hidden bracket is marked with a " hidden" suffix, so the expected lists show which objects
    // were read with hide set.
    void BeginChildren(TAuObject& object, bool hide) override {
        Calls.push_back("begin " + ToUtf8(object.ObjectName) + (hide ? " hidden" : ""));
    }
    // An EndChildren call with ok false gets " failed", which shows that a failure below was
    // passed up to this bracket.
    void EndChildren(TAuObject& object, bool hide, bool ok) override {
        Calls.push_back("end " + ToUtf8(object.ObjectName) + (hide ? " hidden" : "") +
                        (ok ? "" : " failed"));
    }
};

TEST(ObjectStream, CommonRecordFieldOrder) {
    TAuObject o;
    o.ObjectName = u"B";
    o.Hint = u"h";
    o.ObjectType = otBevel;
    o.KindRecord = MakeKindRecord(otBevel);
    o.Enable = false;
    o.Visible = true;
    o.Align = alRight;
    o.Locked = true;
    o.MoveHandle = false;
    o.Cursor = -21;
    o.Left = 1;
    o.Top = 2;
    o.Width = 3;
    o.Height = 4;
    Bytes bytes = Encode(WriteObject, o);
    // Bytes in order: a 32-bit little-endian version 0, a count of 1 and the UTF-16 'B', a hint of
    // 'h', the kind byte, then one byte each for Enable, Visible, Align, Locked and MoveHandle.
    // Then comes a 16-bit cursor, where -21 is 0xFFEB with the low byte first, and 32-bit Left,
    // Top, Width and Height.
    Bytes head = B({0, 0, 0, 0, 1, 0, 0, 0, 'B', 0, 1, 0, 0, 0, 'h', 0, otBevel, 0, 1, alRight, 1, 0,
                    0xEB, 0xFF, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(head.size())), head);
    // six empty lists, popup count 0, the bevel record, no children
    size_t tail = head.size() + 6 * 8;
    // Each empty list takes 8 bytes, so the popup count starts 48 bytes past the head.
    EXPECT_EQ(Bytes(bytes.begin() + long(tail), bytes.begin() + long(tail) + 4), B({0, 0, 0, 0}));
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), B({0, 0, 0, 0}));
}

TEST(ObjectStream, TreeWithPopupActionsAndEveryKindRoundTrips) {
    TFormState form;
    test::BuildSampleForm(form, 5);
    Bytes first = Encode(WriteObject, form.PanelObject);
    TMemoryStream s(first);
    TAuObject back;
    ASSERT_TRUE(ReadObject(s, back));
    // No bytes remain, so the reader consumed exactly what was written. Writing the result again
    // gives the same bytes, so no field was lost.
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(Encode(WriteObject, back), first);
    // A path name joins each ancestor's name below the root with " - ".
    ASSERT_TRUE(GetAuObjectFromName(back, u"TabNotebook1 - TabSheet1 - FadeLabel1"));
    TAuObject* panel = GetAuObjectFromName(back, u"Panel1");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Objects.size(), 2u);
}

TEST(ObjectStream, ReadingWithoutPopupItemsRemovesTheMenuAndOldChildren) {
    auto source = test::SampleObject(otShape, u"Shape1", 1); // odd variant: no popup menu
    ASSERT_FALSE(source->PopupMenu);
    Bytes bytes = Encode(WriteObject, *source);
    // The target already has a menu and a child, so the read must replace them rather than merge
    // into them.
    auto target = test::SampleObject(otShape, u"Old", 4);
    ASSERT_TRUE(target->PopupMenu);
    target->AddChild(test::SampleObject(otImage, u"Stale", 2));
    TMemoryStream s(bytes);
    ASSERT_TRUE(ReadObject(s, *target));
    EXPECT_FALSE(target->PopupMenu);
    EXPECT_TRUE(target->Objects.empty());
    EXPECT_EQ(target->ObjectName, u"Shape1");
}

// The image button record keeps its own Hint and Cursor. After reading, they are set from the
// common fields, so the stale values written here do not come back.
TEST(ObjectStream, ImageButtonCopiesFollowTheCommonHintAndCursor) {
    auto button = test::SampleObject(otImageButton, u"IB", 2);
    auto& record = std::get<TImageButtonRecord>(button->KindRecord);
    record.Hint = u"stale";
    record.Cursor = 5;
    Bytes bytes = Encode(WriteObject, *button);
    TMemoryStream s(bytes);
    TAuObject back;
    ASSERT_TRUE(ReadObject(s, back));
    auto& read = std::get<TImageButtonRecord>(back.KindRecord);
    EXPECT_EQ(read.Hint, button->Hint);
    EXPECT_EQ(read.Cursor, button->Cursor);
}

TEST(ObjectStream, FailingKindRecordFailsTheObjectAndItsParent) {
    TAuObject parent;
    parent.ObjectName = u"P";
    auto image = test::SampleObject(otImage, u"I", 3);
    parent.AddChild(std::move(image));
    Bytes bytes = Encode(WriteObject, parent);
    // Cut inside the child's picture bytes: the picture read fails, then everything above.
    TRecordingMessages messages;
    // Dropping the last 20 bytes cuts into the child's picture. A single message is shown even
    // though the failure passes up, and the parent's name was read before the cut, so it stays.
    TMemoryStream s(Bytes(bytes.begin(), bytes.end() - 20));
    TAuObject back;
    EXPECT_FALSE(ReadObject(s, back));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(back.ObjectName, u"P");
}

TEST(ObjectStream, UnknownKindShowsItsMessageAndFails) {
    auto bevel = test::SampleObject(otBevel, u"B", 2);
    Bytes bytes = Encode(WriteObject, *bevel);
    // Skip the 4-byte version, the 4-byte name count, the one-unit name, the 4-byte hint count and
    // 2 bytes per hint unit to reach the kind byte. Writing 24 there gives a kind the reader does
    // not know.
    bytes[4 + 4 + 2 + 4 + 2 * bevel->Hint.size()] = 24; // the kind byte
    TRecordingMessages messages;
    TMemoryStream s(bytes);
    TAuObject back;
    EXPECT_FALSE(ReadObject(s, back));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Unknown object type, maybe file version has problem."});
}

TEST(ObjectStream, HostCreatesControlsParentFirstAndBracketsChildren) {
    TAuObject root;
    root.ObjectName = u"Root";
    auto panel = test::SampleObject(otPanel, u"P", 2);
    panel->AddChild(test::SampleObject(otShape, u"S", 3));
    root.AddChild(std::move(panel));
    Bytes bytes = Encode(WriteObject, root);

    TRecordingHost host;
    TMemoryStream s(bytes);
    TAuObject back;
    // With the last argument true, only Root's brackets carry "hidden". Each object is created in
    // its parent before its own children are bracketed, and the brackets nest.
    ASSERT_TRUE(ReadObject(s, back, &host, nullptr, true));
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"create Root in form", "begin Root hidden",
                                                     "create P in Root", "begin P",
                                                     "create S in P", "begin S", "end S", "end P",
                                                     "end Root hidden"}));

    TRecordingHost failing;
    failing.FailOn = true;
    failing.FailName = u"S";
    TMemoryStream again(bytes);
    TAuObject broken;
    EXPECT_FALSE(ReadObject(again, broken, &failing, nullptr, true));
    // S fails to get a control, and that failure passes up until Root's end bracket reports it.
    EXPECT_EQ(failing.Calls.back(), "end Root hidden failed");
}

TEST(ObjectStream, AbsurdCountsAndDeepTreesFailWithoutAllocating) {
    auto leaf = test::SampleObject(otBevel, u"L", 2);
    Bytes bytes = Encode(WriteObject, *leaf);
    Bytes absurd = bytes;
    // The last four bytes of a leaf are its little-endian child count, so the last byte is the
    // high byte.
    absurd[absurd.size() - 1] = 0x7F; // child count 0x7F000000

    TRecordingMessages messages;
    TMemoryStream s(absurd);
    TAuObject back;
    EXPECT_FALSE(ReadObject(s, back));
    // The absurd count fails the read with exactly one message.
    EXPECT_EQ(messages.Messages.size(), 1u);

    // A chain of panels nested far deeper than any menu.
    TAuObject root;
    TAuObject* at = &root;
    // AddChild returns the new child, so each pass of the loop goes one level deeper and builds a
    // chain 200 panels deep.
    for (int i = 0; i < 200; ++i) at = &at->AddChild(test::SampleObject(otPanel, u"P", 1));
    TRecordingMessages deepMessages;
    TMemoryStream deep;
    EXPECT_FALSE(WriteObject(deep, root)); // refused on writing as well
    EXPECT_EQ(deepMessages.Messages.size(), 1u);
}

} // namespace
} // namespace vl
