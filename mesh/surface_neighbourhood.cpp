#include "mesh/surface_neighbourhood.h"

#include <algorithm>
#include <bit>

#include "mesh/detail/record_prefetch.h"

namespace velmora {

namespace {

std::size_t firstSlot(const meshVertex* v, std::size_t mask) {
    return (std::bit_cast<std::uintptr_t>(v) >> 4) * 0x9E3779B97F4A7C15ULL >> 20 & mask;
}

// The slot of `v` in the set: where it is, or the empty slot where it belongs.
std::size_t slotOf(const std::vector<const meshVertex*>& table, const meshVertex* v) {
    const std::size_t mask = table.size() - 1;
    std::size_t slot = firstSlot(v, mask);
    while (table[slot] != nullptr && table[slot] != v)
        slot = (slot + 1) & mask;
    return slot;
}

// How many vertices ahead of the one being expanded the search asks for one-ring positions.
constexpr std::size_t kSearchAhead = 4;

}  // namespace

void surfaceNeighbourhood::rehash(std::size_t slots) {
    std::vector<const meshVertex*> entries(seenCount_);
    for (std::size_t k = 0; k < seenCount_; ++k)
        entries[k] = seen_[seenSlots_[k]];
    seen_.assign(slots, nullptr);
    for (std::size_t k = 0; k < seenCount_; ++k) {
        const std::size_t slot = slotOf(seen_, entries[k]);
        seen_[slot] = entries[k];
        seenSlots_[k] = slot;
    }
}

void surfaceNeighbourhood::reserve(std::size_t more) {
    if (vertices_.size() < count_ + more) {
        vertices_.resize(std::max<std::size_t>(64, 2 * (count_ + more)));
        offsets_.resize(vertices_.size());
    }
    if (seenSlots_.size() < seenCount_ + more)
        seenSlots_.resize(std::max<std::size_t>(64, 2 * (seenCount_ + more)));
    if (2 * (seenCount_ + more) > seen_.size())
        rehash(std::max<std::size_t>(256, std::bit_ceil(4 * (seenCount_ + more))));
}

void surfaceNeighbourhood::gather(const meshVertex& centre, double radius) {
    for (std::size_t k = 0; k < seenCount_; ++k)
        seen_[seenSlots_[k]] = nullptr;
    seenCount_ = 0;
    count_ = 0;

    reserve(1);
    const std::size_t centreSlot = slotOf(seen_, &centre);
    seen_[centreSlot] = &centre;
    seenSlots_[seenCount_++] = centreSlot;
    vertices_[count_] = &centre;
    offsets_[count_++] = {0.0, 0.0, 0.0};

    const double limit = radius * radius;
    const auto& c = centre.position;
    for (std::size_t next = 0; next < count_; ++next) {
        // Two stages ahead: the one-ring list of a vertex further on, then the positions in
        // the list of a nearer one, brought in by the first stage.
        if (next + 2 * kSearchAhead < count_) {
            const meshVertex* later = vertices_[next + 2 * kSearchAhead];
            prefetchLine(&later->neighbours);
            prefetchLine(reinterpret_cast<const char*>(&later->neighbours) + 64);
        }
        if (next + kSearchAhead < count_)
            for (const meshVertex* u : vertices_[next + kSearchAhead]->neighbours)
                record_prefetch::coordinates(u->position);
        const meshVertex& expanded = *vertices_[next];
        reserve(expanded.neighbours.size());
        // Every neighbour is written in place and the counts move on only for a vertex not
        // seen before (and, for the neighbourhood, inside the ball): which way that goes is
        // unpredictable, and a branch on it would cost more than the writes. The counts are
        // kept in locals: the compiler cannot tell a member from the slots written through
        // the lists' pointers.
        const meshVertex** table = seen_.data();
        const std::size_t mask = seen_.size() - 1;
        std::size_t* slots = seenSlots_.data();
        const meshVertex** entries = vertices_.data();
        point3* offsets = offsets_.data();
        std::size_t seen = seenCount_;
        std::size_t count = count_;
        for (const meshVertex* w : expanded.neighbours) {
            std::size_t slot = firstSlot(w, mask);
            while (table[slot] != nullptr && table[slot] != w)
                slot = (slot + 1) & mask;
            const bool fresh = table[slot] == nullptr;
            table[slot] = w;
            slots[seen] = slot;
            seen += fresh;
            const point3 d = {w->position.x() - c.x(), w->position.y() - c.y(),
                              w->position.z() - c.z()};
            const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
            // NaN compares false: a vertex without a finite position stays out.
            entries[count] = w;
            offsets[count] = d;
            count += fresh & (d2 <= limit);
        }
        seenCount_ = seen;
        count_ = count;
    }
}

}  // namespace velmora
