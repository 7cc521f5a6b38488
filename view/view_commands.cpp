#include "view/view_commands.h"

#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "render/color_map.h"
#include "render/direction_overlays.h"
#include "render/face_normal_overlays.h"
#include "render/mesh_primitives.h"
#include "render/vertex_normal_overlays.h"

using namespace velmora;

using base_math::basevector;

namespace {

void markLineListsUnbuilt(meshScene& scene) {
    scene.faceNormalsBuilt = scene.vertexNormalsBuilt = scene.directionsBuilt = false;
}

}  // namespace

void showModel(meshViewState& view, meshModel* model) {
    meshScene& scene = *view.scene;
    view.model = model;
    view.pickIndex.reset();
    if (model != nullptr) {
        gl_camera& camera = *scene.camera;
        camera.eye = basevector<float, 3>(0.f, 0.f, 50.f);
        camera.target = basevector<float, 3>(0.f, 0.f, 0.f);
        camera.up = basevector<float, 3>(0.f, 1.f, 0.f);
        scene.trackball->orientation = base_math::quaternion<float>();
    } else {
        // Nothing of the destroyed model stays on screen.
        scene.faceNormals.clear();
        scene.vertexNormals.clear();
    }
    scene.k1Directions.clear();
    scene.k2Directions.clear();
    view.clearViewFlags();
    markLineListsUnbuilt(scene);
    buildMeshPrimitives(view);
}

void runViewCommand(meshViewState& view, viewCommand command) {
    if (!view.sceneReady || view.model == nullptr)
        return;
    meshModel& model = *view.model;
    switch (command) {
        case viewCommand::flipMesh:
            for (const auto& mesh : model.meshObjects)
                flipFaces(*mesh);
            model.curvaturesComputed = false;
            view.clearViewFlags();
            markLineListsUnbuilt(*view.scene);
            buildMeshPrimitives(view);
            break;
        case viewCommand::meshCurvatures:
            computeModelCurvatures(model);
            view.clearViewFlags();
            markLineListsUnbuilt(*view.scene);
            break;
        case viewCommand::viewMesh:
            view.showMesh = !view.showMesh;
            break;
        case viewCommand::faceNormals:
            buildFaceNormalOverlays(view);
            view.showFaceNormals = !view.showFaceNormals;
            break;
        case viewCommand::vertexNormals:
            if (buildVertexNormalOverlays(view))
                view.showVertexNormals = !view.showVertexNormals;
            break;
        case viewCommand::principalCurvatures:
            if (buildDirectionOverlays(view))
                view.showPrincipalDirections = !view.showPrincipalDirections;
            break;
        case viewCommand::gaussMap:
            toggleColorMap(view, 1);
            break;
        case viewCommand::meanMap:
            toggleColorMap(view, 2);
            break;
        case viewCommand::k1k2Map:
            toggleColorMap(view, 3);
            break;
    }
}
