#include "app/IniFile.h"

#include "model/AtomicFile.h"
#include "model/FileSystem.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vl {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

} // namespace

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) {
    // Never through a link (it could show a private file's text on the medium), never a device
    // or a pipe (one that never ends would be read until memory runs out), nothing huge.
    std::string text;
    FLoadError = sys::ReadRegularFile(FFileName, kMaxIniFileSize, text);
    if (FLoadError == ENOENT) FLoadError = 0;
    if (FLoadError == 0) SetText(text);
}

void TIniFile::SetText(std::string_view text) {
    FLines.clear();
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        TLine line;
        line.Raw = raw;
        std::string_view t = Trim(raw);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            line.Section = Trim(t.substr(1, t.size() - 2));
        } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
            size_t eq = t.find('=');
            if (eq != std::string_view::npos && eq > 0) {
                line.Key = Trim(t.substr(0, eq));
                line.Value = Trim(t.substr(eq + 1));
            }
        }
        FLines.push_back(std::move(line));
    }
}

std::string TIniFile::Text(std::string_view lineEnding) const {
    std::string out;
    for (const auto& line : FLines) {
        out += line.Raw;
        out += lineEnding;
    }
    return out;
}

int TIniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < FLines.size(); ++i)
        if (!FLines[i].Section.empty() && SameName(FLines[i].Section, section)) return int(i);
    return -1;
}

int TIniFile::SectionEnd(int header) const {
    // after the last key, so that blank lines and comments before the next section stay there
    int last = header + 1;
    for (int i = header + 1; i < int(FLines.size()) && FLines[size_t(i)].Section.empty(); ++i)
        if (!FLines[size_t(i)].Key.empty()) last = i + 1;
    return last;
}

int TIniFile::FindKey(std::string_view section, std::string_view key) const {
    int header = FindSection(section);
    if (header < 0) return -1;
    for (int i = header + 1; i < int(FLines.size()); ++i) {
        const TLine& line = FLines[size_t(i)];
        if (!line.Section.empty()) break;
        if (!line.Key.empty() && SameName(line.Key, key)) return i;
    }
    return -1;
}

bool TIniFile::SectionExists(std::string_view section) const {
    return FindSection(section) >= 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindKey(section, key) >= 0;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> sections;
    for (const auto& line : FLines)
        if (!line.Section.empty()) sections.push_back(line.Section);
    return sections;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    int header = FindSection(section);
    if (header < 0) return keys;
    for (size_t i = size_t(header) + 1; i < FLines.size() && FLines[i].Section.empty(); ++i)
        if (!FLines[i].Key.empty()) keys.push_back(FLines[i].Key);
    return keys;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    int i = FindKey(section, key);
    return i < 0 ? std::string(defaultValue) : FLines[size_t(i)].Value;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    std::string text = ReadString(section, key, "");
    if (text.empty()) return defaultValue;
    char* end = nullptr;
    errno = 0;
    long value;
    if (text.size() > 1 && text[0] == '$')
        value = std::strtol(text.c_str() + 1, &end, 16);
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        value = std::strtol(text.c_str() + 2, &end, 16);
    else
        value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return defaultValue;
    return int(value);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    int i = FindKey(section, key);
    if (i >= 0) {
        TLine& line = FLines[size_t(i)];
        line.Value = value;
        line.Raw = line.Key + "=" + line.Value;
        return;
    }
    TLine entry;
    entry.Key = key;
    entry.Value = value;
    entry.Raw = entry.Key + "=" + entry.Value;
    int header = FindSection(section);
    if (header < 0) {
        if (!FLines.empty() && !Trim(FLines.back().Raw).empty()) FLines.push_back({});
        TLine head;
        head.Section = section;
        head.Raw.reserve(section.size() + 2);
        head.Raw += '[';
        head.Raw += section;
        head.Raw += ']';
        FLines.push_back(std::move(head));
        FLines.push_back(std::move(entry));
        return;
    }
    FLines.insert(FLines.begin() + SectionEnd(header), std::move(entry));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    int i = FindKey(section, key);
    if (i >= 0) FLines.erase(FLines.begin() + i);
}

void TIniFile::EraseSection(std::string_view section) {
    int header = FindSection(section);
    if (header < 0) return;
    int end = header + 1;
    while (end < int(FLines.size()) && FLines[size_t(end)].Section.empty())
        ++end;
    FLines.erase(FLines.begin() + header, FLines.begin() + end);
}

bool TIniFile::UpdateFile(std::string_view lineEnding) const {
    if (FFileName.empty()) return false;
    // what could not be read would be lost
    int error = FLoadError;
    if (!error && WriteFileAtomically(FFileName, Text(lineEnding), 0666, &error)) return true;
    FWriteError = error;
    errno = error < kErrorSymbolicLink ? error : 0;
    return false;
}

} // namespace vl
