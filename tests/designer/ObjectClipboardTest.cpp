/*
 * Exercises the designer clipboard from both ends. CopyObjects serialises a form's selected
 * objects into a byte block and records the group's corner in TPasteOffsets. ReadObjectsBlock
 * turns a block back into loose objects. PlacePasted positions, renames and selects those objects
 * against a target without inserting them. PasteTarget and PasteFits decide where a paste may go
 * and whether its kinds are allowed there, and every damaged block must yield no objects and an
 * error text.
 */
#include "designer/edit/ObjectClipboard.h"

#include "designer/SurfaceForm.h"
#include "model/ClipboardBlock.h"
#include "model/ObjectStream.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using test::PlainObject;
using test::TSurfaceForm;

// Name and final position of one placed object; the defaulted equality lets a whole paste be
// compared against an expected vector in one EXPECT_EQ.
struct TPasted {
    std::u16string Name;
    int32_t Left, Top;
    friend bool operator==(const TPasted&, const TPasted&) = default;
};

// Reads the block, places its objects into the target and returns where each landed, checking that
// placing selects every pasted object. A failed read is only an EXPECT, so the helper still
// returns whatever objects were read.
std::vector<TPasted> PasteInto(const TAuObject& target, const std::vector<uint8_t>& block,
                               const TPasteOffsets& offsets) {
    std::vector<std::unique_ptr<TAuObject>> objects;
    std::u16string error;
    EXPECT_TRUE(ReadObjectsBlock(block, objects, error)) << ToUtf8(error);
    PlacePasted(target, objects, offsets);
    std::vector<TPasted> placed;
    for (const auto& o : objects) {
        EXPECT_TRUE(o->Selected);
        placed.push_back({o->ObjectName, o->Left, o->Top});
    }
    return placed;
}

// Found by gtest through argument-dependent lookup, so a mismatch prints names and coordinates
// instead of raw bytes.
void PrintTo(const TPasted& p, std::ostream* os) {
    *os << ToUtf8(p.Name) << " at " << p.Left << "," << p.Top;
}

// Only the two selected objects are copied, so the group's corner is (100,50), taken from Button1;
// Label1 at (10,10) does not pull it up. Each object lands at its own position minus the corner
// plus Off: Shape1 goes to 130-100+8 = 38 and 90-50+8 = 48, and with Off raised to 16 it goes to
// 46,56.
TEST(ObjectClipboard, PastesLandTheGroupsCornerEightPixelsFurtherEachTime) {
    TSurfaceForm from;
    from.Add(u"Button1", otStandardButton, 100, 50, 40, 20).Selected = true;
    from.Add(u"Label1", otLabel, 10, 10, 40, 20); // not selected: stays behind
    from.Add(u"Shape1", otShape, 130, 90, 30, 30).Selected = true;
    std::vector<uint8_t> block;
    TPasteOffsets offsets;
    ASSERT_TRUE(CopyObjects(from.Root, block, offsets));
    EXPECT_EQ(offsets.XOff, 100);
    EXPECT_EQ(offsets.YOff, 50);
    EXPECT_EQ(offsets.Off, 8);

    TSurfaceForm to;
    EXPECT_EQ(PasteInto(to.Root, block, offsets),
              (std::vector<TPasted>{{u"Button1", 8, 8}, {u"Shape1", 38, 48}}));
    // Raising Off between pastes is what staggers the copies; the block itself is reused
    // unchanged.
    offsets.Off += 8;
    EXPECT_EQ(PasteInto(to.Root, block, offsets),
              (std::vector<TPasted>{{u"Button1", 16, 16}, {u"Shape1", 46, 56}}));
}

