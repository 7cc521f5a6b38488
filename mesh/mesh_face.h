// A triangle or quad face. Faces are triangles once a model is loaded (quads are split).
#pragma once

#include "mesh/record_pool.h"

#include <cstdint>
#include <vector>

#include "math/basevector.h"

struct meshVertex;
struct meshHalfEdge;

struct meshFace {
    VELMORA_POOLED_RECORD(meshFace)

    meshFace(std::uint64_t id, std::vector<meshVertex*> vertices)
        : id(id), vertices(std::move(vertices)) {}

    std::uint64_t id = 0;
    // Three or four corners in loop order; not owned.
    std::vector<meshVertex*> vertices;
    // First half-edge of the loop: vertices[0] -> vertices[1].
    meshHalfEdge* halfEdge = nullptr;
    base_math::basevector<double, 3> normal;
    base_math::basevector<double, 3> centroid;
    double area = 0.0;
};
