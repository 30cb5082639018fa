#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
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

    // Throws on a short read. Decoders read field by field, so the bytes a stream holds in
    // memory are taken here without a call.
    void ReadBuffer(void* data, size_t count) {
        if (count <= size_t(FWindowEnd - FWindow)) {
            if (count != 0) std::memcpy(data, FWindow, count);
            FWindow += count;
            return;
        }
        ReadBufferSlow(data, count);
    }
    void WriteBuffer(const void* data, size_t count); // throws when not all bytes were written
    // Replaces out with the next count bytes (the caller has checked count); bytes held in
    // memory are copied once, without zeroing the vector first. out is kept on failure.
    void ReadBytes(std::vector<uint8_t>& out, size_t count) {
        if (count <= size_t(FWindowEnd - FWindow)) {
            out.assign(FWindow, FWindow + count);
            FWindow += count;
            return;
        }
        std::vector<uint8_t> bytes(count);
        ReadBufferSlow(bytes.data(), count);
        out = std::move(bytes);
    }

    // The next count bytes when the stream holds them in memory, moving past them; null (and
    // nothing consumed) when it does not.
    const uint8_t* TakeHeld(size_t count) {
        if (count > size_t(FWindowEnd - FWindow)) return nullptr;
        const uint8_t* held = FWindow;
        FWindow += count;
        return held;
    }

    uint8_t ReadByte() {
        uint8_t b;
        ReadBuffer(&b, 1);
        return b;
    }
    bool ReadBool() { return ReadByte() != 0; } // any non-zero byte is true
    uint16_t ReadUInt16() {
        uint8_t b[2];
        ReadBuffer(b, 2);
        return static_cast<uint16_t>(b[0] | (b[1] << 8));
    }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
    uint32_t ReadUInt32() {
        uint8_t b[4];
        ReadBuffer(b, 4);
        return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
               (uint32_t(b[3]) << 24);
    }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

    void WriteByte(uint8_t value);
    void WriteBool(bool value);
    void WriteInt16(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);

    // A count that claims more items of itemSize bytes than the rest of the stream can hold is
    // corrupt; refusing it early keeps a bad file from allocating gigabytes.
    void CheckCount(int64_t count, int64_t minItemSize) {
        // held in memory already; the operands stay far from overflow
        if (count >= 0 && count <= INT32_MAX && minItemSize >= 0 && minItemSize <= INT32_MAX &&
            count * minItemSize <= FWindowEnd - FWindow)
            return;
        CheckCountSlow(count, minItemSize);
    }

    // Copies count bytes from source's position into this stream.
    void CopyFrom(TStream& source, int64_t count);

protected:
    // Called only when the window holds fewer than count bytes; takes what it holds first.
    virtual size_t DoRead(void* data, size_t count) = 0;
    virtual size_t DoWrite(const void* data, size_t count) = 0;

    // The bytes at the position that a reading stream holds in memory; Position() counts what
    // ReadBuffer took from them. Both null in streams that keep no window.
    const uint8_t* FWindow = nullptr;
    const uint8_t* FWindowEnd = nullptr;

private:
    void ReadBufferSlow(void* data, size_t count);
    void CheckCountSlow(int64_t count, int64_t minItemSize);
};

// Reads bytes it does not own, which must outlive it; writes fail.
class TMemoryReader : public TStream {
public:
    TMemoryReader(const uint8_t* data, size_t size) : FBegin(data) {
        FWindow = data;
        FWindowEnd = data + size;
    }

    int64_t Position() const override { return FWindow - FBegin; }
    void Seek(int64_t position) override;
    int64_t Size() const override { return FWindowEnd - FBegin; }

protected:
    size_t DoRead(void* data, size_t count) override;
    size_t DoWrite(const void* data, size_t count) override;

private:
    const uint8_t* FBegin;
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

// Read-only file stream without stdio: reads blocks at their positions, growing while reading goes
// on in order, and serves fields from memory. Reads stop at the size the file had when opened; a
// file that shrinks under it gives a short read, which throws like any other.
class TFileReader : public TStream {
public:
    TFileReader() { FWindow = FWindowEnd = FBuffer; }
    ~TFileReader() override;
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    bool Open(const std::string& path); // leaves errno on failure; refuses folders
    bool IsOpen() const { return FFile != kClosed; }
    void Close();
    // Ends the stream at end (between the position and the size): a part of the file then
    // decodes as a stream of its own, and nothing reads past it.
    void LimitTo(int64_t end);

    int64_t Position() const override { return FBufferStart + (FWindow - FBuffer); }
    void Seek(int64_t position) override;
    int64_t Size() const override { return FSize; }

protected:
    size_t DoRead(void* data, size_t count) override;
    size_t DoWrite(const void* data, size_t count) override;

private:
    size_t ReadAt(int64_t position, uint8_t* data, size_t count);
    size_t Refill(int64_t position);

    // a descriptor, or a handle on Windows
    static constexpr intptr_t kClosed = -1;
    intptr_t FFile = kClosed;
    int64_t FSize = 0;
    // The first block lives in the reader itself: a small menu's open allocates nothing.
    static constexpr size_t kFirstBlock = 16 << 10;
    uint8_t FInline[kFirstBlock];
    std::unique_ptr<uint8_t[]> FHeap;
    uint8_t* FBuffer = FInline;
    size_t FCapacity = sizeof FInline;
    int64_t FBufferStart = 0; // the file position of FBuffer[0]
    size_t FChunk = 0;
};

} // namespace vl
