// The coordinate-axes glyph: arrows along x, y and z, six units long, drawn as lines in
// red, green and blue. Its index list holds the three arrows as three equal runs, which
// draw() splits by axis. Turned through base_matrix (the trackball matrix).
#pragma once

#include <memory>

#include "render/gl_prim.h"

namespace velmora {

namespace base_opengl {

class gl_ucs : public gl_prim {
public:
    ~gl_ucs() override = default;

    // A new glyph, uploaded (GL_LINE) and scaled by 6; the context must be current.
    static std::unique_ptr<gl_ucs> create();

    // One draw per axis run: red, green, blue. Uses no colour, outline or polygon mode.
    void draw(const gl_program& program) override;
};

}  // namespace base_opengl

}  // namespace velmora
