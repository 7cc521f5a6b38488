// A triangle or quad face. Faces are triangles once a model is loaded (quads are split).
#pragma once

#include "mesh/detail/record_pool.h"

#include <cstdint>

#include "math/basevector.h"
#include "mesh/detail/small_vector.h"

namespace velmora {

struct meshVertex;
struct meshHalfEdge;

struct meshFace {
    VELMORA_POOLED_RECORD(meshFace)

    using cornerList = smallVector<meshVertex*, 4>;

    meshFace(std::uint64_t id, cornerList vertices) : id(id), vertices(std::move(vertices)) {}

    std::uint64_t id = 0;
    // Three or four corners in loop order; not owned.
    cornerList vertices;
    // First half-edge of the loop: vertices[0] -> vertices[1].
    meshHalfEdge* halfEdge = nullptr;
    base_math::basevector<double, 3> normal;
    base_math::basevector<double, 3> centroid;
    double area = 0.0;
};

}  // namespace velmora
