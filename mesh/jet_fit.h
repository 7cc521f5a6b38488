// A height-function fit to the points of a surface neighbourhood, and the curvature of the
// fitted surface at the neighbourhood's centre.
//
// The points are given relative to the centre vertex. A tangent frame comes from the points'
// covariance (the normal is its eigenvector of least spread, turned to agree with
// `orientation`); in that frame the heights z are fitted by least squares with a polynomial
// in the tangent coordinates (x, y), of total degree 2, 3 or 4, constant and linear terms
// included, so that neither the centre's own noise nor a tilt of the frame biases the result.
// The curvature is that of the fitted graph z = f(x, y) at x = y = 0, its gradient included.
//
// Signs follow the one-ring estimates: with `orientation` pointing outwards a sphere of
// radius r gives k1 = k2 = 1/r (the principal curvatures are minus the eigenvalues of the
// shape operator of the outward normal), and |k1| <= |k2| with k1 the larger value on a tie.
// Units are those of the points.
//
// A neighbourhood with fewer than kMinExtraPoints points more than the polynomial has terms
// gives `tooFewPoints`; a frame or normal system that cannot be solved (points on a line, a
// zero or non-finite orientation, a pivot below the relative threshold) gives `degenerate`.
// Either leaves every number NaN.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace velmora {

using point3 = std::array<double, 3>;

enum class jetFitStatus { fitted, tooFewPoints, degenerate };

struct jetFit {
    jetFitStatus status = jetFitStatus::degenerate;
    double k1 = 0.0;
    double k2 = 0.0;
    point3 normal{};  // unit normal of the fitted surface at the centre, along `orientation`
    point3 dir1{};    // unit principal direction of k1, tangent to the fitted surface
    // Root mean square of the height residuals, corrected for the fitted terms (an estimate
    // of the noise along the normal), and the factor that turns a noise level s into the
    // standard deviation s * meanCurvatureSpread of the fitted mean curvature.
    double residualRms = 0.0;
    double meanCurvatureSpread = 0.0;
};

inline constexpr std::size_t kMinExtraPoints = 3;

// The number of polynomial terms of a degree (2: 6, 3: 10, 4: 15).
std::size_t jetTermCount(int degree);

// `scale` is the neighbourhood's radius: coordinates are divided by it so that the normal
// system's conditioning does not depend on the model's units.
jetFit fitJet(std::span<const point3> points, const point3& orientation, int degree, double scale);

// The fits of several degrees at once, fits[k] of degrees[k] (fits at least as long): one
// frame and one sum over the points serve them all, and each is the same to the bit as fitJet
// of its degree.
void fitJets(std::span<const point3> points, const point3& orientation,
             std::span<const int> degrees, double scale, std::span<jetFit> fits);

}  // namespace velmora
