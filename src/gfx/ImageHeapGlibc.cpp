#include "gfx/Bitmap32.h"

#include <malloc.h>

namespace vl {

void KeepImageMemoryInHeap() {
    // above the largest image a form shows (a full-screen 32-bit backdrop is about 33 MB)
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    // and do not hand a freed image's pages back only to fault them in again for the next one
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

} // namespace vl
