#pragma once

#include <cstddef>

// A thread-caching front over malloc for the small blocks that new makes. A decoded form is
// thousands of strings, records and lists that live and die together; the C library's allocator
// spends more time merging and splitting them again than the decoder spends reading them. Freed
// blocks of up to kLargest bytes wait in per-thread lists by size class for the next new of that
// class; larger ones go straight to malloc and free. The program's operator new and delete come
// here (SmallBlocksNew.cpp, left out of sanitized builds, whose runtimes bring their own).
namespace vl::heap {

inline constexpr size_t kStep = 16;
inline constexpr size_t kLargest = 1024;
// What one size class may hold per thread; more is handed back to free.
inline constexpr size_t kClassBytes = 128 << 10;

// Throws std::bad_alloc when nothing is to be had, after the new handler had its turns.
void* Allocate(size_t size);
// size must be what the block was allocated with, as for sized delete; without it the block's
// usable size decides its class.
void Release(void* block, size_t size) noexcept;
void Release(void* block) noexcept;

// The blocks the calling thread holds for new of size bytes, for tests.
size_t CachedBlocks(size_t size) noexcept;

} // namespace vl::heap
