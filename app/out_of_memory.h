// What the viewer does when memory runs out while it builds part of its picture (the shaded
// primitives, a line overlay, a colour map, the curvatures): what was half built is dropped,
// so that every later frame draws only what is complete, and the viewer runs on.
#pragma once

#include "view/mesh_view_state.h"

namespace velmora {

// Line lists not marked built are emptied and their flags turned off. With `curvatures` the
// curvature pass was running: the model's curvatures count as not computed and every flag
// goes off. With `maps` a colour map was being made: every colour map goes off (the
// primitives' colours are then not drawn). Primitives that do not cover the model are built
// again; false when even that runs out of memory (none are left, the model cannot be drawn).
bool dropUnfinishedBuilds(meshViewState& view, bool curvatures, bool maps);

}  // namespace velmora
