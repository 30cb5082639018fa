#include "app/SmallBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace vl::heap {
namespace {

// Every size up to past the largest class, released with and without its size: each block holds
// what was written into it while its neighbours are written, and a released small block is the
// next one of its size.
TEST(SmallBlocks, BlocksHoldTheirBytesAndComeBackForTheirSize) {
    std::vector<std::pair<uint8_t*, size_t>> blocks;
    for (size_t size = 0; size <= kLargest + 40; ++size) {
        auto* b = static_cast<uint8_t*>(Allocate(size));
        ASSERT_NE(b, nullptr);
        std::memset(b, int(size & 0xFF), size);
        blocks.push_back({b, size});
    }
    for (auto [b, size] : blocks)
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(b[i], uint8_t(size & 0xFF)) << size;
    for (size_t i = 0; i < blocks.size(); ++i) {
        auto [b, size] = blocks[i];
        if (i % 2)
            Release(b, size);
        else
            Release(b);
    }
    for (size_t size : {size_t(1), size_t(24), size_t(100), size_t(600), kLargest}) {
        void* b = Allocate(size);
        Release(b, size);
        EXPECT_EQ(Allocate(size), b) << size;
        Release(b);
    }
    Release(nullptr);
    Release(nullptr, 8);
}

// A class keeps no more than its share; the rest goes back to free. A block released without its
// size is filed by its own bytes, never under a larger class.
TEST(SmallBlocks, ClassesAreBoundedAndFiledByTheirOwnSize) {
    std::vector<void*> blocks;
    blocks.reserve(2000);
    for (int i = 0; i < 2000; ++i) blocks.push_back(Allocate(kLargest));
    for (void* b : blocks) Release(b, kLargest);
    EXPECT_EQ(CachedBlocks(kLargest), kClassBytes / kLargest);

    void* small = Allocate(16);
    Release(small);
    void* large = Allocate(kLargest);
    EXPECT_NE(large, small);
    std::memset(large, 0xAB, kLargest); // a too small block would be overrun here
    Release(large);
    EXPECT_EQ(Allocate(16), small);
    Release(small, 16);
}

// Blocks move between threads freely, and a thread's lists go back to free when it ends (the leak
// checker of the sanitized build sees any that do not).
TEST(SmallBlocks, BlocksCrossThreadsAndAThreadsListsEndWithIt) {
    std::vector<void*> made(500);
    std::thread([&] {
        for (size_t i = 0; i < made.size(); ++i) {
            made[i] = Allocate(8 + i % 300);
            std::memset(made[i], 1, 8 + i % 300);
        }
    }).join();
    size_t held = 0;
    std::thread([&] {
        for (void* b : made) Release(b);
        held = CachedBlocks(8) + CachedBlocks(200);
        std::vector<void*> again;
        for (int i = 0; i < 100; ++i) {
            again.push_back(Allocate(200));
            std::memset(again.back(), 2, 200);
        }
        for (void* b : again) Release(b, 200);
    }).join();
    EXPECT_GT(held, 0u);
}

} // namespace
} // namespace vl::heap
