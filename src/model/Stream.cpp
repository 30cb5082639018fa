#include "model/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vl {

void ThrowDataError(const char* what) {
    errno = 0;
    throw EStreamError(what);
}

void TStream::ReadBuffer(void* data, size_t count) {
    if (count == 0) return;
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

uint8_t TStream::ReadByte() {
    uint8_t b;
    ReadBuffer(&b, 1);
    return b;
}

bool TStream::ReadBool() { return ReadByte() != 0; }

uint16_t TStream::ReadUInt16() {
    uint8_t b[2];
    ReadBuffer(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int16_t TStream::ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }

uint32_t TStream::ReadUInt32() {
    uint8_t b[4];
    ReadBuffer(b, 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

int32_t TStream::ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

void TStream::WriteByte(uint8_t value) { WriteBuffer(&value, 1); }
void TStream::WriteBool(bool value) { WriteByte(value ? 1 : 0); }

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

void TStream::CheckCount(int64_t count, int64_t minItemSize) {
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

// --- file ---

TFileStream::~TFileStream() { Close(); }

bool TFileStream::Open(const std::string& path, TFileMode mode) {
    Close();
    const char* how = mode == TFileMode::fmOpenRead ? "rb" : mode == TFileMode::fmCreate ? "w+b" : "r+b";
    FFile = std::fopen(path.c_str(), how);
    if (!FFile) return false;
    struct stat st {};
    if (fstat(fileno(FFile), &st) != 0 || S_ISDIR(st.st_mode)) {
        int saved = S_ISDIR(st.st_mode) ? EISDIR : errno;
        std::fclose(FFile);
        FFile = nullptr;
        errno = saved;
        return false;
    }
    FSize = st.st_size;
    FPosition = 0;
    return true;
}

bool TFileStream::OpenDescriptor(int fd) {
    Close();
    int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return false;
    FFile = fdopen(copy, "w+b");
    struct stat st {};
    if (!FFile || fstat(copy, &st) != 0) {
        int saved = errno;
        if (FFile)
            std::fclose(FFile);
        else
            close(copy);
        FFile = nullptr;
        errno = saved;
        return false;
    }
    FSize = st.st_size;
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
    if (fseeko(FFile, position, SEEK_SET) != 0) throw EStreamError("Seek failed");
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

} // namespace vl
