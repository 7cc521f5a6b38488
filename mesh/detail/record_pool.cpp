#include "mesh/detail/record_pool.h"

#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_POOL_ASAN 1
#endif
#endif
#ifndef VELMORA_POOL_ASAN
#define VELMORA_POOL_ASAN 0
#endif
#if VELMORA_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace velmora {

namespace record_pool_detail {

namespace {

std::atomic<std::size_t> bytesHeld{0};

std::size_t roundedLarge(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* allocateLarge(std::size_t bytes, std::size_t alignment) {
    if (bytes < kHugePage)
        return ::operator new (bytes, std::align_val_t{alignment});
    // Whole huge pages: a million-face mesh otherwise spends a fifth of its load time in
    // page faults on 4 KiB pages.
    const std::size_t rounded = roundedLarge(bytes);
#if defined(__linux__) && !VELMORA_POOL_ASAN
    // Mapped for itself: the general heap keeps freed large blocks for its own reuse (and its
    // threshold for mapping them grows with every one freed). Under the sanitizers the heap
    // must see every block to check it.
    // Map one huge page more than needed and cut the ends off to align it.
    void* mapped = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::size_t tail = start + kHugePage - aligned;
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + rounded), tail);
    void* block = reinterpret_cast<void*>(aligned);
#else
    void* block = ::operator new (rounded, std::align_val_t{kHugePage});
#endif
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

void releaseLarge(void* block, std::size_t bytes, std::size_t alignment) noexcept {
    if (block == nullptr)
        return;
    if (bytes < kHugePage) {
        ::operator delete (block, std::align_val_t{alignment});
        return;
    }
    const std::size_t rounded = roundedLarge(bytes);
    // A queued prefault of these pages would make them resident again.
    page_prefault::forgetPages(block, rounded);
#if defined(__linux__) && !VELMORA_POOL_ASAN
    munmap(block, rounded);
#else
    ::operator delete (block, std::align_val_t{kHugePage});
#endif
}

void returnFreeHeap() noexcept {
#if defined(__GLIBC__) && !VELMORA_POOL_ASAN
    malloc_trim(0);
#endif
}

std::size_t poolBytesHeld() {
    return bytesHeld.load(std::memory_order_relaxed);
}

void poisonSlot([[maybe_unused]] void* slot, [[maybe_unused]] std::size_t size) noexcept {
#if VELMORA_POOL_ASAN
    // The link to the next free slot stays readable.
    ASAN_POISON_MEMORY_REGION(static_cast<std::byte*>(slot) + sizeof(freeSlot),
                              size - sizeof(freeSlot));
#endif
}

void unpoisonSlot([[maybe_unused]] void* slot, [[maybe_unused]] std::size_t size) noexcept {
#if VELMORA_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(slot, size);
#endif
}

poolCore::poolCore(std::size_t slotSize, std::size_t alignment)
    : size_(slotSize),
      alignment_(alignment),
      firstSlot_((sizeof(blockHeader) + alignment - 1) / alignment * alignment) {}

blockHeader* poolCore::newBlock() {
    void* memory = allocateLarge(kHugePage, kHugePage);
    auto* b = ::new (memory) blockHeader;
    b->owner = this;
    resetBlock(b);
    ++blocks_;
    bytesHeld.fetch_add(kHugePage, std::memory_order_relaxed);
    return b;
}

void poolCore::resetBlock(blockHeader* b) noexcept {
    auto* base = reinterpret_cast<std::byte*>(b);
    b->freeList = nullptr;
    b->cursor = base + firstSlot_;
    b->end = b->cursor + (kHugePage - firstSlot_) / size_ * size_;
    b->live = 0;
    unpoisonSlot(b->cursor, static_cast<std::size_t>(b->end - b->cursor));
}

void poolCore::dropBlock(blockHeader* b) noexcept {
    --blocks_;
    bytesHeld.fetch_sub(kHugePage, std::memory_order_relaxed);
    unpoisonSlot(b, kHugePage);
    b->~blockHeader();
    releaseLarge(b, kHugePage, kHugePage);
}

void poolCore::unlist(blockHeader* b) noexcept {
    if (b->previous != nullptr)
        b->previous->next = b->next;
    else
        listed_ = b->next;
    if (b->next != nullptr)
        b->next->previous = b->previous;
    b->previous = nullptr;
    b->next = nullptr;
    b->listed = false;
}

void* poolCore::allocateSlow() {
    if (remotePending_.load(std::memory_order_relaxed))
        takeRemote();
    for (;;) {
        blockHeader* b = current_;
        if (b != nullptr && b->freeList != nullptr)
            return takeFree(b);
        const bool fresh = b != nullptr && b->cursor != b->end;
        if (listed_ != nullptr && (listed_->freeList != nullptr || !fresh)) {
            // Go on in the listed block; the current one is listed in turn if it has room.
            blockHeader* next = listed_;
            unlist(next);
            if (fresh)
                list(b);
            current_ = next;
            continue;
        }
        if (fresh)
            return takeFresh(b);
        // Every block is full: the spare, else a new block.
        current_ = spare_ != nullptr ? std::exchange(spare_, nullptr) : newBlock();
        // From the second block on the pool is growing: the block after this one is taken now
        // and faulted in by the background thread while this one fills.
        if (blocks_ > 1) {
            spare_ = newBlock();
            page_prefault::prefaultPages(reinterpret_cast<std::byte*>(spare_) + firstSlot_,
                                         kHugePage - firstSlot_);
        }
    }
}

void poolCore::blockChanged(blockHeader* b) noexcept {
    if (b->live == 0) {
        if (b == current_)
            current_ = nullptr;
        else if (b->listed)
            unlist(b);
        if (spare_ == nullptr) {
            resetBlock(b);
            spare_ = b;
        } else {
            dropBlock(b);
        }
        return;
    }
    // A full block got a free slot back.
    list(b);
}

void poolCore::list(blockHeader* b) noexcept {
    b->previous = nullptr;
    b->next = listed_;
    if (listed_ != nullptr)
        listed_->previous = b;
    listed_ = b;
    b->listed = true;
}

void poolCore::takeRemote() noexcept {
    freeSlot* slots = nullptr;
    {
        const std::lock_guard<std::mutex> lock(remoteGuard_);
        slots = std::exchange(remote_, nullptr);
        remotePending_.store(false, std::memory_order_relaxed);
    }
    releaseList(slots);
}

void poolCore::releaseList(freeSlot* slots) noexcept {
    while (slots != nullptr) {
        freeSlot* slot = slots;
        slots = slot->next;
        blockHeader* b = blockOf(slot);
        b->freeList = ::new (slot) freeSlot{b->freeList};
        poisonSlot(slot, size_);
        --b->live;
        if (b->live == 0 || (b != current_ && !b->listed))
            blockChanged(b);
    }
}

void poolCore::releaseRemote(blockHeader* b, void* slot) noexcept {
    const std::lock_guard<std::mutex> lock(remoteGuard_);
    if (orphaned_) {
        // No owner to hand it to: the lock stands in for the owning thread, and no block is
        // kept for a fill that will not come.
        (void)b;
        releaseList(::new (slot) freeSlot{nullptr});
        if (spare_ != nullptr)
            dropBlock(std::exchange(spare_, nullptr));
        return;
    }
    remote_ = ::new (slot) freeSlot{remote_};
    remotePending_.store(true, std::memory_order_relaxed);
}

void* poolCore::allocateLocked() {
    const std::lock_guard<std::mutex> lock(remoteGuard_);
    return allocate();
}

void poolCore::orphan() noexcept {
    const std::lock_guard<std::mutex> lock(remoteGuard_);
    orphaned_ = true;
    releaseList(std::exchange(remote_, nullptr));
    remotePending_.store(false, std::memory_order_relaxed);
    if (current_ != nullptr && current_->live == 0) {
        dropBlock(current_);
        current_ = nullptr;
    }
    if (spare_ != nullptr)
        dropBlock(std::exchange(spare_, nullptr));
    // The core itself stays: slots still in use find it through their blocks. It is small,
    // and reachable from the registry below.
}

namespace {

struct poolKey {
    std::size_t size;
    std::size_t alignment;
    bool operator==(const poolKey&) const = default;
};

// Every core ever made, so that none is lost to a leak checker after its thread ended.
std::vector<poolCore*>& registry() {
    static auto* cores = new std::vector<poolCore*>;
    return *cores;
}
std::mutex& registryGuard() {
    static auto* guard = new std::mutex;
    return *guard;
}

poolCore* makeCore(std::size_t size, std::size_t alignment) {
    auto* core = new poolCore(size, alignment);
    const std::lock_guard<std::mutex> lock(registryGuard());
    registry().push_back(core);
    return core;
}

thread_local bool threadEnded = false;

// The calling thread's pools: handed over when the thread ends.
struct threadPools {
    std::vector<std::pair<poolCore*, poolCore**>> pools;
    ~threadPools() {
        threadEnded = true;
        for (auto& [core, cached] : pools) {
            *cached = nullptr;
            core->orphan();
        }
    }
};

}  // namespace

poolCore* threadPool(std::size_t slotSize, std::size_t alignment, poolCore*& cached) {
    if (threadEnded)
        return nullptr;
    thread_local threadPools pools;
    poolCore* core = makeCore(slotSize, alignment);
    pools.pools.emplace_back(core, &cached);
    cached = core;
    return core;
}

void* allocateAfterEnd(std::size_t slotSize, std::size_t alignment) {
    // One shared pool per slot size, without owner, for the rare record made while a thread
    // ends.
    static auto* cores = new std::vector<std::pair<poolKey, poolCore*>>;
    static auto* guard = new std::mutex;
    poolCore* core = nullptr;
    {
        const std::lock_guard<std::mutex> lock(*guard);
        for (const auto& [key, c] : *cores)
            if (key == poolKey{slotSize, alignment})
                core = c;
        if (core == nullptr) {
            core = makeCore(slotSize, alignment);
            core->orphan();
            cores->emplace_back(poolKey{slotSize, alignment}, core);
        }
    }
    return core->allocateLocked();
}

}  // namespace record_pool_detail

}  // namespace velmora
