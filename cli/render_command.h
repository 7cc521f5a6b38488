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

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "color/scalar_map.h"
#include "mesh/curvature_scale.h"

#include "view/mesh_view_state.h"
#include "view/view_commands.h"

struct renderOptions {
    std::vector<std::string> paths;
    std::string png;  // may hold "{stem}"; "-" is standard output
    bool flip = false;
    // Merge vertices at the same position while loading.
    bool weld = false;
    bool curvatures = false;
    int mapKind = 0;  // 0 none, 1 Gauss, 2 Mean, 3 k1/k2
    // The continuous map of one quantity (implies Mesh Curvatures), applied after the view
    // commands, with or without its colour bar.
    std::optional<velmora::scalarMapSettings> scalar;
    bool colorBar = false;
    // The scale of the curvatures (implies Mesh Curvatures when fitted): maps, directions and
    // picking follow it; the shading keeps the mesh's normals.
    velmora::curvatureScale scale;
    bool wireframe = false;
    bool faceNormals = false;
    bool vertexNormals = false;
    bool directions = false;
    std::array<float, 3> rotationDegrees{0.f, 0.f, 0.f};
    float zoom = 1.f;
    // Fit Model before the rotations and the zoom (the viewer's key F, or velmora --fit).
    bool fit = false;
    int width = 800;
    int height = 600;
};

// The view commands `options` ask for, in the order above.
std::vector<viewCommand> viewCommandsFor(const renderOptions& options);
// Rotation and zoom of `options` on the view's trackball and main camera.
void applyRotationAndZoom(meshViewState& view, const renderOptions& options);

// Returns the process exit status: 0 when every file was rendered, else 1.
int runRender(const renderOptions& options, std::ostream& err);
