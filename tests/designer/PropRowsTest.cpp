/*
 * Checks the property sheet model. BuildSheet lays out rows for a project, a form or an object of
 * any kind. Each row reads its value as text through ValueText and takes edits through CommitText
 * or CommitValue, and PickTexts lists a pick row's entries. TWorld owns one of each target and can
 * pass itself through the stream writers and readers, while TFieldValues and TFieldNames are
 * visitors handed to the records' Fields methods to list stored fields under dotted names. Broad
 * tests walk every row of every table, edit it by its style, check that only declared fields
 * change, and check that shown texts survive a stream round trip; narrow tests pin row orders,
 * pick values, clamping and derived values.
 */
#include "designer/props/PropRows.h"

#include "designer/actions/EditorLists.h"
#include "model/ObjectStream.h"
#include "model/Project.h"
#include "model/RecordStream.h"
#include "model/Utf16.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vl {
namespace {

using test::TRecordingMessages;

// Rows whose value is a list encoded as bytes and edited in a separate editor; EditRow gives them
// a sample list from SampleList.
bool ListEditorRow(const TRowDef& row) {
    return row.Dialog == rdActions || row.Dialog == rdMenu || row.Dialog == rdStatusBar ||
           row.Dialog == rdPopupMenu;
}

// A list of two entries for an editor row, encoded as the row's value.
TBytes SampleList(TRowDialog dialog) {
    // The status bar list has two panels, only the second with text.
    if (dialog == rdStatusBar) {
        std::vector<TStatusPanelData> panels(2);
        panels[1].Text = u"Ready";
        return EncodePanelsValue(panels);
    }
    if (dialog == rdActions) {
        TAuActions list;
        list.Add().Param1 = u"setup.exe";
        list.Add().Command = ctExit;
        return EncodeActionsValue(list);
    }
    // Both menu dialogs fall through to here: one top item holding one empty child.
    TMenuItems items;
    items.push_back(std::make_unique<TMenuItemData>());
    items.back()->Caption = u"File";
    items.back()->Items.push_back(std::make_unique<TMenuItemData>());
    return EncodeMenuValue(items);
}

// A project with one form, and an object of one kind on it; what the sheet edits.
struct TWorld {
    // Each part is owned through a unique_ptr so a TWorld can be moved, as Reencoded returns one,
    // without any part changing address.
    std::unique_ptr<TAutoRunProject> Project = std::make_unique<TAutoRunProject>();
    std::unique_ptr<TFormData> Entry = std::make_unique<TFormData>();
    std::unique_ptr<TFormState> Form = std::make_unique<TFormState>();
    std::unique_ptr<TAuObject> Object;

    // With no Object only the project and form targets may be used.
    TWorld() {
        Entry->FormName = u"Form1";
        Form->InitForm(u"Form1");
    }
    // The object sits at (10,20), 120 by 40, under the name Object1.
    explicit TWorld(TObjectType kind) : TWorld() {
        Object = test::PlainObject(kind, u"Object1", 10, 20, 120, 40);
        // a notebook's rows list its tab sheets
        if (kind == otTabNotebook)
            for (const char16_t* name : {u"Sheet1", u"Sheet2"})
                Object->AddChild(test::PlainObject(otTabSheet, name, 0, 0, 100, 100));
    }
    // The trailing underscore keeps the name apart from the Project member.
    TPropTarget Project_() { return TPropTarget::ForProject(*Project); }
    TPropTarget FormT() { return TPropTarget::ForForm(*Project, *Entry, *Form); }
    TPropTarget ObjectT() { return TPropTarget::ForObject(*Project, Entry.get(), *Form, *Object); }
    // Any letter other than 'p' or 'f' selects the object target, which dereferences Object and so
    // needs the kind constructor.
    TPropTarget Target(char which) {
        return which == 'p' ? Project_() : which == 'f' ? FormT() : ObjectT();
    }

