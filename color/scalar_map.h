// A continuous colour map of one vertex quantity over a whole model: which vertices take
// part, the display range and the colour of each vertex. One range for all meshes of the
// model, so that equal values look equal everywhere.
//
// Boundary vertices, whose curvature estimates are meaningless, are left out by default:
// they neither move the robust range nor enter the histogram, and are drawn kNeutralGrey.
// With includeBoundary they count like any other vertex. Non-finite values of the vertices
// that take part are counted (summary.nonFinite) and drawn kNeutralGrey.
#pragma once

#include <array>
#include <vector>

#include "color/continuous_scales.h"
#include "color/scalar_statistics.h"
#include "mesh/mesh_model.h"
#include "mesh/vertex_quantity.h"

namespace velmora {

struct scalarMapSettings {
    vertexQuantity quantity = vertexQuantity::H;
    colorScale scale = colorScale::coolWarm;
    // Robust range (2nd to 98th percentile) when set, else manualRange as given.
    bool autoRange = true;
    // The robust range symmetric about 0.
    bool symmetric = true;
    valueRange manualRange;
    bool includeBoundary = false;
};

// The settings a quantity starts with: cool-warm and symmetric for a signed quantity,
// viridis and one-sided for the curvedness; robust range, boundary left out.
scalarMapSettings defaultScalarMapSettings(vertexQuantity q);

struct scalarMapping {
    valueRange range;  // the range the colours use
    valueSummary summary;
    valueHistogram histogram;  // over `range`
    std::size_t leftOut = 0;   // boundary vertices not taking part
};

// The quantity's values at the vertices that take part, meshes in model order, vertices in id
// order; `leftOut` (if given) gets the number of the others.
std::vector<double> mapValues(const meshModel& model, const scalarMapSettings& settings,
                              std::size_t* leftOut = nullptr);
// Needs the model's curvatures (otherwise every value reads as computed so far).
scalarMapping computeScalarMapping(const meshModel& model, const scalarMapSettings& settings);

std::array<float, 3> vertexMapColor(const meshVertex& v, const scalarMapSettings& settings,
                                    const valueRange& range);

}  // namespace velmora
