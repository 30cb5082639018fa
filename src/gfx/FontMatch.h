#pragma once

// The system's part of font lookup: fontconfig here (FontMatchFontconfig.cpp), the GDI font list on
// Windows (FontMatchGdi.cpp). FontLookup.cpp keeps the substitutes and the cache around it.

#include "gfx/FontLookup.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vl {

// The installed face for a stored name, trying the name itself when installed and then
// FontSubstitutes(name) in order, with bold and italic as asked; Bold and Italic of the result
// say what the face is itself. With ch non-zero only a face that has that character counts.
// An empty FileName when nothing fits. Called under the lookup's lock, once per question.
TFontFace MatchFace(std::u16string_view name, bool bold, bool italic, char32_t ch);

// Starts the system's font set-up on a second thread, for a program about to show text; the first
// MatchFace waits for it. Does nothing where the set-up is cheap.
void PrepareFontMatching();
void AwaitFontMatching();

inline std::string Trimmed(std::string s) {
    auto notSpace = [](char c) { return c != ' ' && c != '\t'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

} // namespace vl
