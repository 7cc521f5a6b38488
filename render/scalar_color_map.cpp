/*
 * Turns the continuous map on and off: toggleScalarMap picks the settings, and applyScalarMap
 * computes the mapping from them and recolours.
 */
#include "render/scalar_color_map.h"

#include "render/mesh_primitives.h"

namespace velmora {

bool applyScalarMap(meshDrawState& view) {
    if (view.model == nullptr || !view.model->curvaturesComputed)
        return false;
    view.scalarMapping = velmora::computeScalarMapping(*view.model, view.scalarMap);
    view.colors = velmora::colorMode::scalar;
    // Comes last so that recolouring sees the new mapping and mode.
    recolorMeshPrimitives(view);
    return true;
}

void toggleScalarMap(meshDrawState& view, velmora::vertexQuantity q) {
    if (view.showScalarMap() && view.scalarMap.quantity == q) {
        // Switching off changes the mode alone; settings and primitives are left as they are here.
        view.colors = velmora::colorMode::none;
        return;
    }
    if (view.model == nullptr || !view.model->curvaturesComputed)
        return;
    // Saved first, because the defaults of q replace the whole settings object.
    const bool includeBoundary = view.scalarMap.includeBoundary;
    view.scalarMap = velmora::defaultScalarMapSettings(q);
    view.scalarMap.includeBoundary = includeBoundary;
    applyScalarMap(view);
}

}  // namespace velmora
