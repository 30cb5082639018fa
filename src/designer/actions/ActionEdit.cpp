/*
 * Holds the action editor's tables and its working list. kCommands maps a command number to its
 * shown name and image slot. The free functions describe each command's fields, settings text,
 * nested lists and close-after choices. TActionListEdit edits copies of a list's actions made by
 * encoding and decoding them and marks each change; only Close with OK after a change writes fresh
 * copies back. Copy and Paste move actions through a clipboard block that holds an int32 count
 * followed by the encoded actions.
 */
#include "designer/actions/ActionEdit.h"

#include "model/ClipboardBlock.h"

#include <algorithm>

namespace vl {

namespace {

struct TCommandInfo {
    const char16_t* Name;
    int Image;
};
// The table is indexed by command number, and GetCommandType turns the index straight back into a
// TCommandType, so the order must follow that enumeration.
constexpr std::array<TCommandInfo, kCommandCount> kCommands{{
    {u"OpenRunFile", 6},
    {u"VisitWebsite", 6},
    {u"SendEmail", 6},
    {u"PrintDocument", 6},
    {u"BrowseCD", 6},
    {u"ShowMessage", 6},
    {u"Exit", 6},
    {u"PlaySound", 23},
    {u"StopSound", 23},
    {u"PlayBackgroundMusic", 23},
    {u"StopBackgroundMusic", 23},
    {u"CloseForm", 2},
    {u"ShowForm", 2},
    {u"ShowFormModal", 2},
    {u"GotoForm", 2},
    {u"SetObjectText", 40},
    {u"SetObjectImage", 40},
}};

} // namespace

// Index 0 is "Never"; the rest are milliseconds as text, which CloseAfterIndex matches exactly.
const std::array<const char16_t*, 19> kCloseAfterItems{
    u"Never", u"500",    u"700",    u"1000",   u"1500",  u"2000",  u"3000",
    u"5000",  u"7000",   u"10000",  u"15000",  u"20000", u"30000", u"50000",
    u"70000", u"100000", u"150000", u"200000", u"300000"};

// Indexed by OptionInt; entries 3 and 4 are the question kinds whose answers run nested lists.
const std::array<const char16_t*, 5> kMessageKinds{
    u"Warning", u"Information", u"Error", u"Question (Yes, No)", u"Question (Yes, No, Cancel)"};

bool RunsNestedList(const TAuAction& action, int list) {
    switch (action.Command) {
    case ctShowMessage: // the answers Yes and No
        // Yes runs Actions1 and No runs Actions2, but only for the two question kinds; a message
        // with OptionInt 1 runs neither list.
        return (list == 0 || list == 1) && (action.OptionInt == 3 || action.OptionInt == 4);
    case ctShowPageModal: // once the modal form has closed
        return list == 0;
    default:
        return false;
    }
}

void InitAction(TAuAction& action) {
    action.Command = ctOpenRunFile;
    action.Param1.clear();
    action.Param2.clear();
    action.Param3.clear();
    action.OptionBool = false;
    action.OptionInt = 1;
    action.Actions1.Release();
    action.Actions2.Release();
    action.Picture.reset();
    action.Font.reset();
}

bool CopyAction(const TAuAction& from, TAuAction& to) {
    TMemoryStream stream;
    // The copy is made by writing from into a stream and reading it back. If either step fails,
    // the target is reset with InitAction instead of being left half read.
    if (WriteAction(stream, from)) {
        stream.Seek(0);
        if (ReadAction(stream, to)) return true;
    }
    InitAction(to);
    return false;
}

std::u16string GetCommandName(int command) {
    return command >= 0 && command < kCommandCount ? kCommands[size_t(command)].Name : u"";
}

int GetActionImageIndex(int command) {
    return command >= 0 && command < kCommandCount ? kCommands[size_t(command)].Image : -1;
}

TCommandType GetCommandType(std::u16string_view name) {
    for (int c = 0; c < kCommandCount; ++c)
        if (name == kCommands[size_t(c)].Name) return TCommandType(c);
    return ctOpenRunFile;
}

std::vector<TCommandType> OfferedCommands(bool projectList) {
    std::vector<TCommandType> list{
        ctOpenRunFile,   ctVisitWebsite, ctSendEmail,    ctPrintDocument, ctBrowse,
        ctShowMessage,   ctExit,         ctPlaySound,    ctStopSound,     ctPlayBackMusic,
        ctStopBackMusic, ctShowPage,     ctShowPageModal};
    // A project's lists stop at the commands that show a form. A form's lists also get the
    // commands that go to or close a form or change an object on it.
    if (!projectList)
        list.insert(list.end(), {ctGoToPage, ctClosePage, ctSetObjectText, ctSetObjectImage});
    return list;
}

std::u16string SettingsText(const TAuAction& action) {
    switch (action.Command) {
    case ctExit:
    case ctStopSound:
    case ctStopBackMusic:
    case ctClosePage:
        return {};
    case ctSetObjectText:
    case ctSetObjectImage:
        return action.Param2;
    default:
        // Commands beyond the table show nothing. The object commands show Param2 and the rest
        // show Param1.
        return action.Command < kCommandCount ? action.Param1 : std::u16string();
    }
}

TActionFields FieldsOf(TCommandType command) {
    TActionFields f;
    switch (command) {
    case ctOpenRunFile:
        f.Row2 = fiText;
        f.Button2 = fbFile;
        f.Row3 = fiText;
        f.Row4 = true;
        break;
    case ctVisitWebsite:
        f.Row2 = fiText;
        f.Label2 = u"Website URL:";
        break;
    case ctSendEmail:
        f.Row2 = fiText;
        f.Label2 = u"Email Address:";
        break;
    case ctPrintDocument:
        f.Row2 = fiText;
        f.Button2 = fbFile;
        break;
    case ctBrowse:
        f.Row2 = fiText;
        f.Label2 = u"Folder Name:";
        f.Button2 = fbFolder;
        break;
    case ctShowMessage:
        f.Row2 = fiText;
        f.Label2 = u"Message:";
        f.Row3 = fiMessageKind;
        f.Label3 = u"Message Type:";
        f.Nested = {u"On Yes...", u"On No..."};
        break;
    case ctPlaySound:
    case ctPlayBackMusic:
        f.Row2 = fiText;
        f.Button2 = fbSoundFile;
        f.Check = true;
        f.CheckCaption = u"Loop";
        break;
    case ctShowPage:
    case ctShowPageModal:
        f.Row2 = fiForms;
        f.Label2 = u"Form Name:";
        f.Row3 = fiCloseAfter;
        f.Label3 = u"Close after (ms):";
        f.Check = true;
        f.CheckCaption = u"Press any key or click to close form";
        // Only the modal form runs a nested list, the one RunsNestedList allows as list 0.
        if (command == ctShowPageModal) f.Nested = {u"After Closing..."};
        break;
    case ctGoToPage:
        f.Row2 = fiForms;
        f.Label2 = u"Form Name:";
        break;
    case ctSetObjectText:
        f.Row2 = fiText;
        f.Label2 = u"Text:";
        f.Button2 = fbEditText;
        f.Row3 = fiTextObjects;
        f.Label3 = u"Text Object:";
        f.Button3 = fbObject;
        break;
    case ctSetObjectImage:
        f.Row2 = fiPicture;
        f.Label2 = u"Image:";
        f.Button2 = fbPicture;
        f.Row3 = fiImageObjects;
        f.Label3 = u"Image Object:";
        f.Button3 = fbObject;
        break;
    case ctExit:
    case ctStopSound:
    case ctStopBackMusic:
    case ctClosePage:
        break;
    }
    return f;
}

std::u16string Row2Text(const TAuAction& action) {
    // A SetObjectText text of kLongTextSize characters or more is kept out of the box; 10000
    // characters already gives empty.
    if (action.Command == ctSetObjectText && action.Param1.size() >= kLongTextSize) return {};
    return action.Param1;
}

int CloseAfterIndex(int32_t optionInt) {
    // Every value up to 10 selects "Never", including the 1 that "Never" stores. Otherwise 1500
    // becomes "1500" and matches index 4, while 1234 matches nothing and gives -1.
    if (optionInt <= 10) return 0;
    const std::u16string text = [&] {
        std::string s = std::to_string(optionInt);
        return std::u16string(s.begin(), s.end());
    }();
    for (size_t i = 1; i < kCloseAfterItems.size(); ++i)
        if (text == kCloseAfterItems[i]) return int(i);
    return -1;
}

void ApplyCloseAfter(std::u16string_view text, int32_t& optionInt) {
    if (text == kCloseAfterItems[0]) {
        optionInt = 1;
        return;
    }
    // At most nine digits are taken, so the largest value, 999999999, still fits an int32. Empty,
    // longer or non-digit text leaves optionInt unchanged.
    if (text.empty() || text.size() > 9) return;
    int32_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return;
        value = value * 10 + (c - u'0');
    }
    optionInt = value;
}

