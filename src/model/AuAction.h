#pragma once

#include "model/Font.h"
#include "model/Picture.h"
#include "model/Stream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vl {

enum TCommandType : uint8_t {
    ctOpenRunFile,
    ctVisitWebsite,
    ctSendEmail,
    ctPrintDocument,
    ctBrowse,
    ctShowMessage,
    ctExit,
    ctPlaySound,
    ctStopSound,
    ctPlayBackMusic,
    ctStopBackMusic,
    ctClosePage,
    ctShowPage,
    ctShowPageModal,
    ctGoToPage,
    ctSetObjectText,
    ctSetObjectImage,
};
constexpr int kCommandCount = 17;

// The command's name as written in the code and in dumps ("ctGoToPage"), or "" when out of range.
const char* CommandTypeName(int command);

struct TAuAction;

// An ordered list of actions, held side by side: a list is one allocation, not one per action.
// Adding may move the actions, so references into a list last only until the next Add().
struct TAuActions {
    std::vector<TAuAction> Actions;

    TAuActions();
    ~TAuActions();
    TAuActions(TAuActions&&) noexcept;
    TAuActions& operator=(TAuActions&&) noexcept;

    TAuAction& Add();
    size_t Count() const;
    bool Empty() const;
    // Releases every action with its picture, font and nested lists.
    void Release();
};

struct TAuAction {
    // Written out so that a new action in a list is not zeroed whole before its members are set.
    TAuAction() noexcept {}

    TCommandType Command = ctOpenRunFile;
    std::u16string Param1, Param2, Param3;
    bool OptionBool = false;
    int32_t OptionInt = 0;
    // in place rather than behind a pointer: no allocation of their own
    std::optional<TPicture> Picture;
    std::optional<TFont> Font;
    TAuActions Actions1, Actions2;
};

inline size_t TAuActions::Count() const {
    return Actions.size();
}
inline bool TAuActions::Empty() const {
    return Actions.empty();
}
inline void TAuActions::Release() {
    Actions.clear();
}

bool WriteAction(TStream& stream, const TAuAction& action);
bool ReadAction(TStream& stream, TAuAction& action);
bool WriteActionList(TStream& stream, const TAuActions& list);
// Releases the target first; a negative count fails.
bool ReadActionList(TStream& stream, TAuActions& list);

// Action text: the visible text, U+0001, then the encoded list carried in as many characters as it
// has bytes (its bytes in the first half of their storage, zeros after). Menu items keep their
// click actions this way in their hint.
bool EncodeActionText(std::u16string_view visibleText, const TAuActions& list, std::u16string& text);
bool DecodeActionText(std::u16string_view text, TAuActions& list);
// The characters before the first U+0001, or "" when there is none.
std::u16string VisibleActionText(std::u16string_view text);

} // namespace vl
