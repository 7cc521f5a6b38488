// What velmora.render and velmora.pick share: their view arguments, checked as velmora-cli
// checks them and refused in its words, and the model they work on (a Model, or a file).
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "camera/picture_pick.h"
#include "model_handle.h"

namespace velmora_python {

// Raises ValueError with `mistake` unless it is empty.
void refuse(const std::string& mistake);

// Python's repr of a value, for the refusals.
std::string shown(const pybind11::handle& value);

velmora::pickView viewArguments(const pybind11::object& size,
                                std::tuple<double, double, double> rotate, double zoom, bool flip,
                                bool fit, const pybind11::object& radius);

// The model in the file at `path` (str, bytes or os.PathLike), loaded as velmora.load loads
// it and raising its errors; the GIL is released while reading.
std::unique_ptr<velmora::meshModel> loadModelArgument(const pybind11::object& path);

// Runs use(model, mutex) on the Model given or on the file loaded from the path (mutex null).
template <typename Use>
auto withModel(const pybind11::object& modelOrPath, const Use& use) {
    if (pybind11::isinstance<modelHandle>(modelOrPath)) {
        auto handle = modelOrPath.cast<std::shared_ptr<modelHandle>>();
        return use(*handle->model, &handle->mutex);
    }
    const std::unique_ptr<velmora::meshModel> model = loadModelArgument(modelOrPath);
    return use(*model, static_cast<std::mutex*>(nullptr));
}

}  // namespace velmora_python
