// A set of line segments collected on the CPU and the line primitive uploaded from it.
// Deleting the overlay deletes both; the primitive's GL objects need the owner's context.
#pragma once

#include <cstddef>
#include <memory>

#include "math/basevector.h"
#include "render/gl_line_set.h"
#include "render/gl_prim.h"

namespace velmora {

struct lineOverlay {
    // One segment from `a` to `b`: two new points and their two indices.
    void addSegment(const base_math::basevector<float, 3>& a,
                    const base_math::basevector<float, 3>& b);
    // Room for `count` more segments, so that a builder that knows its count allocates once.
    void reserveSegments(std::size_t count);
    // Uploads the collected segments as a GL_LINES primitive (positions and indices only),
    // replacing any earlier one. Needs a current context.
    void createPrim();

    // How far toward the eye, in model units, the lines are drawn in depth (their place on
    // the screen stays): lines on the surface are not cut by the faces they lie against.
    float depthShift = 0.f;
    std::unique_ptr<gl_line_set> lines = std::make_unique<gl_line_set>();
    std::unique_ptr<base_opengl::gl_prim> prim;
};

}  // namespace velmora
