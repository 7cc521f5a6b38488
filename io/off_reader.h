// OFF reader (text): an "OFF" header line, optionally with the C (colours), N (normals) and
// ST (texture coordinates) prefixes, then the vertex, face and edge counts (on the header
// line or the next), one vertex per line and one face per line ("n i1 ... in" and
// optional colour columns, which are ignored). Columns beyond a vertex's x y z are read
// past. "#" starts a comment anywhere; blank lines are passed over.
//
// A file without that header or its counts is an error in the report's formatError (so is
// the binary variant, which is not read); rows the counts promise but the file lacks are
// one counted skip. Faces are checked and built as indexedMeshBuilder does, into one mesh;
// the model is centred afterwards.
#pragma once

#include <string>
#include <string_view>

#include "io/load_report.h"
#include "mesh/mesh_model.h"

namespace velmora {

// False only when the file cannot be opened.
bool readOffFile(const std::string& path, meshModel& model, loadReport* report);
void readOffBuffer(std::string_view bytes, meshModel& model, loadReport* report);

}  // namespace velmora
