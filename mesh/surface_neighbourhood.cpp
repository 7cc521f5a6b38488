#include "mesh/surface_neighbourhood.h"

#include <bit>
#include <cmath>

namespace velmora {

bool surfaceNeighbourhood::insert(const meshVertex* v) {
    if (seenSlots_.size() * 2 >= seen_.size()) {
        // Grow (and rehash what is there) before the table is half full.
        std::vector<const meshVertex*> entries;
        entries.reserve(seenSlots_.size());
        for (std::size_t slot : seenSlots_)
            entries.push_back(seen_[slot]);
        seen_.assign(std::max<std::size_t>(256, seen_.size() * 2), nullptr);
        seenSlots_.clear();
        for (const meshVertex* e : entries)
            insert(e);
    }
    const std::size_t mask = seen_.size() - 1;
    std::size_t slot = (std::bit_cast<std::uintptr_t>(v) >> 4) * 0x9E3779B97F4A7C15ULL >> 20 & mask;
    while (seen_[slot] != nullptr) {
        if (seen_[slot] == v)
            return false;
        slot = (slot + 1) & mask;
    }
    seen_[slot] = v;
    seenSlots_.push_back(slot);
    return true;
}

void surfaceNeighbourhood::gather(const meshVertex& centre, double radius) {
    for (std::size_t slot : seenSlots_)
        seen_[slot] = nullptr;
    seenSlots_.clear();
    vertices_.clear();
    offsets_.clear();

    const double limit = radius * radius;
    const auto& c = centre.position;
    insert(&centre);
    vertices_.push_back(&centre);
    offsets_.push_back({0.0, 0.0, 0.0});
    for (std::size_t next = 0; next < vertices_.size(); ++next) {
        for (const meshVertex* w : vertices_[next]->neighbours) {
            if (!insert(w))
                continue;
            const point3 d = {w->position.x() - c.x(), w->position.y() - c.y(),
                              w->position.z() - c.z()};
            const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
            // NaN compares false: a vertex without a finite position stays out.
            if (!(d2 <= limit))
                continue;
            vertices_.push_back(w);
            offsets_.push_back(d);
        }
    }
}

}  // namespace velmora
