// One rational B-spline surface as read from a .nurbs file, stored as the file gives it.
//
// Control point (i, j), i along u and j along v, is control_points[i * num_ctrl_pts_v + j];
// each point is (x, y, z, w): Cartesian position and weight. The degree fields hold the
// file's "degree" values, which act as the order (polynomial degree + 1). Nothing is
// checked here; the tessellation checks what it needs.
#pragma once

#include <cstdint>
#include <vector>

#include "math/basematrix.h"
#include "math/basevector.h"

namespace velmora {

struct nurbsSurface {
    std::vector<base_math::basevector<double, 4>> control_points;
    std::vector<double> knots_u;
    std::vector<double> knots_v;
    std::int32_t degree_u = 0;
    std::int32_t degree_v = 0;
    std::int32_t num_ctrl_pts_u = 0;
    std::int32_t num_ctrl_pts_v = 0;
    // Row-major as read. Stored only; the loader applies none of the three transforms.
    base_math::basematrix<double, 4, 4> matrix_world;
    base_math::basevector<double, 3> location;
    base_math::basevector<double, 3> rotation;
    base_math::basevector<double, 3> scale;
};

}  // namespace velmora
