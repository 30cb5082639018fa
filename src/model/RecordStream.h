#pragma once

#include "model/AuAction.h"
#include "model/FadeParam.h"
#include "model/Font.h"
#include "model/KindRecords.h"
#include "model/MenuItem.h"
#include "model/Picture.h"
#include "model/Primitives.h"
#include "model/Routine.h"
#include "model/SiteCodes.h"
#include "model/TextEffect.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vl {

// Field visitors that turn a record's Fields() list into stream writes and reads.
// Fields() is shared by writing and reading, so the writer is handed the record without const;
// it only reads it.
template <class R, class V> void VisitFields(const R& record, V& visitor) {
    const_cast<R&>(record).Fields(visitor);
}

template <class R> bool WriteRecord(TStream& stream, const R& record);
template <class R> bool ReadRecord(TStream& stream, R& record);

class TFieldWriter {
public:
    explicit TFieldWriter(TStream& stream) : S(stream) {}
    void Bool(const char*, bool v, TFieldAttr = faNone) { S.WriteBool(v); }
    void Byte(const char*, uint8_t v, TFieldAttr = faNone) { S.WriteByte(v); }
    void Enum(const char*, uint8_t v, std::span<const char* const>, TFieldAttr = faNone) {
        S.WriteByte(v);
    }
    void Set(const char*, uint8_t v, std::span<const char* const>, TFieldAttr = faNone) {
        S.WriteByte(v);
    }
    void Kind(const char*, TObjectType v, TFieldAttr = faNone) { S.WriteByte(v); }
    void Int16(const char*, int16_t v, TFieldAttr = faNone) { S.WriteInt16(v); }
    void Int32(const char*, int32_t v, TFieldAttr = faNone) { S.WriteInt32(v); }
    void Int32Copy(const char*, int32_t v) { S.WriteInt32(v); }
    void Color(const char*, int32_t v, TFieldAttr = faNone) { S.WriteInt32(v); }
    void Int16AsInt32(const char*, int16_t v) { S.WriteInt32(v); }
    void ByteAsInt32(const char*, uint8_t v) { S.WriteInt32(v); }
    void Int8AsInt32(const char*, int8_t v) { S.WriteInt32(v); }
    void String(const char*, const std::u16string& v, TFieldAttr = faNone) {
        Require(WriteString(S, v));
    }
    void Font(const char*, const TFont& v, TFieldAttr = faNone) { Require(WriteFont(S, v)); }
    void Picture(const char*, const TPicture& v, TFieldAttr = faNone) {
        Require(WritePicture(S, v));
    }
    void FadeParam(const char*, const TFadeParam& v) { Require(WriteFadeParam(S, v)); }
    void Effect(const char*, const TAAEffectData& v) { Require(WriteTextEffect(S, v)); }
    void Blob(const char*, const std::vector<uint8_t>& v) {
        if (v.size() > 0x7FFFFFFF) ThrowDataError("Content too large");
        S.WriteInt32(static_cast<int32_t>(v.size()));
        S.WriteBuffer(v.data(), v.size());
    }
    void Actions(const char*, const TAuActions& v, TFieldAttr = faNone) {
        Require(WriteActionList(S, v));
    }
    void Menu(const char*, const TMenuItems& v, TFieldAttr = faNone) {
        S.WriteInt32(static_cast<int32_t>(v.size()));
        for (const auto& item : v)
            Require(WriteMenuItem(S, *item));
    }
    void PopupMenu(const char* n, const std::unique_ptr<TAuPopupMenu>& v, TFieldAttr a = faNone) {
        if (v)
            Menu(n, v->Items, a);
        else
            S.WriteInt32(0);
    }
    template <class R> void Records(const char*, const std::vector<R>& v, TFieldAttr = faNone) {
        S.WriteInt32(static_cast<int32_t>(v.size()));
        for (const R& record : v)
            Require(WriteRecord(S, record));
    }
    void Reserved(int bytes) {
        for (int i = 0; i < bytes; ++i) S.WriteByte(0);
    }
    void ReservedString() { Require(WriteString(S, u"")); }
    template <class R> void Nested(const char*, R& record);
    template <class R> void Group(const char*, R& group) { VisitFields(group, *this); }

private:
    TStream& S;
};

