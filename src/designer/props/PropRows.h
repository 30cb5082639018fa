#pragma once

// The property sheet's rows as data. A row describes its label, style, vocabulary, limits and
// effects, and reaches its stored field through typed accessors; the grid, the undo of an edit
// and the tests all walk the same descriptors. The tables themselves are in RowTables.cpp.

#include "designer/props/PropValues.h"
#include "model/Font.h"
#include "model/ObjectKinds.h"
#include "model/Picture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vl {

struct TAuObject;
struct TFormState;
struct TFormData;
class TAutoRunProject;

// What the sheet shows: the project (root), a form, or one object of the canvas's form.
struct TPropTarget {
    TAutoRunProject* Project = nullptr;
    TFormData* Entry = nullptr; // the form's directory entry (its name)
    TFormState* Form = nullptr; // the canvas's form
    TAuObject* Object = nullptr;

    static TPropTarget ForProject(TAutoRunProject& project) {
        return {&project, nullptr, nullptr, nullptr};
    }
    static TPropTarget ForForm(TAutoRunProject& project, TFormData& entry, TFormState& form) {
        return {&project, &entry, &form, nullptr};
    }
    static TPropTarget ForObject(TAutoRunProject& project, TFormData* entry, TFormState& form,
                                 TAuObject& object) {
        return {&project, entry, &form, &object};
    }
    bool IsProject() const { return !Form && !Object; }
    bool IsForm() const { return Form && !Object; }
};

// The value column.
enum TRowStyle : uint8_t { rsText, rsNumber, rsPick, rsDialog };
// What a dialog row's button opens.
enum TRowDialog : uint8_t {
    rdNone,
    rdFont,
    rdColor,
    rdPicture,
    rdIcon, // the picture editor in its icon mode
    rdText, // plain text editor
    rdRichText,
    rdFile, // the project-relative pickers
    rdFlashFile,
    rdPDFFile,
    rdFolder,
    rdActions, // the editors of a later step: the button goes to one hook
    rdMenu,
    rdStatusBar,
    rdPopupMenu,
    rdAddTabSheet,
};
// How the value reads in the cell.
enum TValueShow : uint8_t {
    vsText,       // the string itself
    vsNumber,     // decimal
    vsPick,       // the pick entry of the value; empty when none has it
    vsColor,      // colour name, drawn with a swatch
    vsPlainColor, // colour name without a swatch
    vsFont,       // face name drawn in the font
    vsPicture,    // "[" + display name + "]"
    vsCount,      // one text for some, another for none
};

// What an applied edit touches besides the stored value.
enum TRowEffect : uint16_t {
    efNone = 0,
    efProject = 1,     // sets ProjectChanged instead of EditChanged
    efSurface = 2,     // the design surface is refreshed
    efTreeCaption = 4, // the tree node's caption follows
    efRelayout = 8,    // the surface is laid out again (form size)
    efMarkers = 16,    // the forms' markers are recomputed
    efRows = 64,       // the sheet's rows change (a relabelled row): the sheet is rebuilt
    efLayout = 128,    // the object's place, size or alignment: its container lays out again
};

// Groups of rows with a marker; kGroupNotShown when the group is not on the sheet.
enum TRowGroup : uint8_t {
    rgAlign,
    rgCursor,
    rgLocation,
    rgAction,
    rgAlpha,
    rgFormMenuBar,
    rgFormPanel,
    rgSecurity,
    rgShape,
    rgFontEffect,
    rgProjectForm,
    kRowGroupCount
};
constexpr int kGroupNotShown = 10000;
// The tree image slot drawn beside a group's first row; -1 for none.
int GroupIcon(TRowGroup group);

struct TPick {
    const char16_t* Text;
    int32_t Value;
};

using TBytes = std::vector<uint8_t>;
using TPropValue = std::variant<int32_t, std::u16string, TFont, TPicture, TBytes>;

