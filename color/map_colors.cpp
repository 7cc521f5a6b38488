/*
 * Derives each vertex's colour class from curvatures already stored on it, and turns a map's name
 * into the number that selects the rule; names must match exactly, case included.
 */
#include "color/map_colors.h"

#include "color/color_classes.h"

using namespace velmora;

void assignColorClasses(meshModel& model, int mapKind) {
    // With an unknown kind, such as the 0 from mapKindFromName, the loop runs but every colorClass
    // keeps its old value.
    for (const auto& mesh : model.meshObjects)
        for (const auto& [id, v] : mesh->vertices) {
            if (mapKind == 1)
                v->colorClass = gaussColorClass(v->gaussCurvature, v->gaussSign);
            else if (mapKind == 2)
                v->colorClass = meanColorClass(v->meanCurvature);
            else if (mapKind == 3)
                v->colorClass = k1k2ColorClass(v->k1, v->k2);
        }
}

int mapKindFromName(const std::string& name) {
    if (name == "gauss")
        return 1;
    if (name == "mean")
        return 2;
    if (name == "k1k2")
        return 3;
    return 0;
}
