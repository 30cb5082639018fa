#include "model/Stream.h"

#include "model/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vl {

void ThrowDataError(const char* what) {
    errno = 0;
    throw EStreamError(what);
}

void TStream::ReadBufferSlow(void* data, size_t count) {
    errno = 0;
    if (DoRead(data, count) != count) {
        if (errno != 0) throw EStreamError("Stream read error");
        ThrowDataError("Stream read error");
    }
}

void TStream::WriteBuffer(const void* data, size_t count) {
    if (count == 0) return;
    errno = 0;
    if (DoWrite(data, count) != count) {
        if (errno != 0) throw EStreamError("Stream write error");
        ThrowDataError("Stream write error");
    }
}

void TStream::WriteByte(uint8_t value) {
    WriteBuffer(&value, 1);
}
void TStream::WriteBool(bool value) {
    WriteByte(value ? 1 : 0);
}

void TStream::WriteUInt16(uint16_t value) {
    uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    WriteBuffer(b, 2);
}

void TStream::WriteInt16(int16_t value) { WriteUInt16(static_cast<uint16_t>(value)); }

void TStream::WriteUInt32(uint32_t value) {
    uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    WriteBuffer(b, 4);
}

void TStream::WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }

void TStream::CheckCountSlow(int64_t count, int64_t minItemSize) {
    if (count < 0) ThrowDataError("Negative count");
    if (minItemSize > 0 && count > Remaining() / minItemSize) ThrowDataError("Count exceeds data");
}

void TStream::CopyFrom(TStream& source, int64_t count) {
    if (count < 0 || count > source.Remaining()) ThrowDataError("Copy beyond end of data");
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(count, 1 << 20)));
    while (count > 0) {
        size_t chunk = static_cast<size_t>(std::min<int64_t>(count, int64_t(buffer.size())));
        source.ReadBuffer(buffer.data(), chunk);
        WriteBuffer(buffer.data(), chunk);
        count -= int64_t(chunk);
    }
}

// --- memory ---

void TMemoryStream::Seek(int64_t position) {
    if (position < 0 || position > Size()) ThrowDataError("Seek outside the stream");
    FPosition = position;
}

std::vector<uint8_t> TMemoryStream::TakeBytes() {
    FPosition = 0;
    return std::exchange(FData, {});
}

void TMemoryStream::Clear() {
    FData.clear();
    FPosition = 0;
}

size_t TMemoryStream::DoRead(void* data, size_t count) {
    size_t available = FData.size() - static_cast<size_t>(FPosition);
    size_t n = std::min(count, available);
    if (n > 0) std::memcpy(data, FData.data() + FPosition, n);
    FPosition += static_cast<int64_t>(n);
    return n;
}

size_t TMemoryStream::DoWrite(const void* data, size_t count) {
    size_t end = static_cast<size_t>(FPosition) + count;
    if (end > FData.size()) FData.resize(end);
    std::memcpy(FData.data() + FPosition, data, count);
    FPosition = static_cast<int64_t>(end);
    return count;
}

// --- memory, read only ---

void TMemoryReader::Seek(int64_t position) {
    if (position < 0 || position > Size()) ThrowDataError("Seek outside the stream");
    FWindow = FBegin + position;
}

size_t TMemoryReader::DoRead(void* data, size_t count) {
    size_t n = std::min(count, size_t(FWindowEnd - FWindow));
    if (n > 0) std::memcpy(data, FWindow, n);
    FWindow += n;
    return n;
}

size_t TMemoryReader::DoWrite(const void*, size_t) {
    errno = EBADF;
    return 0;
}

// --- file ---

TFileStream::~TFileStream() { Close(); }

bool TFileStream::Open(const std::string& path, TFileMode mode) {
    Close();
    const char* how = mode == TFileMode::fmOpenRead ? "rb" : mode == TFileMode::fmCreate ? "w+b" : "r+b";
    FFile = sys::OpenStdio(path, how, FSize);
    if (!FFile) return false;
    FPosition = 0;
    return true;
}

bool TFileStream::OpenDescriptor(int fd) {
    Close();
    FFile = sys::StdioOverDescriptor(fd, FSize);
    if (!FFile) return false;
    FPosition = 0;
    return true;
}

bool TFileStream::Close() {
    if (!FFile) return true;
    bool ok = std::fclose(FFile) == 0;
    FFile = nullptr;
    FSize = 0;
    FPosition = 0;
    return ok;
}

void TFileStream::Seek(int64_t position) {
    if (!FFile) ThrowDataError("File not open");
    if (position < 0 || position > FSize) ThrowDataError("Seek outside the file");
    if (!sys::SeekStdio(FFile, position)) throw EStreamError("Seek failed");
    FPosition = position;
}

