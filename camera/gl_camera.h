// A perspective camera: eye, target and up in world units, a vertical field of view in
// radians, clipping distances and a viewport in pixels (origin at the lower-left corner).
//
// view_projection() is V x P for row vectors, sent as row-major with transpose GL_FALSE.
// P maps the near plane to depth 0 and the far plane to depth 1 in normalised device
// coordinates. Single precision throughout; an eye on the target gives a zero direction,
// which normalize leaves as it is.
#pragma once

#include "math/basematrix.h"
#include "math/basevector.h"

namespace velmora {

class gl_camera {
public:
    // The main camera looks from (0, 0, 50), the axes camera from (0, 0, 30).
    explicit gl_camera(const base_math::basevector<float, 3>& eye_position = {0.f, 0.f, 50.f});

    // Unit vector to the right of the viewing direction.
    base_math::basevector<float, 3> right() const;
    base_math::basematrix<float, 4, 4> view_projection() const;

    // How the picture is fitted between a panel docked over the viewport's left `inset_left`
    // pixels and the colour bar's `inset_right` ones: scaled by `scale` about the viewport's
    // centre, then moved right by `shift` (both in normalised device coordinates), so that all
    // of it shows in between with its proportions. Scale 1 and shift 0, the matrix untouched,
    // without insets.
    struct lens_fit {
        float scale = 1.f;
        float shift = 0.f;
    };
    lens_fit lens() const;

    base_math::basevector<float, 3> eye;
    base_math::basevector<float, 3> target{0.f, 0.f, 0.f};
    base_math::basevector<float, 3> up{0.f, 1.f, 0.f};
    float fov = 0.5235988f;  // pi / 6
    float z_near = 0.1f;
    float z_far = 1000.f;
    float aspect = 1.f;
    int viewport_width = 0;
    int viewport_height = 0;
    int viewport_x = 0;
    int viewport_y = 0;
    int inset_left = 0;
    int inset_right = 0;
};

}  // namespace velmora
