// What the mesh view's commands do to its state, shared by the viewer's menu handler and
// velmora-cli render so that both draw the same frame after the same commands.
//
// showModel is Load model once the loader has returned: `model` (not owned, may be null)
// becomes the shown model; with a model the camera goes back to eye (0, 0, 50), target the
// origin, up +y, and the trackball to no rotation; without one every line list is dropped.
// Either way the seven display flags go off (and the continuous map and the pick with them),
// the pick index is dropped, the line lists are marked unbuilt and the shaded primitives are
// rebuilt.
//
// runViewCommand does one menu command; before the scene is set up or without a model it
// does nothing.
//   flipMesh            reverses every face, forgets the curvatures, turns every flag off,
//                       marks the line lists unbuilt and rebuilds the shaded primitives;
//   meshCurvatures      computes the curvatures, turns every flag off, marks the line lists
//                       unbuilt;
//   viewMesh            toggles the wireframe;
//   faceNormals         builds the face normals (once) and toggles them;
//   vertexNormals       toggles the vertex normals when they can be built;
//   principalCurvatures toggles the principal directions when they can be built (they need
//                       the curvatures);
//   gaussMap, meanMap, k1k2Map   toggle that colour map (see color_map.h).
#pragma once

#include "mesh/mesh_model.h"
#include "view/mesh_view_state.h"

enum class viewCommand {
    flipMesh,
    meshCurvatures,
    viewMesh,
    faceNormals,
    vertexNormals,
    principalCurvatures,
    gaussMap,
    meanMap,
    k1k2Map
};

void showModel(meshViewState& view, velmora::meshModel* model);
void runViewCommand(meshViewState& view, viewCommand command);
