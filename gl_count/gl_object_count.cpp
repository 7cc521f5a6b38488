/*
 * Keeps one process-wide atomic counter per object kind; countGlObjects adjusts it and the two
 * liveGlObjects overloads read it, with the enum's value as the index.
 */
#include "gl_count/gl_object_count.h"

#include <array>
#include <atomic>

namespace velmora {

namespace {

// Built on first use, so counting also works from another file's static initializers.
std::array<std::atomic<std::int64_t>, glObjectKindCount>& counts() {
    static std::array<std::atomic<std::int64_t>, glObjectKindCount> all{};
    return all;
}

}  // namespace

void countGlObjects(glObjectKind kind, std::int64_t delta) {
    counts()[static_cast<std::size_t>(kind)].fetch_add(delta, std::memory_order_relaxed);
}

std::int64_t liveGlObjects(glObjectKind kind) {
    return counts()[static_cast<std::size_t>(kind)].load(std::memory_order_relaxed);
}

std::int64_t liveGlObjects() {
    std::int64_t total = 0;
    // The kinds are read one after another, so a total taken during concurrent counting need not
    // match any single moment.
    for (const auto& count : counts())
        total += count.load(std::memory_order_relaxed);
    return total;
}

}  // namespace velmora
