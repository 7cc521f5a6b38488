// A request to bring the cache line holding an address in ahead of a load or store that is
// coming soon. It changes no memory and never faults.
#pragma once

namespace velmora {

inline void prefetchLine(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
    // GCC drops a __builtin_prefetch whose address is computed under a condition (as a hash
    // slot is, once the table is known to exist); the instruction written out stays.
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

}  // namespace velmora
