// STL reader, ascii and binary.
//
// The two are told apart by content and size: a file of exactly 84 bytes plus 50 per facet
// its header announces is binary, whatever its first bytes; otherwise a file whose first
// word (after a UTF-8 byte-order mark and blanks) is "solid" or, without a solid line,
// "facet", in any letter case, followed by text, is ascii. Anything else is refused, a
// binary file whose size does not match its facet count included. Facet normals and
// attribute bytes are ignored; ascii keywords are read in any letter case.
//
// Corners arrive per facet, so they are welded by exact position (see vertex_weld.h) into
// vertices numbered in order of first appearance; the report counts the corners welded. A
// facet whose corners are not three distinct finite points is skipped and counted. Every
// solid of an ascii file goes into the one mesh; the model is centred afterwards.
#pragma once

#include <string>
#include <string_view>

#include "io/load_report.h"
#include "mesh/mesh_model.h"

namespace velmora {

// False only when the file cannot be opened.
bool readStlFile(const std::string& path, meshModel& model, loadReport* report);
void readStlBuffer(std::string_view bytes, meshModel& model, loadReport* report);

// True when `bytes` are read as binary STL.
bool isBinaryStl(std::string_view bytes);

}  // namespace velmora