// Each case places one shape into a 200 by 100 target. Past the right edge gives 300-0+8 = 308,
// which is pulled back to 200-40 = 160. Never negative gives 0-100+8 = -92, which becomes 0. In
// the extreme case the subtraction would overflow int32, and the expected 190 (200-10) and 0 show
// it is taken as saturated before clamping.
TEST(ObjectClipboard, APasteStaysInsideItsTarget) {
    struct Case {
        const char* Why;
        int32_t Left, Top, Width, Height;
        TPasteOffsets Offsets;
        int32_t WantLeft, WantTop;
    };
    // the target is 200 x 100
    const Case cases[] = {
        {"inside", 50, 20, 40, 20, {50, 20, 8}, 8, 8},
        {"past the right edge ends at it", 300, 20, 40, 20, {0, 0, 8}, 160, 28},
        {"past the bottom edge ends at it", 20, 300, 40, 20, {0, 0, 8}, 28, 80},
        {"wider than the target starts at 0", 20, 20, 500, 20, {20, 20, 8}, 0, 8},
        {"taller than the target starts at 0", 20, 20, 40, 500, {20, 20, 8}, 8, 0},
        {"never at a negative place", 0, 0, 40, 20, {100, 100, 8}, 0, 0},
        {"extreme numbers saturate",
         INT32_MAX,
         INT32_MIN,
         10,
         10,
         {INT32_MIN, INT32_MAX, 8},
         190,
         0},
    };
    TSurfaceForm to(200, 100);
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<TAuObject>> objects;
        objects.push_back(PlainObject(otShape, u"Shape1", c.Left, c.Top, c.Width, c.Height));
        PlacePasted(to.Root, objects, c.Offsets);
        EXPECT_EQ(objects[0]->Left, c.WantLeft) << c.Why;
        EXPECT_EQ(objects[0]->Top, c.WantTop) << c.Why;
    }
}

// Names are checked against the target's top-level objects and the pasted objects already renamed.
// GroupBox1 clashes and takes GroupBox2, so the pasted GroupBox2 must move on to GroupBox3. The
// child Button1 keeps its name although the target has a Button1.
TEST(ObjectClipboard, APastedNameTakenInTheTargetIsReplacedAndChildrenKeepTheirs) {
    TSurfaceForm from;
    TAuObject& box = from.Add(u"GroupBox1", otGroupBox, 0, 0, 100, 100);
    TSurfaceForm::Add(box, u"Button1", otStandardButton, 4, 4, 20, 20);
    box.Selected = true;
    from.Add(u"GroupBox2", otGroupBox, 0, 0, 10, 10).Selected = true;
    std::vector<uint8_t> block;
    TPasteOffsets offsets;
    ASSERT_TRUE(CopyObjects(from.Root, block, offsets));

    // GroupBox1 is taken, and its free name GroupBox2 comes with the paste itself
    TSurfaceForm to;
    to.Add(u"GroupBox1", otGroupBox, 0, 0, 10, 10);
    to.Add(u"Button1", otStandardButton, 0, 0, 10, 10);
    std::vector<std::unique_ptr<TAuObject>> objects;
    std::u16string error;
    ASSERT_TRUE(ReadObjectsBlock(block, objects, error));
    PlacePasted(to.Root, objects, offsets);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->ObjectName, u"GroupBox2");
    EXPECT_EQ(objects[1]->ObjectName, u"GroupBox3");
    ASSERT_EQ(objects[0]->Objects.size(), 1u);
    EXPECT_EQ(objects[0]->Objects[0]->ObjectName, u"Button1");
    // PlacePasted only edits the objects passed to it; the target still holds just its own two.
    EXPECT_TRUE(to.Root.Objects.size() == 2) << "placing adds nothing to the target";
}

