// A light of the shaded passes: a position (or direction, by `type`) and RGB intensities
// for the ambient, diffuse and specular terms, sent to a program's "light" uniform struct.
#pragma once

#include "math/basevector.h"
#include "render/gl_program.h"

namespace velmora {

struct gl_light {
    // Sets "light.type", "light.pos_or_dir", "light.ambient", "light.diffuse" and
    // "light.specular", in that order, on `program`, which must be current.
    void apply(const gl_program& program) const;

    base_math::basevector<float, 3> position;
    base_math::basevector<float, 3> ambient;
    base_math::basevector<float, 3> diffuse;
    base_math::basevector<float, 3> specular;
    int type = 1;
};

}  // namespace velmora
