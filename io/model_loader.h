// Loading a model by the file name's extension: "obj" goes to the OBJ reader, "nurbs" to
// the .nurbs reader whose surfaces are tessellated into one mesh each (both compared
// case-sensitively), and "ply", "stl" and "off" in any letter case to their readers. The
// model is centred on the origin either way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/load_report.h"
#include "mesh/mesh_model.h"
#include "mesh/mesh_object.h"

namespace velmora {

struct loadOptions {
    // Merge vertices at the same position after reading (see weldModel); STL files are
    // welded by their reader in any case.
    bool weld = false;
};

// Null for any other extension. Otherwise a model, with no meshes and an empty sourcePath
// when the file cannot be opened or its header cannot be read (the report's formatError
// then says why), when memory runs out while reading (the report says so) or, for .nurbs,
// when it yields no mesh; sourcePath is set only after a successful load.
std::unique_ptr<meshModel> loadModel(const std::string& path);
std::unique_ptr<meshModel> loadModel(const std::string& path, loadReport* report);
std::unique_ptr<meshModel> loadModel(const std::string& path, loadReport* report,
                                     const velmora::loadOptions& options);

// One mesh per surface that can be tessellated, in file order: vertex ids 0..255, the
// tessellation's triangles, then shifted by four times the surface's location (its
// matrix_world, rotation and scale are not applied). A file that cannot be opened gives
// an empty list.
std::vector<std::unique_ptr<meshObject>> buildNurbsMeshes(const std::string& path);
std::vector<std::unique_ptr<meshObject>> buildNurbsMeshes(const std::string& path,
                                                          loadReport* report);

}  // namespace velmora
