/*
 * Turns a view pixel into a picked vertex by casting a ray through a face index that is built on
 * demand and kept in the view for later picks.
 */
#include "view/vertex_picking.h"

#include "camera/view_rays.h"

namespace velmora {

void ensurePickIndex(meshDrawState& view) {
    // Models are compared by address only, so a new model at a reused address would look
    // unchanged; showModel's reset of pickIndex covers that case.
    if (view.model != nullptr && (!view.pickIndex || view.pickIndex->model() != view.model))
        view.pickIndex = std::make_shared<const facePickIndex>(*view.model);
}

rayPick pickVertexAt(meshDrawState& view, int x, int y) {
    // Cleared first, so a miss or an absent model leaves no stale pick.
    view.picked = {};
    if (view.model == nullptr)
        return {};
    const viewRay ray =
        modelRayThroughPixel(*view.scene->camera, view.scene->trackball->orientation, x, y);
    ensurePickIndex(view);
    const rayPick pick = view.pickIndex->pick(ray.origin, ray.direction);
    if (pick.hit)
        view.picked = {true, pick.mesh, pick.vertex};
    return pick;
}

const meshVertex* pickedVertexRecord(const meshDrawState& view) {
    if (!view.picked.valid || view.model == nullptr)
        return nullptr;
    return pickedVertexOf(*view.model, view.picked.mesh, view.picked.id);
}

}  // namespace velmora
