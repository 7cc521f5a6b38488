// What a picture of velmora-cli render, pick or Python's velmora.render shows: the model
// files, the viewer's commands to run on each (in the order viewCommandsFor gives), the
// rotation, zoom and size of the view.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "color/color_mode.h"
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
    // A class map (run as its view command), or the continuous map of one quantity applied
    // after the view commands, with or without its colour bar. Either implies Mesh Curvatures.
    velmora::colorChoice colors;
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
