// Switching the three curvature colour maps on and off in the mesh view (the classes they
// give each vertex: color/color_classes.h).
#pragma once

#include "color/color_classes.h"
#include "render/mesh_draw_state.h"

// kind 1 Gauss, 2 Mean, 3 k1_k2. A map that is on is switched off (nothing rebuilt).
// Otherwise, when the model's curvatures are computed, every vertex of every mesh gets its
// class, this map goes on and the other two off, and the shaded primitives get the new
// colours; without a model or curvatures nothing changes. Returns true.
bool toggleColorMap(meshDrawState& view, int kind);
