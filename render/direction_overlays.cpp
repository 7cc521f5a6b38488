#include "render/direction_overlays.h"

namespace velmora {

using base_math::basevector;

bool buildDirectionOverlays(meshDrawState& view) {
    if (view.model == nullptr || !view.model->curvaturesComputed)
        return false;
    meshScene& scene = *view.scene;
    if (scene.directionsBuilt)
        return true;
    scene.k1Directions.clear();
    scene.k2Directions.clear();
    for (const auto& mesh : view.model->meshObjects) {
        // Without faces there is no normal or direction to show, and no overlay to draw.
        if (mesh->faces.empty())
            continue;
        const double u = mesh->meanEdgeLength * 0.5;
        auto k1 = std::make_unique<lineOverlay>();
        auto k2 = std::make_unique<lineOverlay>();
        k1->reserveSegments(mesh->vertices.size());
        k2->reserveSegments(mesh->vertices.size());
        for (const auto& [id, vertex] : mesh->vertices) {
            const basevector<double, 3>& p = vertex->position;
            basevector<float, 3> start;
            basevector<float, 3> e1;
            basevector<float, 3> e2;
            for (std::size_t i = 1; i <= 3; ++i) {
                start[i] = static_cast<float>(p[i]);
                e1[i] = static_cast<float>(p[i] + u * vertex->principalDir1[i]);
                e2[i] = static_cast<float>(p[i] + u * vertex->principalDir2[i]);
            }
            k1->addSegment(start, e1);
            k2->addSegment(start, e2);
        }
        k1->createPrim();
        k2->createPrim();
        // Half the line's length clears the faces around the vertex, which a line in the
        // tangent plane meets at its start and may dip under on a saddle; it is small against
        // the distance to any surface in front.
        k1->depthShift = k2->depthShift = static_cast<float>(u * 0.5);
        k1->prim->color = basevector<float, 3>(1.f, 0.f, 0.f);
        k2->prim->color = basevector<float, 3>(0.f, 1.f, 0.f);
        scene.k1Directions.push_back(std::move(k1));
        scene.k2Directions.push_back(std::move(k2));
    }
    scene.directionsBuilt = true;
    return true;
}

}  // namespace velmora
