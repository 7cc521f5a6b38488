/*
 * Puts two principal curvatures in order and derives the shape index and curvedness; NaN returns
 * early.
 */
#include "mesh/shape_quantities.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

shapeQuantities computeShapeQuantities(double k1, double k2) {
    shapeQuantities q;
    if (std::isnan(k1) || std::isnan(k2)) {
        const double nan = std::nan("");
        return {nan, nan, nan, nan};
    }
    q.kmax = std::max(k1, k2);
    q.kmin = std::min(k1, k2);
    const double sum = q.kmax + q.kmin;
    const double difference = q.kmax - q.kmin;
    // Equal curvatures would divide by zero, so the sum's sign decides; 3 and 1 give atan(4/2),
    // about 0.70.
    if (difference == 0.0)
        q.shapeIndex = sum > 0.0 ? 1.0 : (sum < 0.0 ? -1.0 : 0.0);
    else
        q.shapeIndex = 2.0 / std::numbers::pi * std::atan(sum / difference);
    q.curvedness = std::sqrt((k1 * k1 + k2 * k2) / 2.0);
    return q;
}

}  // namespace velmora
