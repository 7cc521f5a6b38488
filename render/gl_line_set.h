// Line geometry collected point by point: each pair of indices is one segment.
#pragma once

#include <cstdint>
#include <vector>

#include "math/basevector.h"
#include "render/gl_prim_data.h"

namespace velmora {

struct gl_line_set {
    // Positions and indices only: line primitives carry no normals and no colours.
    void to_prim_data(gl_prim_data& out) const;

    std::vector<base_math::basevector<float, 3>> points;
    std::vector<std::uint32_t> indices;
};

}  // namespace velmora
