// Loading the model a velmora-cli command names, with the checks a user needs to hear
// about: an unknown extension, a missing, unreadable, directory or special path, a header
// that cannot be read, memory running out, a file that holds no mesh and, for the commands
// that need them, no face.
#pragma once

#include <memory>
#include <string>

#include "io/load_report.h"
#include "mesh/mesh_model.h"

namespace velmora {

struct openedModel {
    std::unique_ptr<velmora::meshModel> model;  // null when the file could not be read at all
    velmora::loadReport report;
    // One line naming the file and the reason; empty on success. A model without meshes
    // (or without faces) is returned with an error as well, so that its report can still
    // be shown.
    std::string error;
};

// `weld` merges vertices at the same position (for every format; STL always is).
openedModel openModel(const std::string& path, bool needFaces = true, bool weld = false);

}  // namespace velmora
