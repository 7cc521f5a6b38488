// Red vertex-normal lines, one overlay per mesh in model order: from each vertex along its
// area-weighted unit normal for half the mesh's mean edge length (as stored before face and
// vertex normals are recomputed). A mesh without half-edges has a NaN mean edge length and
// so lines with NaN ends. Returns true at once while vertexNormalsBuilt is set, false
// (lists untouched) without a model.
#pragma once

#include "render/mesh_draw_state.h"

namespace velmora {

bool buildVertexNormalOverlays(meshDrawState& view);

}  // namespace velmora