class TFieldReader {
public:
    // A page switch reads past the fields marked faKeptOnPageSwitch and leaves the record's own.
    explicit TFieldReader(TStream& stream, bool pageSwitch = false)
        : S(stream), PageSwitch(pageSwitch) {}
    void Bool(const char*, bool& v, TFieldAttr a = faNone) {
        Field(v, a, [&](bool& t) { t = S.ReadBool(); });
    }
    void Byte(const char*, uint8_t& v, TFieldAttr a = faNone) {
        Field(v, a, [&](uint8_t& t) { t = S.ReadByte(); });
    }
    template <class E>
    void Enum(const char*, E& v, std::span<const char* const>, TFieldAttr a = faNone) {
        Field(v, a, [&](E& t) { t = E(S.ReadByte()); });
    }
    void Set(const char*, uint8_t& v, std::span<const char* const>, TFieldAttr a = faNone) {
        Field(v, a, [&](uint8_t& t) { t = S.ReadByte(); });
    }
    void Kind(const char*, TObjectType& v, TFieldAttr a = faNone) {
        Field(v, a, [&](TObjectType& t) { t = TObjectType(S.ReadByte()); });
    }
    void Int16(const char*, int16_t& v, TFieldAttr a = faNone) {
        Field(v, a, [&](int16_t& t) { t = S.ReadInt16(); });
    }
    void Int32(const char*, int32_t& v, TFieldAttr a = faNone) {
        Field(v, a, [&](int32_t& t) { t = S.ReadInt32(); });
    }
    void Int32Copy(const char*, int32_t& v) { v = S.ReadInt32(); }
    void Color(const char*, int32_t& v, TFieldAttr a = faNone) {
        Field(v, a, [&](int32_t& t) { t = S.ReadInt32(); });
    }
    // the low bits of the int32
    void Int16AsInt32(const char*, int16_t& v) { v = static_cast<int16_t>(S.ReadInt32()); }
    void ByteAsInt32(const char*, uint8_t& v) { v = static_cast<uint8_t>(S.ReadInt32()); }
    void Int8AsInt32(const char*, int8_t& v) { v = static_cast<int8_t>(S.ReadInt32()); }
    void String(const char*, std::u16string& v, TFieldAttr a = faNone) {
        Field(v, a, [&](std::u16string& t) { Require(ReadString(S, t)); });
    }
    void Font(const char*, TFont& v, TFieldAttr a = faNone) {
        Field(v, a, [&](TFont& t) { Require(ReadFont(S, t)); });
    }
    void Picture(const char*, TPicture& v, TFieldAttr a = faNone) {
        Field(v, a, [&](TPicture& t) { Require(ReadPicture(S, t)); });
    }
    void FadeParam(const char*, TFadeParam& v) { Require(ReadFadeParam(S, v)); }
    void Effect(const char*, TAAEffectData& v) { Require(ReadTextEffect(S, v)); }
    void Blob(const char*, std::vector<uint8_t>& v) {
        int32_t n = S.ReadInt32();
        S.CheckCount(n, 1);
        S.ReadBytes(v, static_cast<size_t>(n));
    }
    void Actions(const char*, TAuActions& v, TFieldAttr a = faNone) {
        Field(v, a, [&](TAuActions& t) { Require(ReadActionList(S, t)); });
    }
    void Menu(const char*, TMenuItems& v, TFieldAttr a = faNone) {
        Field(v, a, [&](TMenuItems& t) {
            int32_t count = S.ReadInt32();
            S.CheckCount(count, kMinMenuItemSize);
            t.clear();
            ReadMenuItems(t, count);
        });
    }
    // A count of zero or less reads as no popup menu.
    void PopupMenu(const char*, std::unique_ptr<TAuPopupMenu>& v, TFieldAttr a = faNone) {
        Field(v, a, [&](std::unique_ptr<TAuPopupMenu>& t) {
            int32_t count = S.ReadInt32();
            if (count <= 0) {
                t.reset();
                return;
            }
            S.CheckCount(count, kMinMenuItemSize);
            if (!t) t = std::make_unique<TAuPopupMenu>();
            t->Items.clear();
            ReadMenuItems(t->Items, count);
        });
    }
    template <class R> void Records(const char*, std::vector<R>& v, TFieldAttr a = faNone) {
        Field(v, a, [&](std::vector<R>& t) {
            int32_t count = S.ReadInt32();
            S.CheckCount(count, R::MinSize);
            t.clear();
            for (int32_t i = 0; i < count; ++i)
                Require(ReadRecord(S, t.emplace_back()));
        });
    }
    void Reserved(int bytes) {
        for (int i = 0; i < bytes; ++i) S.ReadByte();
    }
    void ReservedString() {
        std::u16string dropped;
        Require(ReadString(S, dropped));
    }
    template <class R> void Nested(const char*, R& record);
    template <class R> void Group(const char*, R& group) { group.Fields(*this); }

private:
    template <class T, class Read> void Field(T& v, TFieldAttr a, Read read) {
        if (PageSwitch && (a & faKeptOnPageSwitch)) {
            T dropped{};
            read(dropped);
        } else {
            read(v);
        }
    }
    // One by one as read: nested counts must not multiply.
    void ReadMenuItems(TMenuItems& items, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            Require(ReadMenuItem(S, *items.emplace_back(std::make_unique<TMenuItemData>())));
    }

    TStream& S;
    bool PageSwitch;
};

// A record: int32 version 0, then its fields; failures reported with the record's site codes.
template <class R> bool WriteRecord(TStream& stream, const R& record) {
    return Guarded(R::WriteSite, [&] {
        WriteVersion(stream);
        TFieldWriter writer(stream);
        VisitFields(record, writer);
    });
}

template <class R> bool ReadRecord(TStream& stream, R& record) {
    return Guarded(R::ReadSite, [&] {
        ReadVersion(stream);
        TFieldReader reader(stream);
        record.Fields(reader);
    });
}

// Fields without a version, reported with the given site codes.
template <class R> bool WriteFields(TStream& stream, const R& record, int site) {
    return Guarded(site, [&] {
        TFieldWriter writer(stream);
        VisitFields(record, writer);
    });
}

template <class R> bool ReadFields(TStream& stream, R& record, int site) {
    return Guarded(site, [&] {
        TFieldReader reader(stream);
        record.Fields(reader);
    });
}

template <class R> void TFieldWriter::Nested(const char*, R& record) { Require(WriteRecord(S, record)); }
template <class R> void TFieldReader::Nested(const char*, R& record) { Require(ReadRecord(S, record)); }

} // namespace vl
