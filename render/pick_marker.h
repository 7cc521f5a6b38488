// The marker of the picked vertex: a ring of 6 pixels radius, white on a black ring, around
// the vertex's place in the view, drawn over the model (no depth test) so that it is seen
// on every colour. Nothing when no vertex is picked or it is behind the eye.
//
// Needs a compatibility context; draws with program 0 and leaves matrices, depth test and
// the current program as they were.
#pragma once

#include "render/mesh_draw_state.h"

namespace velmora {

void drawPickMarker(const meshDrawState& view);

}  // namespace velmora
