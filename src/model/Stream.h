#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace vl {

// Thrown by streams and decoders; caught by every encoder and decoder, which reports it with its
// site code. Never escapes a routine that returns a success flag.
class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises a data error that is not the operating system's: the report then carries no OS code.
[[noreturn]] void ThrowDataError(const char* what);

// Little-endian byte stream over memory or a file, positioned like a file.
class TStream {
public:
    virtual ~TStream() = default;

    virtual int64_t Position() const = 0;
    virtual void Seek(int64_t position) = 0; // throws outside 0..Size
    virtual int64_t Size() const = 0;
    int64_t Remaining() const { return Size() - Position(); }

    void ReadBuffer(void* data, size_t count);        // throws on a short read
    void WriteBuffer(const void* data, size_t count); // throws when not all bytes were written

    uint8_t ReadByte();
    bool ReadBool(); // any non-zero byte is true
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();

    void WriteByte(uint8_t value);
    void WriteBool(bool value);
    void WriteInt16(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);

    // A count that claims more items of itemSize bytes than the rest of the stream can hold is
    // corrupt; refusing it early keeps a bad file from allocating gigabytes.
    void CheckCount(int64_t count, int64_t minItemSize);

    // Copies count bytes from source's position into this stream.
    void CopyFrom(TStream& source, int64_t count);

protected:
    virtual size_t DoRead(void* data, size_t count) = 0;
    virtual size_t DoWrite(const void* data, size_t count) = 0;
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> bytes) : FData(std::move(bytes)) {}

    int64_t Position() const override { return FPosition; }
    void Seek(int64_t position) override;
    int64_t Size() const override { return static_cast<int64_t>(FData.size()); }

    const std::vector<uint8_t>& Bytes() const { return FData; }
    std::vector<uint8_t> TakeBytes();
    void Clear();

protected:
    size_t DoRead(void* data, size_t count) override;
    size_t DoWrite(const void* data, size_t count) override;

private:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};

enum class TFileMode { fmOpenRead, fmCreate, fmOpenReadWrite };

// Buffered file stream. Open failures leave errno for the report.
class TFileStream : public TStream {
public:
    TFileStream() = default;
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    bool Open(const std::string& path, TFileMode mode);
    // Reads and writes an open file through a copy of its descriptor, which stays the caller's.
    bool OpenDescriptor(int fd);
    bool IsOpen() const { return FFile != nullptr; }
    bool Close(); // false when buffered data could not be written

    int64_t Position() const override { return FPosition; }
    void Seek(int64_t position) override;
    int64_t Size() const override { return FSize; }

protected:
    size_t DoRead(void* data, size_t count) override;
    size_t DoWrite(const void* data, size_t count) override;

private:
    std::FILE* FFile = nullptr;
    int64_t FSize = 0;
    int64_t FPosition = 0;
};

} // namespace vl
