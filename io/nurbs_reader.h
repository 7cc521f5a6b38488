// Reader for .nurbs files: one nurbsSurface per START_OBJECT block, in file order.
//
// Lines are split at single spaces (see split). Keyword lines outside a block and lines
// with fewer fields than their keyword needs are ignored and counted in the report. Values
// are stored as read; numbers that do not parse become 0 as strtod / strtoul make them.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "io/load_report.h"
#include "io/nurbs_surface.h"

namespace velmora {

// Appends the file's surfaces to `surfaces`. False only when the file cannot be opened;
// the list is then unchanged.
bool readNurbsFile(const std::string& path, std::vector<std::unique_ptr<nurbsSurface>>& surfaces);
bool readNurbsFile(const std::string& path, std::vector<std::unique_ptr<nurbsSurface>>& surfaces,
                   loadReport* report);

void readNurbsStream(std::istream& in, std::vector<std::unique_ptr<nurbsSurface>>& surfaces,
                     loadReport* report = nullptr);

}  // namespace velmora
