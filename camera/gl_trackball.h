// Virtual-sphere trackball: window positions map onto a unit sphere filling a
// width x height window (y grows downwards); a drag composes the rotation of each arc onto
// `orientation`, a unit quaternion (x, y, z, w). Single precision.
//
// Points outside the sphere's silhouette are pulled onto its rim (z = 0). A drag step whose
// axis is zero (no movement, or exactly opposite points) changes nothing, not even
// last_point.
#pragma once

#include "math/basevector.h"
#include "math/quaternion.h"

namespace velmora {

class gl_trackball {
public:
    base_math::basevector<float, 3> project(float x, float y) const;
    // Rotates by the arc from last_point to project(x, y) while dragging.
    void drag(float x, float y);

    bool dragging = false;
    base_math::quaternion<float> orientation;
    float width = 800.f;
    float height = 600.f;
    base_math::basevector<float, 3> last_point{0.f, 0.f, 0.f};
};

}  // namespace velmora
