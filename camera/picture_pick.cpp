#include "camera/picture_pick.h"

#include "camera/camera_fit.h"
#include "camera/view_navigation.h"
#include "camera/view_rays.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "mesh/ray_pick.h"

namespace velmora {

const meshVertex* pickVertexOf(meshModel& model, const pickView& view, int x, int y,
                               std::size_t& mesh, std::vector<fittedMeshReport>* fits) {
    // The camera as a load leaves it (eye on +z at the default distance, looking at the
    // origin, trackball unrotated), sized to the picture.
    gl_camera camera;
    gl_trackball trackball;
    navigationResize(trackball, camera, nullptr, view.width, view.height);
    if (view.flip)
        flipModel(model);
    computeModelCurvatures(model);
    std::vector<fittedMeshReport> used = applyCurvatureScale(model, view.scale, true);
    if (fits != nullptr)
        *fits = std::move(used);
    if (view.fit)
        fitCamera(camera, modelRadius(model));
    applyRotationAndZoom(trackball, camera, view);
    const viewRay ray = modelRayThroughPixel(camera, trackball.orientation, x, y);
    const rayPick pick = facePickIndex(model).pick(ray.origin, ray.direction);
    mesh = pick.hit ? pick.mesh : 0;
    return pick.hit ? pickedVertexOf(model, pick.mesh, pick.vertex) : nullptr;
}

}  // namespace velmora
