// The vertex under one pixel of a picture, found without drawing it: the view is set up as
// pictureRenderer sets it up (picture_renderer.h) and a ray goes through the pixel's centre
// with its camera and trackball (view/vertex_picking.h). No GL is needed.
#pragma once

#include <cstddef>
#include <vector>

#include "mesh/fitted_model.h"
#include "mesh/mesh_model.h"
#include "picture/render_options.h"

// The vertex under pixel (x, y) of `model` (already loaded, inside the picture) with the view
// options' flip, scale, fit, rotation, zoom and size, or null; `mesh` gets its mesh's index.
// Flips the model and computes its curvatures as the command does; `fits` (if given) receives
// what each mesh's fit used.
const velmora::meshVertex* pickVertexOf(velmora::meshModel& model, const renderOptions& view, int x,
                                        int y, std::size_t& mesh,
                                        std::vector<velmora::fittedMeshReport>* fits = nullptr);
