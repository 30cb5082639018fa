#include "gfx/Bitmap32.h"

namespace vl {

void KeepImageMemoryInHeap() {
    // the Windows heap has no such thresholds to set: large blocks come from the system anyway
}

} // namespace vl
