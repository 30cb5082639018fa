#pragma once

// The lists behind the editor rows of the property sheet travel as their encoding, so that an
// editor's result is one value the sheet commits and undoes like any other. An empty list is an
// empty value.

#include "model/AuAction.h"
#include "model/FormStream.h"
#include "model/MenuItem.h"

#include <cstdint>
#include <vector>

namespace vl {

using TListBytes = std::vector<uint8_t>;

TListBytes EncodeActionsValue(const TAuActions& list);
TListBytes EncodeMenuValue(const TMenuItems& items);
TListBytes EncodePanelsValue(const std::vector<TStatusPanelData>& panels);
// False, the target untouched, when the bytes do not decode whole.
bool DecodeActionsValue(const TListBytes& bytes, TAuActions& list);
bool DecodeMenuValue(const TListBytes& bytes, TMenuItems& items);
bool DecodePanelsValue(const TListBytes& bytes, std::vector<TStatusPanelData>& panels);

} // namespace vl
