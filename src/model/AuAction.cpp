/*
 * Serializes action trees to and from a TStream, where each action holds two nested action lists,
 * and carries an encoded list inside UTF-16 text. Lists and actions call each other recursively:
 * the list functions check the nesting depth, and each action passes depth + 1 to its two lists.
 * The public entry points start at depth 0. Writers and readers must keep the same field order,
 * since nothing in the stream names the fields. EncodeActionText writes a list to memory and packs
 * its bytes after a U+0001 marker, and the decoding functions split text at the first such marker.
 */
#include "model/AuAction.h"

#include "model/Primitives.h"
#include "model/Routine.h"
#include "model/SiteCodes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vl {

namespace {

// The smallest stored action: version, command, three empty strings, option bool, option int, two
// flags and two empty lists.
constexpr int64_t kMinActionSize = 4 + 1 + 3 * 4 + 1 + 4 + 4 + 4 + 2 * 8;

// Declared ahead because actions and lists write and read each other.
bool WriteActionAt(TStream& stream, const TAuAction& action, int depth);
bool ReadActionAt(TStream& stream, TAuAction& action, int depth);

bool WriteActionListAt(TStream& stream, const TAuActions& list, int depth) {
    return Guarded(scWriteActionList, [&] {
        // Depth is checked only in the list functions, so it counts list nesting: a top-level list
        // is depth 0, and the lists of its actions are depth 1.
        CheckDepth(depth);
        WriteVersion(stream);
        stream.WriteInt32(static_cast<int32_t>(list.Actions.size()));
        for (const auto& action : list.Actions)
            Require(WriteActionAt(stream, action, depth));
    });
}

bool ReadActionListAt(TStream& stream, TAuActions& list, int depth) {
    list.Release();
    return Guarded(scReadActionList, [&] {
        CheckDepth(depth);
        ReadVersion(stream);
        int32_t count = stream.ReadInt32();
        // Checked against the 46-byte smallest action before anything is reserved.
        stream.CheckCount(count, kMinActionSize);
        // Made one by one as read: a count only bounds what follows, and nested lists each
        // claiming the rest of the stream would otherwise hold hundreds of times the file. Room
        // for a short list at once, though: most hold a few actions.
        list.Actions.reserve(size_t(std::min<int32_t>(count, 8)));
        // The reference from Add stays valid through the read, since nested reads fill the new
        // action's own lists and add nothing to this one.
        for (int32_t i = 0; i < count; ++i) Require(ReadActionAt(stream, list.Add(), depth));
    });
}

bool WriteActionAt(TStream& stream, const TAuAction& action, int depth) {
    return Guarded(scWriteAction, [&] {
        WriteVersion(stream);
        stream.WriteByte(action.Command);
        Require(WriteString(stream, action.Param1));
        Require(WriteString(stream, action.Param2));
        Require(WriteString(stream, action.Param3));
        stream.WriteBool(action.OptionBool);
        stream.WriteInt32(action.OptionInt);
        // An empty picture is written as absent, so it reads back as no picture.
        bool hasPicture = action.Picture && !action.Picture->Empty();
        // Presence flags are 32-bit ints; the reader takes any positive value as present.
        stream.WriteInt32(hasPicture ? 1 : 0);
        if (hasPicture) Require(WritePicture(stream, *action.Picture));
        stream.WriteInt32(action.Font ? 1 : 0);
        if (action.Font) Require(WriteFont(stream, *action.Font));
        Require(WriteActionListAt(stream, action.Actions1, depth + 1));
        Require(WriteActionListAt(stream, action.Actions2, depth + 1));
    });
}

bool ReadActionAt(TStream& stream, TAuAction& action, int depth) {
    return Guarded(scReadAction, [&] {
        ReadVersion(stream);
        action.Command = TCommandType(stream.ReadByte());
        Require(ReadString(stream, action.Param1));
        Require(ReadString(stream, action.Param2));
        Require(ReadString(stream, action.Param3));
        action.OptionBool = stream.ReadBool();
        action.OptionInt = stream.ReadInt32();
        if (stream.ReadInt32() > 0) {
            // An existing picture is read over rather than recreated; a zero or negative flag
            // drops it.
            if (!action.Picture) action.Picture.emplace();
            Require(ReadPicture(stream, *action.Picture));
        } else {
            action.Picture.reset();
        }
        if (stream.ReadInt32() > 0) {
            if (!action.Font) action.Font.emplace();
            Require(ReadFont(stream, *action.Font));
        } else {
            action.Font.reset();
        }
        Require(ReadActionListAt(stream, action.Actions1, depth + 1));
        Require(ReadActionListAt(stream, action.Actions2, depth + 1));
    });
}

} // namespace

