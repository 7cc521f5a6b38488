// A loaded model: the meshes of one file, in file order, owned by the model.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mesh/mesh_object.h"

namespace velmora {

struct meshModel {
    bool curvaturesComputed = false;
    // The file the model was loaded from; empty until a load succeeds.
    std::string sourcePath;
    // What centring took away: a vertex's position plus this is where the file put it.
    std::array<double, 3> offset{0.0, 0.0, 0.0};
    std::vector<std::unique_ptr<meshObject>> meshObjects;
};

}  // namespace velmora
