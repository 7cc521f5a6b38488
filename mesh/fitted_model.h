// Curvature at a chosen scale for a whole model, as the command line and Python give it: the
// fitted family (mesh/fitted_curvature.h) written into the vertices' curvature fields, so that
// everything that reads them (CSV rows, summaries, continuous maps, picking) follows the scale.
// The viewer does the same (view/curvature_scale_view.h) and recomputes the one-ring values of
// a picked vertex to show them beside the fitted ones (oneRingCurvatureOf).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mesh/curvature_scale.h"
#include "mesh/fitted_curvature.h"
#include "mesh/mesh_model.h"

namespace velmora {

// What the fit of one mesh used and where it gave no numbers.
struct fittedMeshReport {
    double radius = 0.0;
    int degree = kFittedJetDegree;
    meshLengthUnits units;
    bool automatic = false;
    std::size_t tooFewNeighbours = 0;
    std::size_t degenerate = 0;
};

// "radius 0.0312 (3.0e, 1.2% of the diagonal), quartic fit, chosen automatically; no value at
// 3 vertices (3 with too few neighbours within the radius)". The parts after the radius appear
// only when they apply (a quadric, the usual fit, goes unsaid).
std::string describeFit(const fittedMeshReport& report);

// K, |K|, the sign class, H, 2 H n (n the fitted normal), k1, k2 and both directions of every
// vertex from `fitted`; with `withNormals` the vertex normals too (for exports; a picture keeps
// the shading normals of the mesh). Angle sums and mixed areas stay geometric.
void storeFittedCurvatures(meshObject& mesh, const fittedCurvatures& fitted, bool withNormals);

// After computeModelCurvatures: every mesh fitted at the radius and degree `scale` means for it
// (fittedScaleFor), stored as above. A one-ring scale changes nothing and reports nothing.
// Cancellable through the calling thread's work progress as computeFittedCurvatures is.
std::vector<fittedMeshReport> applyCurvatureScale(meshModel& model, const curvatureScale& scale,
                                                  bool withNormals);

}  // namespace velmora
