/*
 * Implements the JSON writer by appending straight into one growable char buffer: each member call
 * asks Key for room covering its worst case (comma, indentation, escaped key, value), writes
 * through a raw pointer, then sets FLength to where it stopped. FFirst holds one flag per open
 * container, telling Key whether a comma is due and Close whether the container stayed empty. With
 * a sink, Key flushes once the buffer reaches kPieceSize, so text leaves in pieces of about that
 * size. Splice appends text from another writer started with StartFragment. Strings are escaped by
 * testing eight or sixteen bytes at a time for control bytes, quotes and backslashes, copying
 * plain runs whole and escaping the rest byte by byte.
 */
#include "cli/JsonWriter.h"

#include "model/Utf16.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vl {

namespace {

// Bytes that go into a JSON string as they are.
constexpr auto kPlain = [] {
    // Control bytes below 0x20 stay false from the zero fill, as do quote and backslash; bytes
    // from 0x80 up are plain, so UTF-8 sequences pass unescaped.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 256; ++c)
        plain[size_t(c)] = c != '"' && c != '\\';
    return plain;
}();

constexpr char kHex[] = "0123456789abcdef";

// A line break and the spaces of the deepest indentation copied in one move.
constexpr size_t kBlock = 64;
constexpr auto kBreakBlock = [] {
    std::array<char, kBlock> block{};
    block[0] = '\n';
    for (size_t i = 1; i < kBlock; ++i)
        block[i] = ' ';
    return block;
}();

} // namespace

char* TJsonWriter::BreakAndIndent(char* out, size_t width) {
    static_assert(kIndentSlack >= kBlock);
    // Below kBlock the whole 64-byte block is copied and only 1 + width bytes count; width 6
    // writes 64 bytes but returns out + 7, and later writes cover the rest.
    if (width < kBlock) {
        std::memcpy(out, kBreakBlock.data(), kBlock);
        return out + 1 + width;
    }
    *out++ = '\n';
    // Wider indentation is filled in 63-space chunks that can run past width: for width 70 chunks
    // land at 0 and 63, writing 126 spaces, 56 past width, within kIndentSlack.
    for (size_t done = 0; done < width; done += kBlock - 1)
        std::memcpy(out + done, kBreakBlock.data() + 1, kBlock - 1);
    return out + width;
}

void TJsonWriter::Grow(size_t count) {
    // Growth at least doubles, so many small writes cost amortised constant time, and the first
    // allocation is at least two pieces.
    size_t capacity = std::max({FCapacity * 2, FLength + count, kPieceSize * 2});
    // The new buffer is left uninitialised; only the FLength bytes already written are copied
    // over.
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (FLength) std::memcpy(bigger.get(), FBuffer.get(), FLength);
    FBuffer = std::move(bigger);
    FCapacity = capacity;
}

void TJsonWriter::Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    FLength += text.size();
}

bool TJsonWriter::Flush() {
    // Without a sink the text stays in the buffer for Pending and Text.
    if (!FSink) return !FFailed;
    // Pending text is dropped even when the sink fails, and once failed nothing more reaches the
    // sink, so the buffer stops holding text.
    if (!FFailed && FLength && !FSink(Pending())) FFailed = true;
    FLength = 0;
    return !FFailed;
}

namespace {

// Whether none of eight bytes needs escaping: none below 0x20, no quote, no backslash. Each
// test is the classic "some byte is below n" on a word, exact as a yes or no.
bool PlainWord(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    auto below = [](uint64_t v, uint64_t n) { return (v - kOnes * n) & ~v & kHigh; };
    // Bytes from 0x80 up have their top bit cleared by ~v, so they never count as below and UTF-8
    // bytes read as plain.
    return !(below(w, 0x20) | below(w ^ (kOnes * '"'), 1) | below(w ^ (kOnes * '\\'), 1));
}

} // namespace

namespace {

uint64_t Word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

#if defined(__SSE2__)
// Whether none of sixteen bytes needs escaping.
inline bool Plain16(__m128i v) {
    // max(v, 0x20) equals v exactly when the unsigned byte is at least 0x20.
    const __m128i printable = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(0x20)), v);
    const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                         _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
    return _mm_movemask_epi8(_mm_andnot_si128(special, printable)) == 0xFFFF;
}
#endif

uint32_t Half(const char* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

} // namespace

[[gnu::always_inline]] inline char* TJsonWriter::EscapeShort(char* out, std::string_view utf8) {
    const char* p = utf8.data();
    const size_t n = utf8.size();
#if defined(__SSE2__)
    // The two 16-byte loads overlap when n is under 32, so every byte is tested; the overlapping
    // stores write the same bytes twice, leaving exactly n bytes.
    if (n >= 16 && n <= 32) {
        // the first and the last sixteen bytes
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16));
        if (Plain16(head) && Plain16(tail)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), head);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 16), tail);
            return out + n;
        }
        return Escape(out, utf8);
    }
    if (n >= 8 && n < 16) {
        // the first and the last eight bytes side by side
        const uint64_t head = Word(p), tail = Word(p + n - 8);
        // Both eight-byte words are tested in one vector; for n = 10 they cover bytes 0–7 and 2–9.
        if (Plain16(_mm_set_epi64x(int64_t(tail), int64_t(head)))) {
            std::memcpy(out, &head, 8);
            std::memcpy(out + n - 8, &tail, 8);
            return out + n;
        }
        return Escape(out, utf8);
    }
