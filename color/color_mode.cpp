/*
 * Maps the names of the class maps to colour modes and stores the class of each vertex for the
 * chosen mode.
 */
#include "color/color_mode.h"

#include "color/color_classes.h"

namespace velmora {

namespace {

// In the order of the View menu.
constexpr colorMode kClassMaps[] = {colorMode::gauss, colorMode::mean, colorMode::k1k2};

}  // namespace

bool isClassMap(colorMode mode) {
    return mode == colorMode::gauss || mode == colorMode::mean || mode == colorMode::k1k2;
}

const std::vector<std::string>& classMapNames() {
    // Must keep the order of kClassMaps, because classMapNamed uses the position of a name as
    // index into that array: "mean" is 1 in both.
    static const std::vector<std::string> names = {"gauss", "mean", "k1k2"};
    return names;
}

std::optional<colorMode> classMapNamed(std::string_view name) {
    const auto& names = classMapNames();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == name)
            return kClassMaps[k];
    return std::nullopt;
}

// Reads the curvatures stored in the vertices, so they must be computed first. Any other mode
// returns at once and leaves the old classes in place.
void assignColorClasses(meshModel& model, colorMode mode) {
    if (!isClassMap(mode))
        return;
    for (const auto& mesh : model.meshObjects)
        for (const auto& [id, v] : mesh->vertices) {
            if (mode == colorMode::gauss)
                v->colorClass = gaussColorClass(v->gaussCurvature, v->gaussSign);
            else if (mode == colorMode::mean)
                v->colorClass = meanColorClass(v->meanCurvature);
            else
                v->colorClass = k1k2ColorClass(v->k1, v->k2);
        }
}

}  // namespace velmora