struct TRowDef {
    std::u16string Label;
    TRowStyle Style = rsText;
    TValueShow Show = vsText;
    TRowDialog Dialog = rdNone;
    std::vector<TPick> Picks; // fixed entries, in the list's order
    // Stored values the cell names but the list does not offer (nor accepts when typed).
    std::vector<TPick> ShownOnly;
    std::function<std::vector<std::u16string>(const TPropTarget&)> ListPicks; // or a live list
    TIntLimits Limits;
    uint16_t Effects = efNone;
    std::u16string SomeText, NoneText; // vsCount
    std::u16string EditorCaption;      // action rows
    std::vector<const char*> Fields;   // the stored fields it reaches, as the dump names them
    // Reads the value; false when the target has no such value.
    std::function<bool(const TPropTarget&, TPropValue&)> Get;
    // Writes a value of Get's type; null for rows whose editor comes later.
    std::function<void(const TPropTarget&, const TPropValue&)> Set;
    // A text row that applies only when committed, and may refuse (with its own message).
    std::function<bool(const TPropTarget&, std::u16string_view)> Validate;

    bool Applies(const TPropTarget& target) const {
        TPropValue v;
        return Get && Get(target, v);
    }
    // Text rows apply on every change, unless validated.
    bool AppliesWhileTyping() const { return Style == rsText && !Validate; }
};

std::u16string ValueText(const TRowDef& row, const TPropTarget& target);
// The entries the pick list offers (fixed or live).
std::vector<std::u16string> PickTexts(const TRowDef& row, const TPropTarget& target);

enum TCommitStatus : uint8_t { csUnchanged, csChanged, csRefused };
struct TCommit {
    TCommitStatus Status = csUnchanged;
    uint16_t Effects = efNone;
    std::u16string Text; // what the cell shows afterwards
};
// A typed or chosen text: a text row sets it, a number row parses and clamps it (a text that does
// not parse gives the message and is refused, the cell showing the current value), a pick row
// takes the entry with that text (others are ignored).
TCommit CommitText(const TRowDef& row, const TPropTarget& target, std::u16string_view text);
// A value from a dialog.
TCommit CommitValue(const TRowDef& row, const TPropTarget& target, const TPropValue& value);

// One sheet: its rows in order (row n is Rows[n - 1]) and the group markers.
struct TSheetRow {
    const TRowDef* Def = nullptr;
    int Group = -1;          // TRowGroup, -1 for the kind's (or form's, project's) own rows
    bool GroupStart = false; // first row of its group
};
struct TSheet {
    std::vector<TSheetRow> Rows;
    std::array<int, kRowGroupCount> Markers{};
    int RowCount() const { return static_cast<int>(Rows.size()); }
    const TRowDef* Row(int number) const {
        return number >= 1 && number <= RowCount() ? Rows[size_t(number - 1)].Def : nullptr;
    }
    // The row with that label, 0 when none.
    int Find(std::u16string_view label, int from = 1) const;
};
void BuildSheet(const TPropTarget& target, TSheet& sheet);

// The tables: each object kind's, the form's and the project's.
struct TRowTable {
    std::vector<TRowDef> Rows;
    // A group made of the kind's own rows: from row index First (0 = the name row) to the end of
    // the kind's rows.
    struct TOwnGroup {
        TRowGroup Group;
        size_t First;
    };
    std::vector<TOwnGroup> OwnGroups;
    std::vector<TRowGroup> Groups;     // appended after the rows, in order
    std::vector<const char*> NotShown; // stored fields (dump names) no row edits
};
const TRowTable* KindTable(TObjectType kind); // nullptr for an unknown kind
const TRowTable& FormTable();
const TRowTable& ProjectTable();
// The rows of a group for that target (the form's location and action rows differ from an
// object's); empty when the group has no rows for it.
std::span<const TRowDef> GroupRows(TRowGroup group, const TPropTarget& target);
// The object fields every kind shares and no row shows.
std::span<const char* const> CommonNotShown();

} // namespace vl
