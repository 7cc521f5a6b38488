// Scale-free normalisation for the mesh's normals and edge directions.
//
// `basevector::normalize` leaves vectors of length up to 1e-4 unscaled. Applied to a
// cross product or an area-weighted sum that threshold depends on the model's units: a
// unit sphere of a million faces, or a scan stored in metres, has face normals and vertex
// normals far shorter than 1e-4, and would keep them unscaled (H near 0, k1 = k2 = 0).
// Here any finite non-zero length is scaled to 1, with the same arithmetic as `normalize`,
// so results for lengths above 1e-4 are bit-identical to it. Zero and NaN lengths leave
// the vector unchanged.
#pragma once

#include <cstddef>

#include "math/basevector.h"

namespace velmora {

template <typename T, std::size_t N>
base_math::basevector<T, N>& toUnitLength(base_math::basevector<T, N>& v) {
    const T len = v.length();
    if (static_cast<double>(len) > 0.0) {
        const double inv = 1.0 / static_cast<double>(len);
        for (std::size_t i = 1; i <= N; ++i)
            v[i] = static_cast<T>(static_cast<double>(v[i]) * inv);
    }
    return v;
}

}  // namespace velmora
