/*
 * Measures the origin-centred sphere around a model, tells how much of the view it covers, and
 * moves the camera so that it fills a set share. The radius from modelRadius feeds viewCoverage,
 * whose result needsFitOnLoad judges, and fitCamera.
 */
#include "camera/camera_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

using base_math::basevector;

namespace {

constexpr float kDefaultNear = 0.1f;
constexpr float kDefaultFar = 1000.f;
constexpr double kFitFill = 0.8;

}  // namespace

double modelRadius(const velmora::meshModel& model) {
    double squared = 0.0;
    for (const auto& mesh : model.meshObjects)
        for (const auto& [id, vertex] : mesh->vertices) {
            if (!vertex)
                continue;
            const basevector<double, 3>& p = vertex->position;
            squared = std::max(squared, p[1] * p[1] + p[2] * p[2] + p[3] * p[3]);
        }
    return std::sqrt(squared);
}

double viewCoverage(const gl_camera& camera, double radius) {
    const basevector<float, 3> offset = camera.eye - camera.target;
    const double distance = offset.length();
    if (radius <= 0.0)
        return 0.0;
    if (distance <= radius)
        return std::numeric_limits<double>::infinity();
    // Sight lines touch the sphere short of its centre plane, hence asin: radius 5 at 50 units
    // with fov pi / 6 gives 0.1005 / 0.2679, about 0.375.
    const double halfAngle = std::asin(radius / distance);
    return std::tan(halfAngle) / std::tan(0.5 * static_cast<double>(camera.fov));
}

// A model without vertices has coverage 0 and so asks for a fit, which fitCamera then declines.
bool needsFitOnLoad(double coverage) {
    return coverage < 0.05 || coverage > 1.5;
}

std::optional<float> fitCamera(gl_camera& camera, double radius) {
    // The negated test also turns away NaN.
    if (!(radius > 0.0) || !std::isfinite(radius))
        return std::nullopt;
    basevector<float, 3> direction = camera.target - camera.eye;
    direction.normalize();
    if (direction.length() == 0.f)
        direction = basevector<float, 3>(0.f, 0.f, -1.f);
    // The smaller side decides: the height unless the view is taller than wide.
    double halfTan = std::tan(0.5 * static_cast<double>(camera.fov));
    if (camera.aspect > 0.f && camera.aspect < 1.f)
        halfTan *= static_cast<double>(camera.aspect);
    // The inverse of viewCoverage: radius 5, fov pi / 6 and a wide view give about 23.9 units,
    // scale 0.477.
    const double distance = radius / std::sin(std::atan(kFitFill * halfTan));
    const float d = static_cast<float>(distance);
    const float scale = d / kDefaultEyeDistance;
    camera.target = basevector<float, 3>(0.f, 0.f, 0.f);
    camera.eye = direction * -d;
    // Scaled from the defaults, not the current planes, so repeated fits do not compound.
    camera.z_near = kDefaultNear * scale;
    camera.z_far = kDefaultFar * scale;
    return scale;
}

}  // namespace velmora
