// The analysis panel: a movable, closable Dear ImGui window over the mesh view with the
// continuous map's quantity, colour scale and range (typed or dragged, symmetric toggle,
// reset to the robust range), the histogram of the shown quantity with the range marked,
// the boundary and colour-bar toggles, the scale of the curvatures (panels/curvature_scale_row.h)
// and the picked vertex's numbers: when the curvatures are fitted, its one-ring values beside
// the fitted ones.
//
// Call inside an ImGui frame with the view's context current: a change of the map's
// settings recolours the scene at once. `open` goes false when the user closes the panel;
// nothing is drawn while it is false.
#pragma once

#include "view/mesh_view_state.h"

void drawAnalysisPanel(meshViewState& view, bool& open);