void TActionListEdit::Open(const TAuActions& list, bool projectList) {
    FItems.Release();
    for (const auto& action : list.Actions)
        CopyAction(action, FItems.Add());
    FProject = projectList;
    FChanged = false;
}

// The copies are built in a separate list and moved in only once all are made; the working list is
// released in every case.
bool TActionListEdit::Close(bool ok, TAuActions& list) {
    const bool write = ok && FChanged;
    if (write) {
        TAuActions copy;
        for (const auto& action : FItems.Actions)
            CopyAction(action, copy.Add());
        list = std::move(copy);
    }
    FItems.Release();
    return write;
}

size_t TActionListEdit::Add() {
    InitAction(FItems.Add());
    FChanged = true;
    return FItems.Count() - 1;
}

// Rows are sorted and de-duplicated, then erased from the highest down so each erase leaves the
// lower rows' indices valid; rows past the end are skipped.
bool TActionListEdit::Delete(std::vector<size_t> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    bool any = false;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it < FItems.Count()) {
            FItems.Actions.erase(FItems.Actions.begin() + std::ptrdiff_t(*it));
            any = true;
        }
    FChanged |= any;
    return any;
}

bool TActionListEdit::Clear() {
    if (FItems.Empty()) return false;
    FItems.Release();
    FChanged = true;
    return true;
}

