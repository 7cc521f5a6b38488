// The frame of the mesh view, without the buffer swap.
//
// drawFrame: main viewport, clear to 0.25 grey (colour and depth); then, once the scene is
// set up, the mesh pass (drawScene) with the camera's view-projection and the trackball
// matrix, and the axes pass with the same matrix. The depth buffer is shared by both passes.
//
// drawScene: shaded meshes (vertex colours while a colour map is on), then by flag the black
// wireframe pulled forward by polygon offset, face normals, vertex normals and principal
// directions, all turned by Q; then the legend lines with the previous program current again
// (render/legend_lines.h: source path, directions, class-map legend, wrapped to the view's
// width) and the colour bar while a continuous map is on.
//
// drawFrame sets every piece of GL state the passes depend on (depth test with GL_LEQUAL, fill
// mode, no offset, blending, culling or scissor) before it clears, so a frame's pixels depend
// only on the view, not on what was drawn before in the context; drawScene ends its overlay
// passes with fill mode and no offset again.
#pragma once

#include "math/basematrix.h"
#include "render/gl_program.h"
#include "render/mesh_draw_state.h"

namespace velmora {

void drawScene(meshDrawState& view, const base_math::basematrix<float, 4, 4>& V,
               const base_math::basematrix<float, 4, 4>& Q, gl_program& program);
void drawFrame(meshDrawState& view);

}  // namespace velmora
