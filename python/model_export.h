// Model.save_csv and Model.save_ply: velmora-cli curvature's --csv and --ply files, written by
// its writers through its atomic output (a failed write leaves the old file as it was).
#pragma once

#include <pybind11/pybind11.h>

#include <optional>

#include "color/scalar_map.h"
#include "mesh/curvature_scale.h"
#include "model_handle.h"

namespace velmora_python {

// Curvatures at `scale` (computed first if needed) written to `path` (missing folders made).
// OSError with the CLI's reason when the file cannot be written.
void saveCsv(modelHandle& handle, const pybind11::object& path,
             const velmora::curvatureScale& scale);
// mapKind 0 (none), 1 Gauss, 2 Mean, 3 k1/k2; `scalar` instead of a class map.
void savePly(modelHandle& handle, const pybind11::object& path, int mapKind,
             const std::optional<velmora::scalarMapSettings>& scalar,
             const velmora::curvatureScale& scale);

}  // namespace velmora_python
