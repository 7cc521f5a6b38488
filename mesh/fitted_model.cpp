/*
 * Overwrites the curvature held in the vertices with fitted values, mesh by mesh, and words the
 * outcome for the user. For each mesh the scale is resolved to a radius and degree, the fit runs
 * to its end, and only then are its results stored. A cancelled fit therefore leaves its own mesh
 * as it was, while the meshes before it already hold fitted values.
 */
#include "mesh/fitted_model.h"

#include <cmath>

#include "mesh/curvature.h"

namespace velmora {

std::string describeFit(const fittedMeshReport& report) {
    std::string text = "radius " + describeRadius(report.radius, report.units);
    if (report.degree == 3)
        text += ", cubic fit";
    else if (report.degree == 4)
        text += ", quartic fit";
    if (report.automatic)
        text += ", chosen automatically";
    // A vertex is counted under one reason only, so the sum counts none twice: 2 and 1 read as "3
    // vertices (2 with too few neighbours within the radius, 1 with a degenerate neighbourhood)".
    const std::size_t missing = report.tooFewNeighbours + report.degenerate;
    if (missing == 0)
        return text;
    text +=
        "; no value at " + std::to_string(missing) + (missing == 1 ? " vertex (" : " vertices (");
    if (report.tooFewNeighbours > 0)
        text +=
            std::to_string(report.tooFewNeighbours) + " with too few neighbours within the radius";
    if (report.tooFewNeighbours > 0 && report.degenerate > 0)
        text += ", ";
    if (report.degenerate > 0)
        text += std::to_string(report.degenerate) + " with a degenerate neighbourhood";
    return text + ")";
}

void storeFittedCurvatures(meshObject& mesh, const fittedCurvatures& fitted, bool withNormals) {
    // Results are matched to vertices by position alone, so the mesh must hold the same vertices
    // as when it was fitted.
    std::size_t i = 0;
    // The vertices in id order, the order of the fitted results.
    for (const auto& [id, record] : mesh.vertices) {
        meshVertex& v = *record;
        const curvatureSample s = fitted.sample(i);
        const auto& n = fitted.normal[i];
        const auto& d1 = fitted.dir1[i];
        const auto d2 = fitted.dir2(i);
        v.gaussCurvature = s.K;
        v.gaussMagnitude = std::fabs(s.K);
        v.gaussSign = gaussSignClass(s.K);
        v.meanCurvature = s.H;
        v.k1 = s.k1;
        v.k2 = s.k2;
        for (std::size_t c = 0; c < 3; ++c) {
            // Components sit at 1 to 3 in the vertex's arrays, and element 0 is left alone. On a
            // sphere of radius 2, H is -0.5, so this vector is the unit normal turned inward.
            v.meanCurvatureNormal[c + 1] = (s.H * n[c]) * 2.0;
            v.principalDir1[c + 1] = d1[c];
            v.principalDir2[c + 1] = d2[c];
            if (withNormals)
                v.normal[c + 1] = n[c];
        }
        ++i;
    }
}

std::vector<fittedMeshReport> applyCurvatureScale(meshModel& model, const curvatureScale& scale,
                                                  bool withNormals) {
    std::vector<fittedMeshReport> reports;
    // The list is either empty, for a one-ring scale, or has one report per mesh in model order.
    if (!scale.fitted())
        return reports;
    reports.reserve(model.meshObjects.size());
    for (const auto& mesh : model.meshObjects) {
        fittedMeshReport report;
        report.units = lengthUnitsOf(*mesh);
        report.automatic = scale.unit == curvatureScale::kind::automatic;
        const fittedScale fit = fittedScaleFor(scale, *mesh);
        report.radius = fit.radius;
        report.degree = fit.degree;
        const fittedCurvatures fitted = computeFittedCurvatures(*mesh, fit.radius, fit.degree);
        report.tooFewNeighbours = fitted.tooFewNeighbours;
        report.degenerate = fitted.degenerate;
        storeFittedCurvatures(*mesh, fitted, withNormals);
        reports.push_back(report);
    }
    return reports;
}

}  // namespace velmora
