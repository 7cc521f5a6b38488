// Principal-direction lines, two overlays per mesh in model order: k1 in red and k2 in green,
// from each vertex along principalDir1 / principalDir2 for half the mesh's mean edge length
// (end points computed in double, then converted). Nothing is recomputed. Needs the model's
// curvatures: returns false without a model or without them, true at once while
// directionsBuilt is set.
#pragma once

#include "render/mesh_draw_state.h"

namespace velmora {

bool buildDirectionOverlays(meshDrawState& view);

}  // namespace velmora
