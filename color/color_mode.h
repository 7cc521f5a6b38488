// How the model's vertices are coloured: by the shading alone, by one of the three class maps
// of curvature, or by the continuous map of one vertex quantity. One value, so two maps can
// never be on at once. The class maps keep the numbers of the View menu's map kinds (1 Gauss,
// 2 Mean, 3 k1/k2).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color/scalar_map.h"
#include "mesh/mesh_model.h"

namespace velmora {

enum class colorMode { none = 0, gauss = 1, mean = 2, k1k2 = 3, scalar = 4 };

// The colours an export or a picture asks for: a mode, and the continuous map's settings,
// read only when the mode is `scalar`.
struct colorChoice {
    colorMode mode = colorMode::none;
    scalarMapSettings scalar;
};

// Gauss, Mean or k1/k2.
bool isClassMap(colorMode mode);

// The names of the class maps, as --map and Python's map= take them: "gauss", "mean", "k1k2".
const std::vector<std::string>& classMapNames();
// The class map of one of those names.
std::optional<colorMode> classMapNamed(std::string_view name);

// Every vertex of every mesh of `model` gets its class under class map `mode` (needs the
// curvatures); any other mode changes nothing.
void assignColorClasses(meshModel& model, colorMode mode);

}  // namespace velmora
