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

bool WriteObjectAt(TStream& stream, TAuObject& o, int depth) {
    return Guarded(scWriteObject, [&] {
        CheckDepth(depth);
        if (o.ObjectControl) o.ObjectControl->StoreState(o);
        if (!IsKnownObjectType(o.ObjectType) || o.KindRecord.index() != o.ObjectType)
            ThrowDataError("Object kind and record differ");
        if (auto* button = std::get_if<TImageButtonRecord>(&o.KindRecord)) {
            // the button's copies follow the object's hint and cursor
            button->Hint = o.Hint;
            button->Cursor = o.Cursor;
        }
        WriteVersion(stream);
        TFieldWriter writer(stream);
        o.Fields(writer);
        Require(WriteKindRecord(stream, o.KindRecord));
        stream.WriteInt32(static_cast<int32_t>(o.Objects.size()));
        for (auto& child : o.Objects)
            Require(WriteObjectAt(stream, *child, depth + 1));
    });
}

bool ReadObjectAt(TStream& stream, TAuObject& o, IObjectHost* host, TAuObject* parent, bool hide,
                  int depth) {
    return Guarded(scReadObject, [&] {
        CheckDepth(depth);
        ReadVersion(stream);
        TFieldReader reader(stream);
        o.Fields(reader);

        while (!o.Objects.empty()) o.Objects.pop_back();
        o.ObjectControl.reset();
        if (!IsKnownObjectType(o.ObjectType)) {
            ShowMessageBox(u"Unknown object type, maybe file version has problem.", u"Error",
                           TMsgIcon::Error);
            throw EAlreadyReported{};
        }
        ResetKindRecord(o.KindRecord, o.ObjectType);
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
