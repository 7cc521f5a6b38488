#include "mesh/detail/record_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace velmora {

namespace {

using record_pool_detail::kHugePage;
using record_pool_detail::poolBytesHeld;

// A size no record type has, so that no other test shares these pools.
constexpr std::size_t kSize = 40;
using pool = recordPool<kSize, 8>;
// Slots in a few blocks: enough that most blocks are full.
constexpr std::size_t kMany = 5 * kHugePage / kSize;

std::vector<void*> allocateMany(std::size_t count) {
    std::vector<void*> slots(count);
    for (std::size_t i = 0; i < count; ++i) {
        slots[i] = pool::allocate(kSize);
        std::memset(slots[i], static_cast<int>(i & 0xff), kSize);
    }
    return slots;
}

void releaseAll(const std::vector<void*>& slots) {
    for (void* slot : slots)
        pool::release(slot, kSize);
}

TEST(RecordPool, SlotsDoNotOverlapAndFreedOnesAreReusedFirst) {
    std::vector<void*> slots = allocateMany(kMany);
    std::vector<void*> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ASSERT_GE(static_cast<std::byte*>(sorted[i]) - static_cast<std::byte*>(sorted[i - 1]),
                  static_cast<std::ptrdiff_t>(kSize));
    for (std::size_t i = 0; i < slots.size(); ++i)
        ASSERT_EQ(*static_cast<unsigned char*>(slots[i]), static_cast<unsigned char>(i & 0xff));
    // A hole in the first block is filled before any fresh slot of the last.
    void* freed = slots[500];
    pool::release(freed, kSize);
    slots[500] = pool::allocate(kSize);
    EXPECT_EQ(slots[500], freed);
    releaseAll(slots);
}

// A large model destroyed while a small one made after it stays: every block the large one
// filled alone goes back, only the block shared with the small one (and one spare) stays.
TEST(RecordPool, BlocksGoBackWhenTheirLastSlotIsFreed) {
    const std::size_t before = poolBytesHeld();
    const std::vector<void*> large = allocateMany(kMany);
    EXPECT_GE(poolBytesHeld(), before + 5 * kHugePage);
    const std::vector<void*> small = allocateMany(100);
    releaseAll(large);
    EXPECT_LE(poolBytesHeld(), before + 2 * kHugePage);
    for (std::size_t i = 0; i < small.size(); ++i)
        ASSERT_EQ(*static_cast<unsigned char*>(small[i]), static_cast<unsigned char>(i & 0xff));
    releaseAll(small);
    EXPECT_LE(poolBytesHeld(), before + kHugePage);
    // Made and destroyed over and over, a record keeps the spare block instead of mapping
    // one each time.
    for (int i = 0; i < 1000; ++i)
        pool::release(pool::allocate(kSize), kSize);
    EXPECT_LE(poolBytesHeld(), before + kHugePage);
}

// Slots released on a thread that does not own them: while the owner lives they reach it at
// its next release; once the owner has ended, the last release gives its blocks back.
TEST(RecordPool, SlotsFreedOnAnotherThreadAreGivenBack) {
    const std::size_t before = poolBytesHeld();
    std::vector<void*> slots = allocateMany(kMany);
    std::thread([&] { releaseAll(slots); }).join();
    pool::release(pool::allocate(kSize), kSize);
    EXPECT_LE(poolBytesHeld(), before + kHugePage);

    std::vector<void*> fromThread;
    std::thread([&] { fromThread = allocateMany(kMany); }).join();
    EXPECT_GE(poolBytesHeld(), before + 5 * kHugePage);
    for (std::size_t i = 0; i < fromThread.size(); ++i)
        ASSERT_EQ(*static_cast<unsigned char*>(fromThread[i]),
                  static_cast<unsigned char>(i & 0xff));
    releaseAll(fromThread);
    EXPECT_LE(poolBytesHeld(), before + kHugePage);
}

}  // namespace

}  // namespace velmora
