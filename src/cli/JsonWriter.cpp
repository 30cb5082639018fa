#include "cli/JsonWriter.h"

#include "model/Utf16.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace vl {

namespace {

// Bytes that go into a JSON string as they are.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 256; ++c)
        plain[size_t(c)] = c != '"' && c != '\\';
    return plain;
}();

constexpr char kHex[] = "0123456789abcdef";

} // namespace

void TJsonWriter::Grow(size_t count) {
    size_t capacity = std::max({FCapacity * 2, FLength + count, kPieceSize * 2});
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
    if (!FSink) return !FFailed;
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
    return !(below(w, 0x20) | below(w ^ (kOnes * '"'), 1) | below(w ^ (kOnes * '\\'), 1));
}

} // namespace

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

void TJsonWriter::Key(std::string_view key) {
    if (FSink && FLength >= kPieceSize) Flush();
    size_t width = FFirst.size() * 2;
    char* out = Room(2 + width + kIndentSlack + key.size() * 6 + 4);
    if (!FFirst.empty()) {
        if (!FFirst.back()) *out++ = ',';
        FFirst.back() = false;
        *out++ = '\n';
        out = Indent(out, width);
    }
    if (!key.empty()) {
        *out++ = '"';
        out = Escape(out, key);
        std::memcpy(out, "\": ", 3);
        out += 3;
    }
    FLength = size_t(out - FBuffer.get());
}

void TJsonWriter::BeginObject(std::string_view key) {
    Key(key);
    Put("{");
    FFirst.push_back(true);
}

void TJsonWriter::Close(char bracket) {
    bool empty = FFirst.back();
    FFirst.pop_back();
    size_t width = FFirst.size() * 2;
    char* out = Room(width + kIndentSlack + 3);
    if (!empty) {
        *out++ = '\n';
        out = Indent(out, width);
    }
    *out++ = bracket;
    if (bracket == '}' && FFirst.empty()) *out++ = '\n';
    FLength = size_t(out - FBuffer.get());
}

void TJsonWriter::EndObject() {
    Close('}');
}

void TJsonWriter::BeginArray(std::string_view key) {
    Key(key);
    Put("[");
    FFirst.push_back(true);
}

void TJsonWriter::EndArray() {
    Close(']');
}

void TJsonWriter::String(std::string_view key, std::u16string_view value) {
    Key(key);
    // a UTF-16 unit makes at most three bytes of UTF-8, or six when escaped
    char* out = Room(value.size() * 6 + 2);
    *out++ = '"';
    for (size_t i = 0; i < value.size();) {
        if (value[i] < 0x80) {
            char c = char(value[i++]);
            if (kPlain[static_cast<unsigned char>(c)])
                *out++ = c;
            else
                out = Escape(out, std::string_view(&c, 1));
            continue;
        }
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
    Key(key);
    char* out = Room(value.size() * 6 + 2);
    *out++ = '"';
    out = Escape(out, value);
    *out++ = '"';
    FLength = size_t(out - FBuffer.get());
}

void TJsonWriter::Number(std::string_view key, int64_t value) {
    Key(key);
    char* out = Room(24);
    FLength = size_t(std::to_chars(out, out + 24, value).ptr - FBuffer.get());
}

void TJsonWriter::Bool(std::string_view key, bool value) {
    Key(key);
    Put(value ? "true" : "false");
}

void TJsonWriter::Null(std::string_view key) {
    Key(key);
    Put("null");
}

} // namespace vl
