// The viewer's status line: what the model holds and, after a Ctrl+click, what the picked
// vertex measures, without opening the Analysis panel.
//
// Parts, in the order shown: "N meshes" ("1 mesh"), "N vertices", "N faces" summed over the
// model's meshes; with a pick "vertex ID" (with "of mesh M" when the model has more than one
// mesh) and, once the curvatures are computed, "K", "H", "k1" and "k2" with 4 significant
// digits (the fitted family when there are fits, as the records hold). No model, no parts:
// the legend's line says so already. The overlay lays the parts out so that they wrap between
// parts, never inside one.
#pragma once

#include <string>
#include <vector>

#include "view/mesh_view_state.h"

namespace velmora {

std::vector<std::string> statusLineParts(const meshViewState& view);

}  // namespace velmora