    // Everything encoded and decoded again by the stream code.
    TWorld Reencoded() const {
        // Each part is written to its own memory stream, rewound and read into a fresh world, so a
        // field that a writer or reader drops shows up as a differing sheet text.
        TWorld copy;
        TMemoryStream p;
        EXPECT_TRUE(WriteFields(p, *Project, scNone));
        p.Seek(0);
        EXPECT_TRUE(ReadFields(p, *copy.Project, scNone));
        TMemoryStream e;
        EXPECT_TRUE(WriteRecord(e, *Entry));
        e.Seek(0);
        EXPECT_TRUE(ReadRecord(e, *copy.Entry));
        TMemoryStream f;
        EXPECT_TRUE(WriteFormStream(f, *Form));
        f.Seek(0);
        EXPECT_TRUE(ReadFormStream(f, *copy.Form, false));
        if (Object) {
            TMemoryStream o;
            EXPECT_TRUE(WriteObject(o, *Object));
            o.Seek(0);
            // ReadObject fills an existing object, so a placeholder of the same kind with an empty
            // name is made first.
            copy.Object = test::PlainObject(Object->ObjectType, u"", 0, 0, 1, 1);
            EXPECT_TRUE(ReadObject(o, *copy.Object));
        }
        return copy;
    }
};

// One "Label=value" string per row in sheet order, the form in which two targets' sheets are
// compared.
std::vector<std::string> Texts(const TPropTarget& target) {
    TSheet sheet;
    BuildSheet(target, sheet);
    std::vector<std::string> texts;
    for (const TSheetRow& row : sheet.Rows)
        texts.push_back(ToUtf8(row.Def->Label) + "=" + ToUtf8(ValueText(*row.Def, target)));
    return texts;
}

std::string Text(const TRowDef& row, const TPropTarget& target) {
    return ToUtf8(ValueText(row, target));
}

// Every sheet a table makes: the project, a form and each object kind.
struct TSheetCase {
    const char* Name;
    char Which; // p, f or o
    TObjectType Kind = otPanel;
};
// Project and form first, then one case for each kind value from 0 to kObjectTypeCount - 1.
std::vector<TSheetCase> SheetCases() {
    std::vector<TSheetCase> cases{{"project", 'p'}, {"form", 'f'}};
    for (int k = 0; k < kObjectTypeCount; ++k)
        cases.push_back({"kind", 'o', TObjectType(k)});
    return cases;
}

// Edits the row the way its style is edited and checks what the cell and the record then hold.
void EditRow(TWorld& world, char which, int number) {
    // The sheet is built here from this world's current state, so the row definition fits the
    // target it edits.
    TPropTarget target = world.Target(which);
    TSheet sheet;
    BuildSheet(target, sheet);
    const TRowDef& row = *sheet.Row(number);
    SCOPED_TRACE(ToUtf8(row.Label));
    // Captures the messages the rows would show, so the expected ones can be checked and no dialog
    // appears.
    TRecordingMessages messages;
    // A changed commit must report the effects the row declares and return the same text the cell
    // then reads.
    auto expectChanged = [&](const TCommit& commit) {
        EXPECT_EQ(commit.Status, csChanged);
        EXPECT_EQ(commit.Effects, row.Effects);
        EXPECT_EQ(ToUtf8(commit.Text), Text(row, target));
    };
    switch (row.Style) {
    case rsNumber: {
        TPropValue before;
        ASSERT_TRUE(row.Get(target, before));
        const int32_t current = std::get<int32_t>(before);
        const TIntLimits& l = row.Limits;
        // Aims at the middle of a two-sided range, else seven past the current value; for limits 0
        // and 100 that is 50. If 50 is already stored it becomes 51 so the commit really changes
        // something.
        int32_t wanted = l.DownLimited && l.UpLimited ? (l.DownValue + l.UpValue) / 2 : current + 7;
        if (wanted == current) ++wanted;
        expectChanged(CommitText(row, target, IntToStr(wanted)));
        EXPECT_EQ(Text(row, target), ToUtf8(IntToStr(wanted)));
        // Typing far past a limit is clamped, not refused. The sum is made in int64_t so a limit
        // near the int32 edges does not overflow while building the text.
        if (l.UpLimited) {
            CommitText(row, target, IntToStr(int64_t(l.UpValue) + 1000));
            EXPECT_EQ(Text(row, target), ToUtf8(IntToStr(l.UpValue)));
        }
        if (l.DownLimited) {
            CommitText(row, target, IntToStr(int64_t(l.DownValue) - 1000));
            EXPECT_EQ(Text(row, target), ToUtf8(IntToStr(l.DownValue)));
        }
        const std::string held = Text(row, target);
        // Text that is not a number is refused, returns the held value as the cell text, and
        // raises the one message this row may show.
        const TCommit refused = CommitText(row, target, u"abc");
        EXPECT_EQ(refused.Status, csRefused);
        EXPECT_EQ(ToUtf8(refused.Text), held);
        EXPECT_EQ(Text(row, target), held);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"\"abc\" is not a valid value."});
        break;
    }
    case rsText: {
        std::vector<std::u16string> picks = PickTexts(row, target);
        // Free-text rows take the last suggested entry when there is one, otherwise an arbitrary
        // text.
        const std::u16string typed = picks.empty() ? u"Zq 1" : picks.back();
        expectChanged(CommitText(row, target, typed));
        EXPECT_EQ(Text(row, target), ToUtf8(typed));
        // Committing the same text again is reported as unchanged.
        EXPECT_EQ(CommitText(row, target, typed).Status, csUnchanged);
        break;
    }
    case rsPick: {
        const std::vector<std::u16string> picks = PickTexts(row, target);
        ASSERT_FALSE(picks.empty());
        bool changed = false;
        // Committing every entry, last first, means that with two or more entries at least one
        // commit differs from whatever was held; each entry must then read back as typed.
        for (auto it = picks.rbegin(); it != picks.rend(); ++it) {
            const TCommit commit = CommitText(row, target, *it);
            changed = changed || commit.Status == csChanged;
            EXPECT_EQ(Text(row, target), ToUtf8(*it));
        }
        EXPECT_TRUE(changed);
        const std::string held = Text(row, target);
        // An entry the list does not offer is ignored, not refused, and raises no message.
        EXPECT_EQ(CommitText(row, target, u"NoSuchEntry").Status, csUnchanged);
        EXPECT_EQ(Text(row, target), held);
        break;
    }
    case rsDialog:
        switch (row.Show) {
        case vsFont: {
            // Only the font's name is expected in the cell, not its size or style.
            TFont font;
            font.Name = u"Courier New";
            font.Size = 14;
            font.Style = fsBold;
            expectChanged(CommitValue(row, target, font));
            EXPECT_EQ(Text(row, target), "Courier New");
            break;
        }
        case vsColor:
        case vsPlainColor:
            // 0x123456 is not a named colour and shows as "Custom"; 0x0000FF is named "Red".
            expectChanged(CommitValue(row, target, int32_t(0x123456)));
            EXPECT_EQ(Text(row, target), "Custom");
            CommitValue(row, target, int32_t(0x0000FF));
            EXPECT_EQ(Text(row, target), "Red");
            break;
        case vsPicture:
            // A picture shows its kind in brackets.
            expectChanged(CommitValue(row, target, test::SamplePicture(kPicturePng, 1)));
            EXPECT_EQ(Text(row, target), "[PngImage]");
            break;
        case vsCount: {
            TPropValue held;
            ASSERT_TRUE(row.Get(target, held));
            if (!row.Set) { // a list whose editor comes later
                const bool some = std::get<int32_t>(held) > 0;
                EXPECT_EQ(Text(row, target), ToUtf8(some ? row.SomeText : row.NoneText));
                EXPECT_NE(row.Dialog, rdNone);
            } else if (ListEditorRow(row)) { // a list behind an editor, as its encoding
                // The row must store the encoded bytes exactly as committed, which the Get below
                // compares.
                const TBytes list = SampleList(row.Dialog);
                expectChanged(CommitValue(row, target, list));
                EXPECT_EQ(Text(row, target), ToUtf8(row.SomeText));
                TPropValue stored;
                row.Get(target, stored);
                EXPECT_EQ(std::get<TBytes>(stored), list);
                // bytes that do not decode leave the list as it was
                TBytes damaged = list;
                damaged.pop_back();
                CommitValue(row, target, damaged);
                row.Get(target, stored);
                EXPECT_EQ(std::get<TBytes>(stored), list);
                // An empty byte list clears the row to its none text, then the sample is put back.
                expectChanged(CommitValue(row, target, TBytes{}));
                EXPECT_EQ(Text(row, target), ToUtf8(row.NoneText));
                expectChanged(CommitValue(row, target, list));
                messages.Messages.clear();                     // the damaged decode reported itself
            } else if (std::holds_alternative<TBytes>(held)) { // a document behind an editor
                // A minimal RTF document, stored by the row as bytes.
                const std::string rtf = "{\\rtf1 x}";
                expectChanged(CommitValue(row, target, TBytes(rtf.begin(), rtf.end())));
                EXPECT_EQ(Text(row, target), ToUtf8(row.SomeText));
                expectChanged(CommitValue(row, target, TBytes{}));
                EXPECT_EQ(Text(row, target), ToUtf8(row.NoneText));
                expectChanged(CommitValue(row, target, TBytes(rtf.begin(), rtf.end())));
            } else { // a text behind an editor
                // Text rows are fed CR LF line breaks, then cleared, then refilled.
                expectChanged(CommitValue(row, target, std::u16string(u"a\r\nb")));
                EXPECT_EQ(Text(row, target), ToUtf8(row.SomeText));
                expectChanged(CommitValue(row, target, std::u16string()));
                EXPECT_EQ(Text(row, target), ToUtf8(row.NoneText));
                expectChanged(CommitValue(row, target, std::u16string(u"a\r\nb")));
            }
            break;
        }
        default:
            ADD_FAILURE() << "a dialog row shows an unexpected value";
        }
        break;
    }
    // Only number rows may raise a message, for the refused "abc"; a list row's damaged decode was
    // cleared above.
    if (row.Style != rsNumber) {
        EXPECT_TRUE(messages.Messages.empty());
    }
}

