/*
 * Switching on first stores each vertex's class in the model, then sets the mode, then recolours
 * the primitives, so the recolouring finds both already in place.
 */
#include "render/color_map.h"

#include "render/mesh_primitives.h"

namespace velmora {

using velmora::colorMode;

bool toggleColorMap(meshDrawState& view, colorMode map) {
    if (!velmora::isClassMap(map))
        return true;
    if (view.colors == map) {
        view.colors = colorMode::none;
        return true;
    }
    if (view.model == nullptr || !view.model->curvaturesComputed)
        return true;
    velmora::assignColorClasses(*view.model, map);
    view.colors = map;
    recolorMeshPrimitives(view);
    return true;
}

}  // namespace velmora
