// The continuous map options of velmora-cli's --scalar, --range, --symmetric / --no-symmetric
// and --include-boundary, read from Python values, for render and Model.save_ply.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>

#include "color/scalar_map.h"

namespace velmora_python {

// `scalar`: None or a quantity name ("K", "H", "k1", "k2", "kmax", "kmin", "shape-index" or
// "shape_index", "curvedness"); `range`: None or "auto" (2nd to 98th percentile) or (lo, hi)
// with finite lo < hi; `symmetric`: None (the quantity's default) or a bool. ValueError for
// anything else, and for a range or symmetric without a scalar. Needs the GIL.
std::optional<velmora::scalarMapSettings> scalarOptions(const pybind11::object& scalar,
                                                        const pybind11::object& range,
                                                        const pybind11::object& symmetric,
                                                        bool includeBoundary);

// A quantity name as above; ValueError for another.
velmora::vertexQuantity quantityArgument(const pybind11::object& name);

}  // namespace velmora_python