bool TActionListEdit::Move(size_t from, size_t to) {
    auto& v = FItems.Actions;
    // Rows that are out of range or equal move nothing. The row is removed and then inserted at to
    // in the shortened list, so moving row 0 to 2 in A,B,C gives B,C,A.
    if (from >= v.size() || to >= v.size() || from == to) return false;
    auto moved = std::move(v[from]);
    v.erase(v.begin() + std::ptrdiff_t(from));
    v.insert(v.begin() + std::ptrdiff_t(to), std::move(moved));
    FChanged = true;
    return true;
}

void TActionListEdit::SetCommand(size_t row, TCommandType command) {
    if (row >= FItems.Count()) return;
    TAuAction& action = At(row);
    InitAction(action);
    action.Command = command;
    // SetObjectImage starts with an empty picture in place, which InitAction has just reset for
    // every other command.
    if (command == ctSetObjectImage) action.Picture.emplace();
    FChanged = true;
}

std::vector<uint8_t> TActionListEdit::Copy(const std::vector<size_t>& rows) const {
    std::vector<size_t> sorted(rows);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Rows are put in row order, once each, and those past the end are dropped, so the count
    // written matches the actions that follow it.
    std::erase_if(sorted, [&](size_t r) { return r >= FItems.Count(); });
    TMemoryStream payload;
    payload.WriteInt32(int32_t(sorted.size()));
    for (size_t r : sorted)
        if (!WriteAction(payload, At(r))) return {};
    return MakeClipboardBlock(payload);
}

size_t TActionListEdit::Paste(const std::vector<uint8_t>& block) {
    TMemoryStream payload;
    // A block too short to hold the count pastes nothing, and a negative count reads no actions.
    if (!ReadClipboardBlock(block, payload) || payload.Size() < 4) return 0;
    const int32_t count = payload.ReadInt32();
    size_t added = 0;
    for (int32_t i = 0; i < count; ++i) {
        TAuAction action;
        // Actions decoded before a failure stay appended, and the list is marked changed only when
        // at least one was added.
        if (!ReadAction(payload, action)) break;
        FItems.Actions.push_back(std::move(action));
        ++added;
    }
    FChanged |= added > 0;
    return added;
}

} // namespace vl
