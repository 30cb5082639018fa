#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Takes the next piece of output; false when it could not be written.
using TTextSink = std::function<bool(std::string_view)>;

// A small streaming JSON writer with two-space indentation, enough for the dump command. With a
// sink the text goes out in pieces as it grows, so a large document never sits in memory whole;
// without one it collects in Text().
class TJsonWriter {
public:
    TJsonWriter() = default;
    explicit TJsonWriter(TTextSink sink) : FSink(std::move(sink)) {}

    void BeginObject(std::string_view key = {});
    void EndObject();
    void BeginArray(std::string_view key = {});
    void EndArray();

    void String(std::string_view key, std::u16string_view value);
    void Utf8(std::string_view key, std::string_view value);
    void Number(std::string_view key, int64_t value);
    void Bool(std::string_view key, bool value);
    void Null(std::string_view key);

    // Starts again as a fragment that goes inside depth open containers which already have
    // members, to be spliced into another writer's text; without a sink.
    void StartFragment(size_t depth) {
        FLength = 0;
        FFailed = false;
        FFirst.assign(depth, false);
    }
    size_t Depth() const { return FFirst.size(); }
    // Appends a fragment's text as members of the innermost open container; with a sink a large
    // one goes out as one piece.
    void Splice(std::string_view text);

    // What is not yet handed to a sink.
    std::string_view Pending() const { return {FBuffer.get(), FLength}; }
    std::string Text() const { return std::string(Pending()); }
    // Hands what is pending to the sink; false once the sink has failed (nothing more is kept).
    bool Flush();
    bool Failed() const { return FFailed; }

private:
    // Writes what comes before a member's value (the comma, the line break and indentation, the
    // key) with room for valueRoom more bytes, and returns where the value goes; the caller
    // writes it and moves FLength on.
    char* Key(std::string_view key, size_t valueRoom);
    void Close(char bracket);
    // Room for count more bytes; the caller writes there and moves FLength on.
    char* Room(size_t count) {
        if (FCapacity - FLength < count) Grow(count);
        return FBuffer.get() + FLength;
    }
    void Grow(size_t count);
    void Put(std::string_view text);
    // Writes the escaped text at out (six bytes per byte at most) and returns its end.
    static char* Escape(char* out, std::string_view utf8);
    // The same, with texts of up to 32 bytes that need no escaping (names, keys) tested and
    // copied in a few word moves.
    static char* EscapeShort(char* out, std::string_view utf8);
    // Writes a line break and width spaces at out from one prebuilt block: up to kIndentSlack
    // bytes past them are overwritten too, so the room asked for covers them.
    static constexpr size_t kIndentSlack = 64;
    static char* BreakAndIndent(char* out, size_t width);

    static constexpr size_t kPieceSize = 64 << 10;
    TTextSink FSink;
    bool FFailed = false;
    std::unique_ptr<char[]> FBuffer;
    size_t FLength = 0, FCapacity = 0;
    std::vector<char> FFirst; // per open container: nothing written yet
};

} // namespace vl
