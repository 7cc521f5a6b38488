/*
 * Turns the model's faces into line overlays that drawScene shows while showFaceNormals is set.
 * Building also refreshes the centroids and normals stored in the model, and a rebuild happens
 * only after faceNormalsBuilt has been cleared.
 */
#include "render/face_normal_overlays.h"

#include "mesh/face_geometry.h"

namespace velmora {

using base_math::basevector;

bool buildFaceNormalOverlays(meshDrawState& view) {
    if (view.model == nullptr)
        return false;
    meshScene& scene = *view.scene;
    if (scene.faceNormalsBuilt)
        return true;
    scene.faceNormals.clear();
    for (const auto& mesh : view.model->meshObjects) {
        // Without faces there is no normal or direction to show, and no overlay to draw.
        if (mesh->faces.empty())
            continue;
        const float len = static_cast<float>(mesh->meanEdgeLength) * 0.5f;
        computeFaceGeometry(*mesh);
        auto overlay = std::make_unique<lineOverlay>();
        overlay->reserveSegments(mesh->faces.size());
        for (const auto& [id, face] : mesh->faces) {
            basevector<float, 3> start;
            basevector<float, 3> end;
            for (std::size_t i = 1; i <= 3; ++i) {
                start[i] = static_cast<float>(face->centroid[i]);
                // With a mean edge length of 3, len is 1.5, so a centroid at z = 2 with normal (0,
                // 0, 1) ends its line at z = 3.5.
                end[i] = start[i] + static_cast<float>(face->normal[i]) * len;
            }
            overlay->addSegment(start, end);
        }
        overlay->createPrim();
        overlay->prim->color = basevector<float, 3>(0.f, 0.f, 1.f);
        scene.faceNormals.push_back(std::move(overlay));
    }
    // Set even when no mesh had faces, so an empty result is not built again.
    scene.faceNormalsBuilt = true;
    return true;
}

}  // namespace velmora
