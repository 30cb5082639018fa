#pragma once

#include "model/ShortName.h"
#include "model/Stream.h"

#include <string>
#include <string_view>

namespace vl {

// String: int32 count of UTF-16 units, then the units. A count of 0 or less reads as empty.
bool WriteString(TStream& stream, std::u16string_view text);
bool ReadString(TStream& stream, std::u16string& text);
bool ReadString(TStream& stream, TShortName& text);

// A colour in the toolkit's form: 0x00BBGGRR, or 0xFF0000nn for system colour nn.
using TColor = int32_t;

constexpr TColor MakeSystemColor(int index) { return static_cast<TColor>(0xFF000000u | unsigned(index)); }
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clBtnFace = MakeSystemColor(15);
constexpr TColor clBtnShadow = MakeSystemColor(16);
constexpr TColor clBtnHighlight = MakeSystemColor(20);
constexpr TColor clWindowText = MakeSystemColor(8);
constexpr TColor clInfoBk = MakeSystemColor(24);

} // namespace vl
