// velmora-cli pick: the vertex under one pixel of the picture `render` would draw with the
// same view options (flip, fit, rotation, zoom, size), found by a ray through that pixel's centre
// with the render's camera and trackball (view/vertex_picking.h). No picture is drawn and no
// GL is needed.
//
// Prints a header and one CSV row: the curvature CSV's columns (export/curvature_csv.h), then
// kmax,kmin,shape_index,curvedness. When the ray meets no face: "no vertex under X,Y" on
// `err` and status 1.
#pragma once

#include <ostream>

#include "picture/picture_pick.h"
#include "picture/render_options.h"

struct pickOptions {
    renderOptions view;  // paths[0], flip, weld, fit, rotation, zoom, size
    int x = 0;
    int y = 0;
};

int runPick(const pickOptions& options, std::ostream& out, std::ostream& err);
