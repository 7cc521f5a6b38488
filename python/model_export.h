// Model.save_csv and Model.save_ply: velmora-cli curvature's --csv and --ply files, written by
// its writers through its atomic output (a failed write leaves the old file as it was).
#pragma once

#include <pybind11/pybind11.h>

#include "color/color_mode.h"
#include "mesh/curvature_scale.h"
#include "model_handle.h"

namespace velmora_python {

// Curvatures at `scale` (computed first if needed) written to `path` (missing folders made).
// OSError with the CLI's reason when the file cannot be written.
void saveCsv(modelHandle& handle, const pybind11::object& path,
             const velmora::curvatureScale& scale);
// With the vertex colours of `colors` (a class map, the continuous map or none).
void savePly(modelHandle& handle, const pybind11::object& path, const velmora::colorChoice& colors,
             const velmora::curvatureScale& scale);

}  // namespace velmora_python
