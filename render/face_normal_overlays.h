// Blue face-normal lines, one overlay per mesh in model order: from each face's centroid
// along its unit normal for half the mesh's mean edge length (the length as stored before
// the face geometry is recomputed). Built at most once per model state: returns true at
// once while faceNormalsBuilt is set, false (lists untouched) without a model.
#pragma once

#include "render/mesh_draw_state.h"

namespace velmora {

bool buildFaceNormalOverlays(meshDrawState& view);

}  // namespace velmora
