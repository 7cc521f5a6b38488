/*
 * Applies menu commands, model changes and camera resets to a mesh view, and saves and restores
 * its settings around a reload. Most display commands are toggles, so their effect depends on the
 * flags they find. For a reload the order is keepViewSettings, showModel, which clears the flags,
 * and then restoreViewSettings, which replays the commands for what was on. Line lists are built
 * lazily: changes to the model only mark them unbuilt, and the next command that shows them builds
 * them.
 */
#include "view/view_commands.h"

#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "render/color_map.h"
#include "render/direction_overlays.h"
#include "render/face_normal_overlays.h"
#include "render/mesh_primitives.h"
#include "render/scalar_color_map.h"
#include "render/vertex_normal_overlays.h"
#include "view/curvature_scale_view.h"
#include "view/view_fit.h"

namespace velmora {

using base_math::basevector;

namespace {

// Needed whenever the faces or records change; with a flag left true, the old lines could be shown
// for the new data.
void markLineListsUnbuilt(meshScene& scene) {
    scene.faceNormalsBuilt = scene.vertexNormalsBuilt = scene.directionsBuilt = false;
}

}  // namespace

void showModel(meshViewState& view, meshModel* model) {
    meshScene& scene = *view.scene;
    view.model = model;
    view.pickIndex.reset();
    forgetCurvatureScale(view);
    if (model != nullptr) {
        gl_camera& camera = *scene.camera;
        // The camera is written field by field, here and in resetView and restoreViewSettings, so
        // that its other members, such as the viewport size, keep their present values.
        camera.eye = basevector<float, 3>(0.f, 0.f, 50.f);
        camera.target = basevector<float, 3>(0.f, 0.f, 0.f);
        camera.up = basevector<float, 3>(0.f, 1.f, 0.f);
        camera.z_near = gl_camera().z_near;
        camera.z_far = gl_camera().z_far;
        if (scene.light)
            scene.light->position = defaultLightPosition();
        scene.trackball->orientation = base_math::quaternion<float>();
    } else {
        // Nothing of the destroyed model stays on screen.
        scene.faceNormals.clear();
        scene.vertexNormals.clear();
    }
    // The direction lines come from curvature records of the previous model, so they are dropped
    // whether or not a new model is given.
    scene.k1Directions.clear();
    scene.k2Directions.clear();
    view.clearViewFlags();
    markLineListsUnbuilt(scene);
    buildMeshPrimitives(view);
}

// The empty result for the scalar mode lets restoreViewSettings skip the toggle and restore that
// map by its own path.
std::optional<viewCommand> classMapCommand(colorMode map) {
    switch (map) {
        case colorMode::gauss:
            return viewCommand::gaussMap;
        case colorMode::mean:
            return viewCommand::meanMap;
        case colorMode::k1k2:
            return viewCommand::k1k2Map;
        default:
            return std::nullopt;
    }
}

void runViewCommand(meshViewState& view, viewCommand command) {
    if (!view.sceneReady || view.model == nullptr)
        return;
    meshModel& model = *view.model;
    switch (command) {
        case viewCommand::flipMesh:
            flipModel(model);
            forgetCurvatureScale(view);
            view.clearViewFlags();
            markLineListsUnbuilt(*view.scene);
            buildMeshPrimitives(view);
            break;
        case viewCommand::meshCurvatures:
            // The curvatures are computed while the arguments are evaluated, so the records are
            // ready before showCurvatureScale stores the reports. The scale passed is the view's
            // own chosenScale, which makes the assignment inside a harmless self-assignment.
            showCurvatureScale(view, view.chosenScale,
                               computeCurvaturesAtScale(model, view.chosenScale));
            finishMeshCurvatures(view);
            break;
        case viewCommand::viewMesh:
            view.showMesh = !view.showMesh;
            break;
        case viewCommand::faceNormals:
            buildFaceNormalOverlays(view);
            view.showFaceNormals = !view.showFaceNormals;
            break;
        case viewCommand::vertexNormals:
            // The flag flips only when the build succeeds, so a failed build leaves the display as
            // it was; the principal directions follow the same rule.
            if (buildVertexNormalOverlays(view))
                view.showVertexNormals = !view.showVertexNormals;
            break;
        case viewCommand::principalCurvatures:
            if (buildDirectionOverlays(view))
                view.showPrincipalDirections = !view.showPrincipalDirections;
            break;
        case viewCommand::gaussMap:
            toggleColorMap(view, colorMode::gauss);
            break;
        case viewCommand::meanMap:
            toggleColorMap(view, colorMode::mean);
            break;
        case viewCommand::k1k2Map:
            toggleColorMap(view, colorMode::k1k2);
            break;
    }
}

bool fitModelView(meshViewState& view) {
    if (!view.sceneReady || view.model == nullptr)
        return false;
    const double radius = modelRadius(*view.model);
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(radius > 0.0))
        return false;
    fitView(*view.scene->camera, view.scene->light.get(), radius);
    return true;
}

