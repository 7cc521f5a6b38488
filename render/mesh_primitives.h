// Replaces the scene's shaded primitives: one flat-shaded GL_TRIANGLES primitive per mesh of
// the shown model, in model order, with vertex colours when that mesh's curvatures are
// computed (used only while a colour map is on). Face geometry is recomputed first. An empty
// mesh gets a primitive that draws nothing. Without a model, or before the scene is set up
// (no GL program yet, so nothing may be uploaded), the list is left empty.
#pragma once

#include "render/mesh_draw_state.h"

namespace velmora {

void buildMeshPrimitives(meshDrawState& view);

// Rebuilds the shaded primitives after a colour map changed the vertices' colour classes (or,
// while the continuous map is on, its settings or range): positions, normals and indices are
// taken over from the current primitives, only the colours are filled again. The primitives must
// have been built from the model as it is now (every command that changes geometry or faces
// rebuilds them); when their number or size does not match the model, or a mesh has no curvatures,
// everything is built anew instead.
void recolorMeshPrimitives(meshDrawState& view);

}  // namespace velmora
