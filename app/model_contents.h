#pragma once

#include <cstddef>

#include "mesh/mesh_model.h"

namespace velmora {

// Whether any mesh of the model has a vertex.
bool hasVertices(const velmora::meshModel& model);

// The number of points of a model whose meshes have vertices but no face at all; 0 for a
// model with any face (or no vertex).
std::size_t pointCloudSize(const velmora::meshModel& model);

}  // namespace velmora
