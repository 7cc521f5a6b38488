/*
 * Turns pointer movement into rotation: drag projects the pointer onto the sphere and composes the
 * arc from last_point onto orientation. Whoever sets dragging must also store the starting point,
 * since a zero last_point gives a zero axis and no turn.
 */
#include "camera/gl_trackball.h"

#include <algorithm>
#include <cmath>

namespace velmora {

using base_math::basevector;
using base_math::quaternion;

basevector<float, 3> gl_trackball::project(float x, float y) const {
    float px = 2.f * x / width - 1.f;
    float py = 1.f - 2.f * y / height;
    const float d = px * px + py * py;
    float pz = 0.f;
    if (d <= 1.f) {
        pz = std::sqrt(1.f - d);
    } else {
        const float len = std::sqrt(d);
        px = px / len;
        py = py / len;
    }
    return basevector<float, 3>(px, py, pz);
}

void gl_trackball::drag(float x, float y) {
    if (!dragging)
        return;
    const basevector<float, 3> p = project(x, y);
    const float c = base_math::dot(p, last_point);
    // Rounding can push the dot product of two unit vectors past 1, where acos gives NaN.
    const float angle = std::acos(std::max(c < 1.f ? c : 1.f, -1.f));
    basevector<float, 3> axis = base_math::cross(last_point, p);
    axis.normalize();
    if (axis[1] == 0.f && axis[2] == 0.f && axis[3] == 0.f)
        return;
    const quaternion<float> r = quaternion<float>::from_axis_angle(axis, angle);
    orientation = r * orientation;
    orientation.normalize();
    last_point = p;
}

}  // namespace velmora
