#include "mesh/record_pool.h"

#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace velmora {

namespace record_pool_detail {

void* newBlock(std::size_t bytes, std::size_t alignment) {
    // Never destroyed: records may still be released by objects that outlive any static
    // destructor, and the list keeps every block reachable.
    static auto* blocks = new std::vector<void*>;
    static std::mutex guard;
    void* block = allocateLarge(bytes, alignment);
    const std::lock_guard<std::mutex> lock(guard);
    blocks->push_back(block);
    return block;
}

void* allocateLarge(std::size_t bytes, std::size_t alignment) {
    if (bytes < kHugePage)
        return ::operator new (bytes, std::align_val_t{alignment});
    // Whole huge pages: a million-face mesh otherwise spends a fifth of its load time in
    // page faults on 4 KiB pages.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = ::operator new (rounded, std::align_val_t{kHugePage});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

void releaseLarge(void* block, std::size_t bytes, std::size_t alignment) noexcept {
    if (bytes < kHugePage)
        ::operator delete (block, std::align_val_t{alignment});
    else
        ::operator delete (block, std::align_val_t{kHugePage});
}

}  // namespace record_pool_detail

}  // namespace velmora
