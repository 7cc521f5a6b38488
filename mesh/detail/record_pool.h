// Fixed-size slots for the mesh records (vertices, half-edges, faces).
//
// A million-face mesh owns about six million records, each created with make_unique and
// destroyed one by one; through the general heap that is a size-class search and a
// header per record. The records give their class-level new and delete to a pool of their own
// size instead: slots are carved from 2 MiB blocks, and freed slots are reused first.
//
// Each block counts its live slots and goes back to the system as soon as the count drops to
// zero, so destroying a model returns its memory even while a smaller one stays loaded. One
// empty block per pool is kept for the next fill, so a record made and destroyed over and over
// does not map and unmap a block each time.
//
// The pool is per thread and takes no lock on its own thread. A slot freed on another thread
// is queued for its owner, which takes the queue in at its next allocation or release (a
// thread that has ended hands its blocks over to whichever thread frees their last slots).
// Under AddressSanitizer the records step aside so that every record is checked on its own;
// the pool itself still works there, with its free slots poisoned, for its tests.
//
// Making and freeing the 5.9 M records of the 1.3 M-face icosphere in load order
// (bench/containers_bench.cpp): 2.31 s with this pool, 3.17 s with
// std::pmr::monotonic_buffer_resource, 3.81 s with std::pmr::unsynchronized_pool_resource,
// 4.59 s with new; peak RSS 730, 704, 780, 788 MB (one run each, shared machine, 2026-12-18).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

#include "mesh/detail/page_prefault.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_RECORD_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_RECORD_POOL 0
#endif
#endif
#ifndef VELMORA_RECORD_POOL
#define VELMORA_RECORD_POOL 1
#endif

namespace velmora {

namespace record_pool_detail {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Memory for large arrays of records: from 2 MiB up, whole huge pages mapped for the array
// alone, so that releasing it gives the pages back to the system at once. releaseLarge takes
// the same size and alignment back.
void* allocateLarge(std::size_t bytes, std::size_t alignment);
void releaseLarge(void* block, std::size_t bytes, std::size_t alignment) noexcept;

// The same for a std::vector's storage (hash tables, orders).
template <typename T>
struct largeArrayAllocator {
    using value_type = T;
    largeArrayAllocator() = default;
    template <typename U>
    largeArrayAllocator(const largeArrayAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { releaseLarge(p, n * sizeof(T), alignof(T)); }
    template <typename U>
    bool operator==(const largeArrayAllocator<U>&) const {
        return true;
    }
};

// Returns the general heap's free pages to the system (where the C library allows it).
void returnFreeHeap() noexcept;

// Bytes of pool blocks mapped and not yet returned, over every pool and thread (for tests
// and diagnostics).
std::size_t poolBytesHeld();

class poolCore;

struct freeSlot {
    freeSlot* next;
};

// The first bytes of every 2 MiB block: a slot finds it by rounding its address down.
struct alignas(64) blockHeader {
    poolCore* owner = nullptr;
    freeSlot* freeList = nullptr;
    std::byte* cursor = nullptr;  // the next slot never handed out
    std::byte* end = nullptr;
    std::size_t live = 0;
    // On the owner's list of blocks with room (the current block never is).
    blockHeader* previous = nullptr;
    blockHeader* next = nullptr;
    bool listed = false;
};

inline blockHeader* blockOf(void* slot) {
    return reinterpret_cast<blockHeader*>(reinterpret_cast<std::uintptr_t>(slot) &
                                          ~std::uintptr_t{kHugePage - 1});
}

void poisonSlot(void* slot, std::size_t size) noexcept;
void unpoisonSlot(void* slot, std::size_t size) noexcept;

// One pool of one slot size on one thread. Lives until its last block is gone, which may be
// after its thread has ended.
class poolCore {
public:
    poolCore(std::size_t slotSize, std::size_t alignment);

    // On the owning thread only.
    void* allocate() {
        blockHeader* b = current_;
        if (b != nullptr) {
            if (b->freeList != nullptr)
                return takeFree(b);
            // Holes in other blocks are filled before fresh slots, so that the newest blocks
            // are the first to empty.
            if (b->cursor != b->end && listed_ == nullptr)
                return takeFresh(b);
        }
        return allocateSlow();
    }

