// The analysis panel: a closable, collapsible Dear ImGui window docked at the mesh view's left
// edge, with the
// continuous map's quantity, colour scale and range (typed or dragged, symmetric toggle,
// reset to the robust range), the histogram of the shown quantity with the range marked,
// the boundary and colour-bar toggles, the scale of the curvatures (panels/curvature_scale_row.h)
// and the picked vertex's numbers: when the curvatures are fitted, its one-ring values beside
// the fitted ones.
//
// Docked, it runs from `top` (below the status and notice lines) down to just above the legend
// lines, and is analysisPanelWidth wide: the colour bar and its texts stay clear at its right,
// and the viewer fits the model into the rest of the view (gl_camera::inset_left) while the
// panel is expanded.
//
// Call inside an ImGui frame with the view's context current: a change of the map's
// settings recolours the scene at once. `open` goes false when the user closes the panel;
// nothing is drawn while it is false. `collapsed` follows the panel's title-bar arrow.
#pragma once

#include "view/mesh_view_state.h"

namespace velmora {

// Window pixels the expanded panel takes at the left of a view `viewWidth` wide.
int analysisPanelWidth(int viewWidth);

void drawAnalysisPanel(meshViewState& view, bool& open, bool& collapsed, float top);

}  // namespace velmora
