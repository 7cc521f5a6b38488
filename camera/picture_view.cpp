/*
 * Applies a picture's rotations to the trackball and its zoom to the eye; a fit has to run before,
 * since it sets the eye's distance anew.
 */
#include "camera/picture_view.h"

namespace velmora {

using base_math::basevector;

void applyRotationAndZoom(gl_trackball& trackball, gl_camera& camera, const pictureView& view) {
    const basevector<float, 3> axes[3] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};
    for (int k = 0; k < 3; ++k) {
        const float degrees = view.rotationDegrees[static_cast<std::size_t>(k)];
        if (degrees == 0.f)
            continue;
        // Composed as a trackball drag composes its arcs.
        const float radians = degrees * 3.14159265358979f / 180.f;
        // The left factor acts last, about the fixed axes: 90 degrees about x, then y, takes +y to
        // +z, then to +x.
        trackball.orientation =
            base_math::quaternion<float>::from_axis_angle(axes[k], radians) * trackball.orientation;
        trackball.orientation.normalize();
    }
    if (view.zoom != 1.f) {
        const basevector<float, 3> offset = camera.eye - camera.target;
        camera.eye = camera.target + offset * (1.f / view.zoom);
    }
}

}  // namespace velmora
