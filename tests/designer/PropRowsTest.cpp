#include "designer/props/PropRows.h"

#include "model/ObjectStream.h"
#include "model/Project.h"
#include "model/RecordStream.h"
#include "model/Utf16.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"

#include <gtest/gtest.h>
#include <set>

namespace vl {
namespace {

using test::TRecordingMessages;

// A project with one form, and an object of one kind on it; what the sheet edits.
struct TWorld {
    std::unique_ptr<TAutoRunProject> Project = std::make_unique<TAutoRunProject>();
    std::unique_ptr<TFormData> Entry = std::make_unique<TFormData>();
    std::unique_ptr<TFormState> Form = std::make_unique<TFormState>();
    std::unique_ptr<TAuObject> Object;

    TWorld() {
        Entry->FormName = u"Form1";
        Form->InitForm(u"Form1");
    }
    explicit TWorld(TObjectType kind) : TWorld() {
        Object = test::PlainObject(kind, u"Object1", 10, 20, 120, 40);
    }
    TPropTarget Project_() { return TPropTarget::ForProject(*Project); }
    TPropTarget FormT() { return TPropTarget::ForForm(*Project, *Entry, *Form); }
    TPropTarget ObjectT() { return TPropTarget::ForObject(*Project, Entry.get(), *Form, *Object); }
    TPropTarget Target(char which) {
        return which == 'p' ? Project_() : which == 'f' ? FormT() : ObjectT();
    }

    // Everything encoded and decoded again by the stream code.
    TWorld Reencoded() const {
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
            copy.Object = test::PlainObject(Object->ObjectType, u"", 0, 0, 1, 1);
            EXPECT_TRUE(ReadObject(o, *copy.Object));
        }
        return copy;
    }
};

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

// Every sheet a table makes: the project, a form and each kind with a table of its own.
struct TSheetCase {
    const char* Name;
    char Which; // p, f or o
    TObjectType Kind = otPanel;
};
std::vector<TSheetCase> SheetCases() {
    std::vector<TSheetCase> cases{{"project", 'p'}, {"form", 'f'}};
    for (int k = 0; k < kObjectTypeCount; ++k)
        if (KindHasTable(TObjectType(k))) cases.push_back({"kind", 'o', TObjectType(k)});
    return cases;
}

// Edits the row the way its style is edited and checks what the cell and the record then hold.
void EditRow(TWorld& world, char which, int number) {
    TPropTarget target = world.Target(which);
    TSheet sheet;
    BuildSheet(target, sheet);
    const TRowDef& row = *sheet.Row(number);
    SCOPED_TRACE(ToUtf8(row.Label));
    TRecordingMessages messages;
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
        int32_t wanted = l.DownLimited && l.UpLimited ? (l.DownValue + l.UpValue) / 2 : current + 7;
        if (wanted == current) ++wanted;
        expectChanged(CommitText(row, target, IntToStr(wanted)));
        EXPECT_EQ(Text(row, target), ToUtf8(IntToStr(wanted)));
        if (l.UpLimited) {
            CommitText(row, target, IntToStr(int64_t(l.UpValue) + 1000));
            EXPECT_EQ(Text(row, target), ToUtf8(IntToStr(l.UpValue)));
        }
        if (l.DownLimited) {
            CommitText(row, target, IntToStr(int64_t(l.DownValue) - 1000));
            EXPECT_EQ(Text(row, target), ToUtf8(IntToStr(l.DownValue)));
        }
        const std::string held = Text(row, target);
        const TCommit refused = CommitText(row, target, u"abc");
        EXPECT_EQ(refused.Status, csRefused);
        EXPECT_EQ(ToUtf8(refused.Text), held);
        EXPECT_EQ(Text(row, target), held);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"\"abc\" is not a valid value."});
        break;
    }
    case rsText: {
        std::vector<std::u16string> picks = PickTexts(row, target);
        const std::u16string typed = picks.empty() ? u"Zq 1" : picks.back();
        expectChanged(CommitText(row, target, typed));
        EXPECT_EQ(Text(row, target), ToUtf8(typed));
        EXPECT_EQ(CommitText(row, target, typed).Status, csUnchanged);
        break;
    }
    case rsPick: {
        const std::vector<std::u16string> picks = PickTexts(row, target);
        ASSERT_FALSE(picks.empty());
        bool changed = false;
        for (auto it = picks.rbegin(); it != picks.rend(); ++it) {
            const TCommit commit = CommitText(row, target, *it);
            changed = changed || commit.Status == csChanged;
            EXPECT_EQ(Text(row, target), ToUtf8(*it));
        }
        EXPECT_TRUE(changed);
        const std::string held = Text(row, target);
        EXPECT_EQ(CommitText(row, target, u"NoSuchEntry").Status, csUnchanged);
        EXPECT_EQ(Text(row, target), held);
        break;
    }
    case rsDialog:
        switch (row.Show) {
        case vsFont: {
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
            expectChanged(CommitValue(row, target, int32_t(0x123456)));
            EXPECT_EQ(Text(row, target), "Custom");
            CommitValue(row, target, int32_t(0x0000FF));
            EXPECT_EQ(Text(row, target), "Red");
            break;
        case vsPicture:
            expectChanged(CommitValue(row, target, test::SamplePicture(kPicturePng, 1)));
            EXPECT_EQ(Text(row, target), "[PngImage]");
            break;
        case vsCount:
            if (row.Set) { // a text behind an editor
                expectChanged(CommitValue(row, target, std::u16string(u"a\r\nb")));
                EXPECT_EQ(Text(row, target), ToUtf8(row.SomeText));
            } else {
                EXPECT_EQ(Text(row, target), ToUtf8(row.NoneText));
                EXPECT_NE(row.Dialog, rdNone);
            }
            break;
        default:
            ADD_FAILURE() << "a dialog row shows an unexpected value";
        }
        break;
    }
    if (row.Style != rsNumber) {
        EXPECT_TRUE(messages.Messages.empty());
    }
}

