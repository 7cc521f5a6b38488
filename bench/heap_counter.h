// The bytes a program holds through operator new, and their peak: linking heap_counter.cpp
// replaces the global operator new and delete with counting ones. Resident memory cannot show
// what one pass adds: the allocator hands out again pages that earlier frees left resident.
#pragma once

#include <cstddef>

// Bytes held now (usable sizes of the live blocks).
std::size_t heapBytesInUse();
// The largest heapBytesInUse() since the last resetHeapPeak().
std::size_t heapPeakBytes();
void resetHeapPeak();
