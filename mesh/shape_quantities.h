// Quantities derived from a vertex's two principal curvatures, for continuous colour maps and
// for callers that want orientation-free descriptors of local shape.
//
// Sign convention (that of mesh/curvature.h): with outward normals on a sphere of radius r
// the principal curvatures k1 and k2 are both +1/r while the mean curvature H is -1/r;
// reversing every face negates k1 and k2. So kmax, kmin and the shape index below are
// positive on a convex cap and negative on a concave one (a flipped sphere), and a saddle
// has shape index 0. Units: kmax, kmin and the curvedness in 1/length, the shape index is
// dimensionless in [-1, 1].
//
// NaN in either principal curvature gives NaN in every quantity.
#pragma once

namespace velmora {

struct shapeQuantities {
    double kmax = 0.0;  // max(k1, k2)
    double kmin = 0.0;  // min(k1, k2)
    // (2/pi) atan((kmax + kmin) / (kmax - kmin)); for kmax == kmin (an umbilic) +1 or -1 by
    // the sign of kmax + kmin, and 0 at a flat point (both zero).
    double shapeIndex = 0.0;
    // sqrt((k1^2 + k2^2) / 2)
    double curvedness = 0.0;
};

shapeQuantities computeShapeQuantities(double k1, double k2);

}  // namespace velmora