TEST(PropRows, EveryRowOfEveryTableReadsWritesClampsAndSurvivesTheStream) {
    for (const TSheetCase& c : SheetCases()) {
        TWorld probe(c.Kind);
        TSheet sheet;
        BuildSheet(probe.Target(c.Which), sheet);
        ASSERT_GT(sheet.RowCount(), 0) << c.Name;
        for (int n = 1; n <= sheet.RowCount(); ++n) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Kind) + " row " +
                         std::to_string(n));
            TWorld world(c.Kind);
            EditRow(world, c.Which, n);
            TWorld decoded = world.Reencoded();
            EXPECT_EQ(Texts(decoded.Target(c.Which)), Texts(world.Target(c.Which)));
        }
    }
}

// Collects the names of the stored fields as the dump spells them, sub-records dotted.
struct TFieldNames {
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

TEST(PropRows, EveryStoredFieldIsReachableFromARowOrListedAsNotShown) {
    for (int k = 0; k < kObjectTypeCount; ++k) {
        if (!KindHasTable(TObjectType(k))) continue;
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
        {'o', otTabSheet, {{rgCursor, 2}, {rgAction, 5}}, 8},
        {'o', otWebBrowser, {{rgAlign, 2}, {rgLocation, 6}}, 9},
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
        std::array<int, kRowGroupCount> expected;
        expected.fill(kGroupNotShown);
        for (auto [group, row] : c.Markers)
            expected[group] = row;
        EXPECT_EQ(sheet.Markers, expected);
        EXPECT_EQ(sheet.RowCount(), c.Rows);
        for (auto [group, row] : c.Markers) {
            EXPECT_TRUE(sheet.Rows[size_t(row - 1)].GroupStart);
            EXPECT_EQ(sheet.Rows[size_t(row - 1)].Group, group);
        }
    }
    // the form's location rows edit its placement, an object's its bounds
    TWorld world(otLabel);
    TSheet form;
    BuildSheet(world.FormT(), form);
    CommitText(*form.Row(form.Find(u"Left")), world.FormT(), u"-40");
    EXPECT_EQ(world.Form->FormPositionX, -40);
    EXPECT_EQ(world.Form->PanelObject.Left, 0);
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

    CommitText(row(u"Noise (%)"), target, u"50");
    EXPECT_EQ(label.Effect.Noise, 128);
    label.Effect.Noise = 1;
    EXPECT_EQ(Text(row(u"Noise (%)"), target), "0");
    // the comparison is made on the percentage: 0 typed over a stored 1 changes nothing
    EXPECT_EQ(CommitText(row(u"Noise (%)"), target, u"0").Status, csUnchanged);
    EXPECT_EQ(label.Effect.Noise, 1);

    CommitText(row(u"GradientStyle"), target, u"None");
    EXPECT_FALSE(label.Effect.Gradual.Enabled);
    CommitText(row(u"GradientStyle"), target, u"LeftToRight");
    EXPECT_TRUE(label.Effect.Gradual.Enabled);
    EXPECT_EQ(label.Effect.Gradual.Style, gsLeftToRight);
    CommitText(row(u"GradientStyle"), target, u"CenterToTopBottom");
    EXPECT_EQ(label.Effect.Gradual.Style, gsCenterToTB);

    label.FadeParam.FadeTarget = 10;
    label.FadeParam.FadeAlpha = 20;
    CommitText(row(u"Alpha (%)"), target, u"40");
    EXPECT_EQ(label.FadeParam.NormalAlpha, 40);
    EXPECT_EQ(label.FadeParam.FadeTarget, 40);
    EXPECT_EQ(label.FadeParam.FadeAlpha, 40);
    EXPECT_EQ(label.Effect.Alpha, 40);

    CommitValue(row(u"TextureImage"), target, test::SamplePicture(kPictureBitmap, 2));
    EXPECT_TRUE(label.Effect.Texture.Enabled);
    CommitValue(row(u"TextureImage"), target, TPicture{});
    EXPECT_FALSE(label.Effect.Texture.Enabled);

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
    CommitText(*sheet.Row(sheet.Find(u"Border")), p, u"Standard");
    EXPECT_EQ(rec.BorderStyle, border::bsSingle);
    EXPECT_EQ(rec.Background.Border, pbbNone);
    CommitText(*sheet.Row(sheet.Find(u"Border")), p, u"Frame");
    EXPECT_EQ(rec.BorderStyle, border::bsNone);
    EXPECT_EQ(rec.Background.Border, pbbFrame);
}

TEST(PropRows, ASplittersCursorFollowsItsAlignment) {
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
    EXPECT_EQ(world.Object->Cursor, 0);
}

TEST(PropRows, FormBorderIconsReadAndWriteTheirBits) {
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
    EXPECT_EQ(world.Form->BorderIcons, biSystemMenu | biMaximize | biHelp);
}

TEST(PropRows, AnInvalidFileNameIsRefusedWithItsMessage) {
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
    EXPECT_EQ(sheet.Find(u"Caption"), 0);
    EXPECT_EQ(sheet.Row(1)->Label, u"Name");
    world.Object->ObjectType = TObjectType(200);
    BuildSheet(world.ObjectT(), sheet);
    EXPECT_EQ(sheet.RowCount(), 0);
    EXPECT_EQ(sheet.Row(0), nullptr);
    EXPECT_EQ(sheet.Row(1), nullptr);
}

TEST(PropValues, ColourNames) {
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
        names.insert(std::u16string(c.Name));
        values.insert(c.Value);
    }
    EXPECT_EQ(names.size(), 51u);
    EXPECT_EQ(values.size(), 51u);
    EXPECT_EQ(NamedColors().front().Name, u"Black");
    EXPECT_EQ(NamedColors().back().Name, u"Window Text");
}

TEST(PropValues, ParsingAndClamping) {
    struct TCase {
        const char16_t* Text;
        TIntLimits Limits;
        bool Ok;
        int32_t Value;
    };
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
            ASSERT_EQ(messages.Messages.size(), 1u);
            EXPECT_EQ(messages.Messages[0].Text,
                      "\"" + ToUtf8(c.Text) + "\" is not a valid value.");
            EXPECT_EQ(messages.Messages[0].Caption, "Information");
            EXPECT_EQ(messages.Messages[0].Icon, TMsgIcon::Information);
        }
    }
    EXPECT_EQ(BooleanToStr(true), u"True");
    EXPECT_EQ(BooleanToStr(false), u"False");
    EXPECT_EQ(PictureText(TPicture{}), u"[None]");
    EXPECT_EQ(PictureText(test::SamplePicture(kPictureJpeg, 1)), u"[JPEGImage]");
}

} // namespace
} // namespace vl
