// Curvature at a chosen scale: for every vertex, a polynomial height fit (mesh/jet_fit.h) to
// the vertices within a ball of radius `radius` around it, reached through the mesh's edges
// (mesh/surface_neighbourhood.h). Where the one-ring estimates measure a scan's noise, a
// radius of a few edge lengths or more measures the surface.
//
// A second family of results beside the one-ring ones: the vertices' own K, H, k1, k2 and
// directions are never touched. Results are per vertex in ascending id order; K = k1 k2 and
// H = -(k1 + k2) / 2, with the one-ring signs (outward normals: a sphere of radius r has
// k1 = k2 = 1/r, H = -1/r). A vertex whose neighbourhood is too small for the fit, or whose
// fit is degenerate, gets NaN throughout and is counted under its reason. The orientation
// comes from the faces around each vertex as they are now (after Flip Mesh, the flipped one).
// The neighbourhoods grow over the vertices' one-rings, which must be stored (prepareVertices,
// as every loaded model has them).
//
// Every vertex is computed from the mesh alone, in an order fixed by the mesh, so the results
// are the same to the bit on any number of threads. Progress goes to the calling thread's
// watcher (mesh/work_progress.h), which can also cancel the pass (workCancelled).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "mesh/jet_fit.h"
#include "mesh/mesh_object.h"

namespace velmora {

// The degree of the height polynomial at a radius the user gives. A quadric has the fewest
// terms, so over the same points it averages noise best; its bias from the curvature changing
// across the ball grows only with (curvature x radius)^2. Cubic and quartic fits were measured
// too: less biased on clean meshes, but at 2 to 5 edge lengths on scans several times noisier.
// The automatic scale weighs a quartic at a wider radius against the quadric (chooseAutoRadius).
inline constexpr int kFittedJetDegree = 2;

struct curvatureSample {
    double K = 0.0;
    double H = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
};

struct fittedCurvatures {
    double radius = 0.0;  // model units
    std::vector<double> k1;
    std::vector<double> k2;
    // Unit normal of the fitted surface and the principal direction of k1, as floats: they are
    // for drawing and export, and a float keeps the pass within a few bytes per vertex.
    std::vector<std::array<float, 3>> normal;
    std::vector<std::array<float, 3>> dir1;
    std::size_t tooFewNeighbours = 0;
    std::size_t degenerate = 0;

    std::size_t size() const { return k1.size(); }
    curvatureSample sample(std::size_t i) const {
        return {k1[i] * k2[i], -(k1[i] + k2[i]) * 0.5, k1[i], k2[i]};
    }
    // The principal direction of k2: normal x dir1.
    std::array<double, 3> dir2(std::size_t i) const;
};

fittedCurvatures computeFittedCurvatures(const meshObject& mesh, double radius,
                                         int degree = kFittedJetDegree);

// The vertices of a mesh in ascending id order, the order of every per-vertex result.
std::vector<const meshVertex*> verticesInIdOrder(const meshObject& mesh);

// The outward reference of a vertex: the area-weighted sum of its faces' normals from their
// corners' positions.
point3 faceNormalSum(const meshVertex& v);

}  // namespace velmora
