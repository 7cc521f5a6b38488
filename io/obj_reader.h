// Wavefront OBJ reader: object ("o"), vertex ("v") and face ("f") records.
//
// Vertex numbers are global to the file and become the vertex ids (1-based). Records are
// tokenised on runs of spaces and tabs. Records before the first "o" go into an implicit
// mesh; a face that uses a vertex of another object gets a copy of that vertex in its own
// mesh; polygons with five or more corners become triangle fans; negative references count
// back from the last vertex read. Lines that cannot be used are skipped and counted in the
// report. After the last line the model is centred (which also splits quads).
#pragma once

#include <istream>
#include <string>

#include "io/load_report.h"
#include "mesh/mesh_model.h"

namespace velmora {

// False only when the file cannot be opened; the model is then untouched.
bool readObjFile(const std::string& path, meshModel& model);
bool readObjFile(const std::string& path, meshModel& model, loadReport* report);

// Reads every line of `in` into the model and centres it.
void readObjStream(std::istream& in, meshModel& model, loadReport* report = nullptr);

}  // namespace velmora
