// Loading the model a velmora-cli command names, with the checks a user needs to hear
// about: an unknown extension, a missing, unreadable or directory path, and a file that
// holds no mesh.
#pragma once

#include <memory>
#include <string>

#include "io/load_report.h"
#include "mesh/mesh_model.h"

struct openedModel {
    std::unique_ptr<velmora::meshModel> model;  // null when `error` is set
    velmora::loadReport report;
    // One line naming the file and the reason; empty on success. A model without meshes
    // is returned with an error as well, so that its report can still be shown.
    std::string error;
};

openedModel openModel(const std::string& path);
