// Switching the continuous colour map of one vertex quantity on, off and to new settings in
// the mesh view (what the colours are: color/scalar_map.h).
#pragma once

#include "render/mesh_draw_state.h"

namespace velmora {

// With the model's curvatures: computes view.scalarMapping from view.scalarMap, turns the
// continuous map on and the three class maps off, and gives the shaded primitives the new
// colours. Also what to call after changing the settings while the map is on. Without a
// model or its curvatures nothing changes and false is returned.
bool applyScalarMap(meshDrawState& view);

// The menu's quantity items: the map of `q` on (with that quantity's default settings, the
// boundary choice kept), or off when it is already on. Without curvatures nothing changes.
void toggleScalarMap(meshDrawState& view, velmora::vertexQuantity q);

}  // namespace velmora
