// The small second scene that draws the axes glyph into a fixed corner viewport, turned by
// the same trackball matrix as the model. Program, light and glyph are filled in by
// setupScene; until then drawAxes only sets the viewport.
#pragma once

#include <memory>

#include "camera/gl_camera.h"
#include "math/basematrix.h"
#include "render/gl_light.h"
#include "render/gl_program.h"
#include "render/gl_ucs.h"

namespace velmora {

struct axesView {
    axesView();

    // The axes pass: viewport (the 150 x 150 lower-left corner once the window is sized),
    // generic program with the light, "camera", then the glyph turned by `orientation`.
    // The depth buffer is shared with the mesh pass.
    void drawAxes();

    std::unique_ptr<gl_camera> camera;
    std::unique_ptr<gl_program> program;
    std::unique_ptr<gl_light> light;
    std::unique_ptr<base_opengl::gl_ucs> glyph;
    base_math::basematrix<float, 4, 4> orientation;
};

}  // namespace velmora
