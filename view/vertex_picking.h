// Picking a vertex in the mesh view: the ray from the eye through a view pixel (origin at
// the top-left, as the mouse and `velmora-cli pick --at` count) with the camera and
// trackball the frame is drawn with, then the vertex the ray picks (mesh/ray_pick.h).
#pragma once

#include "mesh/ray_pick.h"
#include "render/mesh_draw_state.h"

namespace velmora {

// Makes view.pickIndex for the shown model unless it has one (a pass over every face: the
// viewer makes it with the curvatures, so that the first pick is as quick as the others).
void ensurePickIndex(meshDrawState& view);

// Without a model nothing is hit. view.picked becomes the hit vertex, or nothing when the
// ray misses every face (a click on the background clears the pick).
velmora::rayPick pickVertexAt(meshDrawState& view, int x, int y);

// The picked vertex's record, or null when nothing is picked or it is gone.
const velmora::meshVertex* pickedVertexRecord(const meshDrawState& view);

}  // namespace velmora
