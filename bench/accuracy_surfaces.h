// The analytic surfaces of the curvature accuracy benchmark, about 20 k triangles each, with
// the exact curvature at every vertex and the outward unit normal along which noise is added.
//
//   sphere            unit icosphere (level 5)
//   torus             major radius 1, minor 0.4, every grid quad cut on the same diagonal
//   torus-staggered   the same torus with every other row shifted by half a step, so each
//                     vertex has six neighbours placed symmetrically
//   ellipsoid         semi-axes 1, 0.8, 0.6: an icosphere jittered in the tangent plane and
//                     given random edge flips (fixed seed), then stretched onto the ellipsoid
//   saddle            z = (x^2 - y^2) / 2 over the unit disk, a triangular lattice; normal +z
//
// Truth uses the one-ring signs: outward normals, a sphere of radius r has k1 = k2 = 1/r and
// H = -1/r; |k1| <= |k2|. Noise moves a vertex along its analytic normal, so the exact values
// stay those of the point it came from (its projection back onto the surface).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mesh/fitted_curvature.h"
#include "shapes/generated_mesh.h"

// K, H, k1, k2 with Velmora's signs, as the estimates give them.
using exactCurvature = velmora::curvatureSample;

struct analyticSurface {
    std::string name;
    velmora::generatedMesh mesh;
    std::vector<std::array<double, 3>> normals;  // unit, outward
    std::vector<exactCurvature> truth;
    // Distance of each vertex to the surface's boundary (infinite on a closed surface), for
    // leaving out the vertices whose neighbourhoods the boundary cuts.
    std::vector<double> boundaryDistance;
};

std::vector<std::string> accuracySurfaceNames();
// One of accuracySurfaceNames(); an empty surface for any other name.
analyticSurface makeAccuracySurface(const std::string& name);

// Mean length of the faces' edges (an inner edge counts twice, as it does for both faces).
double meanEdgeLength(const velmora::generatedMesh& mesh);

// Every vertex moved along its normal by a normal deviate of standard deviation sigma.
void addNormalNoise(analyticSurface& surface, double sigma, std::uint64_t seed);
