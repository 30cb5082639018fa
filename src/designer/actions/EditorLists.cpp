/*
 * Converts the editor's action lists, menu items and status panels to and from byte values. An
 * empty list encodes as no bytes, and no bytes decode as an empty list. Otherwise actions use the
 * action list encoding, while menus and panels are an int32 count followed by the records, read
 * back through DecodeCounted. Each decoder replaces its output only when the whole value decodes
 * and every byte is consumed.
 */
#include "designer/actions/EditorLists.h"

#include "model/RecordStream.h"

namespace vl {

namespace {

// An int32 count, then the entries; false when the count is not what follows.
template <class T, class Read>
bool DecodeCounted(const TListBytes& bytes, std::vector<T>& out, int64_t minSize, Read read) {
    if (bytes.size() < 4) return false;
    TMemoryStream stream(bytes);
    const int32_t count = stream.ReadInt32();
    // Each entry takes at least minSize bytes, so a count that cannot fit in what follows is
    // refused before anything is read. A count of 3 with minSize 8 needs 24 bytes after the count,
    // and the product is taken in int64 so a large count cannot overflow.
    if (count < 0 || int64_t(count) * minSize > stream.Size() - 4) return false;
    std::vector<T> list;
    for (int32_t i = 0; i < count; ++i)
        if (!read(stream, list.emplace_back())) return false;
    // Bytes left over after the last entry make the whole value invalid.
    if (stream.Position() != stream.Size()) return false;
    out = std::move(list);
    return true;
}

} // namespace

TListBytes EncodeActionsValue(const TAuActions& list) {
    if (list.Empty()) return {};
    TMemoryStream stream;
    return WriteActionList(stream, list) ? stream.TakeBytes() : TListBytes{};
}

bool DecodeActionsValue(const TListBytes& bytes, TAuActions& list) {
    if (bytes.empty()) {
        list.Release();
        return true;
    }
    TMemoryStream stream(bytes);
    TAuActions read;
    if (!ReadActionList(stream, read) || stream.Position() != stream.Size()) return false;
    list = std::move(read);
    return true;
}

TListBytes EncodeMenuValue(const TMenuItems& items) {
    if (items.empty()) return {};
    TMemoryStream stream;
    stream.WriteInt32(int32_t(items.size()));
    for (const auto& item : items)
        if (!WriteMenuItem(stream, *item)) return {};
    return stream.TakeBytes();
}

bool DecodeMenuValue(const TListBytes& bytes, TMenuItems& items) {
    if (bytes.empty()) {
        items.clear();
        return true;
    }
    return DecodeCounted(bytes, items, kMinMenuItemSize,
                         [](TStream& s, std::unique_ptr<TMenuItemData>& item) {
                             item = std::make_unique<TMenuItemData>();
                             return ReadMenuItem(s, *item);
                         });
}

TListBytes EncodePanelsValue(const std::vector<TStatusPanelData>& panels) {
    if (panels.empty()) return {};
    TMemoryStream stream;
    stream.WriteInt32(int32_t(panels.size()));
    for (const TStatusPanelData& panel : panels)
        if (!WriteRecord(stream, panel)) return {};
    return stream.TakeBytes();
}

bool DecodePanelsValue(const TListBytes& bytes, std::vector<TStatusPanelData>& panels) {
    if (bytes.empty()) {
        panels.clear();
        return true;
    }
    return DecodeCounted(bytes, panels, TStatusPanelData::MinSize,
                         [](TStream& s, TStatusPanelData& panel) { return ReadRecord(s, panel); });
}

} // namespace vl
