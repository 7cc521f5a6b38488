/*
 * Replaces the global operator new so that a test can make large requests fail: those of failFrom
 * bytes or more are counted and throw, the others go to malloc.
 */
#include "failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::atomic<std::size_t> failFrom{std::numeric_limits<std::size_t>::max()};
std::atomic<std::size_t> refused{0};

}  // namespace

void failAllocationsFrom(std::size_t bytes) {
    // Counting restarts here and not in stopFailingAllocations, so the count can be read
    // afterwards.
    refused = 0;
    failFrom = bytes;
}

void stopFailingAllocations() {
    failFrom = std::numeric_limits<std::size_t>::max();
}

std::size_t refusedAllocations() {
    return refused;
}

// The array and nothrow forms of the library call this one.
void* operator new(std::size_t bytes) {
    if (bytes >= failFrom.load(std::memory_order_relaxed)) {
        ++refused;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like a failure.
    void* p = std::malloc(bytes == 0 ? 1 : bytes);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
