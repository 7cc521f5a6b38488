// Faults fresh memory in on a background thread, just ahead of the thread that fills it.
//
// A million-face mesh fills close to a gigabyte of new pages while it is built, and every
// first touch of a page makes the kernel zero it (on a virtual machine the host may have to
// back it first): a third of the load time, all of it on the building thread. Ranges handed
// to prefaultPages are made present by a second thread (MADV_POPULATE_WRITE), which changes
// no byte of them, so the builder finds most pages ready. Where the system lacks the call,
// or the range was freed in the meantime, nothing happens. VELMORA_PREFAULT=0 in the
// environment turns it off (for timing the load without it). On an idle 2-core machine the
// 1.3 M-face icosphere loads in 1.17 s with it and 1.30 s without; with both cores busy it
// costs time instead (mesh/detail/README.md).
#pragma once

#include <cstddef>

namespace velmora {

namespace page_prefault {

// Unit of the callers' look-ahead windows: one huge page.
inline constexpr std::size_t kStep = std::size_t{2} << 20;

// Queues [begin, begin + bytes) to be faulted in; returns at once.
void prefaultPages(void* begin, std::size_t bytes);

// Drops every queued range that overlaps [begin, begin + bytes) and waits for one being
// faulted in: called before the range is given back to the system, which a late fault would
// otherwise undo (or which may by then be mapped for something else).
void forgetPages(void* begin, std::size_t bytes);

// Ranges queued and not yet done (for tests).
std::size_t pendingRanges();

}  // namespace page_prefault

}  // namespace velmora
