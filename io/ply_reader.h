// PLY reader (format 1.0: ascii, binary_little_endian, binary_big_endian).
//
// The header's elements are read in order, each by its declared layout. The first "vertex"
// element gives the positions (its x, y and z of any scalar type, as doubles); the first
// "face" element gives the polygons (its "vertex_indices" or "vertex_index" list, of any
// count and index type). Every other property and element is read past and named in the
// report. In an ascii file each element row is one line (blank lines are passed over).
//
// A header that cannot be read (no "ply" line, an unknown format or type, a list count of a
// non-integer type, no end_header, no vertex element with x, y and z, a face element
// without its index list or before the vertex element) is an error in the report's
// formatError and leaves the model without meshes. Rows the file does not hold (a count
// beyond its end, a list running off it) are one counted skip; nothing is sized by the
// header's counts alone. Faces are checked and built as indexedMeshBuilder does, into one
// mesh; the model is centred afterwards.
#pragma once

#include <string>
#include <string_view>

#include "io/load_report.h"
#include "mesh/mesh_model.h"

namespace velmora {

// False only when the file cannot be opened.
bool readPlyFile(const std::string& path, meshModel& model, loadReport* report);
// Reads a whole PLY file held in memory.
void readPlyBuffer(std::string_view bytes, meshModel& model, loadReport* report);

}  // namespace velmora
