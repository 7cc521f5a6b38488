/*
 * Turns each mesh's vertex normals into a line overlay, built once and kept in the scene until
 * vertexNormalsBuilt is cleared.
 */
#include "render/vertex_normal_overlays.h"

#include "mesh/face_geometry.h"
#include "mesh/vertex_geometry.h"

namespace velmora {

using base_math::basevector;

bool buildVertexNormalOverlays(meshDrawState& view) {
    if (view.model == nullptr)
        return false;
    meshScene& scene = *view.scene;
    if (scene.vertexNormalsBuilt)
        return true;
    // Drops the lines of an earlier build, since the loop below only appends.
    scene.vertexNormals.clear();
    for (const auto& mesh : view.model->meshObjects) {
        // Without faces there is no normal or direction to show, and no overlay to draw.
        if (mesh->faces.empty())
            continue;
        const float len = static_cast<float>(mesh->meanEdgeLength) * 0.5f;
        // The vertex normals are weighted from the faces, so the faces' normals and geometry are
        // brought up to date first.
        for (const auto& [id, face] : mesh->faces)
            computeFaceNormal(*face);
        computeFaceGeometry(*mesh);
        computeVertexNormals(*mesh);
        auto overlay = std::make_unique<lineOverlay>();
        overlay->reserveSegments(mesh->vertices.size());
        for (const auto& [id, vertex] : mesh->vertices) {
            basevector<float, 3> start;
            basevector<float, 3> end;
            // These vectors count their components from 1.
            for (std::size_t i = 1; i <= 3; ++i) {
                start[i] = static_cast<float>(vertex->position[i]);
                end[i] = start[i] + static_cast<float>(vertex->normal[i]) * len;
            }
            overlay->addSegment(start, end);
        }
        overlay->createPrim();
        overlay->prim->color = basevector<float, 3>(1.f, 0.f, 0.f);
        scene.vertexNormals.push_back(std::move(overlay));
    }
    // Set even when no mesh had faces, so an empty list also counts as built.
    scene.vertexNormalsBuilt = true;
    return true;
}

}  // namespace velmora
