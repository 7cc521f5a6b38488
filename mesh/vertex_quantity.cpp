/*
 * Maps each vertex quantity to its name, unit, sign behaviour and value. Four values are read
 * straight from the vertex, the others are derived from k1 and k2 on each call, so they follow
 * whatever the vertex holds at that moment.
 */
#include "mesh/vertex_quantity.h"

#include "mesh/shape_quantities.h"

namespace velmora {

std::string_view quantityName(vertexQuantity q) {
    switch (q) {
        case vertexQuantity::K:
            return "K";
        case vertexQuantity::H:
            return "H";
        case vertexQuantity::k1:
            return "k1";
        case vertexQuantity::k2:
            return "k2";
        case vertexQuantity::kmax:
            return "kmax";
        case vertexQuantity::kmin:
            return "kmin";
        case vertexQuantity::shapeIndex:
            return "shape-index";
        case vertexQuantity::curvedness:
            return "curvedness";
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // about an enumerator that has no name.
    return "";
}

std::string_view quantityUnit(vertexQuantity q) {
    switch (q) {
        case vertexQuantity::K:
            return "1/length^2";
        case vertexQuantity::shapeIndex:
            return "";
        default:
            return "1/length";
    }
}

bool quantityIsSigned(vertexQuantity q) {
    return q != vertexQuantity::curvedness;
}

// Searches by quantityName, so both directions share one spelling. The match is exact and
// case-sensitive, and a quantity missing from kAllVertexQuantities is not found.
std::optional<vertexQuantity> quantityFromName(std::string_view name) {
    for (const vertexQuantity q : kAllVertexQuantities)
        if (quantityName(q) == name)
            return q;
    return std::nullopt;
}

double quantityValue(const meshVertex& v, vertexQuantity q) {
    switch (q) {
        case vertexQuantity::K:
            return v.gaussCurvature;
        case vertexQuantity::H:
            return v.meanCurvature;
        case vertexQuantity::k1:
            return v.k1;
        case vertexQuantity::k2:
            return v.k2;
        default:
            break;
    }
    const shapeQuantities s = computeShapeQuantities(v.k1, v.k2);
    switch (q) {
        case vertexQuantity::kmax:
            return s.kmax;
        case vertexQuantity::kmin:
            return s.kmin;
        case vertexQuantity::shapeIndex:
            return s.shapeIndex;
        // Curvedness takes the default, so a new derived quantity needs its own case above or it
        // would return curvedness.
        default:
            return s.curvedness;
    }
}

}  // namespace velmora