size_t TFileStream::DoRead(void* data, size_t count) {
    if (!FFile) return 0;
    size_t n = std::fread(data, 1, count, FFile);
    FPosition += static_cast<int64_t>(n);
    return n;
}

size_t TFileStream::DoWrite(const void* data, size_t count) {
    if (!FFile) return 0;
    size_t n = std::fwrite(data, 1, count, FFile);
    FPosition += static_cast<int64_t>(n);
    FSize = std::max(FSize, FPosition);
    return n;
}

// --- file, read only ---

namespace {
// After the first block (a small menu's whole directory) the reader takes larger ones while it
// goes on in order, in one buffer.
constexpr size_t kLaterBlock = 256 << 10;

// One such buffer is kept per thread between readers: allocating it at every open of a large
// project would also merge every small block freed just before, which costs more than the read.
thread_local std::unique_ptr<uint8_t[]> tSpareBlock;
} // namespace

TFileReader::~TFileReader() {
    Close();
}

bool TFileReader::Open(const std::string& path) {
    Close();
    int64_t size = 0;
    sys::TFileHandle file = sys::OpenForReading(path, size);
    if (file == sys::kNoFile) return false;
    FFile = file;
    FSize = size;
    FBufferStart = 0;
    FWindow = FWindowEnd = FBuffer;
    FChunk = kFirstBlock;
    return true;
}

void TFileReader::Close() {
    sys::CloseForReading(FFile);
    FFile = kClosed;
    if (FHeap && !tSpareBlock) tSpareBlock = std::move(FHeap);
    FHeap.reset();
    FBuffer = FInline;
    FCapacity = kFirstBlock;
    FSize = 0;
    FBufferStart = 0;
    FWindow = FWindowEnd = FBuffer;
}

void TFileReader::LimitTo(int64_t end) {
    if (FFile == kClosed) ThrowDataError("File not open");
    if (end < Position() || end > FSize) ThrowDataError("Limit outside the file");
    FSize = end;
    // what the buffer holds beyond the end is no longer part of the stream
    if (FWindowEnd - FBuffer > end - FBufferStart) FWindowEnd = FBuffer + (end - FBufferStart);
}

void TFileReader::Seek(int64_t position) {
    if (FFile == kClosed) ThrowDataError("File not open");
    if (position < 0 || position > FSize) ThrowDataError("Seek outside the file");
    int64_t held = FWindowEnd - FBuffer;
    if (position >= FBufferStart && position - FBufferStart <= held) {
        FWindow = FBuffer + (position - FBufferStart);
        return;
    }
    FBufferStart = position;
    FWindow = FWindowEnd = FBuffer;
}

size_t TFileReader::ReadAt(int64_t position, uint8_t* data, size_t count) {
    return sys::ReadAt(FFile, position, data, count);
}

// Fills the buffer from position; returns how many bytes it holds.
size_t TFileReader::Refill(int64_t position) {
    int64_t held = FWindowEnd - FBuffer;
    if (held > 0 && position == FBufferStart + held) FChunk = kLaterBlock;
    size_t want =
        size_t(std::min<int64_t>(int64_t(FChunk), std::max<int64_t>(FSize - position, 0)));
    if (want > FCapacity) {
        FHeap = tSpareBlock ? std::move(tSpareBlock)
                            : std::make_unique_for_overwrite<uint8_t[]>(kLaterBlock);
        FBuffer = FHeap.get();
        FCapacity = kLaterBlock;
    }
    size_t n = ReadAt(position, FBuffer, want);
    FBufferStart = position;
    FWindow = FBuffer;
    FWindowEnd = FWindow + n;
    return n;
}

size_t TFileReader::DoRead(void* data, size_t count) {
    if (FFile == kClosed) return 0;
    auto* out = static_cast<uint8_t*>(data);
    size_t done = std::min(count, size_t(FWindowEnd - FWindow));
    if (done > 0) std::memcpy(out, FWindow, done);
    FWindow += done;
    while (done < count) {
        int64_t position = Position();
        size_t want = count - done;
        if (position >= FSize) break;
        if (want >= FChunk) {
            // a large read goes straight to the caller's memory
            size_t n = ReadAt(position, out + done,
                              size_t(std::min<int64_t>(int64_t(want), FSize - position)));
            FBufferStart = position + int64_t(n);
            FWindow = FWindowEnd = FBuffer;
            done += n;
            if (n < want) break;
            continue;
        }
        size_t n = Refill(position);
        if (n == 0) break;
        size_t take = std::min(want, n);
        std::memcpy(out + done, FWindow, take);
        FWindow += take;
        done += take;
    }
    return done;
}

size_t TFileReader::DoWrite(const void*, size_t) {
    errno = EBADF;
    return 0;
}

} // namespace vl
