/*
 * Finds a vertex by applying the options to a local view in draw's order (load, flip, curvatures,
 * fit, rotation, zoom) and casting the pick once camera and trackball are final.
 */
#include "picture/picture_pick.h"

#include "camera/view_navigation.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "view/vertex_picking.h"
#include "view/view_commands.h"
#include "view/view_fit.h"

using namespace velmora;

const meshVertex* pickVertexOf(meshModel& model, const renderOptions& options, int x, int y,
                               std::size_t& mesh, std::vector<fittedMeshReport>* fits) {
    // The view as render sets it up, without a scene to draw: size, Load model, fit, rotation,
    // zoom.
    meshViewState view;
    navigationResize(*view.scene->trackball, *view.scene->camera, nullptr, options.width,
                     options.height);
    showModel(view, &model);
    if (options.flip)
        flipModel(model);
    // Follows the flip, so that curvatures and fits describe the model as it now stands.
    computeModelCurvatures(model);
    std::vector<fittedMeshReport> used = applyCurvatureScale(model, options.scale, true);
    if (fits != nullptr)
        *fits = std::move(used);
    if (options.fit)
        fitView(*view.scene->camera, nullptr, modelRadius(model));
    applyRotationAndZoom(view, options);
    pickVertexAt(view, x, y);
    const meshVertex* v = pickedVertexRecord(view);
    mesh = view.picked.mesh;
    // The model is the caller's, so the view lets go of it before being destroyed.
    view.model = nullptr;
    return v;
}
