// The vertex under one pixel of a picture, found without drawing it and without GL: the camera
// and trackball are set up as Load model and the picture's options leave them, and a ray goes
// through the pixel's centre (camera/view_rays.h) to the first face it meets
// (mesh/ray_pick.h).
#pragma once

#include <cstddef>
#include <vector>

#include "camera/picture_view.h"
#include "mesh/curvature_scale.h"
#include "mesh/fitted_model.h"
#include "mesh/mesh_model.h"

namespace velmora {

// A picture's view, with the Flip Mesh and the curvature scale its model gets first.
struct pickView : pictureView {
    bool flip = false;
    // The scale of the curvatures: the picked vertex's numbers are those at this scale.
    velmora::curvatureScale scale;
};

// The vertex under pixel (x, y) of `model` (already loaded, inside the picture) with `view`'s
// flip, scale, fit, rotation, zoom and size, or null; `mesh` gets its mesh's index. Flips the
// model and computes its curvatures as the command does; `fits` (if given) receives what each
// mesh's fit used.
const velmora::meshVertex* pickVertexOf(velmora::meshModel& model, const pickView& view, int x,
                                        int y, std::size_t& mesh,
                                        std::vector<velmora::fittedMeshReport>* fits = nullptr);

}  // namespace velmora
