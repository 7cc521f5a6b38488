// Evaluation of a nurbsSurface and its fixed tessellation: 16 x 16 samples over the
// parameter range joined into 450 triangles that run counter-clockwise in (u, v), so face
// normals point along dS/du x dS/dv.
//
// The file's degree value k acts as the order: the basis in that direction has degree
// k - 1. The parameter range is [U[k - 1], U[m - k - 1]] for m knots. A surface that
// breaks the conditions of checkSurface, or whose weight sum W at a sample is zero or not
// finite, has no tessellation; nothing here reads outside the surface's arrays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "io/load_report.h"
#include "io/nurbs_surface.h"
#include "math/basevector.h"

namespace velmora {

struct nurbsTessellation {
    // Sample (i along u, j along v) is entry 16 * i + j; 256 entries.
    std::vector<base_math::basevector<double, 3>> positions;
    // Indices into positions, three per triangle; 1350 entries.
    std::vector<std::int32_t> triangles;
};

// The largest degree value (order) evaluated. Basis work per sample grows with the square of
// the order, so a file of many high-order surfaces could otherwise keep loading busy for
// hours; with this bound the work stays proportional to the number of knots read.
inline constexpr std::int32_t maxSurfaceOrder = 64;

// Whether the surface can be evaluated within its arrays: 1 <= degree value <=
// maxSurfaceOrder, counts >= 1, m >= n + k knots per direction, and at least n_u * n_v
// control points. Returns false and sets `reason` otherwise.
bool checkSurface(const nurbsSurface& surface, skipReason* reason = nullptr);

// Null when checkSurface fails or a sample has a zero or non-finite weight sum.
std::unique_ptr<nurbsTessellation> tessellate(const nurbsSurface& surface,
                                              skipReason* reason = nullptr);

// The surface point at normalised parameters s, t (clamped to [0, 1]); the sample at 1 is
// pulled 1e-6 of the range inside the last knot span. (X/W, Y/W, Z/W) as computed, so
// infinite or not a number when W is 0; all not a number when checkSurface fails.
base_math::basevector<double, 3> evaluatePoint(const nurbsSurface& surface, double s, double t);

// The B-spline basis function N(i, p) of `knots` at x by the Cox-de Boor recursion, where
// a term whose knot span is at most 1e-14 counts as 0 and the degree-0 span is half-open.
// Evaluated bottom-up over a triangular table (O(p^2) work, same values as the recursion).
// 0 when i < 0, p < 0 or knots[i + p + 1] does not exist.
double basisFunction(int i, int p, double x, const std::vector<double>& knots);

}  // namespace velmora
