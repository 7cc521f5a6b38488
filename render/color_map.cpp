#include "render/color_map.h"

#include "render/mesh_primitives.h"

namespace {

bool* mapFlag(meshDrawState& view, int kind) {
    switch (kind) {
        case 1:
            return &view.showGaussMap;
        case 2:
            return &view.showMeanMap;
        case 3:
            return &view.showK1K2Map;
        default:
            return nullptr;
    }
}

}  // namespace

bool toggleColorMap(meshDrawState& view, int kind) {
    bool* flag = mapFlag(view, kind);
    if (flag == nullptr)
        return true;
    if (*flag) {
        *flag = false;
        return true;
    }
    if (view.model == nullptr || !view.model->curvaturesComputed)
        return true;
    for (const auto& mesh : view.model->meshObjects) {
        for (const auto& [id, v] : mesh->vertices) {
            switch (kind) {
                case 1:
                    v->colorClass = gaussColorClass(v->gaussCurvature, v->gaussSign);
                    break;
                case 2:
                    v->colorClass = meanColorClass(v->meanCurvature);
                    break;
                default:
                    v->colorClass = k1k2ColorClass(v->k1, v->k2);
                    break;
            }
        }
    }
    view.showGaussMap = view.showMeanMap = view.showK1K2Map = view.showScalarMap = false;
    *flag = true;
    recolorMeshPrimitives(view);
    return true;
}
