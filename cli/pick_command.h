// velmora-cli pick: the vertex under one pixel of the picture `render` would draw with the
// same view options (flip, fit, rotation, zoom, size), found by a ray through that pixel's centre
// with the render's camera and trackball (camera/picture_pick.h). No picture is drawn and no
// GL is linked, so a build without the GUI has it too.
//
// Prints a header and one CSV row: the curvature CSV's columns (export/curvature_csv.h), then
// kmax,kmin,shape_index,curvedness. When the ray meets no face: "no vertex under X,Y" on
// `err` and status 1.
#pragma once

#include <ostream>
#include <string>

#include "camera/picture_pick.h"

namespace velmora {

struct pickOptions {
    std::string path;
    // Merge vertices at the same position while loading.
    bool weld = false;
    pickView view;  // flip, scale, fit, rotation, zoom, size
    int x = 0;
    int y = 0;
};

int runPick(const pickOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velmora
