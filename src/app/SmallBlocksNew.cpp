// The program's operator new and delete, over the thread-caching small blocks. new[] and the
// nothrow forms of the standard library come here through these; aligned forms keep their own.
#include "app/SmallBlocks.h"

#include <new>

void* operator new(std::size_t size) { return vl::heap::Allocate(size); }
void* operator new[](std::size_t size) { return vl::heap::Allocate(size); }
void operator delete(void* block) noexcept { vl::heap::Release(block); }
void operator delete[](void* block) noexcept { vl::heap::Release(block); }
void operator delete(void* block, std::size_t size) noexcept { vl::heap::Release(block, size); }
void operator delete[](void* block, std::size_t size) noexcept { vl::heap::Release(block, size); }
