// A mesh vertex with the geometry and curvature results computed for it.
#pragma once

#include "mesh/detail/record_pool.h"

#include <cstdint>

#include "math/basevector.h"
#include "mesh/detail/small_vector.h"

namespace velmora {

struct meshFace;

struct meshVertex {
    VELMORA_POOLED_RECORD(meshVertex)

    meshVertex(std::uint64_t id, const base_math::basevector<double, 3>& position)
        : id(id), position(position) {}

    std::uint64_t id = 0;
    // One-ring in fan order (built by buildOneRing); not owned.
    smallVector<meshVertex*, 8> neighbours;
    // Incident faces, one entry per corner at this vertex, in linking order; not owned.
    smallVector<meshFace*, 8> faces;
    base_math::basevector<double, 3> position;
    base_math::basevector<double, 3> normal;
    bool boundary = false;
    double angleSum = 0.0;
    double mixedArea = 0.0;
    // |k1| <= |k2|: k1 is the principal curvature of smaller magnitude.
    double k1 = 0.0;
    double k2 = 0.0;
    base_math::basevector<double, 3> principalDir1;
    base_math::basevector<double, 3> principalDir2;
    double meanCurvature = 0.0;
    base_math::basevector<double, 3> meanCurvatureNormal;
    double gaussCurvature = 0.0;
    double gaussMagnitude = 0.0;
    std::int32_t gaussSign = 0;
    std::int32_t colorClass = 0;
};

}  // namespace velmora
