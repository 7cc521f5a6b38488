/*
 * Frames a model of a given radius with the camera and moves the light in proportion.
 */
#include "view/view_fit.h"

namespace velmora {

using base_math::basevector;

basevector<float, 3> defaultLightPosition() {
    return basevector<float, 3>(-20.f, 20.f, 20.f);
}

void fitView(gl_camera& camera, gl_light* light, double radius) {
    const std::optional<float> scale = fitCamera(camera, radius);
    // A scale of 2 puts the light at (-40, 40, 40); without a scale it stays put.
    if (scale && light != nullptr)
        light->position = defaultLightPosition() * *scale;
}

}  // namespace velmora
