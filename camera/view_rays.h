// Between view pixels and model coordinates, with the transforms the mesh view draws with:
// a model point p goes to the world by the trackball's rotation Q (row vector p Q) and to
// the screen by the camera's view_projection().
//
// Pixels count from the view's top-left corner, y downwards, as mouse positions do; a pixel
// (x, y) is sampled at its centre (x + 0.5, y + 0.5). The camera's viewport size gives the
// view's size.
#pragma once

#include "camera/gl_camera.h"
#include "math/basevector.h"
#include "math/quaternion.h"

namespace velmora {

struct viewRay {
    base_math::basevector<double, 3> origin;     // the eye
    base_math::basevector<double, 3> direction;  // unit length
};

// The ray from the eye through pixel (x, y), in model coordinates.
viewRay modelRayThroughPixel(const gl_camera& camera,
                             const base_math::quaternion<float>& orientation, int x, int y);

// Where model point `p` appears, in pixels from the view's top-left corner (not rounded);
// false when it is not in front of the eye.
bool projectModelPoint(const gl_camera& camera, const base_math::quaternion<float>& orientation,
                       const base_math::basevector<double, 3>& p, double& x, double& y);

}  // namespace velmora
