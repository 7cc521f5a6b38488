#include "render/mesh_primitives.h"

#include <vector>

#include "mesh/face_geometry.h"
#include "render/fill_prim_data.h"
#include "render/point_primitives.h"

namespace velmora {

void buildMeshPrimitives(meshDrawState& view) {
    meshScene& scene = *view.scene;
    scene.meshes.clear();
    scene.points.clear();
    if (view.model == nullptr || !view.sceneReady)
        return;
    for (const auto& mesh : view.model->meshObjects) {
        // A mesh without faces draws nothing: it gets no primitive and no GL objects, so a
        // file of many empty objects costs neither memory nor frame time.
        if (mesh->faces.empty()) {
            scene.meshes.push_back(nullptr);
            continue;
        }
        computeFaceGeometry(*mesh);
        auto prim = std::make_unique<base_opengl::gl_prim>();
        // Filled in place: upload keeps this as the primitive's own copy without copying.
        fillPrimData(*mesh, prim->vertex_data);
        prim->upload(prim->vertex_data, GL_FILL);
        scene.meshes.push_back(std::move(prim));
    }
    // Only a model that is nothing but vertices shows them.
    if (auto points = buildPointPrimitive(*view.model))
        scene.points.push_back(std::move(points));
}

void recolorMeshPrimitives(meshDrawState& view) {
    meshScene& scene = *view.scene;
    if (view.model == nullptr || !view.sceneReady)
        return;
    const auto& meshes = view.model->meshObjects;
    bool current = scene.meshes.size() == meshes.size();
    for (std::size_t i = 0; current && i < meshes.size(); ++i)
        current = meshes[i]->curvaturesComputed &&
                  (scene.meshes[i]
                       ? scene.meshes[i]->vertex_data.position_count == 9 * meshes[i]->faces.size()
                       : meshes[i]->faces.empty());
    if (!current) {
        buildMeshPrimitives(view);
        if (!view.showScalarMap() || scene.meshes.size() != meshes.size())
            return;
    }
    // Each primitive is replaced by a new one that takes over the old one's positions,
    // normals and indices (they cannot have changed) and gets the new colours. The colours are
    // made first: if memory runs out meanwhile, the old primitive is left whole.
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (!scene.meshes[i])
            continue;
        std::vector<float> colors;
        if (view.showScalarMap())
            fillPrimColors(
                *meshes[i],
                [&](const meshVertex& v) {
                    return vertexMapColor(v, view.scalarMap, view.scalarMapping.range);
                },
                colors);
        else
            fillPrimColors(*meshes[i], colors);
        auto prim = std::make_unique<base_opengl::gl_prim>();
        gl_prim_data& data = prim->vertex_data;
        data = std::move(scene.meshes[i]->vertex_data);
        data.colors = std::move(colors);
        data.color_count = data.colors.size();
        prim->upload(data, GL_FILL);
        scene.meshes[i] = std::move(prim);
    }
}

}  // namespace velmora
