// Framing the model in the mesh view: Fit Model, the fit a load makes for a model that the
// default camera would show as a dot or not at all, and the scale of the light with the view.
//
// The model is centred on the origin when it is loaded and the trackball turns it about the
// origin, so its bounding sphere is the origin-centred sphere through its farthest vertex
// whatever the rotation. A fitted camera keeps the clipping planes' and the light's proportions
// of the default camera at 50 units: near and far planes and the light's offset from the centre
// scale with the eye's distance, so a model of any size is drawn and lit as one that the
// default camera frames.
#pragma once

#include "mesh/mesh_model.h"
#include "render/gl_camera.h"
#include "render/gl_light.h"

// The default camera's distance from the target, and the light's position at that distance.
inline constexpr float kDefaultEyeDistance = 50.f;
base_math::basevector<float, 3> defaultLightPosition();

// Radius of the origin-centred sphere holding every vertex; 0 for a model without vertices.
double modelRadius(const velmora::meshModel& model);

// The part of the view's height that a sphere of `radius` at the target covers: 1 when its
// outline touches the top and bottom; infinity when the eye is inside it.
double viewCoverage(const gl_camera& camera, double radius);

// A load fits the model when the default camera would show it smaller than 5 % or larger than
// 150 % of the view's height.
bool needsFitOnLoad(double coverage);

// Fit Model: the target goes to the origin and the eye along its current viewing direction to
// where a sphere of `radius` fills 80 % of the view's smaller side; the trackball is not
// touched. Near and far planes and the light's position (if given) scale with the new distance.
// A radius of 0 changes nothing.
void fitView(gl_camera& camera, gl_light* light, double radius);
