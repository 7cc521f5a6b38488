// The vertices of a mesh within a ball around a vertex, reached through the mesh's edges.
//
// Growing over edges, and only through vertices inside the ball, keeps out what lies near in
// space but not on the surface around the vertex: the other side of a thin wall, a separate
// part, the far side of a narrow gap. The order (breadth first from the centre, each vertex's
// one-ring in its stored order) depends only on the mesh, so results computed from it do not
// depend on the thread that gathers them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "mesh/jet_fit.h"
#include "mesh/mesh_vertex.h"

namespace velmora {

class surfaceNeighbourhood {
public:
    // Gathers the vertices within `radius` of `centre` (the centre first). Positions are
    // relative to the centre. A vertex whose position is not finite is never entered.
    void gather(const meshVertex& centre, double radius);

    std::span<const meshVertex* const> vertices() const { return {vertices_.data(), count_}; }
    std::span<const point3> offsets() const { return {offsets_.data(), count_}; }

private:
    // Room for `more` entries in the lists and the set, so that the search writes without
    // checking.
    void reserve(std::size_t more);
    void rehash(std::size_t slots);

    // The first count_ entries are the neighbourhood.
    std::vector<const meshVertex*> vertices_;
    std::vector<point3> offsets_;
    std::size_t count_ = 0;
    // Open-addressing set of the vertices seen (a power of two of slots, at most half full),
    // cleared through the first seenCount_ entries of `seenSlots_` after each use.
    std::vector<const meshVertex*> seen_;
    std::vector<std::size_t> seenSlots_;
    std::size_t seenCount_ = 0;
};

}  // namespace velmora