const char* CommandTypeName(int command) {
    static const char* const names[kCommandCount] = {
        "ctOpenRunFile",   "ctVisitWebsite", "ctSendEmail",     "ctPrintDocument", "ctBrowse",
        "ctShowMessage",   "ctExit",         "ctPlaySound",     "ctStopSound",     "ctPlayBackMusic",
        "ctStopBackMusic", "ctClosePage",    "ctShowPage",      "ctShowPageModal", "ctGoToPage",
        "ctSetObjectText", "ctSetObjectImage"};
    // The array follows the enum's order, so a command's value indexes its name.
    return command >= 0 && command < kCommandCount ? names[command] : "";
}

// Defined here, where TAuAction is complete, because the vector of actions needs the complete
// type.
TAuActions::TAuActions() = default;
TAuActions::~TAuActions() = default;
TAuActions::TAuActions(TAuActions&&) noexcept = default;
TAuActions& TAuActions::operator=(TAuActions&&) noexcept = default;

TAuAction& TAuActions::Add() {
    // Appends a default action and returns it, so the caller fills it in place.
    return Actions.emplace_back();
}

// Each entry point starts the depth count at 0.
bool WriteAction(TStream& stream, const TAuAction& action) { return WriteActionAt(stream, action, 0); }
bool ReadAction(TStream& stream, TAuAction& action) { return ReadActionAt(stream, action, 0); }
bool WriteActionList(TStream& stream, const TAuActions& list) {
    return WriteActionListAt(stream, list, 0);
}
bool ReadActionList(TStream& stream, TAuActions& list) { return ReadActionListAt(stream, list, 0); }

bool EncodeActionText(std::u16string_view visibleText, const TAuActions& list, std::u16string& text) {
    // Cleared first, so a failed encoding leaves no partial text.
    text.clear();
    return Guarded(scEncodeActionText, [&] {
        TMemoryStream encoded;
        Require(WriteActionList(encoded, list));
        const auto& bytes = encoded.Bytes();
        text.reserve(visibleText.size() + 1 + bytes.size());
        text = visibleText;
        text += u'\x0001';
        // N bytes travel in N characters: pairs of bytes fill the first half, zeros the rest.
        size_t n = bytes.size();
        // e.g. the bytes 10 20 30 give the characters 0x2010, 0x0030 and 0x0000: three bytes in
        // three characters, so the decoder needs only the carried length.
        for (size_t i = 0; i < n; ++i) {
            size_t lo = 2 * i, hi = 2 * i + 1;
            uint8_t b0 = lo < n ? bytes[lo] : 0;
            uint8_t b1 = hi < n ? bytes[hi] : 0;
            text += char16_t(b0 | (b1 << 8));
        }
    });
}

bool DecodeActionText(std::u16string_view text, TAuActions& list) {
    list.Release();
    size_t mark = text.find(u'\x0001');
    // Text without the marker is taken whole as encoded data.
    std::u16string_view carried = mark == std::u16string_view::npos ? text : text.substr(mark + 1);
    // An item without actions (a separator, a sub-menu's head) carries nothing: no list, no error.
    if (carried.empty()) return true;
    return Guarded(scDecodeActionText, [&] {
        size_t n = carried.size();
        std::vector<uint8_t> bytes(n);
        // On a little-endian machine the low byte of each character comes first in memory, which
        // matches the encoder's pairing; n characters hold 2n bytes, so copying n stays within
        // them.
        if constexpr (std::endian::native == std::endian::little) {
            // the first n bytes of the characters' storage are the list's bytes already
            std::memcpy(bytes.data(), carried.data(), n);
        } else {
            // Byte i is the low byte of character i / 2 when i is even and its high byte when i is
            // odd; e.g. byte 1 of 0x2010 is 0x20.
            for (size_t i = 0; i < n; ++i) {
                char16_t c = carried[i / 2];
                bytes[i] = uint8_t(i % 2 == 0 ? c : c >> 8);
            }
        }
        // The reader sees only the first n bytes, so the zero padding is never read as data.
        TMemoryReader stream(bytes.data(), bytes.size());
        Require(ReadActionList(stream, list));
    });
}

std::u16string VisibleActionText(std::u16string_view text) {
    size_t mark = text.find(u'\x0001');
    // Text without a marker gives an empty visible part, while DecodeActionText takes the same
    // text whole as data.
    return mark == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(0, mark));
}

} // namespace vl
