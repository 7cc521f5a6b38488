// Framing the model with the mesh view's camera: how much of the view the model covers, when a
// load should fit it, and Fit Model's camera.
//
// The model is centred on the origin when it is loaded and the trackball turns it about the
// origin, so its bounding sphere is the origin-centred sphere through its farthest vertex
// whatever the rotation. A fitted camera keeps the clipping planes' proportions of the default
// camera at 50 units: near and far planes scale with the eye's distance, so a model of any
// size is drawn as one that the default camera frames.
#pragma once

#include <optional>

#include "camera/gl_camera.h"
#include "mesh/mesh_model.h"

namespace velmora {

// The default camera's distance from the target.
inline constexpr float kDefaultEyeDistance = 50.f;

// Radius of the origin-centred sphere holding every vertex; 0 for a model without vertices.
double modelRadius(const velmora::meshModel& model);

// The part of the view's height that a sphere of `radius` at the target covers: 1 when its
// outline touches the top and bottom; infinity when the eye is inside it.
double viewCoverage(const gl_camera& camera, double radius);

// A load fits the model when the default camera would show it smaller than 5 % or larger than
// 150 % of the view's height.
bool needsFitOnLoad(double coverage);

// Fit Model's camera: the target goes to the origin and the eye along its current viewing
// direction to where a sphere of `radius` fills 80 % of the view's smaller side. Near and far
// planes scale with the new distance. Returns that scale (the new distance over the default
// one), or nothing when `radius` is 0, negative or not finite and nothing changed.
std::optional<float> fitCamera(gl_camera& camera, double radius);

}  // namespace velmora
