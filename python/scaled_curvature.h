// Curvature at a scale for Python: the `radius` argument read as velmora-cli's --radius, and
// one mesh's fitted family gathered as `velmora-cli curvature --radius R --csv` writes it
// (fitted normals included), the mesh's records keeping their one-ring values for later calls.
#pragma once

#include <pybind11/pybind11.h>

#include "mesh/curvature_scale.h"
#include "mesh/mesh_object.h"
#include "mesh_arrays.h"

namespace velmora_python {

// None is one-ring; a number is model units; a string is any --radius spelling. Anything else
// raises ValueError with velmora-cli's message. Needs the GIL.
velmora::curvatureScale scaleArgument(const pybind11::object& radius);

// After the model's one-ring pass: the fit of `mesh` at `scale` (fitted) into `out`. The records
// are put back as they were. No GIL needed; the caller holds the model's lock.
void gatherFittedCurvature(velmora::meshObject& mesh, const velmora::curvatureScale& scale,
                           const curvatureColumns& out);

}  // namespace velmora_python
