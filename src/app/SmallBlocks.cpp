#include "app/SmallBlocks.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(_WIN32)
#define VL_USABLE_SIZE _msize
#else
#define VL_USABLE_SIZE malloc_usable_size
#endif

namespace vl::heap {

namespace {

constexpr size_t kClasses = kLargest / kStep + 1; // class c holds blocks of at least c * kStep

struct TBlock {
    TBlock* Next;
};

// Zero at thread start and trivially destructible: reaching it costs no guard.
struct TCache {
    TBlock* Free[kClasses];
    uint32_t Count[kClasses];
    bool Armed;  // the releaser below is registered for this thread
    bool Closed; // the thread is ending: blocks go back to free at once
};
constinit thread_local TCache tCache{};

// Hands a thread's lists back to free when the thread ends.
struct TReleaser {
    ~TReleaser() {
        TCache& cache = tCache;
        cache.Closed = true;
        for (size_t c = 0; c < kClasses; ++c) {
            while (TBlock* block = cache.Free[c]) {
                cache.Free[c] = block->Next;
                std::free(block);
            }
            cache.Count[c] = 0;
        }
    }
};
thread_local TReleaser tReleaser;

uint32_t LimitOf(size_t c) { return uint32_t(kClassBytes / (c ? c * kStep : kStep)); }

[[gnu::noinline]] void* Fresh(size_t bytes) {
    for (;;) {
        if (void* block = std::malloc(bytes ? bytes : 1)) return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

[[gnu::noinline]] void Arm(TCache& cache) {
    cache.Armed = true;
    // the first use of a thread_local with a destructor registers that destructor
    [[maybe_unused]] TReleaser* volatile releaser = &tReleaser;
}

void Keep(void* block, size_t c) noexcept {
    TCache& cache = tCache;
    if (cache.Closed || cache.Count[c] >= LimitOf(c)) {
        std::free(block);
        return;
    }
    if (!cache.Armed) Arm(cache);
    auto* b = static_cast<TBlock*>(block);
    b->Next = cache.Free[c];
    cache.Free[c] = b;
    ++cache.Count[c];
}

} // namespace

void* Allocate(size_t size) {
    if (size <= kLargest) {
        // a class of at least one step, so that every block can hold the list's link
        const size_t c = size ? (size + kStep - 1) / kStep : 1;
        TCache& cache = tCache;
        if (TBlock* block = cache.Free[c]) {
            // the next block's link is read by the next new of this class: fetch it now, as a
            // freed block has long left the cache
            TBlock* next = block->Next;
            __builtin_prefetch(next);
            cache.Free[c] = next;
            --cache.Count[c];
            return block;
        }
        return Fresh(c * kStep);
    }
    return Fresh(size);
}

void Release(void* block, size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        std::free(block);
        return;
    }
    Keep(block, size ? (size + kStep - 1) / kStep : 1);
}

void Release(void* block) noexcept {
    if (!block) return;
    // a block of class c has at least c * kStep usable bytes, whoever allocated it
    const size_t c = VL_USABLE_SIZE(block) / kStep;
    if (c == 0 || c >= kClasses) {
        std::free(block);
        return;
    }
    Keep(block, c);
}

size_t CachedBlocks(size_t size) noexcept {
    return size <= kLargest ? tCache.Count[size ? (size + kStep - 1) / kStep : 1] : 0;
}

} // namespace vl::heap
