// velmora-cli render: the picture the viewer shows, drawn offscreen into PNG files.
//
// For each FILE in turn, on one offscreen context and one scene (as the viewer loads one
// model after another): Load model, then the asked view commands in the order Flip Mesh,
// Mesh Curvatures (implied by a map, a quantity or the directions), the colour map, View >
// Mesh, face normals, vertex normals, Principal Curvatures, each through the viewer's own
// command (view/view_commands.h); then the continuous map of --scalar; with --fit, Fit Model
// (view/view_fit.h: the zoom then counts from the fitted distance); then the rotations
// (trackball turns about the world x, y and z axes, in degrees, in that order) and the zoom
// (the eye-to-target distance divided by the factor); then one frame at the picture size,
// written as PNG. The frame is drawn on a drawable shaped like the viewer's window (the view
// below the menu strip), so it matches the viewer's pixel for pixel under the same renderer
// (see offscreen_context.h). Output paths are checked before any work and missing folders
// created (batch_files.h). A file that fails is reported on `err` and the rest still run.
// Without any OpenGL the command fails at once with one line.
#pragma once

#include <ostream>

#include "picture/render_options.h"

namespace velmora {

// Returns the process exit status: 0 when every file was rendered, else 1.
int runRender(const renderOptions& options, std::ostream& err);

}  // namespace velmora
