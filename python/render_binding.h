// velmora.render: velmora-cli render's picture as an H x W x 3 uint8 array.
#pragma once

#include <pybind11/pybind11.h>

namespace velmora_python {

void defineRender(pybind11::module_& module);

}  // namespace velmora_python