// Without a ready scene or a model, coverage is left unwritten and nothing is fitted, but the
// camera is still recorded, so view.scene and its camera must exist on every call.
bool frameLoadedModel(meshViewState& view, bool force, double* coverage) {
    bool fitted = false;
    if (view.sceneReady && view.model != nullptr) {
        // One pass over the vertices serves the test and the fit.
        const double radius = modelRadius(*view.model);
        const double covered = viewCoverage(*view.scene->camera, radius);
        if (coverage != nullptr)
            *coverage = covered;
        if ((force || needsFitOnLoad(covered)) && radius > 0.0) {
            fitView(*view.scene->camera, view.scene->light.get(), radius);
            fitted = true;
        }
    }
    // Saved after the possible fit, so Reset View returns to the framed camera and not to the
    // default one.
    view.loadCamera = *view.scene->camera;
    if (view.scene->light)
        view.loadLight = view.scene->light->position;
    return fitted;
}

void resetView(meshViewState& view) {
    gl_camera& camera = *view.scene->camera;
    camera.eye = view.loadCamera.eye;
    camera.target = view.loadCamera.target;
    camera.up = view.loadCamera.up;
    camera.z_near = view.loadCamera.z_near;
    camera.z_far = view.loadCamera.z_far;
    if (view.scene->light)
        view.scene->light->position = view.loadLight;
    view.scene->trackball->orientation = base_math::quaternion<float>();
}

// Call this after the records are filled. It also gives restoreViewSettings the cleared flags its
// toggles start from.
void finishMeshCurvatures(meshViewState& view) {
    view.clearViewFlags();
    markLineListsUnbuilt(*view.scene);
}

// Take this before showModel, which clears the flags and the map that are read here. Without a
// light the default position is stored.
viewSettings keepViewSettings(const meshViewState& view) {
    viewSettings kept;
    const meshScene& scene = *view.scene;
    kept.camera = *scene.camera;
    kept.orientation = scene.trackball->orientation;
    kept.light = scene.light ? scene.light->position : defaultLightPosition();
    kept.loadCamera = view.loadCamera;
    kept.loadLight = view.loadLight;
    kept.curvatures = view.model != nullptr && view.model->curvaturesComputed;
    kept.showMesh = view.showMesh;
    kept.showFaceNormals = view.showFaceNormals;
    kept.showVertexNormals = view.showVertexNormals;
    kept.showPrincipalDirections = view.showPrincipalDirections;
    kept.colors = view.colors;
    kept.scalar = view.scalarMap;
    return kept;
}

void restoreViewSettings(meshViewState& view, const viewSettings& kept,
                         const std::function<void(meshModel&)>& compute) {
    meshScene& scene = *view.scene;
    gl_camera& camera = *scene.camera;
    camera.eye = kept.camera.eye;
    camera.target = kept.camera.target;
    camera.up = kept.camera.up;
    camera.z_near = kept.camera.z_near;
    camera.z_far = kept.camera.z_far;
    scene.trackball->orientation = kept.orientation;
    if (scene.light)
        scene.light->position = kept.light;
    view.loadCamera = kept.loadCamera;
    view.loadLight = kept.loadLight;
    // Camera, trackball and light are already back at this point, so they are restored even when
    // the load gave no model.
    if (view.model == nullptr || !view.sceneReady)
        return;
    // A map or direction lines need curvatures even if the computed mark was not set. Both steps
    // must precede the commands below, because finishMeshCurvatures would switch off again
    // whatever they had turned on.
    if (kept.curvatures || kept.colors != colorMode::none || kept.showPrincipalDirections) {
        compute(*view.model);
        finishMeshCurvatures(view);
    }
    if (const auto command = classMapCommand(kept.colors))
        runViewCommand(view, *command);
    if (kept.colors == colorMode::scalar) {
        // The settings go in after the flags were cleared, since clearing turns the continuous map
        // off, and before applyScalarMap, which works from the view.
        view.scalarMap = kept.scalar;
        applyScalarMap(view);
    }
    // These commands toggle, so each flag must be off on entry, as showModel or
    // finishMeshCurvatures leaves it; a flag already on would be turned off here.
    if (kept.showMesh)
        runViewCommand(view, viewCommand::viewMesh);
    if (kept.showFaceNormals)
        runViewCommand(view, viewCommand::faceNormals);
    if (kept.showVertexNormals)
        runViewCommand(view, viewCommand::vertexNormals);
    if (kept.showPrincipalDirections)
        runViewCommand(view, viewCommand::principalCurvatures);
}

}  // namespace velmora
