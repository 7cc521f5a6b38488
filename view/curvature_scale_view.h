// The scale of the curvatures a mesh view shows, shared by the viewer's Analysis panel and
// velmora-cli render --radius so that both draw the same picture: the one-ring estimates of
// Mesh Curvatures, or the fitted ones written over them in the vertex records
// (mesh/fitted_model.h), so that the continuous and class maps, histogram, colour bar,
// direction lines and picks all read one family. The shading keeps the mesh's normals.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mesh/curvature_scale.h"
#include "mesh/fitted_model.h"
#include "view/mesh_view_state.h"

namespace velmora {

// The one-ring pass, then the fit at `scale` when it is fitted (nothing is reported for
// one-ring). Touches only the model, so it may run off the GUI thread; the fit is cancellable
// through the thread's work progress, which leaves the records partly fitted.
std::vector<velmora::fittedMeshReport> computeCurvaturesAtScale(
    velmora::meshModel& model, const velmora::curvatureScale& scale);

// Once the records hold the curvatures at `scale`: the scale and what the fit gave become the
// view's, and the colour bar's title names the radius.
void showCurvatureScale(meshViewState& view, const velmora::curvatureScale& scale,
                        std::vector<velmora::fittedMeshReport> fits);
// The curvatures are gone (a load, Flip Mesh): no fit is shown; the chosen scale stays.
void forgetCurvatureScale(meshViewState& view);

// After the records changed under a view that shows them: the maps, lines and pick that were
// on are made again from the records, in velmora-cli render's order; the camera stays.
void refreshCurvatureViews(meshViewState& view);

// "fitted r = 0.0312 (3.0e)" for the colour bar; with meshes fitted at different radii the
// radius as the user gave it ("fitted r = 3e"). Empty without fits.
std::string fittedScaleNote(const std::vector<velmora::fittedMeshReport>& fits,
                            const velmora::curvatureScale& scale);

// The mesh whose lengths the panel's radius row is given in: the one with most vertices.
std::size_t referenceMeshOf(const velmora::meshModel& model);

// The panel's radius slider, in model units of the reference mesh: from one mean edge length
// to 10 % of the bounding-box diagonal (four edge lengths when the mesh is too coarse for that).
struct radiusSliderRange {
    double lo = 0.0;
    double hi = 0.0;
    velmora::meshLengthUnits units;
};
radiusSliderRange radiusSliderRangeOf(const velmora::meshObject& mesh);

}  // namespace velmora
