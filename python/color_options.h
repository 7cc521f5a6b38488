// The colour options of velmora-cli's --map, --scalar, --range, --symmetric / --no-symmetric
// and --include-boundary, read from Python values, for render and Model.save_ply.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>

#include <string>

#include "color/color_mode.h"

namespace velmora_python {

// `scalar`: None or a quantity name ("K", "H", "k1", "k2", "kmax", "kmin", "shape-index" or
// "shape_index", "curvedness"); `range`: None or "auto" (2nd to 98th percentile) or (lo, hi)
// with finite lo < hi; `symmetric`: None (the quantity's default) or a bool. ValueError for
// anything else, and for a range or symmetric without a scalar. Needs the GIL.
std::optional<velmora::scalarMapSettings> scalarOptions(const pybind11::object& scalar,
                                                        const pybind11::object& range,
                                                        const pybind11::object& symmetric,
                                                        bool includeBoundary);

// `map`: None or a class map name ("gauss", "mean", "k1k2"), then the options above: one colour
// choice. ValueError for another map name, as scalarOptions, and for a map with a scalar.
velmora::colorChoice colorOptions(const std::optional<std::string>& map,
                                  const pybind11::object& scalar, const pybind11::object& range,
                                  const pybind11::object& symmetric, bool includeBoundary);

// A quantity name as above; ValueError for another.
velmora::vertexQuantity quantityArgument(const pybind11::object& name);

}  // namespace velmora_python
