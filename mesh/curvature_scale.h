// The scale at which curvature is estimated, as a user gives it, and the radius it means on a
// mesh.
//
//   "one-ring"  the one-ring estimates of Mesh Curvatures (no radius)
//   "0.25"      a radius in model units
//   "3e"        a radius in mean edge lengths of the mesh
//   "1%"        a radius in percent of the mesh's bounding-box diagonal
//   "auto"      a radius, and the degree of the fit, chosen from the mesh's own noise and
//               curvature (chooseAutoRadius)
//
// A radius is shown in all three units: "0.031 (3.0e, 1.2% of the diagonal)".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "mesh/fitted_curvature.h"
#include "mesh/mesh_object.h"

namespace velmora {

struct curvatureScale {
    enum class kind { oneRing, modelUnits, edgeLengths, diagonalPercent, automatic };
    kind unit = kind::oneRing;
    double value = 0.0;

    bool fitted() const { return unit != kind::oneRing; }
    bool operator==(const curvatureScale&) const = default;
};

// Null for anything else than the spellings above with a finite value above zero (a
// percentage at most 100).
std::optional<curvatureScale> parseCurvatureScale(std::string_view text);
// The spelling parseCurvatureScale reads back.
std::string curvatureScaleText(const curvatureScale& scale);

struct meshLengthUnits {
    double meanEdge = 0.0;
    double diagonal = 0.0;
};
meshLengthUnits lengthUnitsOf(const meshObject& mesh);

// "0.031 (3.0e, 1.2% of the diagonal)"; units that are zero or not finite are left out.
std::string describeRadius(double radius, const meshLengthUnits& units);

struct autoRadiusChoice {
    double radius = 0.0;
    int degree = kFittedJetDegree;  // of the fitted height polynomial
    // The noise along the normal that the choice assumed (model units), and the typical
    // curvature it weighed it against.
    double noise = 0.0;
    double curvature = 0.0;
};

// The radius and degree that minimise the expected error of the fitted mean curvature: small
// fits at a sample of vertices measure the noise (their height residuals) and the typical
// curvature; the error expected at each candidate is the fit's own noise spread there against
// the bias a fit of that degree has on a surface of that curvature (a quadric's grows as the
// square of radius times curvature, a quartic's as the fourth power, from a smaller start).
// A quartic, noisier at the same radius, pays where the curvature is high and the noise asks
// for a wide ball. Candidates run from 2 to 16 mean edge lengths (a quartic from 3), and never
// past 10 % of the diagonal; below 1 % expected errors count as equal, and the smallest radius
// and lowest degree to reach it is taken. A mesh with too few vertices for any fit gets the
// smallest radius and a quadric.
autoRadiusChoice chooseAutoRadius(const meshObject& mesh);

// The radius in model units that `scale` (fitted) means on `mesh`; `automatic` runs
// chooseAutoRadius.
double radiusFor(const curvatureScale& scale, const meshObject& mesh);

// The radius and the degree of the fit: a given radius is fitted with kFittedJetDegree,
// `automatic` takes both from chooseAutoRadius.
struct fittedScale {
    double radius = 0.0;
    int degree = kFittedJetDegree;
};
fittedScale fittedScaleFor(const curvatureScale& scale, const meshObject& mesh);

}  // namespace velmora
