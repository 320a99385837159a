#include "px/values/BlockPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using Domain::Px11::BlockPool;

// A released block serves the next request of its room on the same thread,
// and blocks of other rooms or beyond the pooled sizes do not mix with it.
TEST(BlockPoolTest, ReleasedBlocksServeTheNextRequestOfTheirRoom)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address-sanitizer builds use the global allocator";
#endif
    void* a = BlockPool::allocate(30);
    std::memset(a, 'x', BlockPool::roomFor(30));
    BlockPool::release(a, 30);
    void* sameRoom = BlockPool::allocate(17);
    EXPECT_EQ(sameRoom, a);
    void* otherRoom = BlockPool::allocate(40);
    EXPECT_NE(otherRoom, a);
    BlockPool::release(otherRoom, 40);
    BlockPool::release(sameRoom, 17);

    void* large = BlockPool::allocate(BlockPool::MAX_POOLED + 1);
    std::memset(large, 'y', BlockPool::MAX_POOLED + 1);
    BlockPool::release(large, BlockPool::MAX_POOLED + 1);
    void* pooled = BlockPool::allocate(BlockPool::MAX_POOLED);
    std::memset(pooled, 'z', BlockPool::MAX_POOLED);
    BlockPool::release(pooled, BlockPool::MAX_POOLED);
}

// Blocks made on one thread and released on another, more than are kept,
// then made again: each is whole and aligned.
TEST(BlockPoolTest, BlocksCrossThreadsAndBeyondTheKeptCount)
{
    constexpr std::size_t COUNT = BlockPool::KEPT + 100;
    std::vector<void*> blocks(COUNT);
    std::thread maker([&blocks] {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            blocks[i] = BlockPool::allocate(24);
            std::memset(blocks[i], static_cast<int>(i & 0x7F), 24);
        }
    });
    maker.join();
    for (void* block : blocks)
        BlockPool::release(block, 24);
    for (std::size_t i = 0; i < COUNT; ++i) {
        blocks[i] = BlockPool::allocate(24);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % alignof(std::max_align_t), 0u);
        std::memset(blocks[i], 1, 24);
    }
    for (void* block : blocks)
        BlockPool::release(block, 24);
}
