#pragma once

// The quick PNG writer behind EncodePngQuickly, open to tests for its banding.

#include "gfx/Pictures.h"

#include <cstdint>
#include <vector>

namespace vl::codecs {

// A PNG of image whose data is compressed in the given number of horizontal bands at once.
bool EncodePngInBands(const Bitmap32& image, std::vector<uint8_t>& out, int bands);
// The bands worth it for this image on this machine.
int QuickPngBands(const Bitmap32& image);

} // namespace vl::codecs