// The stored fields of a target with their values, named as the dump names them.
struct TFieldValues {
    // Dotted path of the enclosing groups ending in a dot, or empty at the top level.
    std::string Prefix;
    // Shared by every nested visitor so all levels write into one map.
    std::map<std::string, std::string>* Out;
    void Put(const char* n, std::string v) { (*Out)[Prefix + n] = std::move(v); }
    // Numeric, boolean, enum and set fields all go through here, widened to int64_t so every
    // stored width becomes comparable decimal text.
    template <class T, class... A> void Number(const char* n, const T& v) {
        Put(n, std::to_string(int64_t(v)));
    }
    template <class T, class... A> void Bool(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void Byte(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void Enum(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void Set(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void Kind(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void Int16(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void Int32(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void Color(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void Int16AsInt32(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void ByteAsInt32(const char* n, T& v, A&&...) { Number(n, v); }
    template <class T, class... A> void Int8AsInt32(const char* n, T& v, A&&...) { Number(n, v); }
    template <class... A> void String(const char* n, const std::u16string& v, A&&...) {
        Put(n, ToUtf8(v));
    }
    template <class... A> void Font(const char* n, TFont& f, A&&...) { Group(n, f); }
    template <class... A> void Picture(const char* n, const TPicture& p, A&&...) {
        // Kind and raw data are joined, so a change to either counts as a change of the field.
        Put(n, ToUtf8(p.Kind) + ":" + std::string(p.Data.begin(), p.Data.end()));
    }
    template <class... A> void Blob(const char* n, const std::vector<uint8_t>& b, A&&...) {
        Put(n, std::string(b.begin(), b.end()));
    }
    // Lists are reduced to their entry count here and in Menu and Records, so an edit that keeps a
    // list's length does not show as a change.
    template <class... A> void Actions(const char* n, const TAuActions& l, A&&...) {
        Put(n, std::to_string(l.Count()));
    }
    template <class L, class... A> void Menu(const char* n, const L& l, A&&...) {
        Put(n, std::to_string(l.size()));
    }
    template <class... A>
    void PopupMenu(const char* n, const std::unique_ptr<TAuPopupMenu>& m, A&&...) {
        // A missing popup menu reads "none", distinct from a present one with zero items ("0").
        Put(n, m ? std::to_string(m->Items.size()) : "none");
    }
    template <class L, class... A> void Records(const char* n, const L& l, A&&...) {
        Put(n, std::to_string(l.size()));
    }
    // These callbacks record nothing, so copies and reserved slots never appear in the map.
    void Int32Copy(const char*, int32_t&) {}
    void Reserved(int) {}
    void ReservedString() {}
    template <class R> void Nested(const char* n, R& r) { Group(n, r); }
    // Visits a sub-record with the prefix extended by its name, so field x of group n is stored as
    // "n.x".
    template <class R> void Group(const char* n, R& r) {
        TFieldValues sub{Prefix + n + ".", Out};
        r.Fields(sub);
    }
    void FadeParam(const char* n, TFadeParam& f) { Group(n, f); }
    void Effect(const char* n, TAAEffectData& e) { Group(n, e); }
};

// The form target spans two records, the entry and the form state. The object target spans its
// base fields plus whichever kind record it holds. Each is dumped into the one map.
std::map<std::string, std::string> StoredValues(TWorld& world, char which) {
    std::map<std::string, std::string> values;
    TFieldValues v{"", &values};
    if (which == 'p') {
        world.Project->Fields(v);
    } else if (which == 'f') {
        world.Entry->Fields(v);
        world.Form->Fields(v);
    } else {
        world.Object->Fields(v);
        std::visit([&](auto& r) { r.Fields(v); }, world.Object->KindRecord);
    }
    return values;
}

// Whether a changed stored field is one the row says it edits (or part of one, or holds one).
bool Declared(const TRowDef& row, const std::string& field) {
    for (const char* declared : row.Fields) {
        const std::string d = declared;
        if (field == d || field.starts_with(d + ".") || d.starts_with(field + ".")) return true;
    }
    return false;
}

// SCOPED_TRACE names the table, kind and row in any failure, since one loop covers every row of
// every sheet.
TEST(PropRows, EveryRowOfEveryTableReadsWritesClampsAndSurvivesTheStream) {
    for (const TSheetCase& c : SheetCases()) {
        // The probe only supplies the row count and definitions; each row is edited in its own
        // fresh world so edits never pile up.
        TWorld probe(c.Kind);
        TSheet sheet;
        BuildSheet(probe.Target(c.Which), sheet);
        ASSERT_GT(sheet.RowCount(), 0) << c.Name;
        for (int n = 1; n <= sheet.RowCount(); ++n) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Kind) + " row " +
                         std::to_string(n));
            TWorld world(c.Kind);
            // before.at throws std::out_of_range if an edit makes a field appear that was not
            // there, which fails the test.
            const auto before = StoredValues(world, c.Which);
            EditRow(world, c.Which, n);
            // the row edits the stored fields it names and no others
            const TRowDef& row = *sheet.Row(n);
            for (const auto& [field, value] : StoredValues(world, c.Which))
                if (before.at(field) != value) {
                    EXPECT_TRUE(Declared(row, field)) << ToUtf8(row.Label) << " changed " << field;
                }
            // After the edit the whole world goes through the streams, and its sheet must read the
            // same texts row for row.
            TWorld decoded = world.Reencoded();
            EXPECT_EQ(Texts(decoded.Target(c.Which)), Texts(world.Target(c.Which)));
        }
    }
}

// Collects the names of the stored fields as the dump spells them, sub-records dotted.
struct TFieldNames {
    // Same walk as TFieldValues, but keeps only the dotted names; values are never read.
    std::string Prefix;
    std::set<std::string>* Out;
    void Add(const char* n) { Out->insert(Prefix + n); }
    template <class... A> void Bool(const char* n, A&&...) { Add(n); }
    template <class... A> void Byte(const char* n, A&&...) { Add(n); }
    template <class... A> void Enum(const char* n, A&&...) { Add(n); }
    template <class... A> void Set(const char* n, A&&...) { Add(n); }
    template <class... A> void Kind(const char* n, A&&...) { Add(n); }
    template <class... A> void Int16(const char* n, A&&...) { Add(n); }
    template <class... A> void Int32(const char* n, A&&...) { Add(n); }
    template <class... A> void Color(const char* n, A&&...) { Add(n); }
    template <class... A> void Int16AsInt32(const char* n, A&&...) { Add(n); }
    template <class... A> void ByteAsInt32(const char* n, A&&...) { Add(n); }
    template <class... A> void Int8AsInt32(const char* n, A&&...) { Add(n); }
    template <class... A> void String(const char* n, A&&...) { Add(n); }
    template <class... A> void Font(const char* n, A&&...) { Add(n); }
    template <class... A> void Picture(const char* n, A&&...) { Add(n); }
    template <class... A> void Blob(const char* n, A&&...) { Add(n); }
    template <class... A> void Actions(const char* n, A&&...) { Add(n); }
    template <class... A> void Menu(const char* n, A&&...) { Add(n); }
    template <class... A> void PopupMenu(const char* n, A&&...) { Add(n); }
    template <class... A> void Records(const char* n, A&&...) { Add(n); }
    void Int32Copy(const char*, int32_t&) {}
    void Reserved(int) {}
    void ReservedString() {}
    template <class R> void Nested(const char* n, R& r) { Group(n, r); }
    template <class R> void Group(const char* n, R& r) {
        TFieldNames sub{Prefix + n + ".", Out};
        r.Fields(sub);
    }
    void FadeParam(const char* n, TFadeParam& f) { Group(n, f); }
    void Effect(const char* n, TAAEffectData& e) { Group(n, e); }
};

// A field counts as covered when the table lists it as not shown or any row built for the target
// names it.
std::set<std::string> Covered(const TPropTarget& target, const TRowTable& table) {
    std::set<std::string> covered(table.NotShown.begin(), table.NotShown.end());
    TSheet sheet;
    BuildSheet(target, sheet);
    for (const TSheetRow& row : sheet.Rows)
        covered.insert(row.Def->Fields.begin(), row.Def->Fields.end());
    return covered;
}

void ExpectCovered(const std::set<std::string>& stored, const std::set<std::string>& covered,
                   const std::string& what) {
    for (const std::string& name : stored)
        EXPECT_TRUE(covered.count(name))
            << what << ": " << name << " has no row and is not listed as not shown";
}

// For each kind, walks its base fields and kind record, adds the fields no kind shows, and
// requires each stored name to be covered.
TEST(PropRows, EveryStoredFieldIsReachableFromARowOrListedAsNotShown) {
    for (int k = 0; k < kObjectTypeCount; ++k) {
        TWorld world{TObjectType(k)};
        std::set<std::string> stored;
        TFieldNames names{"", &stored};
        world.Object->Fields(names);
        std::visit([&](auto& r) { r.Fields(names); }, world.Object->KindRecord);
        std::set<std::string> covered = Covered(world.ObjectT(), *KindTable(TObjectType(k)));
        covered.insert(CommonNotShown().begin(), CommonNotShown().end());
        ExpectCovered(stored, covered, "kind " + std::to_string(k));
    }
    TWorld world;
    // FormName, held on the entry, is seeded by hand since only the form state's fields are
    // walked, so the form table must account for it too.
    std::set<std::string> form{"FormName"};
    TFieldNames formNames{"", &form};
    world.Form->Fields(formNames);
    ExpectCovered(form, Covered(world.FormT(), FormTable()), "form");
    std::set<std::string> project;
    TFieldNames projectNames{"", &project};
    world.Project->Fields(projectNames);
    ExpectCovered(project, Covered(world.Project_(), ProjectTable()), "project");
}

TEST(PropRows, GroupsFollowTheKindsRowsAndRecordTheirFirstRow) {
    struct TCase {
        char Which;
        TObjectType Kind;
        std::vector<std::pair<TRowGroup, int>> Markers; // the others are not shown
        int Rows;
    };
    // Marker numbers are 1-based rows of each group's first row; for a label the font effect group
    // starts at row 9, right after its eight own rows.
    const TCase cases[] = {
        {'o',
         otLabel,
         {{rgFontEffect, 9},
          {rgAlpha, 26},
          {rgAlign, 33},
          {rgCursor, 37},
          {rgLocation, 40},
          {rgAction, 44}},
         47},
        {'o',
         otStandardButton,
         {{rgAlign, 9}, {rgCursor, 13}, {rgLocation, 16}, {rgAction, 20}},
         23},
        {'o', otTabSheet, {{rgCursor, 4}, {rgAction, 7}}, 10},
        {'o', otWebBrowser, {{rgAlign, 4}, {rgLocation, 8}}, 11},
        {'o', otFlashPlayer, {{rgAlign, 6}, {rgLocation, 10}}, 13},
        {'o', otPDFReader, {{rgAlign, 4}, {rgLocation, 8}}, 11},
        {'o',
         otText,
         {{rgFontEffect, 8},
          {rgAlpha, 25},
          {rgAlign, 32},
          {rgCursor, 36},
          {rgLocation, 39},
          {rgAction, 43}},
         46},
        {'o',
         otShape,
         {{rgShape, 8},
          {rgAlpha, 17},
          {rgAlign, 24},
          {rgCursor, 28},
          {rgLocation, 31},
          {rgAction, 35}},
         38},
        {'o',
         otFadeButton,
         {{rgAlpha, 11}, {rgAlign, 18}, {rgCursor, 22}, {rgLocation, 25}, {rgAction, 29}},
         32},
        {'o',
         otBalloon,
         {{rgAlpha, 11}, {rgAlign, 18}, {rgCursor, 22}, {rgLocation, 25}, {rgAction, 29}},
         32},
        {'o',
         otNote,
         {{rgAlpha, 12}, {rgAlign, 19}, {rgCursor, 23}, {rgLocation, 26}, {rgAction, 30}},
         33},
        {'o',
         otSlideShow,
         {{rgAlpha, 4}, {rgAlign, 11}, {rgCursor, 15}, {rgLocation, 18}, {rgAction, 22}},
         25},
        {'o', otImage, {{rgAlign, 6}, {rgCursor, 10}, {rgLocation, 13}, {rgAction, 17}}, 20},
        {'f',
         otPanel,
         {{rgFormPanel, 13},
          {rgAlpha, 20},
          {rgFormMenuBar, 24},
          {rgCursor, 29},
          {rgLocation, 32},
          {rgAction, 36}},
         37},
        {'p', otPanel, {{rgSecurity, 8}, {rgAction, 16}}, 17},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.Which) + std::to_string(c.Kind));
        TWorld world(c.Kind);
        TSheet sheet;
        BuildSheet(world.Target(c.Which), sheet);
        // Groups not listed are expected to hold kGroupNotShown.
        std::array<int, kRowGroupCount> expected;
        expected.fill(kGroupNotShown);
        for (auto [group, row] : c.Markers)
            expected[group] = row;
        EXPECT_EQ(sheet.Markers, expected);
        EXPECT_EQ(sheet.RowCount(), c.Rows);
        for (auto [group, row] : c.Markers) {
            // Rows is 0-based while the numbers are 1-based, hence row - 1.
            EXPECT_TRUE(sheet.Rows[size_t(row - 1)].GroupStart);
            EXPECT_EQ(sheet.Rows[size_t(row - 1)].Group, group);
        }
    }
    // the shape group runs from its Shape row to the end of the shape's own rows
    {
        TWorld shape(otShape);
        TSheet sheet;
        BuildSheet(shape.ObjectT(), sheet);
        // Rows 1 to 7 belong to no group (-1) and rows 8 to 16 to the shape group, which ends
        // right before the alpha group at row 17.
        for (int n = 1; n <= 16; ++n)
            EXPECT_EQ(sheet.Rows[size_t(n - 1)].Group, n >= 8 ? int(rgShape) : -1) << n;
        EXPECT_EQ(sheet.Row(8)->Label, u"Shape");
    }
    // the form's location rows edit its placement, an object's its bounds
    TWorld world(otLabel);
    TSheet form;
    BuildSheet(world.FormT(), form);
    // A negative left is taken and goes to the form's placement, not to its panel's bounds.
    CommitText(*form.Row(form.Find(u"Left")), world.FormT(), u"-40");
    EXPECT_EQ(world.Form->FormPositionX, -40);
    EXPECT_EQ(world.Form->PanelObject.Left, 0);
}

// A kind's own rows as "label:style" (t text, t+ text with a button, n number, p pick, d dialog).
std::string KindRows(TObjectType kind) {
    TWorld world(kind);
    TSheet sheet;
    BuildSheet(world.ObjectT(), sheet);
    std::string out;
    for (const TSheetRow& row : sheet.Rows) {
        if (row.Group >= 0 && row.Group != rgShape) break;
        // Indexed by Style, so the styles' values must run 0 to 3 in text, number, pick, dialog
        // order.
        static constexpr const char* kStyles[] = {"t", "n", "p", "d"};
        out += (out.empty() ? "" : " ") + ToUtf8(row.Def->Label) + ":" + kStyles[row.Def->Style];
        if (row.Def->Style == rsText && row.Def->Dialog != rdNone) out += "+";
    }
    return out;
}

TEST(PropRows, EachKindShowsItsRowsInOrderWithTheirStyles) {
    const std::pair<TObjectType, const char*> cases[] = {
        {otPanel, "Name:t Caption:t Font:d FontColor:d Alignment:p Layout:p BackColor:d "
                  "GradientStyle:p GradientColor:d BackImage:d BackImageStyle:p Border:p "
                  "BorderStyle:p BorderColor:d ShadowColor:d"},
        {otTabNotebook, "Name:t AddTabSheet:d Font:d FontColor:d IconWidth:n IconHeight:n "
                        "DefaultTabSheet:p TabStop:p BackColor:d"},
        {otTabSheet, "Name:t Caption:t Icon:d"},
        {otGroupBox, "Name:t Caption:t Font:d FontColor:d BackColor:d"},
        {otScrollBox, "Name:t Font:d FontColor:d BackColor:d Border:p"},
        {otSplitter, "Name:t ResizeStyle:p Beveled:p Color:d"},
        {otStandardButton,
         "Name:t Caption:t Font:d FontColor:d Default:p Cancel:p TabStop:p WordWrap:p"},
        {otImageButton, "Name:t Caption:t Font:d FontColor:d Image:d MouseOverFont:d "
                        "MouseOverFontColor:d MouseOverImage:d ButtonStyle:p Margin:n Spacing:n "
                        "ImageLayout:p DownSlide:p"},
        {otSimpleText, "Name:t Caption:t Font:d FontColor:d Alignment:p Layout:p BackColor:d "
                       "Transparent:p WindowTitleBar:p"},
        {otImage, "Name:t Image:d ImageStyle:p Transparent:p WindowTitleBar:p"},
        {otBevel, "Name:t Shape:p Style:p"},
        {otFadeButton, "Name:t Caption:t Font:d FontColor:d Image:d ImageLayout:p Spacing:n "
                       "Margin:n BackColor:d BorderColor:d"},
        {otLabel, "Name:t Caption:t Font:d FontColor:d Alignment:p Layout:p Margin:n "
                  "WindowTitleBar:p"},
        {otText, "Name:t Text:d Font:d FontColor:d Alignment:p RowPitch:n Margin:n"},
        {otShape, "Name:t Text:d Font:d FontColor:d Alignment:p Layout:p Margin:n Shape:p "
                  "PenColor:d PenWidth:n BrushColor:d BrushStyle:p GradientColor:d Round:n "
                  "Image:d WindowTitleBar:p"},
        {otBalloon, "Name:t Text:d Font:d FontColor:d Alignment:p Layout:p Margin:n Arrow:p "
                    "BackColor:d BorderColor:d"},
        {otNote, "Name:t Text:d Font:d FontColor:d Alignment:p Margin:n Graphic:p Flat:p "
                 "Shadow:p Round:n BackColor:d"},
        {otSlideShow, "Name:t Folder:t+ Interval (ms):n"},
        {otMemo, "Name:t Text:d Font:d FontColor:d Alignment:p WordWrap:p ScrollBars:p "
                 "BackColor:d Border:p"},
        {otRichText, "Name:t RichText:d WordWrap:p ScrollBars:p BackColor:d Border:p"},
        {otWebBrowser, "Name:t BrowserType:p WebsiteURL:t"},
        {otMediaPlayer, "Name:t FileName:t+ Play:p Loop:p ControlBar:p Border:p"},
        {otFlashPlayer, "Name:t FileName:t+ Loop:p ContextMenu:p Border:p"},
        {otPDFReader, "Name:t FileName:t+ Border:p"},
    };
    // Fails to compile when a kind is added without a line here.
    static_assert(std::size(cases) == kObjectTypeCount);
    for (auto [kind, rows] : cases)
        EXPECT_EQ(KindRows(kind), rows) << ObjectKindInfo(kind).TypeName;
}

// The entries of the kinds' lists in their order, each with the value it stores.
TEST(PropRows, KindPickListsStoreTheirValues) {
    struct TCase {
        TObjectType Kind;
        const char16_t* Label;
        std::vector<std::pair<const char*, int32_t>> Entries;
    };
    // Entries are listed in the order offered, which need not follow the stored values: for the
    // splitter, Pattern stores 3 and Update 2.
    const TCase cases[] = {
        {otSplitter, u"ResizeStyle", {{"Line", 1}, {"Pattern", 3}, {"Update", 2}}},
        {otImageButton,
         u"ButtonStyle",
         {{"Normal", 0}, {"NormalFlat", 1}, {"Themes", 2}, {"ThemesFlat", 3}, {"Transparent", 4}}},
        {otImageButton,
         u"ImageLayout",
         {{"Left", 0}, {"Top", 1}, {"Right", 2}, {"Bottom", 3}, {"Center", 4}, {"Stretch", 5}}},
        {otFadeButton,
         u"ImageLayout",
         {{"Left", 0}, {"Top", 1}, {"Right", 2}, {"Bottom", 3}, {"Center", 4}}},
        {otSimpleText, u"Alignment", {{"Left", 0}, {"Right", 1}, {"Center", 2}}},
        {otSimpleText, u"Layout", {{"Top", 0}, {"Bottom", 2}, {"Center", 1}}},
        {otBevel,
         u"Shape",
         {{"Box", 0},
          {"Frame", 1},
          {"LeftLine", 4},
          {"TopLine", 2},
          {"RightLine", 5},
          {"BottomLine", 3},
          {"Spacer", 6}}},
        {otBevel, u"Style", {{"Lowered", 0}, {"Raised", 1}}},
        {otShape,
         u"Shape",
         {{"None", -1},
          {"Rectangle", 0},
          {"RoundRect", 1},
          {"Ellipse", 2},
          {"Diamond", 3},
          {"HorizontalLine", 34},
          {"VerticalLine", 35}}},
        {otShape,
         u"BrushStyle",
         {{"Solid", 0},
          {"Clear", 1001},
          {"GradientTopBottom", 1},
          {"GradientBottomTop", 2},
          {"GradientLeftRight", 3},
          {"GradientRightLeft", 4},
          {"GradientMiddleTopBottom", 5},
          {"GradientTopBottomMiddle", 6},
          {"GradientMiddleLeftRight", 7},
          {"GradientLeftRightMiddle", 8}}},
        {otBalloon,
         u"Arrow",
         {{"None", 0},
          {"LeftDown", 1},
          {"LeftUp", 2},
          {"TopLeft", 3},
          {"TopRight", 4},
          {"RightUp", 5},
          {"RightDown", 6},
          {"BottomRight", 7},
          {"BottomLeft", 8}}},
        {otNote,
         u"Graphic",
         {{"None", 12},
          {"Bind", 13},
          {"Pad", 14},
          {"ArrowLeftBottomCorner", 0},
          {"ArrowLeftBottom", 1},
          {"ArrowLeftTop", 2},
          {"ArrowLeftTopCorner", 3},
          {"ArrowTopLeft", 4},
          {"ArrowTopRight", 5},
          {"ArrowTopRightCorner", 6},
          {"ArrowRightTop", 7},
          {"ArrowRightBottom", 8},
          {"ArrowRightBottmCorner", 9},
          {"ArrowBottomRight", 10},
          {"ArrowBottomLeft", 11}}},
        {otMemo, u"ScrollBars", {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Both", 3}}},
        {otRichText, u"ScrollBars", {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Both", 3}}},
        {otMemo, u"Border", {{"False", 0}, {"True", 1}}},
        {otWebBrowser, u"BrowserType", {{"Website", 0}, {"File", 1}, {"Folder", 2}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(ObjectKindInfo(c.Kind).TypeName) + " " + ToUtf8(c.Label));
        TWorld world(c.Kind);
        TSheet sheet;
        BuildSheet(world.ObjectT(), sheet);
        const TRowDef& row = *sheet.Row(sheet.Find(c.Label));
        std::vector<std::string> offered;
        for (const std::u16string& text : PickTexts(row, world.ObjectT()))
            offered.push_back(ToUtf8(text));
        std::vector<std::string> expected;
        for (auto [text, value] : c.Entries)
            expected.push_back(text);
        EXPECT_EQ(offered, expected);
        // Committing each entry's text must store exactly its value.
        for (auto [text, value] : c.Entries) {
            CommitText(row, world.ObjectT(), FromUtf8(text));
            TPropValue stored;
            ASSERT_TRUE(row.Get(world.ObjectT(), stored));
            EXPECT_EQ(std::get<int32_t>(stored), value) << text;
        }
    }
}

// The rows drawn with a colour swatch and those drawn in their font, by row number.
TEST(PropRows, ColourAndFontRowsOfEachKind) {
    struct TCase {
        TObjectType Kind;
        std::vector<int> Fonts, Colours;
    };
    // Row numbers count from the first row and stop at the first shared group; a row counts as a
    // colour only when shown with a swatch.
    const TCase cases[] = {
        {otPanel, {3}, {4, 7, 9, 14, 15}},
        {otTabNotebook, {3}, {4, 9}},
        {otTabSheet, {}, {}},
        {otGroupBox, {3}, {4, 5}},
        {otScrollBox, {2}, {3, 4}},
        {otSplitter, {}, {}}, // its colour row has no swatch
        {otStandardButton, {3}, {4}},
        {otImageButton, {3, 6}, {4, 7}},
        {otSimpleText, {3}, {4, 7}},
        {otImage, {}, {}},
        {otBevel, {}, {}},
        {otFadeButton, {3}, {4, 9, 10}},
        {otLabel, {3}, {4}},
        {otText, {3}, {4}},
        {otShape, {3}, {4, 9, 11, 13}},
        {otBalloon, {3}, {4, 9, 10}},
        {otNote, {3}, {4, 11}},
        {otSlideShow, {}, {}},
        {otMemo, {3}, {4, 8}},
        {otRichText, {}, {5}},
        {otWebBrowser, {}, {}},
        {otMediaPlayer, {}, {}},
        {otFlashPlayer, {}, {}},
        {otPDFReader, {}, {}},
    };
    static_assert(std::size(cases) == kObjectTypeCount);
    for (const TCase& c : cases) {
        TWorld world(c.Kind);
        TSheet sheet;
        BuildSheet(world.ObjectT(), sheet);
        std::vector<int> fonts, colours;
        for (int n = 1; n <= sheet.RowCount(); ++n) {
            const TSheetRow& row = sheet.Rows[size_t(n - 1)];
            if (row.Group >= 0 && row.Group != rgShape) break;
            if (row.Def->Show == vsFont) fonts.push_back(n);
            if (row.Def->Show == vsColor) colours.push_back(n);
        }
        EXPECT_EQ(fonts, c.Fonts) << ObjectKindInfo(c.Kind).TypeName;
        EXPECT_EQ(colours, c.Colours) << ObjectKindInfo(c.Kind).TypeName;
    }
    TWorld splitter(otSplitter);
    TSheet sheet;
    BuildSheet(splitter.ObjectT(), sheet);
    // The splitter's fourth row, Color, shows a plain colour without a swatch, which is why its
    // case above lists none.
    EXPECT_EQ(sheet.Row(4)->Show, vsPlainColor);
    // the text effect's two colour rows carry swatches too
    TWorld label(otLabel);
    BuildSheet(label.ObjectT(), sheet);
    // Rows 8 and 12 after the effect group's first row are the effect's two colour rows.
    const int effect = sheet.Markers[rgFontEffect];
    EXPECT_EQ(sheet.Row(effect + 8)->Show, vsColor);
    EXPECT_EQ(sheet.Row(effect + 12)->Show, vsColor);
}

// Values an edit leaves, for the rules the rows carry beyond their style.
TEST(PropRows, EditsKeepTheRulesOfTheirRows) {
    struct TCase {
        char Which;
        TObjectType Kind;
        const char16_t* Label;
        const char16_t* Typed;
        const char* Shown;
    };
    // Each case types one text and reads the row back from a rebuilt sheet. Width 1 rises to its
    // minimum of 2, Alpha 150 falls to 100, and " +12 " is trimmed to 12. An entry a list does not
    // offer, like "None" for the splitter, leaves the held value.
    const TCase cases[] = {
        {'o', otLabel, u"Width", u"1", "2"},
        {'o', otLabel, u"Height", u"-9", "2"},
        {'o', otLabel, u"Left", u"-50", "-50"},
        {'o', otLabel, u"Top", u" +12 ", "12"},
        {'o', otLabel, u"Margin", u"-3", "0"},
        {'o', otLabel, u"Alpha (%)", u"150", "100"},
        {'o', otLabel, u"FadeInStep (%)", u"0", "1"},
        {'o', otLabel, u"TextAngle", u"-999", "-360"},
        {'o', otLabel, u"Noise (%)", u"50", "50"},
        {'o', otLabel, u"ShadowXOff", u"35", "20"},
        {'o', otLabel, u"ShadowYOff", u"-35", "-20"},
        {'o', otLabel, u"Cursor", u"NoSuchCursor", "Default"},
        {'p', otPanel, u"SplashScreenTime(ms)", u"100", "500"},
        {'p', otPanel, u"ExitFormTime(ms)", u"200000", "99999"},
        {'p', otPanel, u"ExeFileName", u"  menu.exe ", "menu.exe"},
        {'f', otPanel, u"BorderIcons", u"All", "All"},
        {'f', otPanel, u"StayOnTop", u"True", "True"},
        {'f', otPanel, u"StatusBarHeight", u"0", "1"},
        {'o', otPanel, u"Border", u"Standard", "Standard"},
        {'o', otFadeButton, u"Margin", u"-5", "0"},
        {'o', otFadeButton, u"Spacing", u"-5", "-5"},
        {'o', otImageButton, u"Spacing", u"-12", "-12"},
        {'o', otImageButton, u"Margin", u"-1", "0"},
        {'o', otTabNotebook, u"IconWidth", u"0", "1"},
        {'o', otTabNotebook, u"IconHeight", u"-4", "1"},
        {'o', otText, u"RowPitch", u"500", "150"},
        {'o', otText, u"RowPitch", u"-101", "-100"},
        {'o', otText, u"RowPitch", u"-35", "-35"},
        {'o', otText, u"Noise (%)", u"1", "1"},
        {'o', otShape, u"PenWidth", u"-2", "0"},
        {'o', otShape, u"Round", u"-2", "0"},
        {'o', otNote, u"Round", u"-2", "0"},
        {'o', otSlideShow, u"Interval (ms)", u"-100", "0"},
        {'o', otSlideShow, u"Alpha (%)", u"150", "100"},
        {'o', otBalloon, u"FadeInStep (%)", u"0", "1"},
        {'o', otShape, u"FadeOutStep (%)", u"101", "100"},
        // entries the list does not offer are not taken when typed
        {'o', otSplitter, u"ResizeStyle", u"None", "Update"},
        {'o', otFadeButton, u"ImageLayout", u"Stretch", "Left"},
        {'o', otTabNotebook, u"DefaultTabSheet", u"NoSuchSheet", "Sheet1"},
        {'o', otTabNotebook, u"DefaultTabSheet", u"Sheet2", "Sheet2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Label));
        TWorld world(c.Kind);
        TPropTarget target = world.Target(c.Which);
        TSheet sheet;
        BuildSheet(target, sheet);
        const int n = sheet.Find(c.Label);
        ASSERT_NE(n, 0);
        CommitText(*sheet.Row(n), target, c.Typed);
        // Rebuilt because an edit can change the rows; the same row number is read back.
        TSheet rebuilt;
        BuildSheet(target, rebuilt);
        EXPECT_EQ(Text(*rebuilt.Row(n), target), c.Shown);
    }
}

TEST(PropRows, TheStoredValuesBehindTheShownOnes) {
    TWorld world(otLabel);
    TPropTarget target = world.ObjectT();
    TSheet sheet;
    BuildSheet(target, sheet);
    auto row = [&](const char16_t* label) { return *sheet.Row(sheet.Find(label)); };
    auto& label = std::get<TLabelRecord>(world.Object->KindRecord);

    // 50 percent is stored as 128, and a stored 1 reads back as 0 percent, so stored and shown
    // values do not map one to one.
    CommitText(row(u"Noise (%)"), target, u"50");
    EXPECT_EQ(label.Effect.Noise, 128);
    label.Effect.Noise = 1;
    EXPECT_EQ(Text(row(u"Noise (%)"), target), "0");
    // the comparison is made on the percentage: 0 typed over a stored 1 changes nothing
    EXPECT_EQ(CommitText(row(u"Noise (%)"), target, u"0").Status, csUnchanged);
    EXPECT_EQ(label.Effect.Noise, 1);

    // One pick row drives two fields: "None" clears Enabled, and any other entry sets Enabled and
    // the style.
    CommitText(row(u"GradientStyle"), target, u"None");
    EXPECT_FALSE(label.Effect.Gradual.Enabled);
    CommitText(row(u"GradientStyle"), target, u"LeftToRight");
    EXPECT_TRUE(label.Effect.Gradual.Enabled);
    EXPECT_EQ(label.Effect.Gradual.Style, gsLeftToRight);
    CommitText(row(u"GradientStyle"), target, u"CenterToTopBottom");
    EXPECT_EQ(label.Effect.Gradual.Style, gsCenterToTB);

    // The fade values are set apart first so the commit is seen to write the same 40 into all four
    // alpha fields.
    label.FadeParam.FadeTarget = 10;
    label.FadeParam.FadeAlpha = 20;
    CommitText(row(u"Alpha (%)"), target, u"40");
    EXPECT_EQ(label.FadeParam.NormalAlpha, 40);
    EXPECT_EQ(label.FadeParam.FadeTarget, 40);
    EXPECT_EQ(label.FadeParam.FadeAlpha, 40);
    EXPECT_EQ(label.Effect.Alpha, 40);

    // A non-empty picture turns the texture on and an empty one turns it off.
    CommitValue(row(u"TextureImage"), target, test::SamplePicture(kPictureBitmap, 2));
    EXPECT_TRUE(label.Effect.Texture.Enabled);
    CommitValue(row(u"TextureImage"), target, TPicture{});
    EXPECT_FALSE(label.Effect.Texture.Enabled);

    // The WindowTitleBar row writes the object's MoveHandle flag; Align and Cursor write the base
    // object too.
    CommitText(row(u"WindowTitleBar"), target, u"True");
    EXPECT_TRUE(world.Object->MoveHandle);
    CommitText(row(u"Align"), target, u"Client");
    EXPECT_EQ(world.Object->Align, alClient);
    CommitText(row(u"Cursor"), target, u"HandPoint");
    EXPECT_EQ(Text(row(u"Cursor"), target), "HandPoint");
    EXPECT_NE(world.Object->Cursor, 0);

    TWorld panel(otPanel);
    TPropTarget p = panel.ObjectT();
    BuildSheet(p, sheet);
    auto& rec = std::get<TPanelRecord>(panel.Object->KindRecord);
    // The panel's one Border row spans two fields. Standard gives a single border style with no
    // background border; Frame gives no border style with a frame background border.
    CommitText(*sheet.Row(sheet.Find(u"Border")), p, u"Standard");
    EXPECT_EQ(rec.BorderStyle, border::bsSingle);
    EXPECT_EQ(rec.Background.Border, pbbNone);
    CommitText(*sheet.Row(sheet.Find(u"Border")), p, u"Frame");
    EXPECT_EQ(rec.BorderStyle, border::bsNone);
    EXPECT_EQ(rec.Background.Border, pbbFrame);
}

TEST(PropRows, ASplittersCursorFollowsItsAlignment) {
    // Left and Right alignments give the horizontal split cursor; Top, Bottom and Client give the
    // vertical one.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Left", "HSplit"},   {u"Right", "HSplit"},  {u"Top", "VSplit"},
        {u"Bottom", "VSplit"}, {u"Client", "VSplit"},
    };
    for (auto [align, cursor] : cases) {
        TWorld world(otSplitter);
        TSheet sheet;
        BuildSheet(world.ObjectT(), sheet);
        CommitText(*sheet.Row(sheet.Find(u"Align")), world.ObjectT(), align);
        EXPECT_EQ(Text(*sheet.Row(sheet.Find(u"Cursor")), world.ObjectT()), cursor)
            << ToUtf8(align);
    }
    // other kinds keep theirs
    TWorld world(otLabel);
    TSheet sheet;
    BuildSheet(world.ObjectT(), sheet);
    CommitText(*sheet.Row(sheet.Find(u"Align")), world.ObjectT(), u"Left");
    // For a label the alignment edit leaves the stored cursor at 0.
    EXPECT_EQ(world.Object->Cursor, 0);
}

// Stored values the lists do not name, and rows whose value spans several stored fields.
TEST(PropRows, KindRowsOverUnlistedAndCombinedValues) {
    {
        // a stored value outside the list shows the shown-only name or an empty cell
        struct TCase {
            TObjectType Kind;
            const char16_t* Label;
            std::function<void(TAuObject&)> Store;
            const char* Shown;
        };
        // For values outside each list, splitter 0 shows "None" and fade layout 5 shows "Stretch",
        // names shown but never offered; the others show an empty cell. Indexes 2 and -1 name no
        // sheet of a two-sheet notebook.
        const TCase cases[] = {
            {otSplitter, u"ResizeStyle",
             [](TAuObject& o) { std::get<TSplitterRecord>(o.KindRecord).ResizeStyle = 0; }, "None"},
            {otFadeButton, u"ImageLayout",
             [](TAuObject& o) { std::get<TFadeButtonRecord>(o.KindRecord).Layout = 5; }, "Stretch"},
            {otShape, u"Shape",
             [](TAuObject& o) { std::get<TShapeRecord>(o.KindRecord).Shape = 7; }, ""},
            {otNote, u"Graphic",
             [](TAuObject& o) { std::get<TNoteRecord>(o.KindRecord).Graphic = 99; }, ""},
            {otBalloon, u"Arrow",
             [](TAuObject& o) { std::get<TBalloonRecord>(o.KindRecord).Arrow = -1; }, ""},
            {otMemo, u"Border",
             [](TAuObject& o) { std::get<TMemoRecord>(o.KindRecord).BorderStyle = 9; }, ""},
            {otTabNotebook, u"DefaultTabSheet",
             [](TAuObject& o) {
                 std::get<TTabNotebookRecord>(o.KindRecord).DefaultActivePageIndex = 2;
             },
             ""},
            {otTabNotebook, u"DefaultTabSheet",
             [](TAuObject& o) {
                 std::get<TTabNotebookRecord>(o.KindRecord).DefaultActivePageIndex = -1;
             },
             ""},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(ToUtf8(c.Label));
            TWorld world(c.Kind);
            c.Store(*world.Object);
            TSheet sheet;
            BuildSheet(world.ObjectT(), sheet);
            const TRowDef& row = *sheet.Row(sheet.Find(c.Label));
            EXPECT_EQ(Text(row, world.ObjectT()), c.Shown);
            const std::vector<std::u16string> offered = PickTexts(row, world.ObjectT());
            // A shown-only name must not be among the offered entries.
            if (*c.Shown) {
                EXPECT_EQ(std::count(offered.begin(), offered.end(), FromUtf8(c.Shown)), 0);
            }
            // choosing an offered entry replaces the stored value
            CommitText(row, world.ObjectT(), offered.front());
            EXPECT_EQ(Text(row, world.ObjectT()), ToUtf8(offered.front()));
        }
    }
    {
        // the notebook's tab sheets by name; choosing one stores its index
        TWorld world(otTabNotebook);
        auto& rec = std::get<TTabNotebookRecord>(world.Object->KindRecord);
        TSheet sheet;
        BuildSheet(world.ObjectT(), sheet);
        // Row 7 is DefaultTabSheet and row 2 AddTabSheet, per the notebook's row order.
        const TRowDef& row = *sheet.Row(7);
        EXPECT_EQ(PickTexts(row, world.ObjectT()),
                  (std::vector<std::u16string>{u"Sheet1", u"Sheet2"}));
        EXPECT_EQ(CommitText(row, world.ObjectT(), u"Sheet2").Status, csChanged);
        // Sheet2 stores index 1, its place among the notebook's children.
        EXPECT_EQ(rec.DefaultActivePageIndex, 1);
        EXPECT_EQ(Text(*sheet.Row(2), world.ObjectT()), "[Items]");
        // With the sheets gone the list is empty, the row shows nothing, and row 2 switches from
        // "[Items]" to "[None]".
        world.Object->Objects.clear();
        EXPECT_TRUE(PickTexts(row, world.ObjectT()).empty());
        EXPECT_EQ(Text(row, world.ObjectT()), "");
        EXPECT_EQ(Text(*sheet.Row(2), world.ObjectT()), "[None]");
    }
    {
        // an image's style over its stretch, centre and size-to-picture flags
        struct TCase {
            bool Stretch, Center, AutoSize;
            const char* Shown;
        };
        // Stretch wins over Center and Center over AutoSize: all three set show "Stretch", and
        // Center with AutoSize shows "Center".
        const TCase shown[] = {
            {false, false, false, "Normal"}, {true, true, true, "Stretch"},
            {false, true, true, "Center"},   {false, false, true, "AutoSize"},
            {true, false, false, "Stretch"},
        };
        for (const TCase& c : shown) {
            TWorld world(otImage);
            auto& rec = std::get<TImageRecord>(world.Object->KindRecord);
            rec.Stretch = c.Stretch;
            rec.Center = c.Center;
            rec.AutoSize = c.AutoSize;
            TSheet sheet;
            BuildSheet(world.ObjectT(), sheet);
            EXPECT_EQ(Text(*sheet.Row(3), world.ObjectT()), c.Shown);
        }
        const TCase chosen[] = {
            {true, false, true, "Stretch"}, // sizing is left as it was
            {false, true, true, "Center"},
            {false, false, true, "AutoSize"},
            {false, false, false, "Normal"},
        };
        // AutoSize starts true and the choices run in order, each from the state the last one
        // left.
        TWorld world(otImage);
        auto& rec = std::get<TImageRecord>(world.Object->KindRecord);
        rec.AutoSize = true;
        TSheet sheet;
        BuildSheet(world.ObjectT(), sheet);
        for (const TCase& c : chosen) {
            SCOPED_TRACE(c.Shown);
            CommitText(*sheet.Row(3), world.ObjectT(), FromUtf8(c.Shown));
            EXPECT_EQ(rec.Stretch, c.Stretch);
            EXPECT_EQ(rec.Center, c.Center);
            EXPECT_EQ(rec.AutoSize, c.AutoSize);
        }
    }
    {
        // the editor's document is stored as it comes; the plain-text switch stays
        TWorld world(otRichText);
        auto& rec = std::get<TRichTextRecord>(world.Object->KindRecord);
        // PlainText is set and the content preset so the commit is seen to keep the switch and
        // replace the bytes.
        rec.PlainText = true;
        rec.Content = {'h', 'i'};
        TSheet sheet;
        BuildSheet(world.ObjectT(), sheet);
        EXPECT_EQ(Text(*sheet.Row(2), world.ObjectT()), "[RichText]");
        const std::string rtf = "{\\rtf1 hi}";
        CommitValue(*sheet.Row(2), world.ObjectT(), TBytes(rtf.begin(), rtf.end()));
        EXPECT_TRUE(rec.PlainText);
        EXPECT_EQ(rec.Content, TBytes(rtf.begin(), rtf.end()));
        // a value of another type is not taken
        EXPECT_EQ(CommitValue(*sheet.Row(2), world.ObjectT(), std::u16string(u"x")).Status,
                  csUnchanged);
        EXPECT_EQ(rec.Content, TBytes(rtf.begin(), rtf.end()));
    }
    {
        // a shape's, note's and balloon's text is its caption; a memo's and a text's their lines
        for (TObjectType kind : {otShape, otBalloon, otNote, otMemo, otText}) {
            // Row 2 is the text row for each of these kinds; empty text shows "[None]", any text
            // "[Text]".
            TWorld world(kind);
            TSheet sheet;
            BuildSheet(world.ObjectT(), sheet);
            const TRowDef& row = *sheet.Row(2);
            CommitValue(row, world.ObjectT(), std::u16string());
            EXPECT_EQ(Text(row, world.ObjectT()), "[None]") << int(kind);
            CommitValue(row, world.ObjectT(), std::u16string(u"one\r\ntwo"));
            EXPECT_EQ(Text(row, world.ObjectT()), "[Text]") << int(kind);
            EXPECT_EQ(row.Dialog, rdText);
        }
    }
}

TEST(PropRows, AWebBrowsersAddressRowFollowsItsType) {
    struct TCase {
        int32_t Type;
        const char* Label;
        TRowDialog Dialog;
    };
    // Types 0 to 2 each pick a label and dialog; any other value, 3 or negative, gets the combined
    // label and no dialog.
    const TCase cases[] = {
        {0, "WebsiteURL", rdNone},
        {1, "FileName", rdFile},
        {2, "Folder", rdFolder},
        {3, "URL, FileName or Folder", rdNone},
        {-7, "URL, FileName or Folder", rdNone},
    };
    for (const TCase& c : cases) {
        TWorld world(otWebBrowser);
        auto& rec = std::get<TWebBrowserRecord>(world.Object->KindRecord);
        rec.BrowserType = c.Type;
        rec.URL = u"\\docs\\index.html";
        TSheet sheet;
        BuildSheet(world.ObjectT(), sheet);
        // The align group must start at row 4 whatever the type, so the type and address rows stay
        // at rows 2 and 3.
        ASSERT_EQ(sheet.Markers[rgAlign], 4) << c.Type;
        EXPECT_EQ(ToUtf8(sheet.Row(3)->Label), c.Label);
        EXPECT_EQ(sheet.Row(3)->Style, rsText);
        EXPECT_EQ(sheet.Row(3)->Dialog, c.Dialog);
        EXPECT_EQ(Text(*sheet.Row(3), world.ObjectT()), "\\docs\\index.html");
        // The type row shows the offered entry at the stored index, or nothing when the index is
        // outside 0 to 2.
        EXPECT_EQ(Text(*sheet.Row(2), world.ObjectT()),
                  c.Type >= 0 && c.Type <= 2
                      ? ToUtf8(PickTexts(*sheet.Row(2), world.ObjectT())[size_t(c.Type)])
                      : "");
    }
    // from Website to File: the address is cleared and the sheet is rebuilt with a picker row
    TWorld world(otWebBrowser);
    auto& rec = std::get<TWebBrowserRecord>(world.Object->KindRecord);
    rec.URL = u"https://example.org/";
    TSheet sheet;
    BuildSheet(world.ObjectT(), sheet);
    // Changing the type clears the address and reports efRows, so the sheet must be rebuilt.
    const TCommit commit = CommitText(*sheet.Row(2), world.ObjectT(), u"File");
    EXPECT_EQ(commit.Status, csChanged);
    EXPECT_TRUE(commit.Effects & efRows);
    EXPECT_EQ(rec.BrowserType, 1);
    EXPECT_TRUE(rec.URL.empty());
    BuildSheet(world.ObjectT(), sheet);
    EXPECT_EQ(sheet.Row(3)->Label, u"FileName");
    EXPECT_EQ(sheet.Row(3)->Dialog, rdFile);
    // A new address is set so the repeated choice below can be seen to keep it.
    CommitText(*sheet.Row(3), world.ObjectT(), u"\\media\\page.htm");
    // choosing the same type again keeps the address
    EXPECT_EQ(CommitText(*sheet.Row(2), world.ObjectT(), u"File").Status, csUnchanged);
    EXPECT_EQ(rec.URL, u"\\media\\page.htm");
}

TEST(PropRows, FormBorderIconsReadAndWriteTheirBits) {
    // Without biSystemMenu nothing else counts and the row shows None; biHelp never affects the
    // name, so SystemMenu, Minimize and Help still show Minimize.
    const std::pair<uint8_t, const char*> cases[] = {
        {0, "None"},
        {biMinimize | biMaximize, "None"},
        {biSystemMenu, "Basic"},
        {biSystemMenu | biMinimize, "Minimize"},
        {biSystemMenu | biMaximize, "Maximize"},
        {biSystemMenu | biMinimize | biMaximize, "All"},
        {biSystemMenu | biMinimize | biHelp, "Minimize"},
    };
    for (auto [bits, shown] : cases) {
        TWorld world;
        world.Form->BorderIcons = bits;
        TSheet sheet;
        BuildSheet(world.FormT(), sheet);
        const TRowDef& row = *sheet.Row(sheet.Find(u"BorderIcons"));
        EXPECT_EQ(Text(row, world.FormT()), shown) << int(bits);
    }
    TWorld world;
    world.Form->BorderIcons = biHelp;
    TSheet sheet;
    BuildSheet(world.FormT(), sheet);
    CommitText(*sheet.Row(sheet.Find(u"BorderIcons")), world.FormT(), u"Maximize");
    // The choice sets SystemMenu and Maximize and leaves the unrelated biHelp bit as it was.
    EXPECT_EQ(world.Form->BorderIcons, biSystemMenu | biMaximize | biHelp);
}

TEST(PropRows, AnInvalidFileNameIsRefusedWithItsMessage) {
    // A slash, an empty or blank name, a drive colon and a pipe are each refused; the value and
    // the returned text stay as they were.
    for (const char16_t* typed : {u"a/b.exe", u"", u"  ", u"c:x", u"x|y"}) {
        TWorld world;
        world.Project->AppOutputFileName = u"autorun.exe";
        TRecordingMessages messages;
        TSheet sheet;
        BuildSheet(world.Project_(), sheet);
        const TCommit commit = CommitText(*sheet.Row(2), world.Project_(), typed);
        EXPECT_EQ(commit.Status, csRefused);
        EXPECT_EQ(ToUtf8(commit.Text), "autorun.exe");
        EXPECT_EQ(world.Project->AppOutputFileName, u"autorun.exe");
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Text, "Invalid file name!");
        EXPECT_EQ(messages.Messages[0].Caption, "File Name");
    }
}

TEST(PropRows, ARowReadsNothingFromATargetWithoutItsValue) {
    // hostile stored values: a kind record that is not the object's kind
    TWorld world(otLabel);
    world.Object->KindRecord = TPanelRecord{};
    TSheet sheet;
    BuildSheet(world.ObjectT(), sheet);
    // With a record of the wrong kind none of the kind's rows appear, yet the common Name row
    // still does.
    EXPECT_EQ(sheet.Find(u"Caption"), 0);
    EXPECT_EQ(sheet.Row(1)->Label, u"Name");
    // An unknown kind gives an empty sheet; Row is 1-based and gives null outside 1 to RowCount,
    // row 0 included.
    world.Object->ObjectType = TObjectType(200);
    BuildSheet(world.ObjectT(), sheet);
    EXPECT_EQ(sheet.RowCount(), 0);
    EXPECT_EQ(sheet.Row(0), nullptr);
    EXPECT_EQ(sheet.Row(1), nullptr);
}

TEST(PropValues, ColourNames) {
    // Values keep red in the low byte, so 0x0000FF is Red and 0xFF0000 Blue. System colour 31 and
    // -1 have no name and read "Custom".
    const std::pair<TColor, const char*> cases[] = {
        {0x000000, "Black"},
        {0x0000FF, "Red"},
        {0xFF0000, "Blue"},
        {0xC0DCC0, "Money Green"},
        {0xF0CAA6, "Sky Blue"},
        {MakeSystemColor(15), "Button Face"},
        {MakeSystemColor(24), "Info Background"},
        {MakeSystemColor(0), "Scroll Bar"},
        {MakeSystemColor(8), "Window Text"},
        {0x1FFFFFFF, "None"},
        {0x123456, "Custom"},
        {MakeSystemColor(31), "Custom"},
        {-1, "Custom"},
    };
    for (auto [color, name] : cases)
        EXPECT_EQ(ToUtf8(GetColorName(color)), name) << color;
    std::set<std::u16string> names;
    std::set<TColor> values;
    for (const TNamedColor& c : NamedColors()) {
        names.insert(c.Name);
        values.insert(c.Value);
    }
    // 51 entries with no repeated name or value, running from Black to Window Text.
    EXPECT_EQ(names.size(), 51u);
    EXPECT_EQ(values.size(), 51u);
    EXPECT_EQ(NamedColors().front().Name, std::u16string(u"Black"));
    EXPECT_EQ(NamedColors().back().Name, std::u16string(u"Window Text"));
}

TEST(PropValues, ParsingAndClamping) {
    struct TCase {
        const char16_t* Text;
        TIntLimits Limits;
        bool Ok;
        int32_t Value;
    };
    // Leading and trailing blanks and a plus sign are accepted. Anything past the int32 range,
    // hex, an inner blank or a full-width digit is refused. Limits clamp instead of refusing:
    // "150" in 0 to 100 becomes 100.
    const TCase cases[] = {
        {u"42", {}, true, 42},
        {u"-50", {}, true, -50},
        {u" 7 ", {}, true, 7},
        {u"+3", {}, true, 3},
        {u"2147483647", {}, true, 2147483647},
        {u"-2147483648", {}, true, INT32_MIN},
        {u"2147483648", {}, false, 0},
        {u"99999999999999999999", {}, false, 0},
        {u"1", TIntLimits::AtLeast(2), true, 2},
        {u"150", TIntLimits::Range(0, 100), true, 100},
        {u"-1", TIntLimits::Range(0, 100), true, 0},
        {u"abc", {}, false, 0},
        {u"", {}, false, 0},
        {u"-", {}, false, 0},
        {u"12a", {}, false, 0},
        {u"1 2", {}, false, 0},
        {u"0x10", {}, false, 0},
        {u"\uFF11", {}, false, 0},
    };
    for (const TCase& c : cases) {
        TRecordingMessages messages;
        int32_t value = 0;
        EXPECT_EQ(StringToInt(c.Text, value, c.Limits), c.Ok) << ToUtf8(c.Text);
        if (c.Ok) {
            EXPECT_EQ(value, c.Value) << ToUtf8(c.Text);
            EXPECT_TRUE(messages.Messages.empty());
        } else {
            // Each refusal raises exactly one Information message quoting the typed text.
            ASSERT_EQ(messages.Messages.size(), 1u);
            EXPECT_EQ(messages.Messages[0].Text,
                      "\"" + ToUtf8(c.Text) + "\" is not a valid value.");
            EXPECT_EQ(messages.Messages[0].Caption, "Information");
            EXPECT_EQ(messages.Messages[0].Icon, TMsgIcon::Information);
        }
    }
    EXPECT_EQ(BooleanToStr(true), u"True");
    EXPECT_EQ(BooleanToStr(false), u"False");
    // An empty picture reads "[None]", a JPEG "[JPEGImage]".
    EXPECT_EQ(PictureText(TPicture{}), u"[None]");
    EXPECT_EQ(PictureText(test::SamplePicture(kPictureJpeg, 1)), u"[JPEGImage]");
}

} // namespace
} // namespace vl
