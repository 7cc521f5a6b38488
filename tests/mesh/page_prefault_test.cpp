#include "mesh/detail/page_prefault.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace velmora {

namespace {

void waitUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (page_prefault::pendingRanges() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(page_prefault::pendingRanges(), 0u);
}

std::size_t residentPages(void* begin, std::size_t bytes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> flags((bytes + page - 1) / page);
    if (mincore(begin, bytes, flags.data()) != 0)
        return 0;
    std::size_t resident = 0;
    for (const unsigned char f : flags)
        resident += f & 1;
    return resident;
}

}  // namespace

// Faulting pages in must keep every byte already written and make the rest present.
TEST(PagePrefault, MakesPagesPresentWithoutChangingThem) {
    const std::size_t bytes = 6 * page_prefault::kStep;
    void* region = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(region, MAP_FAILED);
    auto* data = static_cast<unsigned char*>(region);
    for (std::size_t i = 0; i < bytes / 3; ++i)
        data[i] = static_cast<unsigned char>(i * 7 + 1);

    // Unaligned ends: the partial pages are left to their neighbours.
    page_prefault::prefaultPages(data + 100, bytes - 200);
    waitUntilIdle();
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Every page but the last, which is only partly in the range; a kernel without the call
    // (before 5.14) leaves just the pages written.
    const bool kernelHasTheCall = madvise(region, page, 23) == 0;
    EXPECT_EQ(residentPages(region, bytes),
              kernelHasTheCall ? bytes / page - 1 : (bytes / 3 + page - 1) / page);
    for (std::size_t i = 0; i < bytes / 3; ++i)
        ASSERT_EQ(data[i], static_cast<unsigned char>(i * 7 + 1)) << i;
    for (std::size_t i = bytes / 3; i < bytes; ++i)
        ASSERT_EQ(data[i], 0) << i;
    munmap(region, bytes);
}

// A range freed before its turn comes is skipped, and later ranges still work.
TEST(PagePrefault, SurvivesRangesFreedBeforeTheirTurn) {
    const std::size_t bytes = 4 * page_prefault::kStep;
    for (int round = 0; round < 20; ++round) {
        void* region =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(region, MAP_FAILED);
        page_prefault::prefaultPages(region, bytes);
        munmap(region, bytes);
    }
    waitUntilIdle();
}

}  // namespace velmora
