// The Analysis panel's scale row: the one-ring estimates or a fit at a radius, the radius on a
// logarithmic slider from one mean edge length to 10 % of the bounding-box diagonal (of the
// mesh with most vertices), the radius in model units, edge lengths and percent of the
// diagonal, and "auto" (chooseAutoRadius), whose choice the row then shows.
//
// The row only asks, through view.requestedScale: the viewer computes outside the panel's
// frame. A slider asks once it is let go (or a typed value entered), not while it moves.
#pragma once

#include "view/mesh_view_state.h"

namespace velmora {

void drawCurvatureScaleRow(meshViewState& view);

}  // namespace velmora
