#include "render/color_map.h"

#include "render/mesh_primitives.h"

namespace {

// 0 N, 1 Z, 2 P.
int signLetter(double k) {
    if (k < -0.01)
        return 0;
    if (k < 0.01)
        return 1;
    return 2;
}

bool* mapFlag(meshViewState& view, int kind) {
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

int gaussColorClass(double gaussCurvature, int gaussSign) {
    if (gaussCurvature < -0.01)
        return 0;
    return static_cast<double>(gaussSign) >= 0.01 ? 2 : 1;
}

int meanColorClass(double meanCurvature) {
    if (meanCurvature < -0.01)
        return 0;
    if (meanCurvature < 0.01)
        return 1;
    return 2;
}

int k1k2ColorClass(double k1, double k2) {
    static constexpr int table[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
    return table[signLetter(k1)][signLetter(k2)];
}

bool toggleColorMap(meshViewState& view, int kind) {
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
    view.showGaussMap = view.showMeanMap = view.showK1K2Map = false;
    *flag = true;
    recolorMeshPrimitives(view);
    return true;
}
