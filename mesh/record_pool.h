// Fixed-size slots for the mesh records (vertices, half-edges, faces).
//
// A million-face mesh owns about six million records, each created with make_unique and
// destroyed one by one; through the general heap that is a size-class search and a
// header per record. The records give their class-level new and delete to a pool of their own
// size instead: slots are carved from 2 MiB blocks and freed slots are reused first, so a
// reload of the same model reuses the memory of the one before.
//
// Blocks are never returned (they stay reachable from a registry, so leak checkers see
// no leak); the pool is per thread, without locks, and a slot freed on another thread simply
// joins that thread's list. Under AddressSanitizer the pool steps aside so that every record
// is checked on its own.
#pragma once

#include <cstddef>
#include <new>

#include "mesh/page_prefault.h"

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

// Keeps a block alive for the whole process and returns it.
void* newBlock(std::size_t bytes, std::size_t alignment);

// Memory for large arrays of records: from 2 MiB up, whole huge pages where the system
// offers them. releaseLarge takes the same size and alignment back.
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

}  // namespace record_pool_detail

template <std::size_t Size, std::size_t Alignment>
class recordPool {
    static_assert(Size >= sizeof(void*) && Size % Alignment == 0);

public:
    static void* allocate(std::size_t size) {
        if (!VELMORA_RECORD_POOL || size != Size)
            return ::operator new (size, std::align_val_t{Alignment});
        state& s = local();
        if (s.freeList != nullptr) {
            freeSlot* slot = s.freeList;
            s.freeList = slot->next;
            return slot;
        }
        if (s.cursor == s.end) {
            // From the second block on the pool is growing: the block after this one is
            // taken now and faulted in by the background thread while this one fills.
            std::byte* block = s.spare;
            if (block == nullptr)
                block = static_cast<std::byte*>(record_pool_detail::newBlock(kBlock, Alignment));
            s.spare = nullptr;
            if (s.blocks++ > 0) {
                s.spare = static_cast<std::byte*>(record_pool_detail::newBlock(kBlock, Alignment));
                page_prefault::prefaultPages(s.spare, kBlock);
            }
            s.cursor = block;
            s.end = s.cursor + kBlock / Size * Size;
        }
        void* slot = s.cursor;
        s.cursor += Size;
        return slot;
    }

    static void release(void* pointer, std::size_t size) noexcept {
        if (pointer == nullptr)
            return;
        if (!VELMORA_RECORD_POOL || size != Size) {
            ::operator delete (pointer, std::align_val_t{Alignment});
            return;
        }
        state& s = local();
        s.freeList = ::new (pointer) freeSlot{s.freeList};
    }

private:
    static constexpr std::size_t kBlock = record_pool_detail::kHugePage;
    struct freeSlot {
        freeSlot* next;
    };
    struct state {
        freeSlot* freeList = nullptr;
        std::byte* cursor = nullptr;
        std::byte* end = nullptr;
        std::byte* spare = nullptr;
        std::size_t blocks = 0;
    };
    static state& local() {
        thread_local state s;
        return s;
    }
};

// Gives a record type the pool of its size: put it in the struct's body.
#define VELMORA_POOLED_RECORD(Type)                                         \
    static void* operator new(std::size_t size) {                           \
        return recordPool<sizeof(Type), alignof(Type)>::allocate(size);     \
    }                                                                       \
    static void operator delete(void* pointer, std::size_t size) noexcept { \
        recordPool<sizeof(Type), alignof(Type)>::release(pointer, size);    \
    }

}  // namespace velmora
