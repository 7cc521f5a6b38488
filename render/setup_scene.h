// One-time scene set-up with the view's GL context current: the axes view's light, generic
// program and glyph; the mesh program and its light; the legend font; depth test (GL_LEQUAL)
// and multisampling on. Each new object replaces (deletes) the one before, except the font,
// which is made once per scene (and so per context) and kept. Then the scene is ready, and
// the primitives of a model shown by then are built.
//
// Needs the GL 2.0 entry points: without them (no context, loader not run) nothing is set up
// and sceneReady stays clear, so frames show only the clear colour.
#pragma once

#include "render/mesh_draw_state.h"

namespace velmora {

void setupScene(meshDrawState& view);

}  // namespace velmora
