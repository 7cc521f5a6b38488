// What the mesh view's commands do to its state, shared by the viewer's menu handler and
// velmora-cli render so that both draw the same frame after the same commands.
//
// showModel is Load model once the loader has returned: `model` (not owned, may be null)
// becomes the shown model; with a model the camera goes back to eye (0, 0, 50), target the
// origin, up +y, and the trackball to no rotation; without one every line list is dropped.
// Near and far planes and the light go back to their written values too (a fit scales them).
// Either way the seven display flags go off (and the continuous map and the pick with them),
// the pick index and the fit reports are dropped (the chosen scale stays), the line lists are
// marked unbuilt and the shaded primitives are rebuilt.
//
// runViewCommand does one menu command; before the scene is set up or without a model it
// does nothing.
//   flipMesh            reverses every face, forgets the curvatures, turns every flag off,
//                       marks the line lists unbuilt and rebuilds the shaded primitives;
//   meshCurvatures      computes the curvatures at the view's chosen scale
//                       (view/curvature_scale_view.h), turns every flag off, marks the line
//                       lists unbuilt;
//   viewMesh            toggles the wireframe;
//   faceNormals         builds the face normals (once) and toggles them;
//   vertexNormals       toggles the vertex normals when they can be built;
//   principalCurvatures toggles the principal directions when they can be built (they need
//                       the curvatures);
//   gaussMap, meanMap, k1k2Map   toggle that colour map (see color_map.h).
#pragma once

#include <functional>
#include <optional>

#include "math/quaternion.h"
#include "mesh/mesh_model.h"
#include "view/mesh_view_state.h"

namespace velmora {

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

// The command that toggles class map `map` (gaussMap, meanMap or k1k2Map); none for other modes.
std::optional<viewCommand> classMapCommand(velmora::colorMode map);

void showModel(meshViewState& view, velmora::meshModel* model);
void runViewCommand(meshViewState& view, viewCommand command);

// Fit Model (view/view_fit.h) on the shown model; nothing without a model or scene. Returns
// whether the view changed.
bool fitModelView(meshViewState& view);
// After a load has shown its model: fits it when the default camera would show it too small or
// too large (or always, with `force`), then keeps the camera and light as Reset View's. Returns
// whether it fitted; `coverage` (if given) gets the part of the view's height the model
// covered at the camera it was shown with (view_fit.h).
bool frameLoadedModel(meshViewState& view, bool force, double* coverage = nullptr);
// Reset View: the camera and light the last load left, the trackball unrotated; the viewport
// keeps its present size.
void resetView(meshViewState& view);

// The second half of meshCurvatures, for a caller that computed the curvatures itself (the
// viewer does so off the GUI thread): every flag off, the line lists marked unbuilt.
void finishMeshCurvatures(meshViewState& view);

// What Reload keeps of a view across loading its file again: camera, trackball, light, Reset
// View's camera, the display flags, the continuous map and whether the curvatures had been
// computed (the scale they were computed at stays in the view).
struct viewSettings {
    gl_camera camera;
    base_math::quaternion<float> orientation;
    base_math::basevector<float, 3> light;
    gl_camera loadCamera;
    base_math::basevector<float, 3> loadLight;
    bool curvatures = false;
    bool showMesh = false;
    bool showFaceNormals = false;
    bool showVertexNormals = false;
    bool showPrincipalDirections = false;
    // The class map or continuous map that was on; the continuous map's settings (range,
    // scale, boundary) with it.
    velmora::colorMode colors = velmora::colorMode::none;
    velmora::scalarMapSettings scalar;
};
viewSettings keepViewSettings(const meshViewState& view);
// On the view of the newly loaded model: the camera and light back, the curvatures computed
// with `compute` when they had been, then each flag that was on turned on by its command, in
// the order velmora-cli render applies them.
void restoreViewSettings(meshViewState& view, const viewSettings& kept,
                         const std::function<void(velmora::meshModel&)>& compute);

}  // namespace velmora
