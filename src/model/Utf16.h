#pragma once

#include <string>
#include <string_view>

namespace vl {

// Model strings are UTF-16 as stored; the file system, terminals and JSON speak UTF-8.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// One code point as one or two UTF-16 units; beyond U+10FFFF it is U+FFFD.
void AppendCodePoint(char32_t c, std::u16string& out);
// The code point at i, which moves past it; a lone surrogate reads as U+FFFD.
char32_t NextCodePoint(std::u16string_view text, size_t& i);

// ASCII-only case mapping, enough for kind names, file names and mode choice.
std::u16string UpperCase(std::u16string_view text);
std::u16string LowerCase(std::u16string_view text);
bool SameText(std::u16string_view a, std::u16string_view b);

} // namespace vl
