// The quick PNG writer for previews: each row filtered against the row above, zlib's fastest
// level, and a large image compressed in bands on as many threads, whose raw deflate streams
// join into the one zlib stream a PNG holds (each band primed with the 32 KB before it).
#include "gfx/codecs/PngQuick.h"

#include "gfx/Bitmap32.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <zlib.h>

namespace vl::codecs {

namespace {

constexpr size_t kWindow = 32768;
// Below this much filtered data a second thread costs more than it saves.
constexpr size_t kBandBytes = 256 * 1024;
constexpr int kMaxBands = 4;

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t bytes[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    Put32(out, uint32_t(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    Put32(out, uint32_t(crc32_z(0, out.data() + start, size + 4)));
}

// Rows [first, last) with their filter byte: "up", each byte less the one above.
void FilterRows(const Bitmap32& image, bool alpha, int first, int last, uint8_t* out) {
    const int w = image.Width();
    for (int y = first; y < last; ++y) {
        const uint32_t* row = image.Row(y);
        const uint32_t* above = y > 0 ? image.Row(y - 1) : nullptr;
        *out++ = 2;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x], q = above ? above[x] : 0;
            *out++ = uint8_t(RedOf(p) - RedOf(q));
            *out++ = uint8_t(GreenOf(p) - GreenOf(q));
            *out++ = uint8_t(BlueOf(p) - BlueOf(q));
            if (alpha) *out++ = uint8_t(AlphaOf(p) - AlphaOf(q));
        }
    }
}

struct TBand {
    int First = 0, Last = 0;
    bool Final = false;
    std::vector<uint8_t> Deflated;
    uLong Adler = 1;
    size_t Length = 0;
    bool Ok = false;
};

void CompressBand(const Bitmap32& image, bool alpha, size_t stride, TBand& band) {
    // the rows before the band, filtered again here, are its dictionary
    const int primeRows =
        band.First == 0 ? 0 : int(std::min<size_t>(band.First, kWindow / stride + 1));
    const int from = band.First - primeRows;
    std::vector<uint8_t> raw(size_t(band.Last - from) * stride);
    FilterRows(image, alpha, from, band.Last, raw.data());
    const size_t primed = size_t(primeRows) * stride;
    const uint8_t* data = raw.data() + primed;
    band.Length = raw.size() - primed;
    band.Adler = adler32_z(1, data, band.Length);

    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const size_t dictionary = std::min(primed, kWindow);
    bool ok =
        dictionary == 0 || deflateSetDictionary(&z, data - dictionary, uInt(dictionary)) == Z_OK;
    band.Deflated.resize(deflateBound(&z, uLong(band.Length)) + 16);
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = uInt(band.Length);
    z.next_out = band.Deflated.data();
    z.avail_out = uInt(band.Deflated.size());
    // a band that is not the last ends on a byte boundary without closing the stream
    const int result = ok ? deflate(&z, band.Final ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    ok = band.Final ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    band.Deflated.resize(band.Deflated.size() - z.avail_out);
    deflateEnd(&z);
    band.Ok = ok;
}

} // namespace

bool EncodePngInBands(const Bitmap32& image, std::vector<uint8_t>& out, int bands) {
    out.clear();
    if (image.Empty()) return false;
    const int w = image.Width(), h = image.Height();
    bool alpha = false;
    for (int y = 0; y < h && !alpha; ++y)
        for (int x = 0; x < w; ++x)
            if (AlphaOf(image.Row(y)[x]) != 255) {
                alpha = true;
                break;
            }
    const size_t stride = 1 + size_t(w) * (alpha ? 4 : 3);
    // one deflate call takes at most 4 GB; bands keep well below
    bands = std::clamp(bands, 1, h);
    while (size_t(h) * stride / size_t(bands) > (size_t(1) << 30))
        ++bands;

    std::vector<TBand> parts(static_cast<size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        parts[size_t(i)].First = int(int64_t(h) * i / bands);
        parts[size_t(i)].Last = int(int64_t(h) * (i + 1) / bands);
        parts[size_t(i)].Final = i == bands - 1;
    }
    std::vector<std::thread> threads;
    for (size_t i = 1; i < parts.size(); ++i) {
        try {
            threads.emplace_back(CompressBand, std::cref(image), alpha, stride, std::ref(parts[i]));
        } catch (const std::system_error&) {
            CompressBand(image, alpha, stride, parts[i]); // no thread to spare
        }
    }
    CompressBand(image, alpha, stride, parts[0]);
    for (auto& thread : threads)
        thread.join();

    size_t deflated = 0;
    uLong adler = parts[0].Adler;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].Ok) return false;
        deflated += parts[i].Deflated.size();
        if (i > 0) adler = adler32_combine(adler, parts[i].Adler, z_off_t(parts[i].Length));
    }

    // zlib's header for its fastest level, the bands, then the checksum of all the data
    std::vector<uint8_t> stream;
    stream.reserve(2 + deflated + 4);
    stream.push_back(0x78);
    stream.push_back(0x01);
    for (const TBand& band : parts)
        stream.insert(stream.end(), band.Deflated.begin(), band.Deflated.end());
    Put32(stream, uint32_t(adler));

    static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    out.reserve(8 + 25 + stream.size() + (stream.size() >> 20) * 12 + 24);
    out.assign(kSignature, kSignature + 8);
    // width, height, 8 bits per channel, RGBA or RGB, no interlace
    std::vector<uint8_t> header;
    Put32(header, uint32_t(w));
    Put32(header, uint32_t(h));
    header.insert(header.end(), {8, uint8_t(alpha ? 6 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", header.data(), header.size());
    constexpr size_t kChunk = size_t(1) << 30;
    for (size_t at = 0; at < stream.size(); at += kChunk)
        PutChunk(out, "IDAT", stream.data() + at, std::min(kChunk, stream.size() - at));
    PutChunk(out, "IEND", nullptr, 0);
    return true;
}

int QuickPngBands(const Bitmap32& image) {
    const size_t raw = size_t(image.Width()) * size_t(image.Height()) * 4;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp<size_t>(std::min<size_t>(raw / kBandBytes, cores), 1, kMaxBands));
}

} // namespace vl::codecs

namespace vl {

bool EncodePngQuickly(const Bitmap32& image, std::vector<uint8_t>& out) {
    return codecs::EncodePngInBands(image, out, codecs::QuickPngBands(image));
}

} // namespace vl
