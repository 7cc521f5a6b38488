/*
 * Converts in both directions between view pixels and model coordinates. Picking a pixel builds a
 * ray in world space from the camera's frame and then rotates eye and direction back into the
 * model; projecting a point applies the rotation and the camera matrix in drawing order. Both must
 * follow the same conventions as the drawing, or picked points would drift from what is seen.
 */
#include "camera/view_rays.h"

#include <cmath>

namespace velmora {

using base_math::basevector;

namespace {

// m = w Q^T for the rotation Q: the inverse of the model-to-world step.
basevector<double, 3> worldToModel(const base_math::basematrix<float, 4, 4>& Q,
                                   const basevector<double, 3>& w) {
    basevector<double, 3> m;
    // A rotation's inverse is its transpose, so row i of Q is summed here where the forward step
    // sums column j. Matrix indices start at 0, vector indices at 1.
    for (std::size_t i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (std::size_t j = 0; j < 3; ++j)
            sum += static_cast<double>(Q(i, j)) * w[j + 1];
        m[i + 1] = sum;
    }
    return m;
}

basevector<double, 3> toDouble(const basevector<float, 3>& v) {
    return {v[1], v[2], v[3]};
}

}  // namespace

viewRay modelRayThroughPixel(const gl_camera& camera,
                             const base_math::quaternion<float>& orientation, int x, int y) {
    // The camera's own frame, as view_projection() builds it.
    basevector<float, 3> f = camera.target - camera.eye;
    f.normalize();
    basevector<float, 3> s = base_math::cross(f, camera.up);
    s.normalize();
    basevector<float, 3> u = base_math::cross(s, f);
    u.normalize();
    // A view without size counts as one pixel, which avoids a division by zero.
    const double w = camera.viewport_width > 0 ? camera.viewport_width : 1;
    const double h = camera.viewport_height > 0 ? camera.viewport_height : 1;
    // Undo the fit beside a docked panel (gl_camera::lens), as view_projection() applies it.
    const gl_camera::lens_fit fit = camera.lens();
    // The shift is removed before the scale. With shift 0 and scale 1, pixel 399 of 800 gives 2 *
    // 399.5 / 800 - 1 = -0.00125, just left of the middle.
    const double ndcX = (2.0 * (x + 0.5) / w - 1.0 - fit.shift) / fit.scale;
    // Flipped because pixel rows count downwards while u points up.
    const double ndcY = (1.0 - 2.0 * (y + 0.5) / h) / fit.scale;
    const double t = std::tan(static_cast<double>(camera.fov) * 0.5);
    // A point on the plane at distance 1 before the eye: t is half that plane's height, and the
    // aspect ratio widens it to half the width.
    basevector<double, 3> direction =
        toDouble(f) + (ndcX * t * camera.aspect) * toDouble(s) + (ndcY * t) * toDouble(u);
    direction = direction * (1.0 / direction.length());
    const auto Q = orientation.to_matrix();
    return {worldToModel(Q, toDouble(camera.eye)), worldToModel(Q, direction)};
}

bool projectModelPoint(const gl_camera& camera, const base_math::quaternion<float>& orientation,
                       const basevector<double, 3>& p, double& x, double& y) {
    const auto Q = orientation.to_matrix();
    const auto VP = camera.view_projection();
    // The fourth component 1 marks a position, so the camera's translation applies to it.
    double world[4] = {0.0, 0.0, 0.0, 1.0};
    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t i = 0; i < 3; ++i)
            world[j] += p[i + 1] * static_cast<double>(Q(i, j));
    double clip[4] = {0.0, 0.0, 0.0, 0.0};
    for (std::size_t j = 0; j < 4; ++j)
        for (std::size_t i = 0; i < 4; ++i)
            clip[j] += world[i] * static_cast<double>(VP(i, j));
    // Written as a negation so that a NaN is refused too; x and y are then left untouched.
    if (!(clip[3] > 0.0))
        return false;
    // Maps -1..1 to 0..width without rounding, so the centre of pixel 399 comes out as 399.5.
    x = (clip[0] / clip[3] + 1.0) * 0.5 * camera.viewport_width;
    y = (1.0 - clip[1] / clip[3]) * 0.5 * camera.viewport_height;
    return true;
}

}  // namespace velmora
