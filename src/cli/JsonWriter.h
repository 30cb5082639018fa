#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// A small streaming JSON writer with two-space indentation, enough for the dump command.
class TJsonWriter {
public:
    void BeginObject(std::string_view key = {});
    void EndObject();
    void BeginArray(std::string_view key = {});
    void EndArray();

    void String(std::string_view key, std::u16string_view value);
    void Utf8(std::string_view key, std::string_view value);
    void Number(std::string_view key, int64_t value);
    void Bool(std::string_view key, bool value);
    void Null(std::string_view key);

    const std::string& Text() const { return FOut; }

private:
    void Key(std::string_view key);
    void Quoted(std::string_view utf8);

    std::string FOut;
    std::vector<bool> FFirst; // per open container: nothing written yet
};

} // namespace vl
