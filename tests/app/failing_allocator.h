// The test program's own global operator new, which can be told to refuse large requests:
// from failAllocationsFrom(bytes) on, every request of at least `bytes` on any thread throws
// std::bad_alloc, as when memory runs out, until stopFailingAllocations(). Small requests
// (strings, nodes, the GUI's bookkeeping) still succeed, so the program can go on.
#pragma once

#include <cstddef>

void failAllocationsFrom(std::size_t bytes);
void stopFailingAllocations();
// Requests refused since the last failAllocationsFrom.
std::size_t refusedAllocations();
