/*
 * Replaces global operator new and delete with malloc and free plus byte counting. The forms of
 * new defined here go through take, which adds the block's usable size and raises the peak; those
 * of delete go through give, which subtracts it. The counters are atomic, so threads may allocate
 * concurrently.
 */
#include "bench/heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* take(std::size_t size) noexcept {
    // malloc(0) may return null, which would look like a failure.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        return nullptr;
    // The usable size can be read again from the pointer, so give subtracts exactly what was
    // added.
    const std::size_t now = inUse.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t high = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads high, so the loop stops once another thread has stored a higher
    // peak.
    while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
    }
    return p;
}

void give(void* p) noexcept {
    if (p == nullptr)
        return;
    inUse.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

std::size_t heapBytesInUse() {
    return inUse.load();
}
std::size_t heapPeakBytes() {
    return peak.load();
}
void resetHeapPeak() {
    peak.store(inUse.load());
}

void* operator new(std::size_t size) {
    if (void* p = take(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return take(size);
}
void operator delete(void* p) noexcept {
    give(p);
}
void operator delete[](void* p) noexcept {
    give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    give(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    give(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    give(p);
}
