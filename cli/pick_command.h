// velmora-cli pick: the vertex under one pixel of the picture `render` would draw with the
// same view options (flip, fit, rotation, zoom, size), found by a ray through that pixel's centre
// with the render's camera and trackball (view/vertex_picking.h). No picture is drawn and no
// GL is needed.
//
// Prints a header and one CSV row: the curvature CSV's columns (curvature_command.h), then
// kmax,kmin,shape_index,curvedness. When the ray meets no face: "no vertex under X,Y" on
// `err` and status 1.
#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

#include "cli/render_command.h"
#include "mesh/fitted_model.h"
#include "mesh/mesh_model.h"

struct pickOptions {
    renderOptions view;  // paths[0], flip, weld, fit, rotation, zoom, size
    int x = 0;
    int y = 0;
};

// The vertex under pixel (x, y) of `model` (already loaded, inside the picture) with the view
// options' flip, scale, fit, rotation, zoom and size, or null; `mesh` gets its mesh's index.
// Flips the model and computes its curvatures as the command does; `fits` (if given) receives
// what each mesh's fit used.
const velmora::meshVertex* pickVertexOf(velmora::meshModel& model, const renderOptions& view, int x,
                                        int y, std::size_t& mesh,
                                        std::vector<velmora::fittedMeshReport>* fits = nullptr);

int runPick(const pickOptions& options, std::ostream& out, std::ostream& err);
