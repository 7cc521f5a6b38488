// Replaces the scene's shaded primitives: one flat-shaded GL_TRIANGLES primitive per mesh of
// the shown model, in model order, with vertex colours when that mesh's curvatures are
// computed (used only while a colour map is on). Face geometry is recomputed first. An empty
// mesh gets a primitive that draws nothing. Without a model, or before the scene is set up
// (no GL program yet, so nothing may be uploaded), the list is left empty.
#pragma once

#include "render/mesh_view_state.h"

void buildMeshPrimitives(meshViewState& view);