// Block and offsets are pre-filled with marker values so the test can see that a refused copy
// writes to neither.
TEST(ObjectClipboard, TabSheetsAreNeverCopied) {
    TSurfaceForm from;
    TAuObject& book = from.Add(u"TabNotebook1", otTabNotebook, 0, 0, 100, 100);
    TSurfaceForm::Add(book, u"TabSheet1", otTabSheet, 0, 0, 90, 90).Selected = true;
    std::vector<uint8_t> block{1, 2, 3};
    TPasteOffsets offsets{5, 6, 7};
    EXPECT_FALSE(CopyObjects(book, block, offsets));
    EXPECT_EQ(block, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(offsets.Off, 7);
    // nothing selected: nothing copied either
    EXPECT_FALSE(CopyObjects(from.Root, block, offsets));
}

// Expected targets: with no primary object, the root. A container gives itself, and a plain button
// gives its group box. A notebook gives the group box holding it, while a tab sheet inside it is
// itself a target.
TEST(ObjectClipboard, ThePasteTargetIsAContainerNeverANotebook) {
    TSurfaceForm form;
    TAuObject& box = form.Add(u"GroupBox1", otGroupBox, 0, 0, 200, 200);
    TAuObject& inBox = TSurfaceForm::Add(box, u"Button1", otStandardButton, 0, 0, 20, 20);
    TAuObject& book = TSurfaceForm::Add(box, u"TabNotebook1", otTabNotebook, 0, 0, 100, 100);
    TAuObject& sheet = TSurfaceForm::Add(book, u"TabSheet1", otTabSheet, 0, 0, 90, 90);
    TAuObject& panel = form.Add(u"Panel1", otPanel, 0, 0, 50, 50);
    struct Case {
        TAuObject* Primary;
        TAuObject* Target;
    };
    const Case cases[] = {
        {nullptr, &form.Root}, {&form.Root, &form.Root}, {&box, &box},     {&inBox, &box},
        {&book, &box},         {&sheet, &sheet},         {&panel, &panel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasteTarget(form.View, c.Primary), c.Target) << test::Name(c.Primary);
}

// Every case pastes a label together with a second object, so refusal turns on the second kind or
// on the target. A splitter fits a group box but not the root or a panel, a tab sheet fits nowhere
// tried, and nothing fits a notebook. The error text is filled exactly when the paste is refused.
TEST(ObjectClipboard, ASplitterIntoAPanelATabSheetOrANotebookTargetIsRefused) {
    TSurfaceForm form;
    TAuObject& panel = form.Add(u"Panel1", otPanel, 0, 0, 50, 50);
    TAuObject& box = form.Add(u"GroupBox1", otGroupBox, 0, 0, 50, 50);
    TAuObject& book = form.Add(u"TabNotebook1", otTabNotebook, 0, 0, 50, 50);
    struct Case {
        TObjectType Kind;
        TAuObject* Target;
        bool Fits;
    };
    const Case cases[] = {
        {otSplitter, &form.Root, false}, {otSplitter, &panel, false}, {otSplitter, &box, true},
        {otTabSheet, &box, false},       {otTabSheet, &book, false},  {otLabel, &book, false},
        {otLabel, &panel, true},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<TAuObject>> objects;
        objects.push_back(PlainObject(otLabel, u"Label1", 0, 0, 10, 10));
        objects.push_back(PlainObject(c.Kind, u"Other1", 0, 0, 10, 10));
        std::u16string error;
        EXPECT_EQ(PasteFits(*c.Target, objects, error), c.Fits)
            << int(c.Kind) << " into " << ToUtf8(c.Target->ObjectName);
        EXPECT_EQ(error.empty(), c.Fits);
    }
}

TEST(ObjectClipboard, ADamagedBlockGivesNoObjects) {
    TSurfaceForm from;
    from.Add(u"Button1", otStandardButton, 0, 0, 40, 20).Selected = true;
    from.Add(u"Button2", otStandardButton, 0, 0, 40, 20).Selected = true;
    std::vector<uint8_t> good;
    TPasteOffsets offsets;
    ASSERT_TRUE(CopyObjects(from.Root, good, offsets));

    // Overwrites bytes 4 to 7, which the cases treat as the object count, in native byte order,
    // leaving the records untouched.
    auto withCount = [&](int32_t count) {
        std::vector<uint8_t> block = good;
        std::memcpy(block.data() + 4, &count, 4);
        return block;
    };
    // Cuts bytes off the end and then rewrites the leading four bytes as the length of what
    // follows them, so the outer size still agrees and only the last record is short.
    auto truncated = [&](size_t cut) {
        std::vector<uint8_t> block(good.begin(), good.end() - std::ptrdiff_t(cut));
        const uint32_t n = uint32_t(block.size() - 4);
        std::memcpy(block.data(), &n, 4);
        return block;
    };
    struct Case {
        const char* Why;
        std::vector<uint8_t> Block;
    };
    // The "shorter than its count" case cuts one byte without fixing the leading length, unlike
    // truncated.
    const Case cases[] = {
        {"empty", {}},
        {"shorter than its count", {std::vector<uint8_t>(good.begin(), good.end() - 1)}},
        {"no object count", {0, 0, 0, 0}},
        {"negative count", withCount(-1)},
        {"more objects than bytes", withCount(1 << 20)},
        {"three objects claimed, two there", withCount(3)},
        {"no objects", withCount(0)},
        {"second record cut short", truncated(3)},
    };
    for (const Case& c : cases) {
        test::TRecordingMessages messages; // the record reader reports its own failure
        std::vector<std::unique_ptr<TAuObject>> objects;
        // A stale entry is seeded so the test can check that a failed read clears the output, not
        // merely that it adds nothing.
        objects.push_back(PlainObject(otLabel, u"Stale", 0, 0, 1, 1));
        std::u16string error;
        EXPECT_FALSE(ReadObjectsBlock(c.Block, objects, error)) << c.Why;
        EXPECT_TRUE(objects.empty()) << c.Why;
        EXPECT_FALSE(error.empty()) << c.Why;
    }
}

} // namespace
} // namespace vl
