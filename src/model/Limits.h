#pragma once

#include "model/AuObject.h"

#include <algorithm>
#include <cstdint>

namespace vl {

struct TFormState;

// The ranges stored numbers are held to once read. A project may come from anyone, and the
// painters, the layout and the window work in int: these keep every sum and product of them far
// from overflow and every image they size within reach of memory.
//   positions (object left/top, a form's designed offsets)     ±32767, what window systems place
//   sizes (objects, forms, a status panel, a corner's round)   0 .. 8192
//   borders, margins, spaces, pen widths, the status bar       ±1000 (0 .. 1000 where no side
//                                                              could take a negative one)
inline constexpr int kMaxCoordinate = 32767;
inline constexpr int kMaxStoredSide = 8192;
inline constexpr int kMaxStoredBorder = 1000;

inline int32_t ClampCoordinate(int32_t v) {
    return std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
}
inline int32_t ClampSide(int32_t v) {
    return std::clamp(v, 0, kMaxStoredSide);
}
inline int32_t ClampBorder(int32_t v) {
    return std::clamp(v, 0, kMaxStoredBorder);
}
inline int32_t ClampMargin(int32_t v) {
    return std::clamp(v, -kMaxStoredBorder, kMaxStoredBorder);
}

// The object's common geometry and its kind record's numbers, not its children.
void ClampObjectNumbers(TAuObject& object);
// The form's own numbers; its objects are held as they are read.
void ClampFormNumbers(TFormState& form);

} // namespace vl
