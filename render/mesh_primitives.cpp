#include "render/mesh_primitives.h"

#include "mesh/face_geometry.h"
#include "render/fill_prim_data.h"

void buildMeshPrimitives(meshViewState& view) {
    meshScene& scene = *view.scene;
    scene.meshes.clear();
    if (view.model == nullptr || !view.sceneReady)
        return;
    for (const auto& mesh : view.model->meshObjects) {
        computeFaceGeometry(*mesh);
        gl_prim_data data;
        fillPrimData(*mesh, data);
        auto prim = std::make_unique<base_opengl::gl_prim>();
        prim->upload(data, GL_FILL);
        scene.meshes.push_back(std::move(prim));
    }
}
