// A request to bring the cache line holding an address in ahead of a load or store that is
// coming soon. It changes no memory and never faults. VELMORA_PREFETCH=0 builds without the
// hints, for bench/compare_containers.sh.
#pragma once

namespace velmora {

inline void prefetchLine(const void* address) {
#if defined(VELMORA_PREFETCH) && VELMORA_PREFETCH == 0
    (void)address;
#elif defined(__x86_64__) || defined(__i386__)
    // GCC drops a __builtin_prefetch whose address is computed under a condition (as a hash
    // slot is, once the table is known to exist); the instruction written out stays.
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

}  // namespace velmora
