// Loading a model by the file name's extension, compared case-sensitively: "obj" goes to
// the OBJ reader, "nurbs" to the .nurbs reader whose surfaces are tessellated into one mesh
// each. The model is centred on the origin either way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/load_report.h"
#include "mesh/mesh_model.h"
#include "mesh/mesh_object.h"

namespace velmora {

// Null for any other extension. Otherwise a model, with no meshes and an empty sourcePath
// when the file cannot be opened (or, for .nurbs, yields no mesh); sourcePath is set only
// after a successful load.
std::unique_ptr<meshModel> loadModel(const std::string& path);
std::unique_ptr<meshModel> loadModel(const std::string& path, loadReport* report);

// One mesh per surface that can be tessellated, in file order: vertex ids 0..255, the
// tessellation's triangles, then shifted by four times the surface's location (its
// matrix_world, rotation and scale are not applied). A file that cannot be opened gives
// an empty list.
std::vector<std::unique_ptr<meshObject>> buildNurbsMeshes(const std::string& path);
std::vector<std::unique_ptr<meshObject>> buildNurbsMeshes(const std::string& path,
                                                          loadReport* report);

}  // namespace velmora
