// A Model from NumPy arrays, built as the PLY, STL and OFF readers build a file's mesh
// (io/indexed_mesh_builder.h): vertex row k gets id k + 1, faces go in row order, the same
// skip rules and counts land in the load report (a note's place is the 0-based row), and
// the model is centred and its edges checked as a loaded file's are.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>

#include "model_handle.h"

namespace velmora_python {

// `vertices`: N x 3 float32 or float64 (N >= 1); `faces`: F x 3 or F x 4 of any integer
// dtype, 0-based. Any strides are read where they lie; other sequences are converted first
// (vertices to float64). TypeError for another dtype, ValueError for another shape or when
// no vertex is left. The arrays are checked with the GIL, the mesh built without it.
std::shared_ptr<modelHandle> modelFromArrays(const pybind11::handle& vertices,
                                             const pybind11::handle& faces);

}  // namespace velmora_python
