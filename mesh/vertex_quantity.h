// The per-vertex scalar quantities a continuous colour map, the statistics and the picker
// show, read from the results the curvature pass stores on each vertex.
//
//   K            Gaussian curvature, 1/length^2
//   H            mean curvature, 1/length
//   k1, k2       principal curvatures as stored (|k1| <= |k2|), 1/length
//   kmax, kmin   max and min of k1 and k2, 1/length
//   shape-index  (2/pi) atan((kmax + kmin) / (kmax - kmin)), dimensionless in [-1, 1]
//   curvedness   sqrt((k1^2 + k2^2) / 2), 1/length, never negative
//
// Signs (mesh/shape_quantities.h has the one statement of the convention): with outward
// normals a sphere has k1, k2, kmax, kmin and the shape index positive and H negative; a
// flipped sphere has them all the other way round. K and the curvedness do not depend on
// the orientation. A vertex whose curvatures are NaN gives NaN for every quantity.
#pragma once

#include <optional>
#include <string_view>

#include "mesh/mesh_vertex.h"

namespace velmora {

enum class vertexQuantity { K, H, k1, k2, kmax, kmin, shapeIndex, curvedness };

inline constexpr vertexQuantity kAllVertexQuantities[] = {
    vertexQuantity::K,          vertexQuantity::H,         vertexQuantity::k1,
    vertexQuantity::k2,         vertexQuantity::kmax,      vertexQuantity::kmin,
    vertexQuantity::shapeIndex, vertexQuantity::curvedness};

// The command-line name: "K", "H", "k1", "k2", "kmax", "kmin", "shape-index", "curvedness".
std::string_view quantityName(vertexQuantity q);
// "1/length", "1/length^2" or "" for the dimensionless shape index.
std::string_view quantityUnit(vertexQuantity q);
// True when the quantity takes both signs, so that a diverging map centred at 0 suits it.
bool quantityIsSigned(vertexQuantity q);
std::optional<vertexQuantity> quantityFromName(std::string_view name);

double quantityValue(const meshVertex& v, vertexQuantity q);

}  // namespace velmora
