// What the Python objects hold: a Model owns the loaded model and its load report; a Mesh
// shares the Model, so a mesh outlives a dropped Model object.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

#include "io/load_report.h"
#include "mesh/mesh_model.h"

namespace velmora_python {

struct modelHandle {
    std::unique_ptr<velmora::meshModel> model;
    velmora::loadReport report;
    // Built by Model.from_arrays: the model's sourcePath is then only the label its pictures
    // show in place of a file name.
    bool fromArrays = false;
    // Work on the model runs without the GIL; this keeps two Python threads from changing
    // (flip, curvatures) and reading one model at the same time.
    std::mutex mutex;
};

struct meshHandle {
    std::shared_ptr<modelHandle> owner;
    std::size_t index = 0;

    velmora::meshObject& mesh() const { return *owner->model->meshObjects[index]; }
};

}  // namespace velmora_python
