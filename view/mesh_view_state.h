// The state of a mesh view, shared by the viewer's window and velmora-cli render: what its
// frame shows (render/mesh_draw_state.h) and the right-button pan in progress with the last
// pointer position it moved from, the camera a load left for Reset View, and the scale the
// curvatures are shown at (view/curvature_scale_view.h).
#pragma once

#include <optional>
#include <vector>

#include "camera/gl_camera.h"
#include "mesh/curvature_scale.h"
#include "mesh/fitted_model.h"
#include "render/mesh_draw_state.h"

namespace velmora {

struct meshViewState : meshDrawState {
    bool panning = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
    // The camera and light as the last load left them (after its fit, if any): Reset View.
    gl_camera loadCamera;
    base_math::basevector<float, 3> loadLight{-20.f, 20.f, 20.f};
    // The scale Mesh Curvatures computes at, kept across loads; one-ring by default.
    velmora::curvatureScale chosenScale;
    // What the fit of each mesh gave when the records hold fitted curvatures; else empty.
    std::vector<velmora::fittedMeshReport> fits;
    // A scale the Analysis panel asks for, applied by the viewer outside the panel's frame.
    std::optional<velmora::curvatureScale> requestedScale;
};

}  // namespace velmora
