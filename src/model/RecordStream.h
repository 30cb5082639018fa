#pragma once

#include "model/FadeParam.h"
#include "model/Font.h"
#include "model/Picture.h"
#include "model/Primitives.h"
#include "model/Routine.h"
#include "model/SiteCodes.h"
#include "model/TextEffect.h"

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

class TFieldWriter {
public:
    explicit TFieldWriter(TStream& stream) : S(stream) {}
    void Bool(const char*, bool v) { S.WriteBool(v); }
    void Byte(const char*, uint8_t v) { S.WriteByte(v); }
    void Enum(const char*, uint8_t v, std::span<const char* const>) { S.WriteByte(v); }
    void Set(const char*, uint8_t v, std::span<const char* const>) { S.WriteByte(v); }
    void Int16(const char*, int16_t v) { S.WriteInt16(v); }
    void Int32(const char*, int32_t v) { S.WriteInt32(v); }
    void Int32Copy(const char*, int32_t v) { S.WriteInt32(v); }
    void Color(const char*, int32_t v) { S.WriteInt32(v); }
    void Int16AsInt32(const char*, int16_t v) { S.WriteInt32(v); }
    void ByteAsInt32(const char*, uint8_t v) { S.WriteInt32(v); }
    void Int8AsInt32(const char*, int8_t v) { S.WriteInt32(v); }
    void String(const char*, const std::u16string& v) { Require(WriteString(S, v)); }
    void Font(const char*, const TFont& v) { Require(WriteFont(S, v)); }
    void Picture(const char*, const TPicture& v) { Require(WritePicture(S, v)); }
    void FadeParam(const char*, const TFadeParam& v) { Require(WriteFadeParam(S, v)); }
    void Effect(const char*, const TAAEffectData& v) { Require(WriteTextEffect(S, v)); }
    void Blob(const char*, const std::vector<uint8_t>& v) {
        if (v.size() > 0x7FFFFFFF) ThrowDataError("Content too large");
        S.WriteInt32(static_cast<int32_t>(v.size()));
        S.WriteBuffer(v.data(), v.size());
    }
    void Reserved(int bytes) {
        for (int i = 0; i < bytes; ++i) S.WriteByte(0);
    }
    template <class R> void Nested(const char*, R& record);
    template <class R> void Group(const char*, R& group) { VisitFields(group, *this); }

private:
    TStream& S;
};

class TFieldReader {
public:
    explicit TFieldReader(TStream& stream) : S(stream) {}
    void Bool(const char*, bool& v) { v = S.ReadBool(); }
    void Byte(const char*, uint8_t& v) { v = S.ReadByte(); }
    template <class E> void Enum(const char*, E& v, std::span<const char* const>) {
        v = E(S.ReadByte());
    }
    void Set(const char*, uint8_t& v, std::span<const char* const>) { v = S.ReadByte(); }
    void Int16(const char*, int16_t& v) { v = S.ReadInt16(); }
    void Int32(const char*, int32_t& v) { v = S.ReadInt32(); }
    void Int32Copy(const char*, int32_t& v) { v = S.ReadInt32(); }
    void Color(const char*, int32_t& v) { v = S.ReadInt32(); }
    // the low bits of the int32
    void Int16AsInt32(const char*, int16_t& v) { v = static_cast<int16_t>(S.ReadInt32()); }
    void ByteAsInt32(const char*, uint8_t& v) { v = static_cast<uint8_t>(S.ReadInt32()); }
    void Int8AsInt32(const char*, int8_t& v) { v = static_cast<int8_t>(S.ReadInt32()); }
    void String(const char*, std::u16string& v) { Require(ReadString(S, v)); }
    void Font(const char*, TFont& v) { Require(ReadFont(S, v)); }
    void Picture(const char*, TPicture& v) { Require(ReadPicture(S, v)); }
    void FadeParam(const char*, TFadeParam& v) { Require(ReadFadeParam(S, v)); }
    void Effect(const char*, TAAEffectData& v) { Require(ReadTextEffect(S, v)); }
    void Blob(const char*, std::vector<uint8_t>& v) {
        int32_t n = S.ReadInt32();
        S.CheckCount(n, 1);
        std::vector<uint8_t> bytes(static_cast<size_t>(n));
        S.ReadBuffer(bytes.data(), bytes.size());
        v = std::move(bytes);
    }
    void Reserved(int bytes) {
        for (int i = 0; i < bytes; ++i) S.ReadByte();
    }
    template <class R> void Nested(const char*, R& record);
    template <class R> void Group(const char*, R& group) { group.Fields(*this); }

private:
    TStream& S;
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