#endif
    if (n >= 8 && n <= 32) {
        // words at 0, 8, 16 as far as they fit, then the last eight bytes: every byte is seen
        const size_t last = n - 8;
        bool plain = PlainWord(Word(p + last));
        for (size_t at = 0; at < last; at += 8)
            plain = plain && PlainWord(Word(p + at));
        if (plain) {
            for (size_t at = 0; at < last; at += 8)
                std::memcpy(out + at, p + at, 8);
            std::memcpy(out + last, p + last, 8);
            return out + n;
        }
    } else if (n >= 4 && n < 8) {
        // two overlapping halves as one word
        const uint64_t w = Half(p) | uint64_t(Half(p + n - 4)) << 32;
        if (PlainWord(w)) {
            std::memcpy(out, p, 4);
            std::memcpy(out + n - 4, p + n - 4, 4);
            return out + n;
        }
    } else if (n < 4) {
        // the first, middle and last byte cover them all; spaces fill the word
        const uint64_t w = (0x2020202020202020u & ~uint64_t(0xFFFFFF)) |
                           (n ? uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 |
                                    uint64_t(uint8_t(p[n - 1])) << 16
                              : 0x202020u);
        if (PlainWord(w)) {
            if (n) {
                out[0] = p[0];
                out[n / 2] = p[n / 2];
                out[n - 1] = p[n - 1];
            }
            return out + n;
        }
    }
    // Any text that needs escaping, or is longer than 32 bytes, goes through Escape.
    return Escape(out, utf8);
}

char* TJsonWriter::Escape(char* out, std::string_view utf8) {
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        // plain runs are copied whole
        const char* run = p;
        uint64_t w;
        for (; end - run >= 8; run += 8) {
            std::memcpy(&w, run, 8);
            if (!PlainWord(w)) break;
        }
        // the last eight bytes as one more word, when the whole text has that many
        if (end - run < 8 && end - p >= 8) {
            std::memcpy(&w, end - 8, 8);
            if (PlainWord(w)) run = end;
        }
        // Otherwise single bytes extend the run until one needs escaping.
        while (run < end && kPlain[static_cast<unsigned char>(*run)])
            ++run;
        const size_t n = size_t(run - p);
        if (n >= 8 && n <= 16) { // a key's length: two word moves instead of a call
            std::memcpy(out, p, 8);
            std::memcpy(out + n - 8, p + n - 8, 8);
        } else {
            std::memcpy(out, p, n);
        }
        out += n;
        // Else run points at the byte to escape, and scanning resumes after it.
        if (run == end) break;
        const char c = *run;
        p = run + 1;
        const unsigned char u = static_cast<unsigned char>(c);
        *out++ = '\\';
        switch (u) {
        case '"':
        case '\\':
            *out++ = c;
            break;
        case '\n':
            *out++ = 'n';
            break;
        case '\r':
            *out++ = 'r';
            break;
        case '\t':
            *out++ = 't';
            break;
        default:
            *out++ = 'u';
            *out++ = '0';
            *out++ = '0';
            *out++ = kHex[u >> 4];
            *out++ = kHex[u & 15];
        }
    }
    return out;
}

[[gnu::always_inline]] inline char* TJsonWriter::Key(std::string_view key, size_t valueRoom) {
    // Flushing happens only before a new member, so a piece can exceed kPieceSize by the last
    // member written.
    if (FSink && FLength >= kPieceSize) Flush();
    const size_t width = FFirst.size() * 2;
    // Room covers comma, line break, indentation with BreakAndIndent's overrun, a key at six bytes
    // per byte, its opening quote, the closing quote, colon and space, and the value.
    char* out = Room(2 + width + kIndentSlack + key.size() * 6 + 4 + valueRoom);
    // At depth zero, a top-level value, nothing precedes the key: no comma, no line break.
    if (width) {
        if (!FFirst.back()) *out++ = ',';
        FFirst.back() = false;
        out = BreakAndIndent(out, width);
    }
    // An empty key marks an array element or the top-level value, written without a name.
    if (!key.empty()) {
        *out++ = '"';
        out = EscapeShort(out, key);
        std::memcpy(out, "\": ", 3);
        out += 3;
    }
    return out;
}

