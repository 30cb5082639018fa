#include "model/ObjectStream.h"

#include "model/Limits.h"
#include "model/Messages.h"
#include "model/Primitives.h"
#include "model/RecordStream.h"
#include "model/SiteCodes.h"

namespace vl {

namespace {

// version, two empty strings, six flag bytes, cursor, geometry, six empty action lists, popup
// count, an empty kind record's version, child count
constexpr int64_t kMinObjectSize = 4 + 4 + 4 + 6 + 2 + 16 + 6 * 8 + 4 + 4 + 4;

TAuActions* ActionLists(TAuObject& o, int i) {
    TAuActions* lists[] = {&o.OnClickActions,   &o.OnDblClickActions,  &o.OnEnterActions,
                           &o.OnLeaveActions,   &o.OnMouseDownActions, &o.OnMouseUpActions};
    return lists[i];
}

bool WriteObjectAt(TStream& stream, TAuObject& o, int depth) {
    return Guarded(scWriteObject, [&] {
        CheckDepth(depth);
        WriteVersion(stream);
        Require(WriteString(stream, o.ObjectName));
        Require(WriteString(stream, o.Hint));
        stream.WriteByte(o.ObjectType);
        if (o.ObjectControl) o.ObjectControl->StoreState(o);
        if (!IsKnownObjectType(o.ObjectType) || o.KindRecord.index() != o.ObjectType)
            ThrowDataError("Object kind and record differ");
        if (auto* button = std::get_if<TImageButtonRecord>(&o.KindRecord)) {
            // the button's copies follow the object's hint and cursor
            button->Hint = o.Hint;
            button->Cursor = o.Cursor;
        }
        stream.WriteBool(o.Enable);
        stream.WriteBool(o.Visible);
        stream.WriteByte(o.Align);
        stream.WriteBool(o.Locked);
        stream.WriteBool(o.MoveHandle);
        stream.WriteInt16(o.Cursor);
        stream.WriteInt32(o.Left);
        stream.WriteInt32(o.Top);
        stream.WriteInt32(o.Width);
        stream.WriteInt32(o.Height);
        for (int i = 0; i < 6; ++i) Require(WriteActionList(stream, *ActionLists(o, i)));
        size_t items = o.PopupMenu ? o.PopupMenu->Items.size() : 0;
        stream.WriteInt32(static_cast<int32_t>(items));
        for (size_t i = 0; i < items; ++i) Require(WriteMenuItem(stream, *o.PopupMenu->Items[i]));
        Require(WriteKindRecord(stream, o.KindRecord));
        stream.WriteInt32(static_cast<int32_t>(o.Objects.size()));
        for (auto& child : o.Objects) Require(WriteObjectAt(stream, *child, depth + 1));
    });
}

bool ReadObjectAt(TStream& stream, TAuObject& o, IObjectHost* host, TAuObject* parent, bool hide,
                  int depth) {
    return Guarded(scReadObject, [&] {
        CheckDepth(depth);
        ReadVersion(stream);
        Require(ReadString(stream, o.ObjectName));
        Require(ReadString(stream, o.Hint));
        uint8_t kind = stream.ReadByte();
        o.ObjectType = TObjectType(kind);
        o.Enable = stream.ReadBool();
        o.Visible = stream.ReadBool();
        o.Align = TAlign(stream.ReadByte());
        o.Locked = stream.ReadBool();
        o.MoveHandle = stream.ReadBool();
        o.Cursor = stream.ReadInt16();
        o.Left = stream.ReadInt32();
        o.Top = stream.ReadInt32();
        o.Width = stream.ReadInt32();
        o.Height = stream.ReadInt32();
        for (int i = 0; i < 6; ++i) Require(ReadActionList(stream, *ActionLists(o, i)));

        int32_t items = stream.ReadInt32();
        if (items > 0) {
            stream.CheckCount(items, kMinMenuItemSize);
            if (!o.PopupMenu) o.PopupMenu = std::make_unique<TAuPopupMenu>();
            o.PopupMenu->Items.clear();
            for (int32_t i = 0; i < items; ++i) {
                auto& item = *o.PopupMenu->Items.emplace_back(std::make_unique<TMenuItemData>());
                Require(ReadMenuItem(stream, item));
            }
        } else {
            o.PopupMenu.reset();
        }

        while (!o.Objects.empty()) o.Objects.pop_back();
        o.ObjectControl.reset();
        if (!IsKnownObjectType(kind)) {
            ShowMessageBox(u"Unknown object type, maybe file version has problem.", u"Error",
                           TMsgIcon::Error);
            throw EAlreadyReported{};
        }
        o.KindRecord = MakeKindRecord(o.ObjectType);
        Require(ReadKindRecord(stream, o.KindRecord));
        ClampObjectNumbers(o);
        if (auto* button = std::get_if<TImageButtonRecord>(&o.KindRecord)) {
            button->Hint = o.Hint;
            button->Cursor = o.Cursor;
        }
        if (host) Require(host->CreateObjectControl(o, parent));

        if (host) host->BeginChildren(o, hide);
        bool ok = false;
        struct EndGuard {
            IObjectHost* host;
            TAuObject& o;
            bool hide;
            bool& ok;
            ~EndGuard() {
                if (host) host->EndChildren(o, hide, ok);
            }
        } endGuard{host, o, hide, ok};
        int32_t count = stream.ReadInt32();
        stream.CheckCount(count, kMinObjectSize);
        for (int32_t i = 0; i < count; ++i) {
            auto child = std::make_unique<TAuObject>();
            TAuObject& added = o.AddChild(std::move(child));
            Require(ReadObjectAt(stream, added, host, &o, false, depth + 1));
        }
        ok = true;
    });
}

} // namespace

bool WriteObject(TStream& stream, TAuObject& object) { return WriteObjectAt(stream, object, 0); }

bool ReadObject(TStream& stream, TAuObject& object, IObjectHost* host, TAuObject* parent,
                bool hideWhileLoading) {
    return ReadObjectAt(stream, object, host, parent, hideWhileLoading, 0);
}

bool WriteKindRecord(TStream& stream, const TKindRecord& record) {
    return std::visit([&](const auto& r) { return WriteRecord(stream, r); }, record);
}

bool ReadKindRecord(TStream& stream, TKindRecord& record) {
    return std::visit([&](auto& r) { return ReadRecord(stream, r); }, record);
}

} // namespace vl
