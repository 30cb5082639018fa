#include "cli/JsonWriter.h"

#include "model/Utf16.h"

#include <cstdio>

namespace vl {

void TJsonWriter::Key(std::string_view key) {
    if (!FFirst.empty()) {
        if (!FFirst.back()) FOut += ',';
        FFirst.back() = false;
        FOut += '\n';
        FOut.append(FFirst.size() * 2, ' ');
    }
    if (!key.empty()) {
        Quoted(key);
        FOut += ": ";
    }
}

void TJsonWriter::Quoted(std::string_view utf8) {
    FOut += '"';
    for (char c : utf8) {
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            FOut += "\\\"";
            break;
        case '\\':
            FOut += "\\\\";
            break;
        case '\n':
            FOut += "\\n";
            break;
        case '\r':
            FOut += "\\r";
            break;
        case '\t':
            FOut += "\\t";
            break;
        default:
            if (u < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
                FOut += buffer;
            } else {
                FOut += c;
            }
        }
    }
    FOut += '"';
}

void TJsonWriter::BeginObject(std::string_view key) {
    Key(key);
    FOut += '{';
    FFirst.push_back(true);
}

void TJsonWriter::EndObject() {
    bool empty = FFirst.back();
    FFirst.pop_back();
    if (!empty) {
        FOut += '\n';
        FOut.append(FFirst.size() * 2, ' ');
    }
    FOut += '}';
    if (FFirst.empty()) FOut += '\n';
}

void TJsonWriter::BeginArray(std::string_view key) {
    Key(key);
    FOut += '[';
    FFirst.push_back(true);
}

void TJsonWriter::EndArray() {
    bool empty = FFirst.back();
    FFirst.pop_back();
    if (!empty) {
        FOut += '\n';
        FOut.append(FFirst.size() * 2, ' ');
    }
    FOut += ']';
}

void TJsonWriter::String(std::string_view key, std::u16string_view value) {
    Key(key);
    Quoted(ToUtf8(value));
}

void TJsonWriter::Utf8(std::string_view key, std::string_view value) {
    Key(key);
    Quoted(value);
}

void TJsonWriter::Number(std::string_view key, int64_t value) {
    Key(key);
    FOut += std::to_string(value);
}

void TJsonWriter::Bool(std::string_view key, bool value) {
    Key(key);
    FOut += value ? "true" : "false";
}

void TJsonWriter::Null(std::string_view key) {
    Key(key);
    FOut += "null";
}

} // namespace vl
