#pragma once

#include <cstddef>
#include <cstdint>

#include "mesh/detail/small_vector.h"

namespace velmora {

struct meshVertex;

// One face at a vertex: the corners before and after it in the face's order.
struct fanCorner {
    std::uint64_t prev;
    std::uint64_t next;
    meshVertex* prevVertex;
    meshVertex* nextVertex;
};

// The order in which the one-ring walks a vertex's faces (indices into `corners`): chained
// backwards from the first-listed face, each face the one whose next corner is the previous
// face's prev corner; faces no chain reaches follow in list order.
void orderFan(const fanCorner* corners, std::size_t count, smallVector<std::size_t, 16>& order);

}  // namespace velmora
