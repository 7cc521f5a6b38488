/*
 * Computes a model's curvatures at a chosen scale and carries the result into the view's state and
 * colour-bar text. The order is computeCurvaturesAtScale on the model, then showCurvatureScale
 * with the reports it returned, then refreshCurvatureViews if maps or lines were on. The last two
 * functions choose the mesh and limits for a radius slider.
 */
#include "view/curvature_scale_view.h"

#include <cmath>
#include <cstdio>

#include "mesh/curvature.h"
#include "view/view_commands.h"

namespace velmora {

std::vector<fittedMeshReport> computeCurvaturesAtScale(meshModel& model,
                                                       const curvatureScale& scale) {
    computeModelCurvatures(model);
    return applyCurvatureScale(model, scale, false);
}

void showCurvatureScale(meshViewState& view, const curvatureScale& scale,
                        std::vector<fittedMeshReport> fits) {
    view.chosenScale = scale;
    // The note reads fits, so it is made before the move below empties them.
    view.colorBarScale = fittedScaleNote(fits, scale);
    view.fits = std::move(fits);
}

void forgetCurvatureScale(meshViewState& view) {
    view.fits.clear();
    view.colorBarScale.clear();
}

void refreshCurvatureViews(meshViewState& view) {
    // Restoring goes through finishMeshCurvatures, whose clearViewFlags also drops the pick, hence
    // the copy. The compute callback is empty because the records already hold the new values;
    // they must be marked as computed, or the old flags stay on and the toggles turn them off.
    const pickedVertex picked = view.picked;
    restoreViewSettings(view, keepViewSettings(view), [](meshModel&) {});
    view.picked = picked;
}

namespace {

std::string shortRadius(const fittedMeshReport& fit) {
    char text[64];
    const double e = fit.units.meanEdge;
    if (e > 0.0 && std::isfinite(e))
        std::snprintf(text, sizeof text, "%.3g (%.1fe)", fit.radius, fit.radius / e);
    else
        std::snprintf(text, sizeof text, "%.3g", fit.radius);
    return text;
}

}  // namespace

std::string fittedScaleNote(const std::vector<fittedMeshReport>& fits,
                            const curvatureScale& scale) {
    if (fits.empty())
        return "";
    bool alike = true;
    // Edge lengths are compared as well as radii because shortRadius prints both: 0.0312 with a
    // mean edge of 0.0104 reads "0.0312 (3.0e)".
    for (const fittedMeshReport& f : fits)
        alike = alike && f.radius == fits.front().radius &&
                f.units.meanEdge == fits.front().units.meanEdge;
    if (alike)
        return "fitted r = " + shortRadius(fits.front());
    char text[48];
    switch (scale.unit) {
        case curvatureScale::kind::edgeLengths:
            std::snprintf(text, sizeof text, "%.3ge", scale.value);
            break;
        case curvatureScale::kind::diagonalPercent:
            std::snprintf(text, sizeof text, "%.3g%%", scale.value);
            break;
        case curvatureScale::kind::modelUnits:
            std::snprintf(text, sizeof text, "%.3g", scale.value);
            break;
        default:
            std::snprintf(text, sizeof text, "auto");
            break;
    }
    return std::string("fitted r = ") + text;
}

std::size_t referenceMeshOf(const meshModel& model) {
    std::size_t best = 0;
    // The strict comparison keeps the first of equals: sizes 100, 250, 250 give 1. An empty model
    // also gives 0, so check for meshes before indexing.
    for (std::size_t m = 1; m < model.meshObjects.size(); ++m)
        if (model.meshObjects[m]->vertices.size() > model.meshObjects[best]->vertices.size())
            best = m;
    return best;
}

radiusSliderRange radiusSliderRangeOf(const meshObject& mesh) {
    radiusSliderRange range;
    range.units = lengthUnitsOf(mesh);
    range.lo = range.units.meanEdge;
    range.hi = 0.1 * range.units.diagonal;
    // With a mean edge of 1 and a diagonal of 8, hi would be 0.8, below lo, and becomes 4. The
    // negated test also catches a NaN.
    if (!(range.hi > range.lo))
        range.hi = 4.0 * range.lo;
    return range;
}

}  // namespace velmora
