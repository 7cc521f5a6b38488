// Fit Model in the mesh view: the camera as camera/camera_fit.h frames the model, and the light
// with it. The light keeps its offset from the centre in proportion to the eye's distance, so
// a model of any size is lit as one that the default camera frames.
#pragma once

#include "camera/camera_fit.h"
#include "camera/gl_camera.h"
#include "render/gl_light.h"

namespace velmora {

// The light's position at the default camera's distance.
base_math::basevector<float, 3> defaultLightPosition();

// fitCamera, and the light's position (if given) scaled with the new distance. A radius of 0
// (or negative, or not finite) changes nothing.
void fitView(gl_camera& camera, gl_light* light, double radius);

}  // namespace velmora
