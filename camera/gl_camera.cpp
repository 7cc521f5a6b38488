/*
 * Turns the camera's fields into one world-to-clip matrix. view_projection builds the view axes
 * and the projection, lets lens shrink and shift the projection when panels cover the sides, then
 * multiplies the two. Nothing is cached, so a changed field counts from the next call.
 */
#include "camera/gl_camera.h"

#include <algorithm>
#include <cmath>

namespace velmora {

using base_math::basematrix;
using base_math::basevector;

gl_camera::gl_camera(const basevector<float, 3>& eye_position) : eye(eye_position) {}

basevector<float, 3> gl_camera::right() const {
    basevector<float, 3> f = target - eye;
    f.normalize();
    basevector<float, 3> r = base_math::cross(f, up);
    r.normalize();
    return r;
}

basematrix<float, 4, 4> gl_camera::view_projection() const {
    basevector<float, 3> f = target - eye;
    f.normalize();
    basevector<float, 3> s = base_math::cross(f, up);
    s.normalize();
    // Derived from s and f, so the up field need not be perpendicular to the viewing direction; if
    // it is parallel, s and u become zero.
    basevector<float, 3> u = base_math::cross(s, f);
    u.normalize();

    // Vector components count from 1, matrix entries from 0. The axes fill columns because points
    // are row vectors.
    basematrix<float, 4, 4> view;
    view(0, 0) = s[1];
    view(0, 1) = u[1];
    view(0, 2) = -f[1];
    view(1, 0) = s[2];
    view(1, 1) = u[2];
    view(1, 2) = -f[2];
    view(2, 0) = s[3];
    view(2, 1) = u[3];
    view(2, 2) = -f[3];
    view(3, 0) = -base_math::dot(s, eye);
    view(3, 1) = -base_math::dot(u, eye);
    view(3, 2) = base_math::dot(f, eye);
    view(3, 3) = 1.f;

    const float t = std::tan(fov * 0.5f) * z_near;
    const float r = t * aspect;
    const float l = -r;
    const float b = -t;
    basematrix<float, 4, 4> projection;
    projection(0, 0) = 2.f * z_near / (r - l);
    projection(1, 1) = 2.f * z_near / (t - b);
    projection(2, 0) = (r + l) / (r - l);
    projection(2, 1) = (t + b) / (t - b);
    projection(2, 2) = -z_far / (z_far - z_near);
    projection(2, 3) = -1.f;
    projection(3, 2) = -z_near * z_far / (z_far - z_near);
    const lens_fit fit = lens();
    if (fit.scale != 1.f) {
        // x' = s x + c w and y' = s y: the whole picture, shrunk into the uncovered part.
        for (std::size_t row = 0; row < 4; ++row) {
            projection(row, 0) = fit.scale * projection(row, 0) + fit.shift * projection(row, 3);
            projection(row, 1) = fit.scale * projection(row, 1);
        }
    }
    return view * projection;
}

gl_camera::lens_fit gl_camera::lens() const {
    const int left = std::max(inset_left, 0), right = std::max(inset_right, 0);
    // Insets that leave no width are ignored, which also keeps a zero width out of the divisions
    // below.
    if ((left == 0 && right == 0) || left + right >= viewport_width)
        return {};
    // Width 800 with insets 200 and 100 gives scale 0.625 and shift 0.125, so the picture's edges
    // land on pixels 200 and 700.
    const float w = static_cast<float>(viewport_width);
    return {static_cast<float>(viewport_width - left - right) / w,
            static_cast<float>(left - right) / w};
}

}  // namespace velmora
