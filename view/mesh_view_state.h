// The state of a mesh view, shared by the viewer's window and velmora-cli render: what its
// frame shows (render/mesh_draw_state.h) and the right-button pan in progress with the last
// pointer position it moved from, and the camera a load left for Reset View.
#pragma once

#include "render/gl_camera.h"
#include "render/mesh_draw_state.h"

struct meshViewState : meshDrawState {
    bool panning = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
    // The camera and light as the last load left them (after its fit, if any): Reset View.
    gl_camera loadCamera;
    base_math::basevector<float, 3> loadLight{-20.f, 20.f, 20.f};
};