void TJsonWriter::Splice(std::string_view text) {
    if (text.empty()) return;
    // The fragment brings its own leading comma, since StartFragment marks every level as having
    // members; marking the container non-empty gives the member after it a comma too.
    if (!FFirst.empty()) FFirst.back() = false;
    if (!FSink) {
        Put(text);
        return;
    }
    if (FLength + text.size() < kPieceSize) {
        Put(text);
        return;
    }
    // a large fragment goes out whole, in one write instead of many
    if (Flush() && !FSink(text)) FFailed = true;
}

void TJsonWriter::BeginObject(std::string_view key) {
    char* out = Key(key, 1);
    *out++ = '{';
    FLength = size_t(out - FBuffer.get());
    // True until Key writes the container's first member; Close reads it.
    FFirst.push_back(true);
}

void TJsonWriter::Close(char bracket) {
    // An empty container closes right after its opening bracket, as {} or [].
    bool empty = FFirst.back();
    FFirst.pop_back();
    size_t width = FFirst.size() * 2;
    char* out = Room(width + kIndentSlack + 3);
    if (!empty) out = BreakAndIndent(out, width);
    *out++ = bracket;
    // Only the outermost object ends with a line break.
    if (bracket == '}' && FFirst.empty()) *out++ = '\n';
    FLength = size_t(out - FBuffer.get());
}

void TJsonWriter::EndObject() {
    Close('}');
}

void TJsonWriter::BeginArray(std::string_view key) {
    char* out = Key(key, 1);
    *out++ = '[';
    FLength = size_t(out - FBuffer.get());
    FFirst.push_back(true);
}

void TJsonWriter::EndArray() {
    Close(']');
}

void TJsonWriter::String(std::string_view key, std::u16string_view value) {
    // a UTF-16 unit makes at most three bytes of UTF-8, or six when escaped
    char* out = Key(key, value.size() * 6 + 2);
    *out++ = '"';
    size_t i = 0;
#if defined(__SSE2__)
    // eight units at a time while they are ASCII that needs no escaping
    for (; value.size() - i >= 8; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data() + i));
        // A unit is ASCII when its bits 0xFF80 are clear; packing saturates larger units, but only
        // all-ASCII groups are stored.
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(-0x80)),
                                              _mm_setzero_si128());
        const __m128i bytes = _mm_packus_epi16(units, units);
        if (_mm_movemask_epi8(ascii) != 0xFFFF || !Plain16(bytes)) break;
        // Only the low eight bytes, one per unit, are stored; the packed vector holds them twice.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
        out += 8;
    }
#endif
    while (i < value.size()) {
        if constexpr (std::endian::native == std::endian::little) {
            // four units at a time while they are ASCII that needs no escaping
            if (value.size() - i >= 4) {
                uint64_t w;
                std::memcpy(&w, value.data() + i, 8);
                // Four units are read as one little-endian word, their low bytes gathered into
                // four and the upper half padded with spaces so PlainWord judges only those.
                if (!(w & 0xFF80FF80FF80FF80u)) {
                    const uint32_t bytes = uint32_t((w & 0xFF) | (w >> 8 & 0xFF00) |
                                                    (w >> 16 & 0xFF0000) | (w >> 24 & 0xFF000000));
                    if (PlainWord(bytes | uint64_t(0x20202020) << 32)) {
                        std::memcpy(out, &bytes, 4);
                        out += 4;
                        i += 4;
                        continue;
                    }
                }
            }
        }
        if (value[i] < 0x80) {
            char c = char(value[i++]);
            if (kPlain[static_cast<unsigned char>(c)])
                *out++ = c;
            else
                out = Escape(out, std::string_view(&c, 1));
            continue;
        }
        // Anything else becomes a code point, encoded by range as two, three or four UTF-8 bytes;
        // U+00E9 gives 0xC3 0xA9.
        char32_t c = NextCodePoint(value, i);
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    *out++ = '"';
    FLength = size_t(out - FBuffer.get());
}

void TJsonWriter::Utf8(std::string_view key, std::string_view value) {
    char* out = Key(key, value.size() * 6 + 2);
    *out++ = '"';
    // The value's bytes are copied as they are apart from escapes, so valid UTF-8 stays valid.
    out = EscapeShort(out, value);
    *out++ = '"';
    FLength = size_t(out - FBuffer.get());
}

void TJsonWriter::Number(std::string_view key, int64_t value) {
    char* out = Key(key, 24);
    // A 64-bit integer takes at most 20 characters with its sign, inside the 24 bytes reserved.
    FLength = size_t(std::to_chars(out, out + 24, value).ptr - FBuffer.get());
}

void TJsonWriter::Bool(std::string_view key, bool value) {
    char* out = Key(key, 5);
    // both words written whole, the length saying which
    std::memcpy(out, value ? "true " : "false", 5);
    FLength = size_t(out + (value ? 4 : 5) - FBuffer.get());
}

void TJsonWriter::Null(std::string_view key) {
    char* out = Key(key, 4);
    std::memcpy(out, "null", 4);
    FLength = size_t(out + 4 - FBuffer.get());
}

} // namespace vl
