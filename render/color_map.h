// Switching the three curvature colour maps on and off in the mesh view (the classes they
// give each vertex: color/color_classes.h).
#pragma once

#include "color/color_mode.h"
#include "render/mesh_draw_state.h"

namespace velmora {

// `map` is a class map (anything else changes nothing). A map that is on is switched off
// (nothing rebuilt). Otherwise, when the model's curvatures are computed, every vertex of
// every mesh gets its class, this map becomes the view's colours in place of any other, and
// the shaded primitives get the new colours; without a model or curvatures nothing changes.
// Returns true.
bool toggleColorMap(meshDrawState& view, velmora::colorMode map);

}  // namespace velmora
