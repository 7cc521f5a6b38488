// What a picture of velmora-cli render or Python's velmora.render shows: the model
// files, the viewer's commands to run on each (in the order viewCommandsFor gives), the
// rotation, zoom and size of the view.
#pragma once

#include <string>
#include <vector>

#include "camera/picture_pick.h"
#include "color/color_mode.h"
#include "mesh/curvature_scale.h"
#include "view/mesh_view_state.h"
#include "view/view_commands.h"

namespace velmora {

// The view (size, fit, rotation, zoom), flip and curvature scale are those of a pick
// (camera/picture_pick.h): a pick of the same options meets the pixel the picture shows.
struct renderOptions : pickView {
    std::vector<std::string> paths;
    std::string png;  // may hold "{stem}"; "-" is standard output
    // Merge vertices at the same position while loading.
    bool weld = false;
    bool curvatures = false;
    // A class map (run as its view command), or the continuous map of one quantity applied
    // after the view commands, with or without its colour bar. Either implies Mesh Curvatures.
    velmora::colorChoice colors;
    bool colorBar = false;
    bool wireframe = false;
    bool faceNormals = false;
    bool vertexNormals = false;
    bool directions = false;
};

// The view commands `options` ask for, in the order above.
std::vector<viewCommand> viewCommandsFor(const renderOptions& options);
// Rotation and zoom of `options` on the view's trackball and main camera.
void applyRotationAndZoom(meshViewState& view, const renderOptions& options);

}  // namespace velmora
