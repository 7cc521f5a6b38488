// How a picture (velmora-cli render and pick, Python's render and pick) looks at the model: its
// size in pixels, whether Fit Model runs first, then the trackball's rotations about the world
// x, y and z axes, in that order, and the zoom.
#pragma once

#include <array>

#include "camera/gl_camera.h"
#include "camera/gl_trackball.h"

namespace velmora {

struct pictureView {
    std::array<float, 3> rotationDegrees{0.f, 0.f, 0.f};
    // The eye moves to 1 / zoom of its distance from the target.
    float zoom = 1.f;
    // Fit Model before the rotations and the zoom (the viewer's key F, or velmora --fit).
    bool fit = false;
    int width = 800;
    int height = 600;
};

// The rotations and the zoom of `view` on the trackball and the camera.
void applyRotationAndZoom(gl_trackball& trackball, gl_camera& camera, const pictureView& view);

}  // namespace velmora
