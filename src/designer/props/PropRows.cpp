/*
 * Turns row descriptors into cell texts, and applies edits to a target through each row's Get and
 * Set accessors. Show formats a value by the row's show mode, and ValueText reads the value
 * through Get before showing it. CommitText parses a typed text according to the row's style, and
 * CommitValue takes a dialog value of the same variant alternative. Both end in Apply, which
 * writes only when the value differs and a Set exists. BuildSheet chooses the target's table and
 * keeps the rows whose Get succeeds. It also records, for each group, the 1-based number of that
 * group's first shown row.
 */
#include "designer/props/PropRows.h"

#include "model/AuObject.h"

#include <algorithm>

namespace vl {

// rgFormPanel and rgShape share one slot. rgProjectForm and kRowGroupCount leave the switch and
// give -1.
int GroupIcon(TRowGroup group) {
    switch (group) {
    case rgAction:
        return 6;
    case rgLocation:
        return 5;
    case rgAlpha:
        return 4;
    case rgFormMenuBar:
        return 7;
    case rgCursor:
        return 8;
    case rgAlign:
        return 9;
    case rgFormPanel:
    case rgShape:
        return 22;
    case rgSecurity:
        return 24;
    case rgFontEffect:
        return 26;
    case rgProjectForm:
    case kRowGroupCount:
        break;
    }
    return -1;
}

namespace {

// A value whose alternative does not fit the show mode gives an empty text; for example, a
// vsNumber row holding a string shows nothing.
std::u16string Show(const TRowDef& row, const TPropValue& v) {
    switch (row.Show) {
    case vsText:
        if (auto* s = std::get_if<std::u16string>(&v)) return *s;
        break;
    case vsNumber:
        if (auto* n = std::get_if<int32_t>(&v)) return IntToStr(*n);
        break;
    case vsPick:
        if (auto* s = std::get_if<std::u16string>(&v)) return *s;
        // Picks is searched before ShownOnly and the first match wins. A number found in neither
        // list leaves the cell empty.
        if (auto* n = std::get_if<int32_t>(&v))
            for (const auto* picks : {&row.Picks, &row.ShownOnly})
                for (const TPick& pick : *picks)
                    if (pick.Value == *n) return pick.Text;
        break;
    case vsColor:
    case vsPlainColor:
        if (auto* n = std::get_if<int32_t>(&v)) return GetColorName(*n);
        break;
    case vsFont:
        if (auto* f = std::get_if<TFont>(&v)) return f->Name;
        break;
    case vsPicture:
        if (auto* p = std::get_if<TPicture>(&v)) return PictureText(*p);
        break;
    case vsCount:
        // A count of 3 gives SomeText, while 0 or a negative count gives NoneText. Strings and
        // byte lists go by whether they are empty.
        if (auto* n = std::get_if<int32_t>(&v)) return *n > 0 ? row.SomeText : row.NoneText;
        if (auto* s = std::get_if<std::u16string>(&v))
            return s->empty() ? row.NoneText : row.SomeText;
        if (auto* b = std::get_if<TBytes>(&v)) return b->empty() ? row.NoneText : row.SomeText;
        break;
    }
    return {};
}

TCommit Apply(const TRowDef& row, const TPropTarget& target, const TPropValue& current,
              const TPropValue& value) {
    TCommit commit;
    // An equal value, or a row without Set, gives csUnchanged with no effects. After a write the
    // text is read again through Get, so the cell shows what was stored, for example a number that
    // Narrow clamped.
    if (value == current || !row.Set) {
        commit.Text = Show(row, current);
        return commit;
    }
    row.Set(target, value);
    commit.Status = csChanged;
    commit.Effects = row.Effects;
    commit.Text = ValueText(row, target);
    return commit;
}

} // namespace

std::u16string ValueText(const TRowDef& row, const TPropTarget& target) {
    TPropValue v;
    // A row without Get, or one the target lacks, shows an empty text.
    if (!row.Get || !row.Get(target, v)) return {};
    return Show(row, v);
}

std::vector<std::u16string> PickTexts(const TRowDef& row, const TPropTarget& target) {
    // A live list takes precedence. Otherwise the fixed Picks texts are listed in order, and
    // ShownOnly entries are never offered.
    if (row.ListPicks) return row.ListPicks(target);
    std::vector<std::u16string> list;
    for (const TPick& pick : row.Picks)
        list.emplace_back(pick.Text);
    return list;
}

TCommit CommitText(const TRowDef& row, const TPropTarget& target, std::u16string_view text) {
    TPropValue current;
    // A row the target lacks gives a default TCommit: unchanged, no effects and an empty text.
    if (!row.Get || !row.Get(target, current)) return {};
    switch (row.Style) {
    case rsText: {
        if (!std::holds_alternative<std::u16string>(current)) break;
        const TPropValue typed = std::u16string(text);
        // The comparison comes before validation, so retyping the same text neither validates nor
        // writes.
        if (typed == current) return {csUnchanged, efNone, std::u16string(text)};
        if (row.Validate && !row.Validate(target, text))
            return {csRefused, efNone, Show(row, current)};
        TCommit commit = Apply(row, target, current, typed);
        // the cell keeps what was typed (an unknown cursor name stays until the next rebuild)
        if (!row.Validate) commit.Text = std::u16string(text);
        return commit;
    }
    case rsNumber: {
        int32_t value = 0;
        // On failure StringToInt has already shown its message. The limits clamp the result: "150"
        // under Range(0, 100) becomes 100, and Apply then compares 100 with the current value.
        if (!StringToInt(text, value, row.Limits)) return {csRefused, efNone, Show(row, current)};
        return Apply(row, target, current, value);
    }
    case rsPick:
        // String-valued pick rows match against PickTexts (live or fixed) and store the entry's
        // text. Number rows match only the fixed Picks and store the pick's Value. An unmatched
        // text ends unchanged.
        if (std::holds_alternative<std::u16string>(current)) {
            for (const std::u16string& entry : PickTexts(row, target))
                if (text == entry) return Apply(row, target, current, entry);
            break;
        }
        for (const TPick& pick : row.Picks)
            if (text == pick.Text) return Apply(row, target, current, pick.Value);
        break;
    case rsDialog:
        break;
    }
    return {csUnchanged, efNone, Show(row, current)};
}

TCommit CommitValue(const TRowDef& row, const TPropTarget& target, const TPropValue& value) {
    TPropValue current;
    // A value of another alternative is turned away here, so Set's std::get only ever sees Get's
    // type.
    if (!row.Get || !row.Get(target, current) || current.index() != value.index()) return {};
    return Apply(row, target, current, value);
}

int TSheet::Find(std::u16string_view label, int from) const {
    // A from below 1 starts at row 1. With the label on rows 2 and 5, Find(label, 3) gives 5.
    for (int n = std::max(from, 1); n <= RowCount(); ++n)
        if (Rows[size_t(n - 1)].Def->Label == label) return n;
    return 0;
}

void BuildSheet(const TPropTarget& target, TSheet& sheet) {
    // Groups that get no shown row keep kGroupNotShown.
    sheet.Rows.clear();
    sheet.Markers.fill(kGroupNotShown);
    const TRowTable* table = nullptr;
    // The table is chosen by Object first, then Form, then Project. A kind without a table leaves
    // the sheet empty.
    if (target.Object)
        table = KindTable(target.Object->ObjectType);
    else if (target.Form)
        table = &FormTable();
    else if (target.Project)
        table = &ProjectTable();
    if (!table) return;
    int group = -1;
    bool first = false; // the group's first shown row is still to come
    for (size_t i = 0; i < table->Rows.size(); ++i) {
        // From index First onward, rows belong to that group; rows before any own group keep -1.
        // The marker goes to the first row that applies. For example, with three rows shown, a
        // skipped row at First and an applying next row, the marker is 4.
        for (const TRowTable::TOwnGroup& own : table->OwnGroups)
            if (own.First == i) {
                group = own.Group;
                first = true;
            }
        const TRowDef& row = table->Rows[i];
        if (!row.Applies(target)) continue;
        if (first) sheet.Markers[size_t(group)] = sheet.RowCount() + 1;
        sheet.Rows.push_back({&row, group, first});
        first = false;
    }
    // The appended groups follow in table order. Their rows come from GroupRows for this target.
    for (TRowGroup group : table->Groups) {
        bool first = true;
        for (const TRowDef& row : GroupRows(group, target)) {
            if (!row.Applies(target)) continue;
            if (first) sheet.Markers[group] = sheet.RowCount() + 1;
            sheet.Rows.push_back({&row, group, first});
            first = false;
        }
    }
}

} // namespace vl
