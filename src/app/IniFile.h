#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vl {

// No INI file of ours comes near it; anything larger is not one.
inline constexpr long kMaxIniFileSize = 1 << 20;

// An INI file held in memory: reading and writing change only the keys they touch, and other
// sections, keys, comments and blank lines stay as they were. Section and key names match in any
// letter case, as the system's profile functions do. Text is UTF-8 on disk.
class TIniFile {
public:
    TIniFile() = default;
    // Loads the file when it exists; a missing file is an empty one. A file that is a link, not a
    // regular file or larger than kMaxIniFileSize is not read: it reads as empty, LoadError() says
    // why, and UpdateFile() refuses to replace it.
    explicit TIniFile(std::string fileName);
    int LoadError() const { return FLoadError; }

    const std::string& FileName() const { return FFileName; }

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(std::string_view section) const; // the keys, in order

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // A value that is not a whole number gives the default, as the toolkit's reader does.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // "1"/"0" as written; any other number is true, anything else the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

    // The whole file as text, with the given line ending.
    std::string Text(std::string_view lineEnding = "\n") const;
    void SetText(std::string_view text);
    // Replaces the file as a whole (see TAtomicFile), keeping its mode; false when it cannot, and
    // then WriteError() says why (an errno value or an error of TAtomicFile).
    bool UpdateFile(std::string_view lineEnding = "\n") const;
    int WriteError() const { return FWriteError; }

private:
    struct TLine {
        std::string Raw;     // kept for comments, blank lines and anything unparsed
        std::string Section; // set for a section header
        std::string Key;     // set for a key line
        std::string Value;
    };
    // Index of the section header line, or -1; of the key's line, or -1.
    int FindSection(std::string_view section) const;
    int FindKey(std::string_view section, std::string_view key) const;
    int SectionEnd(int header) const; // the line after the section's last key

    std::string FFileName;
    std::vector<TLine> FLines;
    int FLoadError = 0;
    mutable int FWriteError = 0;
};

} // namespace vl
