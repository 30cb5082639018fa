#pragma once

// The action editor's rules without its window: the commands and their fields, the list's
// operations on working copies, and the actions clipboard payload.

#include "model/AuAction.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// A fresh action: OpenRunFile, nothing set, OptionInt 1.
void InitAction(TAuAction& action);
// An independent copy through the action's encoding; false (target fresh) when that fails.
bool CopyAction(const TAuAction& from, TAuAction& to);

// The name the editor shows ("GotoForm"); empty out of range.
std::u16string GetCommandName(int command);
// The slot of the main window's small image list; -1 out of range.
int GetActionImageIndex(int command);
// The reverse of GetCommandName; an unknown name gives OpenRunFile.
TCommandType GetCommandType(std::u16string_view name);
// What the "Action Type" list offers, in its order; a project's start and exit lists lack the
// commands that need a form.
std::vector<TCommandType> OfferedCommands(bool projectList);
// The list's "Settings" column.
std::u16string SettingsText(const TAuAction& action);

// What the detail panel's rows take for a command.
enum TFieldInput : uint8_t {
    fiNone,
    fiText,         // free text
    fiForms,        // the project's form names
    fiCloseAfter,   // the "Close after (ms):" list -> OptionInt
    fiTextObjects,  // the canvas form's text objects -> Param2
    fiImageObjects, // the canvas form's image objects -> Param2
    fiPicture,      // the picture's description in a box
    fiMessageKind,  // the message box's kind -> OptionInt
};
enum TFieldButton : uint8_t {
    fbNone,
    fbFile,
    fbSoundFile,
    fbFolder,
    fbEditText,
    fbPicture,
    fbObject, // the object picker
};
struct TActionFields {
    TFieldInput Row2 = fiNone, Row3 = fiNone;
    TFieldButton Button2 = fbNone, Button3 = fbNone;
    bool Row4 = false; // "Default Directory:" with a folder picker
    bool Check = false;
    std::u16string Label2 = u"File Name:", Label3 = u"Parameter:", Label4 = u"Default Directory:";
    std::u16string CheckCaption = u"Option";
    // Buttons that open the nested lists (Actions1, then Actions2), when the command runs them.
    std::vector<std::u16string> Nested;
};
TActionFields FieldsOf(TCommandType command);

// A text this long or longer is kept out of the text box.
constexpr size_t kLongTextSize = 10000;
// Row 2's text: Param1, or empty for a long SetObjectText text.
std::u16string Row2Text(const TAuAction& action);

extern const std::array<const char16_t*, 19> kCloseAfterItems; // "Never", "500", ...
// The item shown for OptionInt: 0 ("Never") up to 10, the matching item, or -1.
int CloseAfterIndex(int32_t optionInt);
// A chosen or typed item: "Never" stores 1, a number stores itself, anything else nothing.
void ApplyCloseAfter(std::u16string_view text, int32_t& optionInt);

extern const std::array<const char16_t*, 5> kMessageKinds; // OptionInt 0..4
// True when the command, as set, runs the nested list (0 for Actions1, 1 for Actions2).
bool RunsNestedList(const TAuAction& action, int list);

// The editor's working list.
class TActionListEdit {
public:
    // Copies of the list's actions.
    void Open(const TAuActions& list, bool projectList);
    // On OK after a change the list receives copies of the working actions; true then.
    bool Close(bool ok, TAuActions& list);

    size_t Count() const { return FItems.Count(); }
    TAuAction& At(size_t row) { return FItems.Actions[row]; }
    const TAuAction& At(size_t row) const { return FItems.Actions[row]; }
    bool Changed() const { return FChanged; }
    void MarkChanged() { FChanged = true; }
    bool ProjectList() const { return FProject; }

    // A fresh action at the end; its row.
    size_t Add();
    // Removes the rows (any order, duplicates and rows out of range ignored); true when any went.
    bool Delete(std::vector<size_t> rows);
    bool Clear();
    // MoveItemTo: the row takes the target's place; false when nothing moved.
    bool Move(size_t from, size_t to);
    // The command changes: the action is fresh again with that command.
    void SetCommand(size_t row, TCommandType command);

    // The clipboard block of the rows in row order; empty when an action cannot be encoded.
    std::vector<uint8_t> Copy(const std::vector<size_t>& rows) const;
    // Appends the block's actions until one fails to decode; the number appended.
    size_t Paste(const std::vector<uint8_t>& block);

private:
    TAuActions FItems;
    bool FChanged = false;
    bool FProject = false;
};

} // namespace vl
