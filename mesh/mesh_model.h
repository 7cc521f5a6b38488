// A loaded model: the meshes of one file, in file order, owned by the model.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mesh/mesh_object.h"

namespace velmora {

struct meshModel {
    bool curvaturesComputed = false;
    // The file the model was loaded from; empty until a load succeeds.
    std::string sourcePath;
    std::vector<std::unique_ptr<meshObject>> meshObjects;
};

}  // namespace velmora