    // On the owning thread, for a slot of one of this pool's blocks.
    void release(blockHeader* b, void* slot) noexcept {
        b->freeList = ::new (slot) freeSlot{b->freeList};
        poisonSlot(slot, size_);
        --b->live;
        if (b->live == 0 || (b != current_ && !b->listed))
            blockChanged(b);
        if (remotePending_.load(std::memory_order_relaxed))
            takeRemote();
    }

    // From any other thread (or after the owner has ended).
    void releaseRemote(blockHeader* b, void* slot) noexcept;

    // The owning thread is ending: from now on every release goes through the lock.
    void orphan() noexcept;
    // For a pool without owner.
    void* allocateLocked();

private:
    void* takeFree(blockHeader* b) noexcept {
        freeSlot* slot = b->freeList;
        unpoisonSlot(slot, size_);
        b->freeList = slot->next;
        ++b->live;
        return slot;
    }
    void* takeFresh(blockHeader* b) noexcept {
        void* slot = b->cursor;
        b->cursor += size_;
        ++b->live;
        return slot;
    }
    void* allocateSlow();
    void blockChanged(blockHeader* b) noexcept;
    void takeRemote() noexcept;
    void releaseList(freeSlot* slots) noexcept;
    blockHeader* newBlock();
    void resetBlock(blockHeader* b) noexcept;
    void dropBlock(blockHeader* b) noexcept;
    void list(blockHeader* b) noexcept;
    void unlist(blockHeader* b) noexcept;

    std::size_t size_;
    std::size_t alignment_;
    std::size_t firstSlot_;
    blockHeader* current_ = nullptr;
    blockHeader* listed_ = nullptr;  // other blocks with room, most recently freed in first
    blockHeader* spare_ = nullptr;   // one empty block kept for the next fill
    std::size_t blocks_ = 0;         // blocks held, the spare included

    std::atomic<bool> remotePending_{false};
    std::mutex remoteGuard_;
    freeSlot* remote_ = nullptr;  // slots freed elsewhere, guarded
    bool orphaned_ = false;       // guarded
};

// The calling thread's pool for one slot size; made on first use. Null once the thread has
// begun to end (its thread-local objects are being destroyed).
poolCore* threadPool(std::size_t slotSize, std::size_t alignment, poolCore*& cached);
// Used on a thread after its pools were handed over at its end (a static destructor, say).
void* allocateAfterEnd(std::size_t slotSize, std::size_t alignment);

}  // namespace record_pool_detail

template <std::size_t Size, std::size_t Alignment>
class recordPool {
    static_assert(Size >= sizeof(void*) && Size % Alignment == 0);
    static_assert(Alignment <= 64);

public:
    static void* allocate(std::size_t size) {
        if (size != Size)
            return ::operator new (size, std::align_val_t{Alignment});
        record_pool_detail::poolCore* pool = cached();
        if (pool == nullptr) {
            pool = record_pool_detail::threadPool(Size, Alignment, cached());
            if (pool == nullptr)
                return record_pool_detail::allocateAfterEnd(Size, Alignment);
        }
        return pool->allocate();
    }

    static void release(void* pointer, std::size_t size) noexcept {
        if (pointer == nullptr)
            return;
        if (size != Size) {
            ::operator delete (pointer, std::align_val_t{Alignment});
            return;
        }
        record_pool_detail::blockHeader* b = record_pool_detail::blockOf(pointer);
        if (b->owner == cached())
            b->owner->release(b, pointer);
        else
            b->owner->releaseRemote(b, pointer);
    }

private:
    static record_pool_detail::poolCore*& cached() {
        thread_local record_pool_detail::poolCore* pool = nullptr;
        return pool;
    }
};

// Gives a record type the pool of its size: put it in the struct's body. Under
// AddressSanitizer the records take the general heap.
#if VELMORA_RECORD_POOL
#define VELMORA_POOLED_RECORD(Type)                                         \
    static void* operator new(std::size_t size) {                           \
        return recordPool<sizeof(Type), alignof(Type)>::allocate(size);     \
    }                                                                       \
    static void operator delete(void* pointer, std::size_t size) noexcept { \
        recordPool<sizeof(Type), alignof(Type)>::release(pointer, size);    \
    }
#else
#define VELMORA_POOLED_RECORD(Type)
#endif

}  // namespace velmora
