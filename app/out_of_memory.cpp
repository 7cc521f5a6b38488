/*
 * Brings a view back to a drawable state after a build ran out of memory. dropUnfinishedBuilds
 * first clears the curvatures, colour map and unfinished line lists, then lets primitivesWhole
 * decide whether the mesh primitives must be rebuilt.
 */
#include "app/out_of_memory.h"

#include <new>

#include "render/mesh_primitives.h"
#include "view/view_commands.h"

namespace velmora {

namespace {

// One primitive per mesh, each still holding its own data: a recolouring that stopped half way
// leaves primitives whose data went to a replacement that was never made.
bool primitivesWhole(const meshScene& scene, const velmora::meshModel& model) {
    if (scene.meshes.size() != model.meshObjects.size())
        return false;
    // Data moved out of a primitive of 300 positions leaves size 0 against a count of 300, which
    // fails; a null primitive passes.
    for (const auto& prim : scene.meshes)
        if (prim && prim->vertex_data.positions.size() != prim->vertex_data.position_count)
            return false;
    return true;
}

}  // namespace

bool dropUnfinishedBuilds(meshViewState& view, bool curvatures, bool maps) {
    meshScene& scene = *view.scene;
    if (curvatures && view.model != nullptr) {
        view.model->curvaturesComputed = false;
        for (const auto& mesh : view.model->meshObjects)
            mesh->curvaturesComputed = false;
        // The model and its meshes are marked first, so this call finds no curvatures counted as
        // computed.
        finishMeshCurvatures(view);
    }
    if (maps)
        view.colors = velmora::colorMode::none;
    if (!scene.faceNormalsBuilt) {
        scene.faceNormals.clear();
        view.showFaceNormals = false;
    }
    if (!scene.vertexNormalsBuilt) {
        scene.vertexNormals.clear();
        view.showVertexNormals = false;
    }
    if (!scene.directionsBuilt) {
        scene.k1Directions.clear();
        scene.k2Directions.clear();
        view.showPrincipalDirections = false;
    }
    if (view.model == nullptr || primitivesWhole(scene, *view.model))
        return true;
    try {
        buildMeshPrimitives(view);
        return true;
    } catch (const std::bad_alloc&) {
        // The rebuild may have stopped part way, so both lists are emptied rather than left
        // showing some of the meshes.
        scene.meshes.clear();
        scene.points.clear();
        return false;
    }
}

}  // namespace velmora
