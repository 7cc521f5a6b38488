// velmora.pick: the vertex under one pixel of the picture velmora.render would draw, as
// velmora-cli pick prints it. It needs no GL, so a module built without the viewer has it.
#pragma once

#include <pybind11/pybind11.h>

namespace velmora_python {

void definePick(pybind11::module_& module);

}  // namespace velmora_python
