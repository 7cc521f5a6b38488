/*
 * Copies the light's fields into a program's uniforms by name; a later field change needs a new
 * call.
 */
#include "render/gl_light.h"

namespace velmora {

void gl_light::apply(const gl_program& program) const {
    program.set_uniform("light.type", type);
    program.set_uniform("light.pos_or_dir", position);
    program.set_uniform("light.ambient", ambient);
    program.set_uniform("light.diffuse", diffuse);
    program.set_uniform("light.specular", specular);
}

}  // namespace velmora
